// The "Delete group" dialog: the group to delete in value labels.
#include "dialogs/DeleteGroupDialog.h"

DeleteGroupDialog::DeleteGroupDialog(QWidget* parent) : GroupDeleteForm(parent, QStringLiteral("Delete group")) {}
