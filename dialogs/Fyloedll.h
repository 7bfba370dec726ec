// The "Delete" dialog.
#pragma once

#include <QDialog>

// Declares a window class and the global pointer to it.
class TDlgDeleteLng : public QDialog {
    Q_OBJECT
public:
    explicit TDlgDeleteLng(QWidget* parent = nullptr);
};

extern TDlgDeleteLng* DlgDeleteLng;
