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
    nameLabel_ = new QLabel(tr("Name"), this);
    nameField_ = new FixedEdit(this);
    nameField_->setMaxLength(40);
    // Wide enough for the 40 characters the field takes.
    nameField_->setMinimumWidth(nameField_->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('W'))) + 16);
    nameLabel_->setBuddy(nameField_);
    ignoreCaseBox_ = new QCheckBox(tr("Ignore case"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(nameLabel_, 0, 0);
    grid->addWidget(nameField_, 0, 1);
    grid->addWidget(ignoreCaseBox_, 1, 1);
    grid->setRowStretch(2, 1);
    grid->addWidget(OkCancelButtons(this), 3, 0, 1, 2);
    // Its first place on the screen; it keeps wherever the user moves it.
    move(120, 140);
}

void FindLongFileDialog::SetText(const QString& text) {
    nameField_->setText(text);
    nameField_->setFocus();
}

QString FindLongFileDialog::Text() const { return nameField_->text(); }
void FindLongFileDialog::SetIgnoreCase(bool on) { ignoreCaseBox_->setChecked(on); }
bool FindLongFileDialog::IgnoreCase() const { return ignoreCaseBox_->isChecked(); }

bool FindLongFileDialog::Execute(std::string& text, bool& ignoreCase) {
    SetText(FromAnsi(text));
    SetIgnoreCase(ignoreCase);
    if (exec() != QDialog::Accepted) return false;
    text = ToAnsi(Text());
    ignoreCase = IgnoreCase();
    return true;
}

void FindLongFileDialog::FormActivate() { nameField_->selectAll(); }
