// The "Find file" dialog.
#pragma once

#include <QDialog>

class TDlgFindFnmLng : public QDialog {
    Q_OBJECT
public:
    explicit TDlgFindFnmLng(QWidget* parent = nullptr);
};

extern TDlgFindFnmLng* DlgFindFnmLng;
