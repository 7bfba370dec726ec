// The "Add" dialog of long name catalogs: a 40-character name, the group typed in 3 characters.
#include "dialogs/AddLongEntryDialog.h"

TDlgAddLng::TDlgAddLng(QWidget* parent) : TEntryForm(parent, QStringLiteral("Add"), true, 3) {}
