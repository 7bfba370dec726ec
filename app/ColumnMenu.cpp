// The list's pop-up menu in columns: its own layout, painting, mouse and keyboard handling.
#include "app/ColumnMenu.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <algorithm>

// Shows the menu's actions as a grid of columns in place of the layout QMenu would give them.
// Layout() turns the visible actions into rectangles, and sizing, painting, the mouse and the
// keyboard all work from its result, which is computed afresh at each call and never stored. The
// only state kept between events is the caption table, the highlighted action and whether a mouse
// button went down inside the menu since it was shown. Both the mouse and the keyboard end in
// Choose(), which closes the menu and triggers the shared action.
void ColumnMenu::AddItem(QAction* action, const QString& caption) {
    captions_.insert(action, caption);
    addAction(action);
}

// An action added without AddItem has no entry in the table and falls back to its own text.
QString ColumnMenu::ItemText(QAction* action) const { return captions_.value(action, action->text()); }

// Fills the option from which the style measures and draws one item. Layout() passes an empty
// rectangle, because it only needs the size; paintEvent() passes the final one. The text keeps its
// tab, at which the style splits the caption from the key text.
void ColumnMenu::InitItemOption(QStyleOptionMenuItem* option, QAction* action, const QRect& rect) const {
    option->initFrom(this);
    option->palette = palette();
    option->state = QStyle::State_None;
    if (isEnabled() && action->isEnabled())
        option->state |= QStyle::State_Enabled;
    else
        option->palette.setCurrentColorGroup(QPalette::Disabled);  // drawn as unavailable, as menus draw it
    if (action == highlighted_) option->state |= QStyle::State_Selected;
    option->menuItemType = QStyleOptionMenuItem::Normal;
    option->checkType = action->isCheckable() ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
    option->checked = action->isChecked();
    option->text = ItemText(action);
    option->font = font();
    option->fontMetrics = fontMetrics();
    option->rect = rect;
    option->menuRect = this->rect();
    option->maxIconWidth = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 4;
    // Room for the widest key text of the menu, as QMenu gives it.
    int keyWidth = 0;
    // This runs over all actions, hidden ones included, so every item reserves the same width for
    // its key text.
    for (QAction* a : actions())
        if (const QString text = ItemText(a); text.indexOf(QLatin1Char('\t')) >= 0)
            keyWidth =
                std::max(keyWidth, fontMetrics().horizontalAdvance(text.mid(text.indexOf(QLatin1Char('\t')) + 1)));
    option->reservedShortcutWidth = keyWidth;
}

// Works in two passes, since a column's place depends on the final widths of those before it and a
// row's place on the tallest item of all. The first pass measures the items and numbers their
// columns, the second sets the rectangles. Items come back in action order, so column numbers
// never decrease along the vector, and keyPressEvent() relies on that.
std::vector<ColumnMenu::Item> ColumnMenu::Layout() const {
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int hmargin = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
    const int vmargin = style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
    std::vector<Item> items;
    QList<int> widths{0};  // one entry a column
    int column = 0, y = 0, rowHeight = 0;
    for (QAction* a : actions()) {
        if (!a->isVisible()) continue;
        if (a->isSeparator()) {
            // A separator before the first visible item is ignored; each later one starts a
            // column. With the actions A, B, separator, C the columns are 0, 0 and 1. Separators
            // themselves never become items.
            if (!items.empty()) {
                ++column;
                widths.push_back(0);
            }
            continue;
        }
        QStyleOptionMenuItem option;
        InitItemOption(&option, a, {});
        const QString text = ItemText(a);
        const int tab = text.indexOf(QLatin1Char('\t'));
        // The caption and the key text are measured apart, with 16 pixels between them; without a
        // tab the whole text counts as caption.
        const int textWidth = fontMetrics().horizontalAdvance(tab >= 0 ? text.left(tab) : text) +
                              (tab >= 0 ? fontMetrics().horizontalAdvance(text.mid(tab + 1)) + 16 : 0);
        const QSize size =
            style()->sizeFromContents(QStyle::CT_MenuItem, &option, QSize(textWidth, fontMetrics().height()), this);
        rowHeight = std::max(rowHeight, size.height());
        widths[column] = std::max(widths[column], size.width());
        items.push_back({a, {}, column});
    }
    // Each column stacks its items from the top; all rows have the height of the tallest item.
    QList<int> left(widths.size(), frame + hmargin);
    // The extra pixel between columns is where paintEvent() draws its line. With frame 1, margin 2
    // and widths 100 and 80, the columns start at 3 and 104, and the line stands at 103.
    for (qsizetype c = 1; c < widths.size(); ++c) left[c] = left[c - 1] + widths[c - 1] + 1;
    QList<int> row(widths.size(), 0);
    for (Item& item : items) {
        const qsizetype c = item.column;
        y = frame + vmargin + row[c]++ * rowHeight;
        item.rect = QRect(left[c], y, widths[c], rowHeight);
    }
    return items;
}

