// The "Find file" dialog.
#include "dialogs/Fylosfnm.h"

TDlgFindFnm* DlgFindFnm = nullptr;

TDlgFindFnm::TDlgFindFnm(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Find file")); }
