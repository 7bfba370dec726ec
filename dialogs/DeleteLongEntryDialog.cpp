// The "Delete" dialog of long name catalogs: the entry to delete in value labels.
#include "dialogs/DeleteLongEntryDialog.h"

TDlgDeleteLng::TDlgDeleteLng(QWidget* parent) : TEntryDeleteForm(parent, true) {}
