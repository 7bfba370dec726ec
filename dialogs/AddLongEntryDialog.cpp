// The "Add" dialog of long name catalogs: a 40-character name, the group typed in 3 characters.
#include "dialogs/AddLongEntryDialog.h"

AddLongEntryDialog::AddLongEntryDialog(QWidget* parent) : EntryForm(parent, QStringLiteral("Add"), true, 3) {}
