// The "Delete" dialog of long name catalogs: the entry to delete in value labels.
#include "dialogs/Fyloedll.h"

TDlgDeleteLng* DlgDeleteLng = nullptr;

TDlgDeleteLng::TDlgDeleteLng(QWidget* parent) : TEntryDeleteForm(parent, true) {}
