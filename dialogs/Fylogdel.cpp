// The "Delete group" dialog.
#include "dialogs/Fylogdel.h"

TDlgGrpDel* DlgGrpDel = nullptr;

TDlgGrpDel::TDlgGrpDel(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Delete group")); }
