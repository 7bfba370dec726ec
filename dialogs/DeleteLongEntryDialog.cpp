// The "Delete" dialog of long name catalogs: the entry to delete in value labels.
#include "dialogs/DeleteLongEntryDialog.h"

DeleteLongEntryDialog::DeleteLongEntryDialog(QWidget* parent) : EntryDeleteForm(parent, true) {}
