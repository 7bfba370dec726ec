// The "Group list" dialog.
#include "dialogs/FyloEGrp.h"

// Builds a bare titled window; constructing one does not set the global pointer.
TDlgGrpList* DlgGrpList = nullptr;

TDlgGrpList::TDlgGrpList(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Group list")); }

void TDlgGrpList::EnableGrpButtons() {}
