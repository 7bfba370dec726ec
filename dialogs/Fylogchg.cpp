// The "Change group" dialog.
#include "dialogs/Fylogchg.h"

TDlgGrpChg* DlgGrpChg = nullptr;

TDlgGrpChg::TDlgGrpChg(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Change group")); }
