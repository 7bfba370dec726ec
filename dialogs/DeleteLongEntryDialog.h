// The "Delete" dialog of long name catalogs: the entry to delete in value labels.
#pragma once

#include "dialogs/EditForms.h"

class DeleteLongEntryDialog : public EntryDeleteForm {
    Q_OBJECT
public:
    explicit DeleteLongEntryDialog(QWidget* parent = nullptr);
};
