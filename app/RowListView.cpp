// The main list's view.
#include "app/RowListView.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <limits>

#include "app/ListFilter.h"
#include "app/RowListViewAccess.h"
#include "core/rows/text.h"
#include "widgets/Ansi.h"

RowListView::RowListView(const fylo::SortedTextList& rows, QWidget* parent) : QAbstractItemView(parent), rows_(rows) {
    InstallListBoxAccessibility();
    setSelectionMode(SingleSelection);
    setDragEnabled(false);
    viewport()->setAcceptDrops(false);  // files dropped on the list go to the window
}

int RowListView::FindPrefix(const fylo::SortedTextList& rows, const std::string& prefix, const fylo::ShownRows* shown) {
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

void RowListView::keyboardSearch(const QString& search) {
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

void RowListView::mousePressEvent(QMouseEvent* event) {
    // The view would clear the selection on the release or select rows on a drag: its press,
    // move and release go together, so all three are left out.
    pressBelowRows_ = !indexAt(event->position().toPoint()).isValid();
    if (pressBelowRows_) {
        setFocus(Qt::MouseFocusReason);
        // Not accepted: a right button press goes on to open the pop-up menu.
        event->ignore();
        return;
    }
    QAbstractItemView::mousePressEvent(event);
}

void RowListView::mouseMoveEvent(QMouseEvent* event) {
    if (pressBelowRows_ && event->buttons() != Qt::NoButton) return event->accept();
    QAbstractItemView::mouseMoveEvent(event);
}

void RowListView::mouseReleaseEvent(QMouseEvent* event) {
    if (pressBelowRows_) {
        pressBelowRows_ = false;
        return event->accept();
    }
    QAbstractItemView::mouseReleaseEvent(event);
}

void RowListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QAbstractItemView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) emit doubleClickedRow();
}

void RowListView::keyPressEvent(QKeyEvent* event) {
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
        if (contextMenuPolicy() == Qt::CustomContextMenu) emit customContextMenuRequested(KeyboardMenuPoint());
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
    QAbstractItemView::keyPressEvent(event);
    if (move) selectCurrent();
}

QPoint RowListView::KeyboardMenuPoint() const {
    const QRect row = visualRect(currentIndex());
    const QRect shown = viewport()->rect();
    if (!row.isValid() || !row.intersects(shown)) return {0, 0};
    // A row cut by the bottom edge has the menu at that edge, not below the list.
    return {std::clamp(row.left() + row.height(), 0, shown.right()), std::min(row.bottom(), shown.bottom())};
}

bool RowListView::event(QEvent* event) {
    // Qt puts a menu asked for from the keyboard at the middle of the widget.
    if (event->type() == QEvent::ContextMenu && contextMenuPolicy() == Qt::CustomContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        emit customContextMenuRequested(KeyboardMenuPoint());
        event->accept();
        return true;
    }
    return QAbstractItemView::event(event);
}

void RowListView::resizeEvent(QResizeEvent* event) {
    // The scroll area sends the viewport's resizes here as well as the list's own.
    const int before = viewportHeight_;
    const int after = viewport()->height();
    viewportHeight_ = after;
    const QModelIndex current = currentIndex();
    const int h = RowHeight();
    // In sight before: wholly inside the viewport as high as it was.
    const bool wasInSight = after < before && !rowsHidden_ && IsRowOfList(current) && current.row() >= TopRow() &&
                            static_cast<qint64>(current.row() - TopRow() + 1) * h <= before;
    QAbstractItemView::resizeEvent(event);
    if (wasInSight) scrollTo(current);
}

// ---- geometry: every row one height, the first row shown is the vertical scroll bar's value ----

int RowListView::RowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

QSize RowListView::RowSize() const {
    if (!rowSize_.isValid()) {
        QSize size(1, 1);
        if (const QAbstractItemDelegate* delegate = itemDelegate(); delegate && model()) {
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            size = delegate->sizeHint(option, model()->index(0, 0, rootIndex()));
        }
        rowSize_ = QSize(std::max(size.width(), 0), std::max(size.height(), 1));
    }
    return rowSize_;
}

int RowListView::FullRows() const { return std::max(1, viewport()->height() / RowHeight()); }

