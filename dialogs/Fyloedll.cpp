// The "Delete" dialog.
#include "dialogs/Fyloedll.h"

TDlgDeleteLng* DlgDeleteLng = nullptr;

TDlgDeleteLng::TDlgDeleteLng(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Delete")); }
