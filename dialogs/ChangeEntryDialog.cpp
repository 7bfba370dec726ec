// The "Change" dialog of DOS name catalogs: upper-case 8.3 name fields, the group typed freely.
#include "dialogs/ChangeEntryDialog.h"

ChangeEntryDialog::ChangeEntryDialog(QWidget* parent) : EntryForm(parent, QStringLiteral("Change"), false, 0) {}
