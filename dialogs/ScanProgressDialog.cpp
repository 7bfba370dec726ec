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
    LblFiles = new QLabel(tr("Files found:"), this);
    LblRows = new QLabel(tr("Rows to add:"), this);
    LblFolder = new QLabel(tr("Reading:"), this);
    TxtFiles = new ValueLabel(this);
    TxtRows = new ValueLabel(this);
    TxtFolder = new ValueLabel(this);
    const int width = TxtFolder->fontMetrics().horizontalAdvance(QString(48, QLatin1Char('n')));
    TxtFolder->setFixedWidth(width);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    CancelBtn->setDefault(true);
    connect(CancelBtn, &QPushButton::clicked, this, &ScanProgressDialog::RequestCancel);

    auto* grid = new QGridLayout;
    grid->addWidget(LblFiles, 0, 0);
    grid->addWidget(TxtFiles, 0, 1);
    grid->addWidget(LblRows, 1, 0);
    grid->addWidget(TxtRows, 1, 1);
    grid->addWidget(LblFolder, 2, 0);
    grid->addWidget(TxtFolder, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CancelBtn);
    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addLayout(buttons);
    box->setSizeConstraint(QLayout::SetFixedSize);
}

void ScanProgressDialog::Start(const QString& folder) {
    cancelRequested_ = false;
    CancelBtn->setEnabled(true);
    CancelBtn->setText(tr("Cancel"));
    ShowProgress(0, 0, folder);
}

void ScanProgressDialog::ShowProgress(std::uint64_t filesFound, std::uint64_t rowsToAdd, const QString& folder) {
    TxtFiles->setText(Number(filesFound));
    TxtRows->setText(Number(rowsToAdd));
    // A long path keeps its beginning and its end.
    TxtFolder->setText(TxtFolder->fontMetrics().elidedText(folder, Qt::ElideMiddle, TxtFolder->width() - 4));
    TxtFolder->setToolTip(folder);
}

void ScanProgressDialog::RequestCancel() {
    if (cancelRequested_) return;
    cancelRequested_ = true;
    CancelBtn->setEnabled(false);
    CancelBtn->setText(tr("Cancelling..."));
    emit cancelRequested();
}

void ScanProgressDialog::reject() { RequestCancel(); }

void ScanProgressDialog::closeEvent(QCloseEvent* event) {
    RequestCancel();
    event->ignore();
}
