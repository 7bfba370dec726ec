// The "Change" dialog.
#pragma once

#include <QDialog>

// Adds no state to QDialog, only a constructor taking the parent.
class TDlgChange : public QDialog {
    Q_OBJECT
public:
    explicit TDlgChange(QWidget* parent = nullptr);
};

extern TDlgChange* DlgChange;
