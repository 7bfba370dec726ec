// The column header.
#include "app/ListHeader.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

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

int ListHeader::OrderAt(int x) const {
    const QString caption = text();
    const int left = contentsRect().left() - scroll_;
    const QFontMetrics metrics(font());
    for (const auto& [word, byGroup] :
         {std::pair{QStringLiteral("Filename"), 0}, std::pair{QStringLiteral("Grp"), 1}}) {
        const qsizetype at = caption.indexOf(word);
        if (at < 0) continue;
        const int from = left + metrics.horizontalAdvance(caption.left(at));
        const int to = left + metrics.horizontalAdvance(caption.left(at + word.size()));
        if (x >= from && x < to) return byGroup;
    }
    return -1;
}

void ListHeader::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    // The word under the press, read from the caption shown then (a click may change it).
    pressOrder_ = event->button() == Qt::LeftButton ? OrderAt(qRound(event->position().x())) : -1;
}

void ListHeader::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    if (inDoubleClick_) {
        inDoubleClick_ = false;
        return;
    }
    clickSwitched_ = false;
    if (pressOrder_ < 0 || !rect().contains(event->position().toPoint())) return;
    // The caption of group order begins with the group's column.
    const bool shownByGroup = text().startsWith(QStringLiteral("Grp"));
    if ((pressOrder_ == 1) == shownByGroup) return;
    clickSwitched_ = true;
    emit orderClicked(pressOrder_ == 1);
}

void ListHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    // Not passed on: the default would take it for a press.
    if (event->button() != Qt::LeftButton) return;
    inDoubleClick_ = true;
    pressOrder_ = -1;
    // A double click toggles the order once: when its first click switched, that was the toggle.
    if (clickSwitched_) {
        clickSwitched_ = false;
        return;
    }
    emit doubleClicked();
}
