// The forms behind the entry and group editing dialogs.
#include "dialogs/EditForms.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

#include "core/catalog/layout.h"
#include "dialogs/Controls.h"
#include "widgets/Ansi.h"

namespace {

// Width of count characters of the widget's font, with room for the frame.
int CharsWidth(const QWidget* widget, int count) {
    // Measured in the font the widget has now, so a font must be set before this call. W is among
    // the widest letters, so a count of 8 usually has room for more than 8 proportional
    // characters.
    return widget->fontMetrics().horizontalAdvance(QString(count, QLatin1Char('W'))) + 16;
}

// OK (the default button, Enter) and Cancel (Esc) in a row at the bottom right.
QHBoxLayout* ButtonRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
    // A free function has no tr(), so the translation context is named here.
    ok = new QPushButton(QCoreApplication::translate("EditForms", "OK"), dialog);
    cancel = new QPushButton(QCoreApplication::translate("EditForms", "Cancel"), dialog);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    // accept is virtual, so the click reaches an override such as GroupForm::accept, which can
    // refuse to close the dialog.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

// The labels with their fields in rows, each field at the left of its column and the last one
// as wide as the column; OK and Cancel below. The dialog takes the size its contents need.
void LayOutRows(QDialog* dialog, std::initializer_list<std::pair<QLabel*, QWidget*>> rows, QPushButton*& ok,
                QPushButton*& cancel) {
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& [label, field] : rows) {
        grid->addWidget(label, row, 0);
        // With three rows, row 2 is the last as 2 + 1 == 3. The empty alignment lets its field
        // fill the cell, while AlignLeft keeps the others at their own width.
        const bool last = row + 1 == static_cast<int>(rows.size());
        grid->addWidget(field, row, 1, last ? Qt::Alignment() : Qt::AlignLeft);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // Constructed on the dialog, this becomes its layout; the grid and the button row are nested
    // in it.
    auto* box = new QVBoxLayout(dialog);
    box->addLayout(grid);
    box->addStretch(1);
    box->addLayout(ButtonRow(dialog, ok, cancel));
    // Also keeps the user from resizing the dialog, and resizes it when the size hint changes.
    box->setSizeConstraint(QLayout::SetFixedSize);
}

// A modal dialog with a fixed border, the system menu and the close box.
void PlainDialog(QDialog* dialog, const QString& caption) {
    dialog->setWindowTitle(caption);
    // This replaces all window flags and would hide a visible window, so it belongs in
    // construction, before the dialog is shown.
    dialog->setWindowFlags(FixedDialogFlags);
    // Makes the dialog modal even if it is opened other than by exec(), and DialogPlacement
    // recognises it by this.
    dialog->setModal(true);
}

}  // namespace

// Builds the controls for one catalog kind. The order matters: the fields must exist before
// LayOutRows places them, and LayOutRows creates the two buttons that the tab order needs.
EntryForm::EntryForm(QWidget* parent, const QString& caption, bool longKind, int groupTypingLimit) : QDialog(parent) {
    PlainDialog(this, caption);
    nameLabel_ = new QLabel(longKind ? tr("Name") : tr("Name:"), this);
    extensionLabel_ = new QLabel(longKind ? tr("Ext") : tr("Ext:"), this);
    groupLabel_ = new QLabel(longKind ? tr("Group") : tr("Group:"), this);
    // Both kinds of edit are kept in the same AnsiEdit pointers, so SetFields and ReadFields need
    // not know which kind was chosen.
    if (longKind) {
        nameField_ = new FixedEdit(this);
        extensionField_ = new FixedEdit(this);
    } else {
        nameField_ = new UpperEdit(this);
        extensionField_ = new UpperEdit(this);
    }
    nameField_->setMaxLength(longKind ? 40 : 8);
    extensionField_->setMaxLength(3);
    nameField_->setMinimumWidth(CharsWidth(nameField_, longKind ? 40 : 8));
    extensionField_->setFixedWidth(CharsWidth(extensionField_, 3));
    groupField_ = new LimitedCombo(this);
    groupField_->SetTypingLimit(groupTypingLimit);
    groupField_->setMinimumWidth(CharsWidth(groupField_, longKind ? 30 : 20));
    // The width then no longer follows the longest group row, so a long description in the list
    // cannot stretch the fixed-size dialog.
    groupField_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    nameLabel_->setBuddy(nameField_);
    extensionLabel_->setBuddy(extensionField_);
    groupLabel_->setBuddy(groupField_);

    LayOutRows(this, {{nameLabel_, nameField_}, {extensionLabel_, extensionField_}, {groupLabel_, groupField_}},
               okButton_, cancelButton_);

    // Each call links one pair, so the calls must run in chain order: name, extension, group, OK,
    // Cancel.
    setTabOrder(nameField_, extensionField_);
    setTabOrder(extensionField_, groupField_);
    setTabOrder(groupField_, okButton_);
    setTabOrder(okButton_, cancelButton_);
}

