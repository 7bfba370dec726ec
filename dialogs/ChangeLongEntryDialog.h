// The "Change" dialog of long name catalogs: a 40-character name, the group typed in 3 characters.
#pragma once

#include "dialogs/EditForms.h"

class ChangeLongEntryDialog : public EntryForm {
    Q_OBJECT
public:
    explicit ChangeLongEntryDialog(QWidget* parent = nullptr);
};
