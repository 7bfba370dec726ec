// The "Delete" dialog.
#pragma once

#include <QDialog>

// A bare QDialog subclass, reached through a global pointer.
class TDlgDelete : public QDialog {
    Q_OBJECT
public:
    explicit TDlgDelete(QWidget* parent = nullptr);
};

extern TDlgDelete* DlgDelete;
