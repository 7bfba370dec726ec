// The "Add group" dialog.
#pragma once

#include <QDialog>

class TDlgGrpAdd : public QDialog {
    Q_OBJECT
public:
    explicit TDlgGrpAdd(QWidget* parent = nullptr);
};

extern TDlgGrpAdd* DlgGrpAdd;
