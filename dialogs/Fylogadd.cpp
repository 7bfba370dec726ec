// The "Add group" dialog: a masked identifier and a description.
#include "dialogs/Fylogadd.h"

TDlgGrpAdd::TDlgGrpAdd(QWidget* parent) : TGroupForm(parent, QStringLiteral("Add group")) {}
