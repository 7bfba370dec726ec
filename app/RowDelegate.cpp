// The main list's row painter.
#include "app/RowDelegate.h"

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    draw_(painter, option, index.row());
}
