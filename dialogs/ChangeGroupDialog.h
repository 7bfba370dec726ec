// The "Change group" dialog: a masked identifier and a description.
#pragma once

#include "dialogs/EditForms.h"

class ChangeGroupDialog : public GroupForm {
    Q_OBJECT
public:
    explicit ChangeGroupDialog(QWidget* parent = nullptr);
};
