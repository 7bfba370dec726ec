// The forms behind the editing dialogs: the entry form of Add and Change, the entry delete
// confirmation, and the group identifier form of Add group and Change group with its delete
// confirmation. Each dialog unit derives its class from one of them.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "core/commands/entries.h"

class AnsiEdit;
class LimitedCombo;
class MaskEdit;
class QLabel;
class QPushButton;
class ValueLabel;

// Name, extension and group of an entry.
class EntryForm : public QDialog {
    Q_OBJECT
public:
    // DOS kind: labels with colons, 8 and 3 characters, upper case while typing; long kind: plain
    // labels, 40 and 3 characters, a wider dialog. groupTypingLimit 0 lets any length be typed.
    EntryForm(QWidget* parent, const QString& caption, bool longKind, int groupTypingLimit);

    // Fills the controls (the focus goes to the name), shows the dialog modally and gives back
    // what the user left in the controls; true for OK.
    bool Execute(fylo::EntryFields& fields);
    void SetFields(const fylo::EntryFields& fields);
    void ReadFields(fylo::EntryFields& fields) const;

    QLabel *nameLabel_, *extensionLabel_, *groupLabel_;
    AnsiEdit *nameField_, *extensionField_;
    LimitedCombo* groupField_;
    QPushButton *okButton_, *cancelButton_;
};

// The entry to delete, shown in value labels; OK has the focus.
class EntryDeleteForm : public QDialog {
    Q_OBJECT
public:
    EntryDeleteForm(QWidget* parent, bool longKind);

    bool Execute(const fylo::DeleteFields& fields);
    void SetFields(const fylo::DeleteFields& fields);

    QLabel *nameLabel_, *extensionLabel_, *groupLabel_;
    ValueLabel *nameField_, *extensionField_, *groupField_;
    QPushButton *okButton_, *cancelButton_;
};

// Identifier and description of a group.
class GroupForm : public QDialog {
    Q_OBJECT
public:
    GroupForm(QWidget* parent, const QString& caption);

    // Sets both fields (the focus in the description when focusDescription, else in the identifier),
    // shows the dialog and on OK gives back both texts as the fields hold them.
    bool Execute(std::string& ident, std::string& description, bool focusDescription);
    void SetFields(const std::string& ident, const std::string& description, bool focusDescription);
    // The identifier's three positions with their blanks, and the description.
    std::string Ident() const;
    std::string Description() const;

    // OK is refused while the identifier is typed into and incomplete.
    void accept() override;

    QLabel *identifierLabel_, *descriptionLabel_;
    MaskEdit* identifierField_;
    AnsiEdit* descriptionField_;
    QPushButton *okButton_, *cancelButton_;
};

// The group to delete, shown in value labels; OK has the focus.
class GroupDeleteForm : public QDialog {
    Q_OBJECT
public:
    GroupDeleteForm(QWidget* parent, const QString& caption);

    bool Execute(const std::string& ident, const std::string& description);
    void SetFields(const std::string& ident, const std::string& description);

    QLabel *identifierLabel_, *descriptionLabel_;
    ValueLabel *identifierField_, *descriptionField_;
    QPushButton *okButton_, *cancelButton_;
};
