// The main list's view.
#include "app/ListBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "app/ListFilter.h"
#include "core/text.h"
#include "widgets/Ansi.h"

int TListBox::FindPrefix(const fylo::SortedTextList& rows, const std::string& prefix, const fylo::ShownRows* shown) {
    if (prefix.empty()) return -1;
    // The rows that begin with the prefix are one run from its lower bound on.
    std::size_t at = rows.LowerBound(prefix);
    std::size_t real = at;
    if (shown) {
        at = shown->LowerBound(real);
        if (at >= shown->Count()) return -1;
        real = shown->RealIndex(at);
    }
    if (real >= rows.Count()) return -1;
    const std::string_view row = rows[real];
    if (row.size() < prefix.size()) return -1;
    return fylo::CompareTextNoCase(row.substr(0, prefix.size()), prefix) == 0 ? static_cast<int>(at) : -1;
}

void TListBox::keyboardSearch(const QString& search) {
    if (search.isEmpty()) return;
    // Keys typed in quick succession make one search text, as in Qt's own search.
    if (!typedTimer_.isValid() || typedTimer_.elapsed() > QApplication::keyboardInputInterval()) typed_.clear();
    typedTimer_.start();
    typed_ += search;
    const fylo::ShownRows* shown = filter_ ? filter_->Shown() : nullptr;
    int found = FindPrefix(rows_, ToAnsi(typed_), shown);
    if (found < 0 && typed_.size() > search.size()) {
        typed_ = search;
        found = FindPrefix(rows_, ToAnsi(typed_), shown);
    }
    if (found < 0 || !model()) return;
    const QModelIndex index = model()->index(found, 0);
    setCurrentIndex(index);
    scrollTo(index);
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    // The view would clear the selection on the release or select rows on a drag: its press,
    // move and release go together, so all three are left out.
    pressBelowRows_ = !indexAt(event->position().toPoint()).isValid();
    if (pressBelowRows_) {
        setFocus(Qt::MouseFocusReason);
        // Not accepted: a right button press goes on to open the pop-up menu.
        event->ignore();
        return;
    }
    QListView::mousePressEvent(event);
}

void TListBox::mouseMoveEvent(QMouseEvent* event) {
    if (pressBelowRows_ && event->buttons() != Qt::NoButton) return event->accept();
    QListView::mouseMoveEvent(event);
}

void TListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (pressBelowRows_) {
        pressBelowRows_ = false;
        return event->accept();
    }
    QListView::mouseReleaseEvent(event);
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) emit doubleClickedRow();
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (event->text() == QStringLiteral("/")) {
        emit filterRequested();
        return event->accept();
    }
    // Left and Right scroll rows wider than the list sideways (a one-column list has no row there).
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        horizontalScrollBar()->triggerAction(key == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                                 : QAbstractSlider::SliderSingleStepAdd);
        return event->accept();
    }
    // Shift+F10 opens the pop-up menu as the Menu key does, at the current row.
    if (key == Qt::Key_F10 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        const QRect row = visualRect(currentIndex());
        emit customContextMenuRequested(row.isValid() ? row.bottomLeft() + QPoint(row.height(), 0) : QPoint(0, 0));
        return event->accept();
    }
    const bool move = (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End ||
                       key == Qt::Key_PageUp || key == Qt::Key_PageDown) &&
                      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const auto selectCurrent = [this] {
        const QModelIndex current = currentIndex();
        if (!current.isValid() || selectionModel()->hasSelection()) return false;
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        scrollTo(current);
        return true;
    };
    if (move && (key == Qt::Key_Up || key == Qt::Key_Down) && selectCurrent()) return event->accept();
    QListView::keyPressEvent(event);
    if (move) selectCurrent();
}
