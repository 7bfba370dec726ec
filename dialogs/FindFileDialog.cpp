// The "Find file" dialog of DOS name catalogs: fixed border.
#include "dialogs/FindFileDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "widgets/Ansi.h"

// Asks for a short file name in a dialog of fixed size. Execute converts the caller's bytes, fills
// the field through SetText, runs the dialog and converts the entry back on OK.
FindFileDialog::FindFileDialog(QWidget* parent) : FindForm(parent, FixedDialogFlags) {
    setWindowTitle(tr("Find file"));
    nameLabel_ = new QLabel(tr("Name:"), this);
    nameField_ = new UpperEdit(this);
    nameField_->setMaxLength(8);
    // Ten widths for 8 characters leave room for the frame.
    nameField_->setMinimumWidth(nameField_->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 10);
    nameLabel_->setBuddy(nameField_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(nameLabel_, 0, 0);
    grid->addWidget(nameField_, 0, 1);
    grid->addWidget(OkCancelButtons(this), 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void FindFileDialog::SetText(const QString& text) {
    nameField_->setText(text);
    nameField_->setFocus();
}

QString FindFileDialog::Text() const { return nameField_->text(); }

bool FindFileDialog::Execute(std::string& text) {
    SetText(FromAnsi(text));
    // Cancel returns before the assignment, so the caller keeps its previous text.
    if (exec() != QDialog::Accepted) return false;
    text = ToAnsi(Text());
    return true;
}

void FindFileDialog::FormActivate() { nameField_->selectAll(); }
