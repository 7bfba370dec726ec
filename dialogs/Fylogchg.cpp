// The "Change group" dialog: a masked identifier and a description.
#include "dialogs/Fylogchg.h"

TDlgGrpChg* DlgGrpChg = nullptr;

TDlgGrpChg::TDlgGrpChg(QWidget* parent) : TGroupForm(parent, QStringLiteral("Change group")) {}
