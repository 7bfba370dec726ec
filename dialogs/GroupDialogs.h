// The Add group, Change group and Delete group dialogs of the Group list.
#pragma once

#include "dialogs/EditForms.h"

// The "Add group" dialog: a masked identifier and a description.
class AddGroupDialog : public GroupForm {
    Q_OBJECT
public:
    explicit AddGroupDialog(QWidget* parent = nullptr);
};

// The "Change group" dialog: a masked identifier and a description.
class ChangeGroupDialog : public GroupForm {
    Q_OBJECT
public:
    explicit ChangeGroupDialog(QWidget* parent = nullptr);
};

// The "Delete group" dialog: the group to delete in value labels.
class DeleteGroupDialog : public GroupDeleteForm {
    Q_OBJECT
public:
    explicit DeleteGroupDialog(QWidget* parent = nullptr);
};
