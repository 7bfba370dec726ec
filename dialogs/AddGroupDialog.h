// The "Add group" dialog: a masked identifier and a description.
#pragma once

#include "dialogs/EditForms.h"

class TDlgGrpAdd : public TGroupForm {
    Q_OBJECT
public:
    explicit TDlgGrpAdd(QWidget* parent = nullptr);
};
