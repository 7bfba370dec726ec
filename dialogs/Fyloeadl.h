// The "Add" dialog.
#pragma once

#include <QDialog>

// A QDialog without fields or results of its own.
class TDlgAddLng : public QDialog {
    Q_OBJECT
public:
    explicit TDlgAddLng(QWidget* parent = nullptr);
};

extern TDlgAddLng* DlgAddLng;
