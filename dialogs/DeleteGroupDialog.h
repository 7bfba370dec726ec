// The "Delete group" dialog: the group to delete in value labels.
#pragma once

#include "dialogs/EditForms.h"

class DeleteGroupDialog : public GroupDeleteForm {
    Q_OBJECT
public:
    explicit DeleteGroupDialog(QWidget* parent = nullptr);
};
