// The "Find file" dialog of DOS name catalogs: fixed border, centred on the screen.
#include "dialogs/Fylosfnm.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>

#include "app/Ansi.h"
#include "dialogs/Controls.h"

// Asks the user for one short file name. Execute converts the caller's bytes, fills the field,
// runs the modal loop and writes the answer back only on OK, so Cancel leaves the caller's string
// as it was. Showing the window centres it and selects the text, and regaining activation selects
// the text again.
TDlgFindFnm* DlgFindFnm = nullptr;

TDlgFindFnm::TDlgFindFnm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Find file"));
    LblFnm = new QLabel(QStringLiteral("Name:"), this);
    TxtFnm = new UpperEdit(this);
    TxtFnm->setMaxLength(8);
    // Ten W widths for at most eight characters leave room for the field's frame.
    TxtFnm->setMinimumWidth(TxtFnm->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 10);
    LblFnm->setBuddy(TxtFnm);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(LblFnm, 0, 0);
    grid->addWidget(TxtFnm, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);
    // The layout holds the window at its size hint, so it cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void TDlgFindFnm::SetText(const QString& text) {
    TxtFnm->setText(text);
    TxtFnm->setFocus();
}

QString TDlgFindFnm::Text() const { return TxtFnm->text(); }

bool TDlgFindFnm::Execute(std::string& text) {
    SetText(FromAnsi(text));
    if (exec() != QDialog::Accepted) return false;
    text = ToAnsi(Text());
    return true;
}

void TDlgFindFnm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        // The frame geometry includes title bar and borders, so the whole window is centred.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    FormActivate();
}

void TDlgFindFnm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange also arrives when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TDlgFindFnm::FormActivate() { TxtFnm->selectAll(); }
