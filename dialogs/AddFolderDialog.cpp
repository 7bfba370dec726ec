// The Add folder dialog.
#include "dialogs/AddFolderDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "core/catalog/layout.h"
#include "core/rows/text.h"
#include "dialogs/Controls.h"
#include "widgets/Ansi.h"
#include "widgets/Help.h"
#include "widgets/HelpContexts.h"

namespace {

// DOS name catalogs get the colon: "&Folder" becomes "&Folder:" when longKind is false and stays
// as it is when true.
QString Caption(const QString& text, bool longKind) { return longKind ? text : text + QLatin1Char(':'); }

// Cancelling the chooser gives an empty string, which BrowseClick takes as no change.
QString PlatformFolderChooser(QWidget* parent, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, AddFolderDialog::tr("Add folder"), start);
}

}  // namespace

AddFolderDialog::AddFolderDialog(QWidget* parent) : QDialog(parent), chooseFolder_(PlatformFolderChooser) {
    setWindowTitle(tr("Add folder"));
    setWindowFlags(FixedDialogFlags);
    setModal(true);
    setObjectName(QStringLiteral("DlgAddFolder"));

    folderLabel_ = new QLabel(this);
    folderField_ = new QLineEdit(this);
    folderField_->setMinimumWidth(folderField_->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('W'))));
    browseButton_ = new QPushButton(tr("&Browse..."), this);
    groupLabel_ = new QLabel(this);
    groupField_ = new LimitedCombo(this);
    // The limit holds for typing only. Picking an item puts its whole text in the field, so the
    // field can hold more than 3 characters and its text has to go through AddFolderGroupId before
    // it is used as an identifier.
    groupField_->SetTypingLimit(3);
    // Keeps the box from widening to its longest item, which would stretch the whole fixed-size
    // dialog.
    groupField_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    descriptionLabel_ = new QLabel(this);
    descriptionField_ = new AnsiEdit(this);
    descriptionField_->setMaxLength(static_cast<int>(fylo::MaxTextLength) - 4);  // what a group row leaves
    subfoldersBox_ = new QCheckBox(tr("Include &subfolders"), this);
    hiddenBox_ = new QCheckBox(tr("Include &hidden files"), this);
    linksBox_ = new QCheckBox(tr("Follow symbolic &links"), this);
    patternLabel_ = new QLabel(this);
    patternField_ = new QLineEdit(this);
    patternField_->setPlaceholderText(tr("*.mp3;*.flac  (empty: every file)"));
    // The buddies make the Alt key of each label's "&" letter move the focus to the field beside
    // it.
    folderLabel_->setBuddy(folderField_);
    groupLabel_->setBuddy(groupField_);
    descriptionLabel_->setBuddy(descriptionField_);
    patternLabel_->setBuddy(patternField_);

    okButton_ = new QPushButton(tr("OK"), this);
    cancelButton_ = new QPushButton(tr("Cancel"), this);
    helpButton_ = HelpButton(this, hcAddFolder, tr("Help"));
    okButton_->setDefault(true);
    // Enter is OK wherever the focus is, also on Browse.
    for (QPushButton* b : {browseButton_, cancelButton_, helpButton_}) b->setAutoDefault(false);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(browseButton_, &QPushButton::clicked, this, &AddFolderDialog::BrowseClick);
    // textChanged also fires for text set by the program, so a folder chosen with Browse updates
    // the description just as a typed one does.
    connect(folderField_, &QLineEdit::textChanged, this, &AddFolderDialog::UpdateDescription);
    connect(groupField_, &QComboBox::currentTextChanged, this, &AddFolderDialog::UpdateDescription);
    connect(groupField_->lineEdit(), &QLineEdit::textEdited, this, &AddFolderDialog::GroupEdited);
    // textEdited fires only for the user's own edits, so the texts UpdateDescription puts in don't
    // count as typed. Clearing the field by hand does count: the description then stays empty
    // instead of going back to the folder's name.
    connect(descriptionField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        descriptionEdited_ = true;
        userDescription_ = text;
    });

    auto* grid = new QGridLayout;
    grid->addWidget(folderLabel_, 0, 0);
    grid->addWidget(folderField_, 0, 1);
    grid->addWidget(browseButton_, 0, 2);
    grid->addWidget(groupLabel_, 1, 0);
    grid->addWidget(groupField_, 1, 1, 1, 2);
    grid->addWidget(descriptionLabel_, 2, 0);
    grid->addWidget(descriptionField_, 2, 1, 1, 2);
    grid->addWidget(subfoldersBox_, 3, 1, 1, 2);
    grid->addWidget(hiddenBox_, 4, 1, 1, 2);
    grid->addWidget(linksBox_, 5, 1, 1, 2);
    grid->addWidget(patternLabel_, 6, 0);
    grid->addWidget(patternField_, 6, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    QHBoxLayout* buttons = ButtonRow({okButton_, cancelButton_, helpButton_});
    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addLayout(buttons);
    // The dialog keeps to its layout's size hint, so it adapts when SetFields changes the
    // captions, while the user cannot resize it.
    box->setSizeConstraint(QLayout::SetFixedSize);

    QWidget* order[] = {folderField_, browseButton_, groupField_, descriptionField_, subfoldersBox_, hiddenBox_,
                        linksBox_,    patternField_, okButton_,   cancelButton_,     helpButton_};
    // Links each control to the one before it, so the Tab order is the order of the array; a new
    // control has to be added there at its place.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void AddFolderDialog::SetFields(bool longKind, const fylo::AddFolderFields& fields) {
    folderLabel_->setText(Caption(tr("&Folder"), longKind));
    groupLabel_->setText(Caption(tr("&Group"), longKind));
    descriptionLabel_->setText(Caption(tr("&Description"), longKind));
    patternLabel_->setText(Caption(tr("&Name pattern"), longKind));
    // Set before the group text, because changing that text runs UpdateDescription, which looks
    // the group up in groups_.
    groups_ = fields.groupItems;
    QStringList items;
    items.reserve(static_cast<qsizetype>(groups_.size()));
    for (const std::string& item : groups_) items << FromAnsi(item);
    groupField_->SetItems(items);
    // Has to come after SetItems, which leaves the text empty.
    groupField_->setEditText(FromAnsi(fields.group));
    folderField_->setText(FromFileName(fields.folder));
    // A description for a new group that is not the folder's own name was typed by the user.
    userDescription_ = FromAnsi(fields.description);
    // With a new group and a folder whose default description is "Rock", a stored "Jazz" counts as
    // typed and is kept, while a stored "Rock" goes on following the folder.
    descriptionEdited_ = fylo::IsNewGroup(fylo::AddFolderGroupId(fields.group), groups_) &&
                         fields.description != fylo::DefaultGroupDescription(fields.folder);
    subfoldersBox_->setChecked(fields.subfolders);
    hiddenBox_->setChecked(fields.hidden);
    linksBox_->setChecked(fields.followLinks);
    patternField_->setText(QString::fromUtf8(fields.pattern));
    // The updates set off by the group and folder texts above ran with the old descriptionEdited_
    // or userDescription_, and unchanged texts set off none, so the description is worked out once
    // more from the final state.
    UpdateDescription();
    folderField_->setFocus();
    folderField_->selectAll();
}

