// The "Add" dialog.
#include "dialogs/Fyloeadd.h"

// Builds an empty titled window and leaves the global pointer null.
TDlgAdd* DlgAdd = nullptr;

TDlgAdd::TDlgAdd(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Add")); }
