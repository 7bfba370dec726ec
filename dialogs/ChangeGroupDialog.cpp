// The "Change group" dialog: a masked identifier and a description.
#include "dialogs/ChangeGroupDialog.h"

TDlgGrpChg::TDlgGrpChg(QWidget* parent) : TGroupForm(parent, QStringLiteral("Change group")) {}
