// The main list's row painter.
#include "app/RowDelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Background and selection as the style draws them; the text and the focus frame are ours.
    QStyleOptionViewItem opt(option);
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasDisplay;
    const bool focused = opt.state & QStyle::State_HasFocus;
    opt.state &= ~QStyle::State_HasFocus;  // the style's frame is a tinted fill, like a selection
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    painter->save();
    painter->setFont(font_);
    const QColor textColor = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    painter->setPen(textColor);
    painter->setClipRect(opt.rect);
    // One line from the row's top-left corner: drawn at its baseline, without the line breaking
    // of a text drawn into a rectangle.
    painter->drawText(QPointF(opt.rect.left(), opt.rect.top() + QFontMetricsF(font_).ascent()),
                      index.data(Qt::DisplayRole).toString());
    if (focused) {
        // A dotted outline only: a row with the focus frame and no selection reads as unselected.
        painter->setPen(QPen(textColor, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(opt.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}
