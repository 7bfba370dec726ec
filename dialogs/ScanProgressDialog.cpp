// The progress window of Add folder.
#include "dialogs/ScanProgressDialog.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/Controls.h"

namespace {

// Displays the figures of a running scan and passes on a request to cancel it. Start readies the
// window for a scan and ShowProgress replaces the three values. The button, Esc and the close box
// all lead to RequestCancel, which emits cancelRequested at most once until the next Start. None
// of them hides the window; that is left to the code that runs the scan.
QString Number(std::uint64_t n) {
    return QLocale::c().toString(static_cast<qulonglong>(n)).replace(QLatin1Char(','), QLatin1Char(' '));
}

}  // namespace

ScanProgressDialog::ScanProgressDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Add folder"));
    setWindowFlags(FixedDialogFlags);
    setObjectName(QStringLiteral("DlgScanProgress"));
    // Not modal: the main window keeps painting and scrolling while the folder is read.
    setModal(false);
    filesLabel_ = new QLabel(tr("Files found:"), this);
    rowsLabel_ = new QLabel(tr("Rows to add:"), this);
    folderLabel_ = new QLabel(tr("Reading:"), this);
    filesField_ = new ValueLabel(this);
    rowsField_ = new ValueLabel(this);
    folderField_ = new ValueLabel(this);
    const int width = folderField_->fontMetrics().horizontalAdvance(QString(48, QLatin1Char('n')));
    // The window follows its layout's size, so a fixed width keeps it from jumping with each new
    // path.
    folderField_->setFixedWidth(width);
    cancelButton_ = new QPushButton(tr("Cancel"), this);
    cancelButton_->setDefault(true);
    connect(cancelButton_, &QPushButton::clicked, this, &ScanProgressDialog::RequestCancel);

    auto* grid = new QGridLayout;
    grid->addWidget(filesLabel_, 0, 0);
    grid->addWidget(filesField_, 0, 1);
    grid->addWidget(rowsLabel_, 1, 0);
    grid->addWidget(rowsField_, 1, 1);
    grid->addWidget(folderLabel_, 2, 0);
    grid->addWidget(folderField_, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton_);
    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addLayout(buttons);
    box->setSizeConstraint(QLayout::SetFixedSize);
}

// Brings back the button that RequestCancel disabled and relabelled, so the same window can serve
// several scans.
void ScanProgressDialog::Start(const QString& folder) {
    cancelRequested_ = false;
    cancelButton_->setEnabled(true);
    cancelButton_->setText(tr("Cancel"));
    ShowProgress(0, 0, folder);
}

void ScanProgressDialog::ShowProgress(std::uint64_t filesFound, std::uint64_t rowsToAdd, const QString& folder) {
    filesField_->setText(Number(filesFound));
    rowsField_->setText(Number(rowsToAdd));
    // A long path keeps its beginning and its end.
    folderField_->setText(folderField_->fontMetrics().elidedText(folder, Qt::ElideMiddle, folderField_->width() - 4));
    folderField_->setToolTip(folder);
}

void ScanProgressDialog::RequestCancel() {
    if (cancelRequested_) return;
    // Set before the signal goes out, so a slot that asks CancelRequested already gets true.
    cancelRequested_ = true;
    cancelButton_->setEnabled(false);
    cancelButton_->setText(tr("Cancelling..."));
    emit cancelRequested();
}

// Does not call QDialog::reject, which would hide the window while the scan is still stopping.
void ScanProgressDialog::reject() { RequestCancel(); }

void ScanProgressDialog::closeEvent(QCloseEvent* event) {
    RequestCancel();
    // An ignored close event keeps the window open. This holds for close() called from code too,
    // so the owner has to use hide().
    event->ignore();
}
