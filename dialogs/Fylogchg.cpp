// The "Change group" dialog: a masked identifier and a description.
#include "dialogs/Fylogchg.h"

TDlgGrpChg::TDlgGrpChg(QWidget* parent) : TGroupForm(parent, QStringLiteral("Change group")) {}
