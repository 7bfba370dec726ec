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
    return widget->fontMetrics().horizontalAdvance(QString(count, QLatin1Char('W'))) + 16;
}

// OK (the default button, Enter) and Cancel (Esc) in a row at the bottom right.
QHBoxLayout* ButtonRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton(QCoreApplication::translate("EditForms", "OK"), dialog);
    cancel = new QPushButton(QCoreApplication::translate("EditForms", "Cancel"), dialog);
    ok->setDefault(true);
    ok->setAutoDefault(true);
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
        const bool last = row + 1 == static_cast<int>(rows.size());
        grid->addWidget(field, row, 1, last ? Qt::Alignment() : Qt::AlignLeft);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    auto* box = new QVBoxLayout(dialog);
    box->addLayout(grid);
    box->addStretch(1);
    box->addLayout(ButtonRow(dialog, ok, cancel));
    box->setSizeConstraint(QLayout::SetFixedSize);
}

// A modal dialog with a fixed border, the system menu and the close box.
void PlainDialog(QDialog* dialog, const QString& caption) {
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(FixedDialogFlags);
    dialog->setModal(true);
}

}  // namespace

EntryForm::EntryForm(QWidget* parent, const QString& caption, bool longKind, int groupTypingLimit) : QDialog(parent) {
    PlainDialog(this, caption);
    LblFnm = new QLabel(longKind ? tr("Name") : tr("Name:"), this);
    LblExt = new QLabel(longKind ? tr("Ext") : tr("Ext:"), this);
    LblGrp = new QLabel(longKind ? tr("Group") : tr("Group:"), this);
    if (longKind) {
        TxtFnm = new FixedEdit(this);
        TxtExt = new FixedEdit(this);
    } else {
        TxtFnm = new UpperEdit(this);
        TxtExt = new UpperEdit(this);
    }
    TxtFnm->setMaxLength(longKind ? 40 : 8);
    TxtExt->setMaxLength(3);
    TxtFnm->setMinimumWidth(CharsWidth(TxtFnm, longKind ? 40 : 8));
    TxtExt->setFixedWidth(CharsWidth(TxtExt, 3));
    TxtGrp = new LimitedCombo(this);
    TxtGrp->SetTypingLimit(groupTypingLimit);
    TxtGrp->setMinimumWidth(CharsWidth(TxtGrp, longKind ? 30 : 20));
    TxtGrp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    LblFnm->setBuddy(TxtFnm);
    LblExt->setBuddy(TxtExt);
    LblGrp->setBuddy(TxtGrp);

    LayOutRows(this, {{LblFnm, TxtFnm}, {LblExt, TxtExt}, {LblGrp, TxtGrp}}, OKBtn, CancelBtn);

    setTabOrder(TxtFnm, TxtExt);
    setTabOrder(TxtExt, TxtGrp);
    setTabOrder(TxtGrp, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
}

void EntryForm::SetFields(const fylo::EntryFields& fields) {
    TxtFnm->setText(FromAnsi(fields.name));
    TxtExt->setText(FromAnsi(fields.ext));
    QStringList items;
    items.reserve(static_cast<qsizetype>(fields.groupItems.size()));
    for (const std::string& item : fields.groupItems) items << FromAnsi(item);
    TxtGrp->SetItems(items);
    if (fields.groupIndex >= 0 && fields.groupIndex < TxtGrp->count()) TxtGrp->setCurrentIndex(fields.groupIndex);
    const QString group = FromAnsi(fields.group);
    if (TxtGrp->currentText() != group) TxtGrp->setEditText(group);
    TxtFnm->setFocus();
}

void EntryForm::ReadFields(fylo::EntryFields& fields) const {
    fields.name = ToAnsi(TxtFnm->text());
    fields.ext = ToAnsi(TxtExt->text());
    fields.group = ToAnsi(TxtGrp->currentText());
    fields.groupIndex = TxtGrp->currentIndex();
}

bool EntryForm::Execute(fylo::EntryFields& fields) {
    SetFields(fields);
    const bool ok = exec() == QDialog::Accepted;
    ReturnFocus(parentWidget());
    ReadFields(fields);
    return ok;
}

EntryDeleteForm::EntryDeleteForm(QWidget* parent, bool longKind) : QDialog(parent) {
    PlainDialog(this, tr("Delete"));
    LblFnm = new QLabel(tr("Name:"), this);
    LblExt = new QLabel(tr("Ext:"), this);
    LblGrp = new QLabel(tr("Group:"), this);
    TxtFnm = new ValueLabel(this, true);
    TxtExt = new ValueLabel(this, true);
    TxtGrp = new ValueLabel(this);
    TxtFnm->setMinimumWidth(CharsWidth(TxtFnm, longKind ? 29 : 8));
    TxtExt->setMinimumWidth(CharsWidth(TxtExt, 3));
    TxtGrp->setMinimumWidth(CharsWidth(TxtGrp, longKind ? 40 : 30));

    // Each value is read with its caption.
    LblFnm->setBuddy(TxtFnm);
    LblExt->setBuddy(TxtExt);
    LblGrp->setBuddy(TxtGrp);
    LayOutRows(this, {{LblFnm, TxtFnm}, {LblExt, TxtExt}, {LblGrp, TxtGrp}}, OKBtn, CancelBtn);
    setTabOrder(OKBtn, CancelBtn);
}

void EntryDeleteForm::SetFields(const fylo::DeleteFields& fields) {
    TxtFnm->setText(FromAnsi(fields.name));
    TxtExt->setText(FromAnsi(fields.ext));
    TxtGrp->setText(FromAnsi(fields.group));
    OKBtn->setFocus();
}

bool EntryDeleteForm::Execute(const fylo::DeleteFields& fields) {
    SetFields(fields);
    const bool ok = exec() == QDialog::Accepted;
    ReturnFocus(parentWidget());
    return ok;
}

GroupForm::GroupForm(QWidget* parent, const QString& caption) : QDialog(parent) {
    PlainDialog(this, caption);
    LblIdent = new QLabel(tr("Identifier:"), this);
    TxtIdent = new MaskEdit(this);
    TxtIdent->setFixedWidth(CharsWidth(TxtIdent, 4));
    LblDescr = new QLabel(tr("Description:"), this);
    TxtDescr = new AnsiEdit(this);
    // No more than the group row holds, so the user sees the limit while typing.
    TxtDescr->setMaxLength(static_cast<int>(fylo::MaxGroupDescriptionLength));
    TxtDescr->setMinimumWidth(CharsWidth(TxtDescr, 30));
    LblIdent->setBuddy(TxtIdent);
    LblDescr->setBuddy(TxtDescr);

    LayOutRows(this, {{LblIdent, TxtIdent}, {LblDescr, TxtDescr}}, OKBtn, CancelBtn);

    setTabOrder(TxtIdent, TxtDescr);
    setTabOrder(TxtDescr, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
}

void GroupForm::SetFields(const std::string& ident, const std::string& descr, bool focusDescr) {
    TxtIdent->SetIdentifier(FromAnsi(ident));
    TxtDescr->setText(FromAnsi(descr));
    if (focusDescr)
        TxtDescr->setFocus();
    else
        TxtIdent->setFocus();
}

std::string GroupForm::Ident() const { return ToAnsi(TxtIdent->Identifier()); }
std::string GroupForm::Descr() const { return ToAnsi(TxtDescr->text()); }

void GroupForm::accept() {
    // The button takes the focus on press but the click still comes: the field's own refusal
    // cannot stop it, so OK asks the field again.
    if (!TxtIdent->CheckInput()) return;
    QDialog::accept();
}

bool GroupForm::Execute(std::string& ident, std::string& descr, bool focusDescr) {
    SetFields(ident, descr, focusDescr);
    if (exec() != QDialog::Accepted) return false;
    ident = Ident();
    descr = Descr();
    return true;
}

GroupDeleteForm::GroupDeleteForm(QWidget* parent, const QString& caption) : QDialog(parent) {
    PlainDialog(this, caption);
    LblIdent = new QLabel(tr("Identifier:"), this);
    LblDescr = new QLabel(tr("Description:"), this);
    TxtIdent = new ValueLabel(this, true);
    TxtDescr = new ValueLabel(this);
    TxtIdent->setMinimumWidth(CharsWidth(TxtIdent, 3));
    TxtDescr->setMinimumWidth(CharsWidth(TxtDescr, 30));

    LblIdent->setBuddy(TxtIdent);
    LblDescr->setBuddy(TxtDescr);
    LayOutRows(this, {{LblIdent, TxtIdent}, {LblDescr, TxtDescr}}, OKBtn, CancelBtn);
    setTabOrder(OKBtn, CancelBtn);
}

void GroupDeleteForm::SetFields(const std::string& ident, const std::string& descr) {
    TxtIdent->setText(FromAnsi(ident));
    TxtDescr->setText(FromAnsi(descr));
    OKBtn->setFocus();
}

bool GroupDeleteForm::Execute(const std::string& ident, const std::string& descr) {
    SetFields(ident, descr);
    return exec() == QDialog::Accepted;
}
