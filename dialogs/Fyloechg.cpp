// The "Change" dialog.
#include "dialogs/Fyloechg.h"

// Makes an empty window with a title; DlgChange starts as null.
TDlgChange* DlgChange = nullptr;

TDlgChange::TDlgChange(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Change")); }
