// The column header.
#include "app/Header.h"

#include <QMouseEvent>
#include <QPainter>

THeader::THeader(QWidget* parent) : QLabel(parent) {
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(1, 1, 1, 1);
    setIndent(0);  // the caption starts where the rows do, so its words stand over their columns
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void THeader::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (width() < 1 || height() < 1) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void THeader::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}
