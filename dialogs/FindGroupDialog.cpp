// The "Find group" dialog: fixed border.
#include "dialogs/FindGroupDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "widgets/Ansi.h"

// Asks for a group, picked from a list or typed. Execute converts the rows and hands them to
// SetGroups, which selects a row or shows free text, then runs the dialog and returns the edit
// text, not an index.
FindGroupDialog::FindGroupDialog(QWidget* parent) : FindForm(parent, FixedDialogFlags) {
    setWindowTitle(tr("Find group"));
    groupLabel_ = new QLabel(tr("Group:"), this);
    groupField_ = new LimitedCombo(this);
    groupField_->SetTypingLimit(3);
    groupField_->setMaxVisibleItems(24);
    SetFixedPitch(groupField_);
    // Measured after SetFixedPitch, because the width depends on the font.
    groupField_->setMinimumWidth(groupField_->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 28);
    groupLabel_->setBuddy(groupField_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(groupLabel_, 0, 0);
    grid->addWidget(groupField_, 0, 1);
    grid->addWidget(OkCancelButtons(this), 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void FindGroupDialog::SetGroups(const QStringList& items, int index, const QString& text) {
    groupField_->SetItems(items);
    // With 5 rows, indexes 0 to 4 select a row and text is ignored; -1 or 5 shows text instead.
    if (index >= 0 && index < items.size())
        groupField_->setCurrentIndex(index);
    else
        groupField_->setEditText(text);
    groupField_->setFocus();
}

QString FindGroupDialog::Text() const { return groupField_->currentText(); }

bool FindGroupDialog::Execute(const std::vector<std::string>& items, int index, std::string& text) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) list.append(FromAnsi(item));
    SetGroups(list, index, FromAnsi(text));
    // On Cancel text keeps the value it came with.
    if (exec() != QDialog::Accepted) return false;
    text = ToAnsi(Text());
    return true;
}

void FindGroupDialog::FormActivate() { groupField_->lineEdit()->selectAll(); }