QSize ColumnMenu::sizeHint() const {
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int hmargin = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
    const int vmargin = style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
    // A null rectangle united with another gives the other, so the first item sets the bounds.
    // QRect::right() and bottom() name the last pixel inside, hence the 1 added to each: columns
    // ending at pixel 183 with frame 1 and margin 2 give a width of 187.
    QRect bounds;
    for (const Item& item : Layout()) bounds |= item.rect;
    return {bounds.right() + 1 + frame + hmargin, bounds.bottom() + 1 + frame + vmargin};
}

QRect ColumnMenu::ItemRect(QAction* action) const {
    for (const Item& item : Layout())
        if (item.action == action) return item.rect;
    return {};
}

void ColumnMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption panel;
    panel.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelMenu, &panel, &painter, this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    frame.midLineWidth = 0;
    style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &painter, this);
    const std::vector<Item> items = Layout();
    for (const Item& item : items) {
        QStyleOptionMenuItem option;
        InitItemOption(&option, item.action, item.rect);
        style()->drawControl(QStyle::CE_MenuItem, &option, &painter, this);
    }
    // A line between the columns.
    painter.setPen(palette().color(QPalette::Mid));
    // Each item draws its own piece of the line, and as rows adjoin the pieces join up. The line
    // is therefore as long as the column on its right, not as the menu.
    for (const Item& item : items)
        if (item.column > 0) {
            const int x = item.rect.left() - 1;
            painter.drawLine(x, item.rect.top(), x, item.rect.bottom());
        }
}

void ColumnMenu::showEvent(QShowEvent* event) {
    // The same menu can be shown many times, so nothing may be left from the last showing. A stale
    // pressed_ would let the release of the opening click choose an item.
    highlighted_ = nullptr;
    pressed_ = false;
    QMenu::showEvent(event);
}

void ColumnMenu::mouseMoveEvent(QMouseEvent* event) {
    QAction* under = nullptr;
    for (const Item& item : Layout())
        if (item.rect.contains(event->position().toPoint())) under = item.action;
    // Over an item that may not be highlighted the highlight goes out instead of staying on the
    // previous item.
    if (under && !Reachable(under)) under = nullptr;
    if (under != highlighted_) Highlight(under);
}

void ColumnMenu::mousePressEvent(QMouseEvent* event) {
    // A press outside closes the menu, as in any menu.
    if (!rect().contains(event->position().toPoint())) return QMenu::mousePressEvent(event);
    pressed_ = true;
}

void ColumnMenu::mouseReleaseEvent(QMouseEvent* event) {
    // The release of the click that opened the menu chooses nothing.
    if (!pressed_) return;
    pressed_ = false;
    // The item under the release counts, even when the press was on another one. Rectangles do not
    // overlap, so at most one item is chosen.
    for (const Item& item : Layout())
        if (item.rect.contains(event->position().toPoint())) Choose(item.action);
}