int RowListView::TopRow() const { return verticalScrollBar()->value(); }

qint64 RowListView::RowAtY(int y) const {
    const int h = RowHeight();
    const qint64 rows = y >= 0 ? y / h : -((static_cast<qint64>(-y) + h - 1) / h);
    return TopRow() + rows;
}

QModelIndex RowListView::RowIndex(int row) const {
    return model() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

bool RowListView::IsRowOfList(const QModelIndex& index) const {
    return index.isValid() && index.model() == model() && index.column() == 0 && index.parent() == rootIndex();
}

QRect RowListView::visualRect(const QModelIndex& index) const {
    if (!IsRowOfList(index)) return {};
    const int h = RowHeight();
    // Rows far above or below stay representable: only their side of the viewport matters.
    constexpr qint64 kFar = std::numeric_limits<int>::max() / 2;
    const qint64 y = std::clamp(static_cast<qint64>(index.row() - TopRow()) * h, -kFar, kFar);
    return {-horizontalOffset(), static_cast<int>(y), std::max(viewport()->width(), RowSize().width()), h};
}

QModelIndex RowListView::indexAt(const QPoint& point) const {
    const qint64 row = RowAtY(point.y());
    if (row < 0 || row >= RowCount()) return {};
    const QModelIndex index = RowIndex(static_cast<int>(row));
    return visualRect(index).contains(point) ? index : QModelIndex();
}

int RowListView::horizontalOffset() const { return horizontalScrollBar()->value(); }

int RowListView::verticalOffset() const {
    const qint64 offset = static_cast<qint64>(TopRow()) * RowHeight();
    return static_cast<int>(std::min<qint64>(offset, std::numeric_limits<int>::max()));
}

void RowListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!IsRowOfList(index)) return;
    executeDelayedItemsLayout();
    const int row = index.row();
    const qint64 top = static_cast<qint64>(row - TopRow()) * RowHeight();
    if (hint == EnsureVisible) {
        if (top < 0)
            hint = PositionAtTop;
        else if (top + RowHeight() > viewport()->height())
            hint = PositionAtBottom;
        else
            return viewport()->update(visualRect(index));
    }
    // The rows that fit whole above and with the row: it stands at the bottom or in the middle of them.
    const int fit = std::min(row + 1, FullRows());
    int value = row;
    if (hint == PositionAtBottom)
        value = row - fit + 1;
    else if (hint == PositionAtCenter)
        value = row - fit / 2;
    verticalScrollBar()->setValue(value);
}

QModelIndex RowListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int count = RowCount();
    if (count <= 0) return {};
    // A page is the rows that fit whole less one: the row at the edge stays in sight.
    const int page = std::max(1, (viewport()->height() - RowHeight()) / RowHeight());
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        // No row has the focus frame (a load while the list had the keyboard): the keys go from
        // the first row, which they select, as they would with the frame on it.
        if (action == MoveEnd) return RowIndex(count - 1);
        if (action == MovePageDown) return RowIndex(std::min(count - 1, page));
        return RowIndex(0);
    }
    const int row = current.row();
    switch (action) {
        case MoveUp:
        case MovePrevious:
            return row > 0 ? RowIndex(row - 1) : current;
        case MoveDown:
        case MoveNext:
            return row + 1 < count ? RowIndex(row + 1) : current;
        case MovePageUp:
            return row > 0 ? RowIndex(std::max(0, row - page)) : current;
        case MovePageDown:
            return row + 1 < count ? RowIndex(static_cast<int>(std::min<qint64>(count - 1, qint64(row) + page)))
                                   : current;
        case MoveHome:
            return RowIndex(0);
        case MoveEnd:
            return RowIndex(count - 1);
        case MoveLeft:
        case MoveRight:
            break;
    }
    return current;
}

void RowListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel() || !model()) return;
    const QRect area = rect.normalized();
    QItemSelection selection;
    const int left = -horizontalOffset();
    const int right = left + std::max(viewport()->width(), RowSize().width()) - 1;
    if (area.right() >= left && area.left() <= right) {
        const qint64 first = std::max<qint64>(0, RowAtY(area.top()));
        const qint64 last = std::min<qint64>(RowCount() - 1, RowAtY(area.bottom()));
        if (first <= last) selection.select(RowIndex(static_cast<int>(first)), RowIndex(static_cast<int>(last)));
    }
    selectionModel()->select(selection, command);
}

