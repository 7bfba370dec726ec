// The "Group list" dialog.
#pragma once

#include <QDialog>

class TDlgGrpList : public QDialog {
    Q_OBJECT
public:
    explicit TDlgGrpList(QWidget* parent = nullptr);
};

extern TDlgGrpList* DlgGrpList;
