// The "Change group" dialog: a masked identifier and a description.
#pragma once

#include "dialogs/EditForms.h"

class TDlgGrpChg : public TGroupForm {
    Q_OBJECT
public:
    explicit TDlgGrpChg(QWidget* parent = nullptr);
};
