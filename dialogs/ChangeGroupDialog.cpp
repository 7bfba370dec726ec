// The "Change group" dialog: a masked identifier and a description.
#include "dialogs/ChangeGroupDialog.h"

ChangeGroupDialog::ChangeGroupDialog(QWidget* parent) : GroupForm(parent, QStringLiteral("Change group")) {}
