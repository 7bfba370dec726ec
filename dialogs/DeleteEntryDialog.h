// The "Delete" dialog of DOS name catalogs: the entry to delete in value labels.
#pragma once

#include "dialogs/EditForms.h"

class DeleteEntryDialog : public EntryDeleteForm {
    Q_OBJECT
public:
    explicit DeleteEntryDialog(QWidget* parent = nullptr);
};
