// The "Delete group" dialog: the group to delete in value labels.
#include "dialogs/DeleteGroupDialog.h"

TDlgGrpDel::TDlgGrpDel(QWidget* parent) : TGroupDeleteForm(parent, QStringLiteral("Delete group")) {}
