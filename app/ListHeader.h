// The column header above the main list.
#pragma once

#include <QLabel>

// The column header: a one-line caption in the list's font. A click on the caption's "Filename"
// or "Grp" asks for that order; a double click is a command (toggling the order), done only once
// when the click that began it has already switched.
class ListHeader : public QLabel {
    Q_OBJECT
public:
    explicit ListHeader(QWidget* parent);
    // How far the list below is scrolled sideways; the caption follows it.
    void SetScroll(int pixels);

    // The order a click at x (in the header's pixels) asks for: 0 file-name order, 1 group
    // order, -1 none (not on "Filename" or "Grp").
    int OrderAt(int x) const;

signals:
    void doubleClicked();
    void orderClicked(bool byGroup);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The one-pixel border is the window frame's colour, whatever colour the caption has.
    void paintEvent(QPaintEvent* event) override;

private:
    int scroll_ = 0;
    int pressOrder_ = -1;         // OrderAt the last press
    bool clickSwitched_ = false;  // the last click switched the order
    bool inDoubleClick_ = false;  // until the release that ends a double click
};
