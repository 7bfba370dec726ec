// The Add, Change and Delete dialogs of the two catalog kinds: the same forms, told apart by
// their caption, their field widths and how many characters the group may be typed in.
#pragma once

#include "dialogs/EditForms.h"

// The "Add" dialog of DOS name catalogs: upper-case 8.3 name fields, the group typed in 3 characters.
class AddEntryDialog : public EntryForm {
    Q_OBJECT
public:
    explicit AddEntryDialog(QWidget* parent = nullptr);
};

// The "Add" dialog of long name catalogs: a 40-character name, the group typed in 3 characters.
class AddLongEntryDialog : public EntryForm {
    Q_OBJECT
public:
    explicit AddLongEntryDialog(QWidget* parent = nullptr);
};

// The "Change" dialog of DOS name catalogs: upper-case 8.3 name fields, the group typed freely.
class ChangeEntryDialog : public EntryForm {
    Q_OBJECT
public:
    explicit ChangeEntryDialog(QWidget* parent = nullptr);
};

// The "Change" dialog of long name catalogs: a 40-character name, the group typed in 3 characters.
class ChangeLongEntryDialog : public EntryForm {
    Q_OBJECT
public:
    explicit ChangeLongEntryDialog(QWidget* parent = nullptr);
};

// The "Delete" dialog of DOS name catalogs: the entry to delete in value labels.
class DeleteEntryDialog : public EntryDeleteForm {
    Q_OBJECT
public:
    explicit DeleteEntryDialog(QWidget* parent = nullptr);
};

// The "Delete" dialog of long name catalogs: the entry to delete in value labels.
class DeleteLongEntryDialog : public EntryDeleteForm {
    Q_OBJECT
public:
    explicit DeleteLongEntryDialog(QWidget* parent = nullptr);
};
