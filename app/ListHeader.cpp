// The column header.
#include "app/ListHeader.h"

#include <QMouseEvent>
#include <QPainter>

ListHeader::ListHeader(QWidget* parent) : QLabel(parent) {
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(1, 1, 1, 1);
    setIndent(0);  // the caption starts where the rows do, so its words stand over their columns
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void ListHeader::SetScroll(int pixels) {
    if (pixels == scroll_) return;
    scroll_ = pixels;
    update();
}

void ListHeader::paintEvent(QPaintEvent* event) {
    if (scroll_ == 0) QLabel::paintEvent(event);
    if (width() < 1 || height() < 1) return;
    QPainter painter(this);
    if (scroll_ != 0) {
        // The caption moved left with the rows, cut at the border.
        const QRect inside = contentsRect();
        painter.setClipRect(inside);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(inside.adjusted(-scroll_, 0, scroll_ + fontMetrics().horizontalAdvance(text()), 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
        painter.setClipping(false);
    }
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ListHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}
