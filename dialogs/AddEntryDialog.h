// The "Add" dialog of DOS name catalogs: upper-case 8.3 name fields, the group typed in 3 characters.
#pragma once

#include "dialogs/EditForms.h"

class AddEntryDialog : public EntryForm {
    Q_OBJECT
public:
    explicit AddEntryDialog(QWidget* parent = nullptr);
};
