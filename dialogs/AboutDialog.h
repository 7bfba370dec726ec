// The "About this program" box: the program's name, version line, icon and its authors' notices.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    QFrame* panel_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* programName_ = nullptr;
    QLabel* programIcon_ = nullptr;
    QLabel* copyright_ = nullptr;
    QLabel* email_ = nullptr;
    QLabel* url_ = nullptr;
    QPushButton* okButton_ = nullptr;

    // Puts the five texts into their labels; runs each time the box is shown.
    void FormShow();
    // A click on the e-mail or the web address does nothing: nothing opens, the box stays.
    void EmailClick() {}
    void URLClick() {}

protected:
    // The icon drawn for the screen's scale (a scale of 2 gets the 64-pixel picture).
    void ShowProgramIcon();
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};
