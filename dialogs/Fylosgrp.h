// The "Find group" dialog.
#pragma once

#include <QDialog>

class TDlgFindGrp : public QDialog {
    Q_OBJECT
public:
    explicit TDlgFindGrp(QWidget* parent = nullptr);
};

extern TDlgFindGrp* DlgFindGrp;
