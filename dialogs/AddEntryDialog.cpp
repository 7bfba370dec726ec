// The "Add" dialog of DOS name catalogs: upper-case 8.3 name fields, the group typed in 3 characters.
#include "dialogs/AddEntryDialog.h"

AddEntryDialog::AddEntryDialog(QWidget* parent) : EntryForm(parent, QStringLiteral("Add"), false, 3) {}
