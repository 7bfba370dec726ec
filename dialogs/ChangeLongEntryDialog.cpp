// The "Change" dialog of long name catalogs: a 40-character name, the group typed in 3 characters.
#include "dialogs/ChangeLongEntryDialog.h"

ChangeLongEntryDialog::ChangeLongEntryDialog(QWidget* parent) : EntryForm(parent, QStringLiteral("Change"), true, 3) {}