// The description is read even while its field is disabled, so for a known group it is the table's
// text. The group is the combo's whole text, not just the identifier, and groupItems is left
// alone.
void AddFolderDialog::ReadFields(fylo::AddFolderFields& fields) const {
    fields.folder = ToFileName(folderField_->text());
    fields.group = ToAnsi(groupField_->currentText());
    fields.description = ToAnsi(descriptionField_->text());
    fields.subfolders = subfoldersBox_->isChecked();
    fields.hidden = hiddenBox_->isChecked();
    fields.followLinks = linksBox_->isChecked();
    fields.pattern = patternField_->text().toUtf8().toStdString();
}

// The fields are overwritten after Cancel too, so a caller that must keep its old values has to
// look at the result before using them.
bool AddFolderDialog::Execute(bool longKind, fylo::AddFolderFields& fields) {
    SetFields(longKind, fields);
    const bool ok = exec() == QDialog::Accepted;
    ReturnFocus(parentWidget());
    ReadFields(fields);
    return ok;
}

void AddFolderDialog::BrowseClick() {
    // With no chooser set, the answer is empty and the field keeps its text.
    const QString chosen = chooseFolder_ ? chooseFolder_(this, folderField_->text()) : QString();
    if (!chosen.isEmpty()) folderField_->setText(chosen);
    folderField_->setFocus();
}

void AddFolderDialog::GroupEdited(const QString& text) {
    // Letters turn to upper case as they are typed, as the group is stored.
    const QString upper = AnsiUpperText(text);
    // Stopping here when nothing changes leaves ordinary typing alone, as setText would clear the
    // undo history.
    if (upper == text) return;
    QLineEdit* edit = groupField_->lineEdit();
    // setText moves the cursor to the end. AnsiUpperText replaces character by character, so the
    // old position still fits: "a12" with the cursor after the "a" becomes "A12" with the cursor
    // in the same place.
    const int at = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(at);
}

void AddFolderDialog::UpdateDescription() {
    const std::string id = fylo::AddFolderGroupId(ToAnsi(groupField_->currentText()));
    const bool isNew = fylo::IsNewGroup(id, groups_);
    descriptionField_->setEnabled(isNew);
    // An empty identifier is never looked up; it takes the other branch along with the new groups.
    if (!isNew && !id.empty()) {
        descriptionField_->setText(FromAnsi(fylo::GroupRowDescription(fylo::LookupGroupRow(id, groups_))));
    } else {
        // userDescription_ outlives a visit to a known group: type "Jazz" for a new group, pick a
        // known one, and "Jazz" comes back when the group is a new one again.
        descriptionField_->setText(descriptionEdited_
                                       ? userDescription_
                                       : FromAnsi(fylo::DefaultGroupDescription(ToFileName(folderField_->text()))));
    }
}
