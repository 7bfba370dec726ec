// The "Delete group" dialog.
#pragma once

#include <QDialog>

class TDlgGrpDel : public QDialog {
    Q_OBJECT
public:
    explicit TDlgGrpDel(QWidget* parent = nullptr);
};

extern TDlgGrpDel* DlgGrpDel;
