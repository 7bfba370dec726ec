// The Add folder dialog: the folder (typed, or chosen with the platform's folder chooser), the
// group with the pick list of the entry dialogs, the description of a group the table does not
// hold yet, and what to read (subfolders, hidden files, symbolic links, a name pattern).
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/commands/addfolder.h"

class AnsiEdit;
class LimitedCombo;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class AddFolderDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddFolderDialog(QWidget* parent);

    // Fills the controls (labels with colons for a DOS name catalog, as its other dialogs have
    // them), puts the focus in the folder field, shows the dialog modally and gives back what the
    // user left in the controls; true for OK.
    bool Execute(bool longKind, fylo::AddFolderFields& fields);
    void SetFields(bool longKind, const fylo::AddFolderFields& fields);
    void ReadFields(fylo::AddFolderFields& fields) const;

    // Browse asks it for a folder, starting at the one given; an empty answer keeps the field.
    // The platform's folder chooser unless a test puts its own here.
    std::function<QString(QWidget* parent, const QString& start)> chooseFolder_;

    QLabel *folderLabel_, *groupLabel_, *descriptionLabel_, *patternLabel_;
    QLineEdit* folderField_;
    QPushButton* browseButton_;
    LimitedCombo* groupField_;
    AnsiEdit* descriptionField_;
    QCheckBox *subfoldersBox_, *hiddenBox_, *linksBox_;
    QLineEdit* patternField_;
    QPushButton *okButton_, *cancelButton_, *helpButton_;

private:
    void BrowseClick();
    // The description follows the group: a new group's is the user's, or the folder's name until
    // the user types one; a known group's is the table's, not to be edited here.
    void UpdateDescription();
    void GroupEdited(const QString& text);

    std::vector<std::string> groups_;
    bool descriptionEdited_ = false;
    QString userDescription_;  // what the user typed as the new group's description
};
