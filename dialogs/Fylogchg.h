// The "Change group" dialog.
#pragma once

#include <QDialog>

class TDlgGrpChg : public QDialog {
    Q_OBJECT
public:
    explicit TDlgGrpChg(QWidget* parent = nullptr);
};

extern TDlgGrpChg* DlgGrpChg;
