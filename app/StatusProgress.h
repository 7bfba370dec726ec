// Progress of long work in the status bar: work under the wait cursor that runs longer than
// 0.3 s shows a bar with its percentage (or a moving block when it cannot be measured), and the
// window is painted again while it runs. Input waits until the work is done.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <cstddef>

class StatusProgress : public QWidget {
    Q_OBJECT
public:
    // Shown over the right part of `over` (the status text), as a child of its parent.
    explicit StatusProgress(QWidget* over);

    // Nested, as the wait cursor is; the bar goes when the outermost work ends.
    void Begin();
    void End();
    // done of total steps; total 0: under way, not measurable.
    void Step(std::size_t done, std::size_t total);

    // What the bar shows: -1 for the moving block, else the percentage.
    int Percent() const { return percent_; }

    static constexpr int ShowAfterMs = 300;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* over_;
    QElapsedTimer clock_;
    qint64 lastPaintMs_ = 0;
    int depth_ = 0;
    int percent_ = -1;
    bool startPainted_ = false;
};
