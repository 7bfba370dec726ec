// The "Add group" dialog: a masked identifier and a description.
#include "dialogs/AddGroupDialog.h"

AddGroupDialog::AddGroupDialog(QWidget* parent) : GroupForm(parent, QStringLiteral("Add group")) {}
