// The main list on screen: a model over the document's sorted rows, the painter that draws
// each visible row through the main window, the list view, and the column header above it.
#pragma once

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QStyledItemDelegate>
#include <functional>

#include "core/sortedlist.h"

// A view of the rows; the document changes them and tells the model afterwards, so the model
// keeps its own row count that moves only between the begin/end calls of Qt's model protocol.
class RowModel : public QAbstractListModel {
    Q_OBJECT
public:
    RowModel(const fylo::SortedTextList& rows, QObject* parent) : QAbstractListModel(parent), rows_(rows) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
    QVariant data(const QModelIndex& index, int role) const override;

    void RowsReset();
    void RowInserted(int index);
    void RowRemoved(int index);

private:
    const fylo::SortedTextList& rows_;
    int count_ = 0;
};

// Draws a row with the given function and gives every row the same height.
class RowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using DrawFunction = std::function<void(QPainter*, const QStyleOptionViewItem&, int)>;
    RowDelegate(DrawFunction draw, QObject* parent) : QStyledItemDelegate(parent), draw_(std::move(draw)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {1, itemHeight_}; }
    void SetItemHeight(int height) { itemHeight_ = height; }

private:
    DrawFunction draw_;
    int itemHeight_ = 16;
};

// The list of rows. Typing selects the first row that begins with the typed text, found by a
// binary search in the sorted rows (Qt's own search would read every row of a large catalog).
class TListBox : public QListView {
    Q_OBJECT
public:
    TListBox(const fylo::SortedTextList& rows, QWidget* parent) : QListView(parent), rows_(rows) {}
    void keyboardSearch(const QString& search) override;
    // The row whose text begins with the given bytes (ASCII case ignored), or -1.
    static int FindPrefix(const fylo::SortedTextList& rows, const std::string& prefix);

signals:
    void doubleClickedRow();

protected:
    // A click below the last row takes the focus and leaves the selection as it is.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // With no row selected, the first Up or Down selects the row that has the focus frame (the
    // first row after a load) instead of stepping past it, and a move key that cannot move (Home
    // on the first row, any of them in a one-row list) selects that row.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool pressBelowRows_ = false;
    const fylo::SortedTextList& rows_;
    QString typed_;
    QElapsedTimer typedTimer_;
};

// The column header: a one-line caption in the list's font; a double click is a command.
class THeader : public QLabel {
    Q_OBJECT
public:
    explicit THeader(QWidget* parent);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The one-pixel border is the window frame's colour, whatever colour the caption has.
    void paintEvent(QPaintEvent* event) override;
};
