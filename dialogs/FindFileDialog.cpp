// The "Find file" dialog of DOS name catalogs: fixed border.
#include "dialogs/FindFileDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "widgets/Ansi.h"

FindFileDialog::FindFileDialog(QWidget* parent) : FindForm(parent, FixedDialogFlags) {
    setWindowTitle(tr("Find file"));
    LblFnm = new QLabel(tr("Name:"), this);
    TxtFnm = new UpperEdit(this);
    TxtFnm->setMaxLength(8);
    TxtFnm->setMinimumWidth(TxtFnm->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 10);
    LblFnm->setBuddy(TxtFnm);

    auto* grid = new QGridLayout(this);
    grid->addWidget(LblFnm, 0, 0);
    grid->addWidget(TxtFnm, 0, 1);
    grid->addWidget(OkCancelButtons(this), 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void FindFileDialog::SetText(const QString& text) {
    TxtFnm->setText(text);
    TxtFnm->setFocus();
}

QString FindFileDialog::Text() const { return TxtFnm->text(); }

bool FindFileDialog::Execute(std::string& text) {
    SetText(FromAnsi(text));
    if (exec() != QDialog::Accepted) return false;
    text = ToAnsi(Text());
    return true;
}

void FindFileDialog::FormActivate() { TxtFnm->selectAll(); }