QRegion RowListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int top = TopRow();
    const int bottom = top + FullRows();  // the row below the last whole one may show in part
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex() || range.left() > 0) continue;
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first > last) continue;
        const QRect from = visualRect(RowIndex(first));
        region += QRect(from.left(), from.top(), from.width(), (last - first + 1) * from.height());
    }
    return region;
}

void RowListView::initViewItemOption(QStyleOptionViewItem* option) const {
    QAbstractItemView::initViewItemOption(option);
    if (!iconSize().isValid()) {
        const int icon = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
        option->decorationSize = QSize(icon, icon);
    }
    option->decorationPosition = QStyleOptionViewItem::Left;
}

void RowListView::doItemsLayout() {
    rowSize_ = QSize();  // the delegate's row size or the font may have changed
    QAbstractItemView::doItemsLayout();
}

void RowListView::updateGeometries() {
    const int count = RowCount();
    const QSize row = RowSize();
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    vertical->setSingleStep(1);
    vertical->setPageStep(FullRows());
    horizontal->setSingleStep(std::max(row.width(), 1));
    horizontal->setPageStep(viewport()->width());
    if (count <= 0) {
        vertical->setRange(0, 0);
        horizontal->setRange(0, 0);
    } else {
        vertical->setRange(0, std::max(0, count - FullRows()));
        // Where the rows fit sideways without the scroll bars, the horizontal one stays away, or
        // the two could show and hide each other without end.
        const QSize room = maximumViewportSize();
        const bool verticalWanted = static_cast<qint64>(count) * row.height() > room.height();
        const bool horizontalWanted = row.width() > room.width() - (verticalWanted ? vertical->width() : 0);
        horizontal->setRange(0, horizontalWanted ? std::max(0, row.width() - viewport()->width()) : 0);
    }
    QAbstractItemView::updateGeometries();
}

void RowListView::SetRowsHidden(bool hidden) {
    if (hidden == rowsHidden_) return;
    rowsHidden_ = hidden;
    if (!hidden) viewport()->update();
}

void RowListView::paintEvent(QPaintEvent* event) {
    if (rowsHidden_) {
        // The viewport's background only; a part cleared alone would stand beside rows gone.
        if (event->rect() != viewport()->rect()) viewport()->update();
        return;
    }
    executeDelayedItemsLayout();
    const QAbstractItemModel* rowsModel = model();
    if (!rowsModel || !itemDelegate()) return;
    const QRect area = event->rect();
    const qint64 first = std::max<qint64>(0, RowAtY(area.top()));
    const qint64 last = std::min<qint64>(RowCount() - 1, RowAtY(area.bottom()));
    if (first > last) return;

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const bool enabled = state & QStyle::State_Enabled;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QItemSelectionModel* selections = selectionModel();
    QPainter painter(viewport());
    for (qint64 row = first; row <= last; ++row) {
        const QModelIndex index = RowIndex(static_cast<int>(row));
        option.rect = visualRect(index);
        option.state = state;
        if (selections && selections->isSelected(index)) option.state |= QStyle::State_Selected;
        if (enabled) {
            const bool rowEnabled = rowsModel->flags(index) & Qt::ItemIsEnabled;
            if (!rowEnabled) option.state &= ~QStyle::State_Enabled;
            option.palette.setCurrentColorGroup(rowEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && index == current) option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void RowListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    scheduleDelayedItemsLayout();
}

void RowListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    scheduleDelayedItemsLayout();
}

void RowListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    QAbstractItemView::currentChanged(current, previous);
}

void RowListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (QAccessible::isActive()) {
        const auto tell = [this](const QItemSelection& rows, QAccessible::Event kind) {
            if (rows.isEmpty() || !rows.first().isValid()) return;
            QAccessibleEvent event(this, kind);
            event.setChild(rows.first().top());
            QAccessible::updateAccessibility(&event);
        };
        tell(selected, QAccessible::SelectionAdd);
        tell(deselected, QAccessible::SelectionRemove);
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}
