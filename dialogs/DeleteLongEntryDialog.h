// The "Delete" dialog of long name catalogs: the entry to delete in value labels.
#pragma once

#include "dialogs/EditForms.h"

class TDlgDeleteLng : public TEntryDeleteForm {
    Q_OBJECT
public:
    explicit TDlgDeleteLng(QWidget* parent = nullptr);
};
