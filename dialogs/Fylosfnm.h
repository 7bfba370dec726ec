// The "Find file" dialog.
#pragma once

#include <QDialog>

class TDlgFindFnm : public QDialog {
    Q_OBJECT
public:
    explicit TDlgFindFnm(QWidget* parent = nullptr);
};

extern TDlgFindFnm* DlgFindFnm;
