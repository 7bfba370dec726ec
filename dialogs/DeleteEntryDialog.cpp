// The "Delete" dialog of DOS name catalogs: the entry to delete in value labels.
#include "dialogs/DeleteEntryDialog.h"

DeleteEntryDialog::DeleteEntryDialog(QWidget* parent) : EntryDeleteForm(parent, false) {}
