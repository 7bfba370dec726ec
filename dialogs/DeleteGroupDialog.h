// The "Delete group" dialog: the group to delete in value labels.
#pragma once

#include "dialogs/EditForms.h"

class TDlgGrpDel : public TGroupDeleteForm {
    Q_OBJECT
public:
    explicit TDlgGrpDel(QWidget* parent = nullptr);
};
