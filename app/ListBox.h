// The main list's view: typing to find a row, and the mouse and keys as the list handles them.
#pragma once

#include <QElapsedTimer>
#include <QListView>
#include <string>

#include "core/filter.h"
#include "core/sortedlist.h"

class TListFilter;

// The list of rows. Typing selects the first row that begins with the typed text, found by a
// binary search in the sorted rows (Qt's own search would read every row of a large catalog).
class TListBox : public QListView {
    Q_OBJECT
public:
    TListBox(const fylo::SortedTextList& rows, QWidget* parent) : QListView(parent), rows_(rows) {}
    void keyboardSearch(const QString& search) override;
    // The row whose text begins with the given bytes (ASCII case ignored), or -1. With shown
    // rows, the first of those that begins so, as its position among them.
    static int FindPrefix(const fylo::SortedTextList& rows, const std::string& prefix,
                          const fylo::ShownRows* shown = nullptr);
    // The filter whose rows the list shows.
    void SetFilter(const TListFilter* filter) { filter_ = filter; }

signals:
    void doubleClickedRow();
    // "/" typed in the list: the filter line is asked for.
    void filterRequested();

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
    const TListFilter* filter_ = nullptr;
    QString typed_;
    QElapsedTimer typedTimer_;
};