void EntryForm::SetFields(const fylo::EntryFields& fields) {
    nameField_->setText(FromAnsi(fields.name));
    extensionField_->setText(FromAnsi(fields.ext));
    QStringList items;
    items.reserve(static_cast<qsizetype>(fields.groupItems.size()));
    for (const std::string& item : fields.groupItems) items << FromAnsi(item);
    groupField_->SetItems(items);
    // An index outside the list, such as -1 for no row, selects nothing here and leaves the text
    // below to decide.
    if (fields.groupIndex >= 0 && fields.groupIndex < groupField_->count())
        groupField_->setCurrentIndex(fields.groupIndex);
    const QString group = FromAnsi(fields.group);
    // The text has the last word and must come after the index, since selecting a row overwrites
    // the edit text. A group that differs from the selected row's text is thus still shown as
    // given.
    if (groupField_->currentText() != group) groupField_->setEditText(group);
    nameField_->setFocus();
}

// Writes the three texts and the index; groupItems stays as the caller filled it. Text and index
// are read separately, so code using both should not assume that typed text matches the row at
// groupIndex.
void EntryForm::ReadFields(fylo::EntryFields& fields) const {
    fields.name = ToAnsi(nameField_->text());
    fields.ext = ToAnsi(extensionField_->text());
    fields.group = ToAnsi(groupField_->currentText());
    fields.groupIndex = groupField_->currentIndex();
}

bool EntryForm::Execute(fylo::EntryFields& fields) {
    SetFields(fields);
    const bool ok = exec() == QDialog::Accepted;
    ReturnFocus(parentWidget());
    // Read after Cancel too, so fields then holds edits the user gave up. Callers must check the
    // result before using them, unlike with GroupForm::Execute.
    ReadFields(fields);
    return ok;
}

// The kind changes only the minimum widths: 29 against 8 characters for the name, 40 against 30
// for the group. Captions and controls are the same for both.
EntryDeleteForm::EntryDeleteForm(QWidget* parent, bool longKind) : QDialog(parent) {
    PlainDialog(this, tr("Delete"));
    nameLabel_ = new QLabel(tr("Name:"), this);
    extensionLabel_ = new QLabel(tr("Ext:"), this);
    groupLabel_ = new QLabel(tr("Group:"), this);
    nameField_ = new ValueLabel(this, true);
    extensionField_ = new ValueLabel(this, true);
    groupField_ = new ValueLabel(this);
    nameField_->setMinimumWidth(CharsWidth(nameField_, longKind ? 29 : 8));
    extensionField_->setMinimumWidth(CharsWidth(extensionField_, 3));
    groupField_->setMinimumWidth(CharsWidth(groupField_, longKind ? 40 : 30));

    // Each value is read with its caption.
    nameLabel_->setBuddy(nameField_);
    extensionLabel_->setBuddy(extensionField_);
    groupLabel_->setBuddy(groupField_);
    LayOutRows(this, {{nameLabel_, nameField_}, {extensionLabel_, extensionField_}, {groupLabel_, groupField_}},
               okButton_, cancelButton_);
    // Only the buttons are chained, as the values are there to be read, not edited.
    setTabOrder(okButton_, cancelButton_);
}

void EntryDeleteForm::SetFields(const fylo::DeleteFields& fields) {
    nameField_->setText(FromAnsi(fields.name));
    extensionField_->setText(FromAnsi(fields.ext));
    groupField_->setText(FromAnsi(fields.group));
    // Asked for before exec() shows the dialog; Qt gives the focus once the window becomes active.
    okButton_->setFocus();
}

