// The "Change" dialog.
#pragma once

#include <QDialog>

// Declares a QDialog subclass that holds no data of its own.
class TDlgChangeLng : public QDialog {
    Q_OBJECT
public:
    explicit TDlgChangeLng(QWidget* parent = nullptr);
};

extern TDlgChangeLng* DlgChangeLng;
