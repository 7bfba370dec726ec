// The "Change" dialog of DOS name catalogs: upper-case 8.3 name fields, the group typed freely.
#include "dialogs/ChangeEntryDialog.h"

TDlgChange::TDlgChange(QWidget* parent) : TEntryForm(parent, QStringLiteral("Change"), false, 0) {}
