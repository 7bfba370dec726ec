// The main window's filter line and its export of the rows shown: the line is opened and left
// from here, the status bar counts the rows it shows, and File > Export writes them out.
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>

#include "app/ListFilter.h"
#include "app/MainDocumentHost.h"
#include "app/MainWindow.h"
#include "app/RowListView.h"
#include "app/RowModel.h"
#include "core/catalog/export.h"
#include "core/rows/progress.h"
#include "core/rows/text.h"
#include "widgets/Ansi.h"

namespace {

// The file types, in the user's language (so made once the translations are loaded).
QString CsvFilter() { return MainWindow::tr("CSV file (*.csv)"); }
QString HtmlFilter() { return MainWindow::tr("HTML page (*.html *.htm)"); }

// The save dialog of the export: the file chosen (empty when cancelled) and, when its extension
// names no format, the format of the file type chosen. With places, a check box below chooses
// one line a row instead of one a place; onePerRow is its state, given and taken back.
QString RunExportDialog(QWidget* parent, const QString& primed, fylo::ExportFormat& format, bool withPlaces,
                        bool& onePerRow) {
    for (;;) {
        const QString csvFilter = CsvFilter(), htmlFilter = HtmlFilter();
        QFileDialog dialog(parent, MainWindow::tr("Export"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The desktop's own dialog takes no widget of ours: the check box needs Qt's.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QCheckBox* perRow = new QCheckBox(MainWindow::tr("&One line per entry, without the places"), &dialog);
        perRow->setObjectName(QStringLiteral("exportOnePerRow"));
        perRow->setChecked(onePerRow);
        perRow->setEnabled(withPlaces);
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(perRow, grid->rowCount(), 0, 1, grid->columnCount());
        dialog.setNameFilters({csvFilter, htmlFilter});
        const bool html = primed.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive);
        dialog.selectNameFilter(html ? htmlFilter : csvFilter);
        dialog.setDefaultSuffix(html ? QStringLiteral("html") : QStringLiteral("csv"));
        // The type chosen gives a name typed without extension its extension.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, htmlFilter](const QString& filter) {
            dialog.setDefaultSuffix(filter == htmlFilter ? QStringLiteral("html") : QStringLiteral("csv"));
        });
        const QFileInfo info(primed);
        if (info.dir().exists()) dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
        if (dialog.exec() != QDialog::Accepted) return {};
        const QString chosen = dialog.selectedFiles().value(0);
        if (chosen.isEmpty()) return {};
        if (QFileInfo(chosen).dir().exists()) {
            format = dialog.selectedNameFilter() == htmlFilter ? fylo::ExportFormat::Html : fylo::ExportFormat::Csv;
            if (withPlaces) onePerRow = perRow->isChecked();
            return chosen;
        }
        QMessageBox box(
            QMessageBox::Warning, MainWindow::tr("Export"),
            chosen + QLatin1Char('\n') + MainWindow::tr("Path does not exist.\nCheck the path and try again."),
            QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

}  // namespace

void MainWindow::ShowStatus() {
    // The file name as it is (names on this platform tell letter case apart); while a filter is
    // on, how many of the rows it shows.
    QString text = filter_->StatusText();
    if (text.isEmpty()) {
        statusNote_.clear();
        text = FromFileName(settings_.FileName);
    } else if (!statusNote_.isEmpty()) {
        text += QStringLiteral("; ") + statusNote_;
    }
    statusFull_ = text;
    FitStatusText();
}

void MainWindow::FitStatusText() {
    // A long path is shortened in its middle, so that the file's name stays in sight; the whole
    // text is the tool tip. Before the label is laid out its width means nothing.
    const int room = statusText_->contentsRect().width() - 2 * statusText_->margin() - 4;
    const QString shown = statusText_->isVisible() && room > 0
                              ? statusText_->fontMetrics().elidedText(statusFull_, Qt::ElideMiddle, room)
                              : statusFull_;
    statusText_->setText(shown);
    statusText_->setToolTip(shown == statusFull_ ? QString() : statusFull_);
}

void MainWindow::FilterChanged() {
    // The row selected stays selected while it is shown (and again when the filter is cleared).
    statusNote_.clear();
    // The row a filter hid is selected again once it is shown (the filter cleared with Esc, or
    // its text changed back), unless another row was chosen meanwhile.
    if (doc_->Selected() < 0 && !hiddenSelection_.empty()) {
        const long at = doc_->Rows().IndexOf(hiddenSelection_);
        if (at >= 0 && filter_->ShownIndex(static_cast<int>(at)) >= 0) doc_->Select(static_cast<int>(at));
    }
    docHost_->SelectionChanged(doc_->Selected());
    ShowStatus();
    RefreshCommandStates();
}

void MainWindow::FilterLeftToList() {
    listBox_->setFocus(Qt::OtherFocusReason);
    if (filter_->ShownCount() > 0) doc_->Select(filter_->RealIndex(0));
    RefreshCommandStates();
}

void MainWindow::OpenFilter() { filter_->Open(); }

void MainWindow::Export() {
    // Next to the catalog, named after it.
    QString primed = FromFileName(settings_.FileName);
    if (primed.isEmpty()) primed = QDir::current().filePath(QStringLiteral("catalog"));
    const QFileInfo catalog(primed);
    primed = catalog.dir().filePath(catalog.completeBaseName() + QStringLiteral(".csv"));
    fylo::ExportFormat typeChosen = fylo::ExportFormat::Csv;
    const bool withPlaces = doc_->Places().Count() > 0;
    const QString chosen = chooseExportFile_
                               ? chooseExportFile_(primed)
                               : RunExportDialog(this, primed, typeChosen, withPlaces, settings_.ExportOnePerRow);
    if (chosen.isEmpty()) return;
    // The extension typed decides; a name without one of ours is written as the type chosen.
    const std::string path = ToFileName(chosen);
    const fylo::ExportFormat format = fylo::ExportFormatOfName(path).value_or(typeChosen);
    // A catalog written over by the export would show its lines as rows at the next start.
    if (fylo::ExportWouldReplaceCatalog(path, settings_.FileName)) {
        QMessageBox box(QMessageBox::Warning, tr("Export"),
                        tr("\"%1\" is a catalog or a group file. Exporting to it replaces its rows with the "
                           "exported text.\nReplace it?")
                            .arg(chosen),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Cancel);
        if (box.exec() != QMessageBox::Ok) return;
    }
    const fylo::GroupDescriptions groups(doc_->Groups());
    fylo::ExportSource source{doc_->Rows(), layout_.Columns(), groups, filter_->Shown()};
    source.rawCells = settings_.ExportRawCells;
    source.byteOrderMark = settings_.ExportByteOrderMark;
    source.places = &doc_->Places();
    source.onePerRow = settings_.ExportOnePerRow;
    // The wait cursor and, when it takes a while, the progress in the status bar.
    struct Waiting {
        explicit Waiting(MainDocumentHost& host) : host(host) { host.BeginWait(); }
        ~Waiting() { host.EndWait(); }
        MainDocumentHost& host;
    } waiting(*docHost_);
    const fylo::ProgressScope progress(*docHost_);
    fylo::WriteExport(path, format, source, fylo::ExportTitle(settings_.FileName));
}
