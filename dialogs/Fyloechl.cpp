// The "Change" dialog.
#include "dialogs/Fyloechl.h"

// Gives a bare QDialog its title; construction does not assign DlgChangeLng.
TDlgChangeLng* DlgChangeLng = nullptr;

TDlgChangeLng::TDlgChangeLng(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Change")); }
