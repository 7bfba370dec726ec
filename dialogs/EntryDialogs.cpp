// The Add, Change and Delete dialogs of the two catalog kinds: the same forms, told apart by
// their caption, their field widths and how many characters the group may be typed in.
#include "dialogs/EntryDialogs.h"

// The "Add" dialog of DOS name catalogs: upper-case 8.3 name fields, the group typed in 3 characters.
AddEntryDialog::AddEntryDialog(QWidget* parent) : EntryForm(parent, tr("Add"), false, 3) {}

// The "Add" dialog of long name catalogs: a 40-character name, the group typed in 3 characters.
AddLongEntryDialog::AddLongEntryDialog(QWidget* parent) : EntryForm(parent, tr("Add"), true, 3) {}

// The "Change" dialog of DOS name catalogs: upper-case 8.3 name fields, the group typed freely.
ChangeEntryDialog::ChangeEntryDialog(QWidget* parent) : EntryForm(parent, tr("Change"), false, 0) {}

// The "Change" dialog of long name catalogs: a 40-character name, the group typed in 3 characters.
ChangeLongEntryDialog::ChangeLongEntryDialog(QWidget* parent) : EntryForm(parent, tr("Change"), true, 3) {}

// The "Delete" dialog of DOS name catalogs: the entry to delete in value labels.
DeleteEntryDialog::DeleteEntryDialog(QWidget* parent) : EntryDeleteForm(parent, false) {}

// The "Delete" dialog of long name catalogs: the entry to delete in value labels.
DeleteLongEntryDialog::DeleteLongEntryDialog(QWidget* parent) : EntryDeleteForm(parent, true) {}
