// The "Find file" dialog.
#include "dialogs/Fylosfnl.h"

TDlgFindFnmLng* DlgFindFnmLng = nullptr;

TDlgFindFnmLng::TDlgFindFnmLng(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Find file")); }
