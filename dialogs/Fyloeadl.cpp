// The "Add" dialog.
#include "dialogs/Fyloeadl.h"

// Sets only a window title; the global pointer starts out null.
TDlgAddLng* DlgAddLng = nullptr;

TDlgAddLng::TDlgAddLng(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Add")); }
