// The "Add group" dialog: a masked identifier and a description.
#pragma once

#include "dialogs/EditForms.h"

class AddGroupDialog : public GroupForm {
    Q_OBJECT
public:
    explicit AddGroupDialog(QWidget* parent = nullptr);
};
