// The main list's view: one column of rows of one height, typing to find a row, and the mouse
// and keys as the list handles them.
#pragma once

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <string>

#include "core/catalog/filter.h"
#include "core/rows/sortedlist.h"

class ListFilter;

// The list of rows. Every row has the height and width the delegate gives, so where a row is,
// which row is at a point, the scroll bars and paging are arithmetic on the row height and the
// first row shown: a reset, an insert or a delete costs the same at any row count, and painting
// asks only for the rows it shows. The vertical scroll bar counts rows, the horizontal one pixels.
// Typing selects the first row that begins with the typed text, found by a binary search in the
// sorted rows (Qt's own search would read every row of a large catalog).
class RowListView : public QAbstractItemView {
    Q_OBJECT
public:
    RowListView(const fylo::SortedTextList& rows, QWidget* parent);
    void keyboardSearch(const QString& search) override;
    // The row whose text begins with the given bytes (ASCII case ignored), or -1. With shown
    // rows, the first of those that begins so, as its position among them.
    static int FindPrefix(const fylo::SortedTextList& rows, const std::string& prefix,
                          const fylo::ShownRows* shown = nullptr);
    // The filter whose rows the list shows.
    void SetFilter(const ListFilter* filter) { filter_ = filter; }

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;
    // The first row shown (at the top of the viewport).
    int TopRow() const;
    // While the rows are rebuilt the list does not read them: what it has to paint meanwhile
    // (after a resize, say) it paints empty, all of it at once.
    void SetRowsHidden(bool hidden);
    bool RowsHidden() const { return rowsHidden_; }
    // Where the pop-up menu opened from the keyboard goes, in viewport coordinates: below the
    // start of the current row, or the list's top-left corner when no row is current or the
    // current row is out of sight.
    QPoint KeyboardMenuPoint() const;

signals:
    void doubleClickedRow();
    // "/" typed in the list: the filter line is asked for.
    void filterRequested();

protected:
    // The Menu key's pop-up menu opens at the current row, as Shift+F10's does.
    bool event(QEvent* event) override;
    // When the list gets lower, the current row stays in sight if it was in sight before.
    void resizeEvent(QResizeEvent* event) override;
    // A click below the last row takes the focus and leaves the selection as it is.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // With no row selected, the first Up or Down selects the row that has the focus frame (the
    // first row after a load) instead of stepping past it, and a move key that cannot move (Home
    // on the first row, any of them in a one-row list) selects that row.
    void keyPressEvent(QKeyEvent* event) override;

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    // Both tell assistive technology which row has the focus and which was selected.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    int RowCount() const;
    // The size the delegate gives a row (at least one pixel high), kept until the next layout.
    QSize RowSize() const;
    int RowHeight() const { return RowSize().height(); }
    // Rows that fit whole into the viewport (at least one).
    int FullRows() const;
    // The row at a viewport height, counted from the first row shown (may be out of range).
    qint64 RowAtY(int y) const;
    QModelIndex RowIndex(int row) const;
    bool IsRowOfList(const QModelIndex& index) const;

    bool pressBelowRows_ = false;
    int viewportHeight_ = 0;  // as of the last resize
    bool rowsHidden_ = false;
    const fylo::SortedTextList& rows_;
    const ListFilter* filter_ = nullptr;
    QString typed_;
    QElapsedTimer typedTimer_;
    mutable QSize rowSize_;
};
