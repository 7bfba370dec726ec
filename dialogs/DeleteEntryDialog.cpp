// The "Delete" dialog of DOS name catalogs: the entry to delete in value labels.
#include "dialogs/DeleteEntryDialog.h"

TDlgDelete::TDlgDelete(QWidget* parent) : TEntryDeleteForm(parent, false) {}