void ColumnMenu::leaveEvent(QEvent*) { Highlight(nullptr); }

bool ColumnMenu::Reachable(QAction* action) const {
    return action->isEnabled() || style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, this);
}

void ColumnMenu::Highlight(QAction* action) {
    highlighted_ = action;
    update();
    // Screen readers hear the item as in any menu.
    if (action) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The child number is the position among all actions, separators and hidden ones included,
        // not the index in Layout().
        event.setChild(static_cast<int>(actions().indexOf(action)));
        QAccessible::updateAccessibility(&event);
    }
}

void ColumnMenu::Choose(QAction* action) {
    // A disabled item can be highlighted but does nothing.
    if (!action || !action->isEnabled()) return;
    // Closing comes first, so that an action which opens a dialog does not run while the popup
    // still holds the input.
    close();
    action->trigger();
}

void ColumnMenu::keyPressEvent(QKeyEvent* event) {
    const std::vector<Item> items = Layout();
    // Past this point there is at least one item, which items.back() and the divisions by count
    // need.
    if (items.empty()) return QMenu::keyPressEvent(event);
    int at = -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].action == highlighted_) at = static_cast<int>(i);
    const int count = static_cast<int>(items.size());
    // With five items in column 0 and three in column 1, a move right from index 4 (row 4) finds
    // no such row and ends on index 7, the last of column 1. It may only be called with an item
    // highlighted, since it reads items[at].
    auto sameRowIn = [&](int column) {
        // The item of another column at the highlighted row, or that column's last.
        int row = 0;
        for (int i = 0; i < at; ++i) row += items[static_cast<std::size_t>(i)].column == items[at].column;
        int found = -1;
        for (int i = 0, r = 0; i < count; ++i)
            if (items[static_cast<std::size_t>(i)].column == column) {
                found = i;
                if (r++ == row) break;
            }
        return found;
    };
    const int lastColumn = items.back().column;
    switch (event->key()) {
        case Qt::Key_Down:
            at = at < 0 ? 0 : (at + 1) % count;
            break;
        case Qt::Key_Up:
            // Adding count before the remainder keeps the index from going negative: from 0 among
            // 3 items the result is 2.
            at = at < 0 ? count - 1 : (at + count - 1) % count;
            break;
        case Qt::Key_Home:
            at = 0;
            break;
        case Qt::Key_End:
            at = count - 1;
            break;
        case Qt::Key_Right:
            at = at < 0 ? 0 : sameRowIn((items[static_cast<std::size_t>(at)].column + 1) % (lastColumn + 1));
            break;
        case Qt::Key_Left:
            // Adding lastColumn modulo the number of columns is one step left with wrap-around:
            // with two columns, 0 goes to 1 and 1 to 0.
            at = at < 0 ? 0 : sameRowIn((items[static_cast<std::size_t>(at)].column + lastColumn) % (lastColumn + 1));
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            Choose(highlighted_);
            return;
        case Qt::Key_Escape:
            close();
            return;
        default:
            // The items' captions here have no mnemonics: a letter chooses nothing (the menu's
            // own handling would find the mnemonics of the shared actions' main menu captions).
            if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
                !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
                return;
            return QMenu::keyPressEvent(event);
    }
    // Unavailable items are passed over in the direction of the move (Up and End go back).
    const bool back = event->key() == Qt::Key_Up || event->key() == Qt::Key_End;
    // At most count steps are taken, so a menu with no reachable item ends the loop; the check
    // after it then clears the highlight. With the last of three items unreachable, Up from the
    // first lands on index 2 and goes back to 1.
    for (int tries = 0; at >= 0 && tries < count && !Reachable(items[static_cast<std::size_t>(at)].action); ++tries)
        at = back ? (at + count - 1) % count : (at + 1) % count;
    if (at >= 0 && !Reachable(items[static_cast<std::size_t>(at)].action)) at = -1;
    Highlight(at >= 0 ? items[static_cast<std::size_t>(at)].action : nullptr);
}
