// The status bar's progress bar.
#include "app/StatusProgress.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>

namespace {
// How often the window is painted while work runs.
constexpr qint64 PaintEveryMs = 50;
}  // namespace

StatusProgress::StatusProgress(QWidget* over) : QWidget(over->parentWidget()), over_(over) {
    setObjectName(QStringLiteral("StatusProgress"));
    hide();
}

void StatusProgress::Begin() {
    if (depth_++ > 0) return;
    clock_.start();
    lastPaintMs_ = 0;
    startPainted_ = false;
}

void StatusProgress::End() {
    if (depth_ == 0 || --depth_ > 0) return;
    hide();
}

void StatusProgress::Step(std::size_t done, std::size_t total) {
    if (depth_ == 0) return;
    const qint64 now = clock_.elapsed();
    if (now < ShowAfterMs) {
        // Once at the start: what a dialog closed just before left on the screen is painted over.
        if (!startPainted_) {
            startPainted_ = true;
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                            QEventLoop::X11ExcludeTimers);
        }
        return;
    }
    if (isVisible() && now - lastPaintMs_ < PaintEveryMs) return;
    lastPaintMs_ = now;
    percent_ = total == 0 ? -1 : static_cast<int>(std::min<std::size_t>(100, done * 100 / total));
    const QRect text = over_->geometry();
    const int width = std::max(text.width() * 2 / 5, fontMetrics().horizontalAdvance(QStringLiteral("8888 %")) * 3);
    setGeometry(text.right() - width + 1, text.top(), std::min(width, text.width()), text.height());
    show();
    raise();
    update();
    // The window is painted (exposed parts, this bar); the user's input, timers and sockets wait,
    // so nothing else runs in the middle of the command.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
}

void StatusProgress::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect frame = rect().adjusted(2, 2, -2, -2);
    p.fillRect(frame, palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    const QRect inside = frame.adjusted(1, 1, -1, -1);
    if (percent_ < 0) {
        // A block that moves along the bar and back, by the time the work has run.
        const int block = std::max(inside.width() / 5, 1);
        const int span = std::max(inside.width() - block, 1);
        const int phase = static_cast<int>((clock_.elapsed() / 8) % (2 * span));
        const int x = phase < span ? phase : 2 * span - phase;
        p.fillRect(inside.left() + x, inside.top(), block, inside.height(), palette().color(QPalette::Highlight));
        return;
    }
    QRect filled = inside;
    filled.setWidth(inside.width() * percent_ / 100);
    p.fillRect(filled, palette().color(QPalette::Highlight));
    const QString text = QStringLiteral("%1 %").arg(percent_);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(inside, Qt::AlignCenter, text);
    // The part of the figure over the filled bar in the highlight's own text colour.
    p.setClipRect(filled);
    p.setPen(palette().color(QPalette::HighlightedText));
    p.drawText(inside, Qt::AlignCenter, text);
}
