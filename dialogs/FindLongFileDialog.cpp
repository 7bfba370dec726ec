// The "Find file" dialog of long name catalogs: an ordinary sizeable window at its own place.
#include "dialogs/FindLongFileDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "widgets/Ansi.h"

FindLongFileDialog::FindLongFileDialog(QWidget* parent) : FindForm(parent, Qt::Dialog) {
    setWindowTitle(tr("Find file"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    LblFnm = new QLabel(tr("Name"), this);
    TxtFnm = new FixedEdit(this);
    TxtFnm->setMaxLength(40);
    // Wide enough for the 40 characters the field takes.
    TxtFnm->setMinimumWidth(TxtFnm->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('W'))) + 16);
    LblFnm->setBuddy(TxtFnm);
    ChkIgnore = new QCheckBox(tr("Ignore case"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(LblFnm, 0, 0);
    grid->addWidget(TxtFnm, 0, 1);
    grid->addWidget(ChkIgnore, 1, 1);
    grid->setRowStretch(2, 1);
    grid->addWidget(OkCancelButtons(this), 3, 0, 1, 2);
    // Its first place on the screen; it keeps wherever the user moves it.
    move(120, 140);
}

void FindLongFileDialog::SetText(const QString& text) {
    TxtFnm->setText(text);
    TxtFnm->setFocus();
}

QString FindLongFileDialog::Text() const { return TxtFnm->text(); }
void FindLongFileDialog::SetIgnoreCase(bool on) { ChkIgnore->setChecked(on); }
bool FindLongFileDialog::IgnoreCase() const { return ChkIgnore->isChecked(); }

bool FindLongFileDialog::Execute(std::string& text, bool& ignoreCase) {
    SetText(FromAnsi(text));
    SetIgnoreCase(ignoreCase);
    if (exec() != QDialog::Accepted) return false;
    text = ToAnsi(Text());
    ignoreCase = IgnoreCase();
    return true;
}

void FindLongFileDialog::FormActivate() { TxtFnm->selectAll(); }