// Nothing is read back, as the values cannot be edited; the answer is the result alone.
bool EntryDeleteForm::Execute(const fylo::DeleteFields& fields) {
    SetFields(fields);
    const bool ok = exec() == QDialog::Accepted;
    ReturnFocus(parentWidget());
    return ok;
}

GroupForm::GroupForm(QWidget* parent, const QString& caption) : QDialog(parent) {
    PlainDialog(this, caption);
    identifierLabel_ = new QLabel(tr("Identifier:"), this);
    identifierField_ = new MaskEdit(this);
    // One character wider than the identifier's three positions.
    identifierField_->setFixedWidth(CharsWidth(identifierField_, 4));
    descriptionLabel_ = new QLabel(tr("Description:"), this);
    descriptionField_ = new AnsiEdit(this);
    // No more than the group row holds, so the user sees the limit while typing.
    descriptionField_->setMaxLength(static_cast<int>(fylo::MaxGroupDescriptionLength));
    // Only a minimum: as the last row, the field grows with its column, and the text may be longer
    // than 30 characters up to the limit above.
    descriptionField_->setMinimumWidth(CharsWidth(descriptionField_, 30));
    identifierLabel_->setBuddy(identifierField_);
    descriptionLabel_->setBuddy(descriptionField_);

    LayOutRows(this, {{identifierLabel_, identifierField_}, {descriptionLabel_, descriptionField_}}, okButton_,
               cancelButton_);

    setTabOrder(identifierField_, descriptionField_);
    setTabOrder(descriptionField_, okButton_);
    setTabOrder(okButton_, cancelButton_);
}

// The identifier goes through SetIdentifier and comes back through Identifier(), not through the
// plain text calls used for the description.
void GroupForm::SetFields(const std::string& ident, const std::string& description, bool focusDescription) {
    identifierField_->SetIdentifier(FromAnsi(ident));
    descriptionField_->setText(FromAnsi(description));
    if (focusDescription)
        descriptionField_->setFocus();
    else
        identifierField_->setFocus();
}

std::string GroupForm::Ident() const { return ToAnsi(identifierField_->Identifier()); }
std::string GroupForm::Description() const { return ToAnsi(descriptionField_->text()); }

void GroupForm::accept() {
    // The button takes the focus on press but the click still comes: the field's own refusal
    // cannot stop it, so OK asks the field again.
    if (!identifierField_->CheckInput()) return;
    // Only this ends exec() with Accepted. After a refusal the dialog stays open, and Execute does
    // not get to read an incomplete identifier.
    QDialog::accept();
}

bool GroupForm::Execute(std::string& ident, std::string& description, bool focusDescription) {
    SetFields(ident, description, focusDescription);
    // Cancel leaves both arguments untouched. After OK the dialog is merely hidden, so its fields
    // can still be read.
    if (exec() != QDialog::Accepted) return false;
    ident = Ident();
    description = Description();
    return true;
}

// Uses the row layout of GroupForm with labels in place of edits, so there is no input to check
// and accept needs no override.
GroupDeleteForm::GroupDeleteForm(QWidget* parent, const QString& caption) : QDialog(parent) {
    PlainDialog(this, caption);
    identifierLabel_ = new QLabel(tr("Identifier:"), this);
    descriptionLabel_ = new QLabel(tr("Description:"), this);
    identifierField_ = new ValueLabel(this, true);
    descriptionField_ = new ValueLabel(this);
    identifierField_->setMinimumWidth(CharsWidth(identifierField_, 3));
    descriptionField_->setMinimumWidth(CharsWidth(descriptionField_, 30));

    identifierLabel_->setBuddy(identifierField_);
    descriptionLabel_->setBuddy(descriptionField_);
    LayOutRows(this, {{identifierLabel_, identifierField_}, {descriptionLabel_, descriptionField_}}, okButton_,
               cancelButton_);
    setTabOrder(okButton_, cancelButton_);
}

void GroupDeleteForm::SetFields(const std::string& ident, const std::string& description) {
    identifierField_->setText(FromAnsi(ident));
    descriptionField_->setText(FromAnsi(description));
    okButton_->setFocus();
}

// The caller's strings are only shown; deleting the group is left to the caller when this returns
// true.
bool GroupDeleteForm::Execute(const std::string& ident, const std::string& description) {
    SetFields(ident, description);
    return exec() == QDialog::Accepted;
}
