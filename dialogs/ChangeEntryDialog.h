// The "Change" dialog of DOS name catalogs: upper-case 8.3 name fields, the group typed freely.
#pragma once

#include "dialogs/EditForms.h"

class ChangeEntryDialog : public EntryForm {
    Q_OBJECT
public:
    explicit ChangeEntryDialog(QWidget* parent = nullptr);
};
