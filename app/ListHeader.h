// The column header above the main list.
#pragma once

#include <QLabel>

// The column header: a one-line caption in the list's font; a double click is a command.
class ListHeader : public QLabel {
    Q_OBJECT
public:
    explicit ListHeader(QWidget* parent);
    // How far the list below is scrolled sideways; the caption follows it.
    void SetScroll(int pixels);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The one-pixel border is the window frame's colour, whatever colour the caption has.
    void paintEvent(QPaintEvent* event) override;

private:
    int scroll_ = 0;
};
