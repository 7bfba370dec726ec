// The Add group, Change group and Delete group dialogs of the Group list.
#include "dialogs/GroupDialogs.h"

// The "Add group" dialog: a masked identifier and a description.
AddGroupDialog::AddGroupDialog(QWidget* parent) : GroupForm(parent, tr("Add group")) {}

// The "Change group" dialog: a masked identifier and a description.
ChangeGroupDialog::ChangeGroupDialog(QWidget* parent) : GroupForm(parent, tr("Change group")) {}

// The "Delete group" dialog: the group to delete in value labels.
DeleteGroupDialog::DeleteGroupDialog(QWidget* parent) : GroupDeleteForm(parent, tr("Delete group")) {}
