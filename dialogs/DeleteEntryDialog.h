// The "Delete" dialog of DOS name catalogs: the entry to delete in value labels.
#pragma once

#include "dialogs/EditForms.h"

class TDlgDelete : public TEntryDeleteForm {
    Q_OBJECT
public:
    explicit TDlgDelete(QWidget* parent = nullptr);
};
