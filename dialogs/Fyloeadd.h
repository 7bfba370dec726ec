// The "Add" dialog.
#pragma once

#include <QDialog>

// A plain QDialog with nothing added but its constructor.
class TDlgAdd : public QDialog {
    Q_OBJECT
public:
    explicit TDlgAdd(QWidget* parent = nullptr);
};

extern TDlgAdd* DlgAdd;
