// The "Add group" dialog.
#include "dialogs/Fylogadd.h"

TDlgGrpAdd* DlgGrpAdd = nullptr;

TDlgGrpAdd::TDlgGrpAdd(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Add group")); }
