// The "Find group" dialog: fixed border, centred on the screen.
#include "dialogs/Fylosgrp.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include "app/Ansi.h"
#include "dialogs/Controls.h"

// Lets the user pick a group from a list or type one. Execute converts the items and the text,
// SetGroups loads them into the combo box, and the edit line's content goes back to the caller
// only on OK. Showing or activating the window selects the edit text, so typing replaces it.
TDlgFindGrp* DlgFindGrp = nullptr;

TDlgFindGrp::TDlgFindGrp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Find group"));
    LblGrp = new QLabel(QStringLiteral("Group:"), this);
    TxtGrp = new LimitedCombo(this);
    TxtGrp->SetTypingLimit(3);
    TxtGrp->setMaxVisibleItems(24);
    // Comes before the width below, which is measured in the font the combo box has at that
    // moment.
    SetFixedPitch(TxtGrp);
    TxtGrp->setMinimumWidth(TxtGrp->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 28);
    LblGrp->setBuddy(TxtGrp);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(LblGrp, 0, 0);
    grid->addWidget(TxtGrp, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void TDlgFindGrp::SetGroups(const QStringList& items, int index, const QString& text) {
    TxtGrp->SetItems(items);
    // With 5 items, index 0 to 4 selects that row; -1 or 5 puts the text into the edit line
    // instead.
    if (index >= 0 && index < items.size())
        TxtGrp->setCurrentIndex(index);
    else
        TxtGrp->setEditText(text);
    TxtGrp->setFocus();
}

// In an editable combo box this is the edit line's content, so typed text comes back even if it
// matches no item.
QString TDlgFindGrp::Text() const { return TxtGrp->currentText(); }

bool TDlgFindGrp::Execute(const std::vector<std::string>& items, int index, std::string& text) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) list.append(FromAnsi(item));
    SetGroups(list, index, FromAnsi(text));
    if (exec() != QDialog::Accepted) return false;
    text = ToAnsi(Text());
    return true;
}

void TDlgFindGrp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    FormActivate();
}

void TDlgFindGrp::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// lineEdit() is null for a combo box that is not editable, so TxtGrp has to stay editable.
void TDlgFindGrp::FormActivate() { TxtGrp->lineEdit()->selectAll(); }
