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

QString Caption(const QString& text, bool longKind) { return longKind ? text : text + QLatin1Char(':'); }

QString PlatformFolderChooser(QWidget* parent, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, AddFolderDialog::tr("Add folder"), start);
}

}  // namespace

AddFolderDialog::AddFolderDialog(QWidget* parent) : QDialog(parent), ChooseFolder(PlatformFolderChooser) {
    setWindowTitle(tr("Add folder"));
    setWindowFlags(FixedDialogFlags);
    setModal(true);
    setObjectName(QStringLiteral("DlgAddFolder"));

    LblFolder = new QLabel(this);
    TxtFolder = new QLineEdit(this);
    TxtFolder->setMinimumWidth(TxtFolder->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('W'))));
    BtnBrowse = new QPushButton(tr("&Browse..."), this);
    LblGrp = new QLabel(this);
    TxtGrp = new LimitedCombo(this);
    TxtGrp->SetTypingLimit(3);
    TxtGrp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    LblDescr = new QLabel(this);
    TxtDescr = new AnsiEdit(this);
    TxtDescr->setMaxLength(static_cast<int>(fylo::MaxTextLength) - 4);  // what a group row leaves
    ChkSubfolders = new QCheckBox(tr("Include &subfolders"), this);
    ChkHidden = new QCheckBox(tr("Include &hidden files"), this);
    ChkLinks = new QCheckBox(tr("Follow symbolic &links"), this);
    LblPattern = new QLabel(this);
    TxtPattern = new QLineEdit(this);
    TxtPattern->setPlaceholderText(tr("*.mp3;*.flac  (empty: every file)"));
    LblFolder->setBuddy(TxtFolder);
    LblGrp->setBuddy(TxtGrp);
    LblDescr->setBuddy(TxtDescr);
    LblPattern->setBuddy(TxtPattern);

    OKBtn = new QPushButton(tr("OK"), this);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    HelpBtn = HelpButton(this, hcAddFolder, tr("Help"));
    OKBtn->setDefault(true);
    // Enter is OK wherever the focus is, also on Browse.
    for (QPushButton* b : {BtnBrowse, CancelBtn, HelpBtn}) b->setAutoDefault(false);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnBrowse, &QPushButton::clicked, this, &AddFolderDialog::BrowseClick);
    connect(TxtFolder, &QLineEdit::textChanged, this, &AddFolderDialog::UpdateDescription);
    connect(TxtGrp, &QComboBox::currentTextChanged, this, &AddFolderDialog::UpdateDescription);
    connect(TxtGrp->lineEdit(), &QLineEdit::textEdited, this, &AddFolderDialog::GroupEdited);
    connect(TxtDescr, &QLineEdit::textEdited, this, [this](const QString& text) {
        descrEdited_ = true;
        userDescr_ = text;
    });

    auto* grid = new QGridLayout;
    grid->addWidget(LblFolder, 0, 0);
    grid->addWidget(TxtFolder, 0, 1);
    grid->addWidget(BtnBrowse, 0, 2);
    grid->addWidget(LblGrp, 1, 0);
    grid->addWidget(TxtGrp, 1, 1, 1, 2);
    grid->addWidget(LblDescr, 2, 0);
    grid->addWidget(TxtDescr, 2, 1, 1, 2);
    grid->addWidget(ChkSubfolders, 3, 1, 1, 2);
    grid->addWidget(ChkHidden, 4, 1, 1, 2);
    grid->addWidget(ChkLinks, 5, 1, 1, 2);
    grid->addWidget(LblPattern, 6, 0);
    grid->addWidget(TxtPattern, 6, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    QHBoxLayout* buttons = ButtonRow({OKBtn, CancelBtn, HelpBtn});
    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addLayout(buttons);
    box->setSizeConstraint(QLayout::SetFixedSize);

    QWidget* order[] = {TxtFolder, BtnBrowse,  TxtGrp, TxtDescr,  ChkSubfolders, ChkHidden,
                        ChkLinks,  TxtPattern, OKBtn,  CancelBtn, HelpBtn};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void AddFolderDialog::SetFields(bool longKind, const fylo::AddFolderFields& fields) {
    LblFolder->setText(Caption(tr("&Folder"), longKind));
    LblGrp->setText(Caption(tr("&Group"), longKind));
    LblDescr->setText(Caption(tr("&Description"), longKind));
    LblPattern->setText(Caption(tr("&Name pattern"), longKind));
    groups_ = fields.groupItems;
    QStringList items;
    items.reserve(static_cast<qsizetype>(groups_.size()));
    for (const std::string& item : groups_) items << FromAnsi(item);
    TxtGrp->SetItems(items);
    TxtGrp->setEditText(FromAnsi(fields.group));
    TxtFolder->setText(FromFileName(fields.folder));
    // A description for a new group that is not the folder's own name was typed by the user.
    userDescr_ = FromAnsi(fields.description);
    descrEdited_ = fylo::IsNewGroup(fylo::AddFolderGroupId(fields.group), groups_) &&
                   fields.description != fylo::DefaultGroupDescription(fields.folder);
    ChkSubfolders->setChecked(fields.subfolders);
    ChkHidden->setChecked(fields.hidden);
    ChkLinks->setChecked(fields.followLinks);
    TxtPattern->setText(QString::fromUtf8(fields.pattern));
    UpdateDescription();
    TxtFolder->setFocus();
    TxtFolder->selectAll();
}

void AddFolderDialog::ReadFields(fylo::AddFolderFields& fields) const {
    fields.folder = ToFileName(TxtFolder->text());
    fields.group = ToAnsi(TxtGrp->currentText());
    fields.description = ToAnsi(TxtDescr->text());
    fields.subfolders = ChkSubfolders->isChecked();
    fields.hidden = ChkHidden->isChecked();
    fields.followLinks = ChkLinks->isChecked();
    fields.pattern = TxtPattern->text().toUtf8().toStdString();
}

bool AddFolderDialog::Execute(bool longKind, fylo::AddFolderFields& fields) {
    SetFields(longKind, fields);
    const bool ok = exec() == QDialog::Accepted;
    ReturnFocus(parentWidget());
    ReadFields(fields);
    return ok;
}

void AddFolderDialog::BrowseClick() {
    const QString chosen = ChooseFolder ? ChooseFolder(this, TxtFolder->text()) : QString();
    if (!chosen.isEmpty()) TxtFolder->setText(chosen);
    TxtFolder->setFocus();
}

void AddFolderDialog::GroupEdited(const QString& text) {
    // Letters turn to upper case as they are typed, as the group is stored.
    const QString upper = AnsiUpperText(text);
    if (upper == text) return;
    QLineEdit* edit = TxtGrp->lineEdit();
    const int at = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(at);
}

void AddFolderDialog::UpdateDescription() {
    const std::string id = fylo::AddFolderGroupId(ToAnsi(TxtGrp->currentText()));
    const bool isNew = fylo::IsNewGroup(id, groups_);
    TxtDescr->setEnabled(isNew);
    if (!isNew && !id.empty()) {
        TxtDescr->setText(FromAnsi(fylo::GroupRowDescription(fylo::LookupGroupRow(id, groups_))));
    } else {
        TxtDescr->setText(descrEdited_ ? userDescr_
                                       : FromAnsi(fylo::DefaultGroupDescription(ToFileName(TxtFolder->text()))));
    }
}
