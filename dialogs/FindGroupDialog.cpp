// The "Find group" dialog: fixed border.
#include "dialogs/FindGroupDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "widgets/Ansi.h"

FindGroupDialog::FindGroupDialog(QWidget* parent) : FindForm(parent, FixedDialogFlags) {
    setWindowTitle(tr("Find group"));
    LblGrp = new QLabel(tr("Group:"), this);
    TxtGrp = new LimitedCombo(this);
    TxtGrp->SetTypingLimit(3);
    TxtGrp->setMaxVisibleItems(24);
    SetFixedPitch(TxtGrp);
    TxtGrp->setMinimumWidth(TxtGrp->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 28);
    LblGrp->setBuddy(TxtGrp);

    auto* grid = new QGridLayout(this);
    grid->addWidget(LblGrp, 0, 0);
    grid->addWidget(TxtGrp, 0, 1);
    grid->addWidget(OkCancelButtons(this), 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void FindGroupDialog::SetGroups(const QStringList& items, int index, const QString& text) {
    TxtGrp->SetItems(items);
    if (index >= 0 && index < items.size())
        TxtGrp->setCurrentIndex(index);
    else
        TxtGrp->setEditText(text);
    TxtGrp->setFocus();
}

QString FindGroupDialog::Text() const { return TxtGrp->currentText(); }

bool FindGroupDialog::Execute(const std::vector<std::string>& items, int index, std::string& text) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) list.append(FromAnsi(item));
    SetGroups(list, index, FromAnsi(text));
    if (exec() != QDialog::Accepted) return false;
    text = ToAnsi(Text());
    return true;
}

void FindGroupDialog::FormActivate() { TxtGrp->lineEdit()->selectAll(); }
