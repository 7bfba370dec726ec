// The "Delete group" dialog: the group to delete in value labels.
#include "dialogs/Fylogdel.h"

TDlgGrpDel* DlgGrpDel = nullptr;

TDlgGrpDel::TDlgGrpDel(QWidget* parent) : TGroupDeleteForm(parent, QStringLiteral("Delete group")) {}
