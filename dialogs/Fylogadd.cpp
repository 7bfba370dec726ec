// The "Add group" dialog: a masked identifier and a description.
#include "dialogs/Fylogadd.h"

TDlgGrpAdd* DlgGrpAdd = nullptr;

TDlgGrpAdd::TDlgGrpAdd(QWidget* parent) : TGroupForm(parent, QStringLiteral("Add group")) {}
