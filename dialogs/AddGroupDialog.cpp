// The "Add group" dialog: a masked identifier and a description.
#include "dialogs/AddGroupDialog.h"

TDlgGrpAdd::TDlgGrpAdd(QWidget* parent) : TGroupForm(parent, QStringLiteral("Add group")) {}
