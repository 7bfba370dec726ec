// The "Delete" dialog.
#include "dialogs/Fyloedel.h"

// Titles an otherwise empty window; DlgDelete is null until assigned.
TDlgDelete* DlgDelete = nullptr;

TDlgDelete::TDlgDelete(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Delete")); }
