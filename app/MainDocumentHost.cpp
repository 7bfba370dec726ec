// The main window as the catalog document sees it.
#include "app/MainDocumentHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include "app/ChosenFile.h"
#include "app/ListFilter.h"
#include "app/MainWindow.h"
#include "app/RowListView.h"
#include "app/RowModel.h"
#include "app/StartupRead.h"
#include "app/StatisticsWindow.h"
#include "app/StatusProgress.h"
#include "widgets/Ansi.h"
#include "widgets/MessageLines.h"

namespace {

// "Description (pattern)|pattern|..." as Qt's name filters. The pattern "*.*" means every file
// there; on this platform that is "*", as "*.*" would leave out names without a dot.
QStringList QtNameFilters(const std::string& filterText) {
    const QStringList parts = QString::fromLatin1(filterText.c_str()).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString pattern = parts[i + 1];
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        const qsizetype paren = description.indexOf(QLatin1Char('('));
        if (paren >= 0) description = description.left(paren).trimmed();
        filters << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return filters;
}

// Message texts hold 1252 rows and UTF-8 words and file names.
QString MessageText(const std::string& bytes) {
    QString text = FromMixedText(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

MainDocumentHost::MainDocumentHost(MainWindow& window)
    : w_(window), fileFilters_(QtNameFilters(fylo::CatalogFileFilter)) {}

void MainDocumentHost::ApplyOptions() { w_.ApplyOptions(); }
void MainDocumentHost::RefreshCommandStates() { w_.RefreshCommandStates(); }
void MainDocumentHost::GroupsChanged() {
    // A load reads the group table while its rows are rebuilt: the end of that takes the new
    // descriptions in (the filter, the row width and the statistics pass over every row).
    if (resetting_) return;
    // The descriptions are part of what a filter matches.
    w_.filter_->GroupsChanged();
    w_.UpdateRowWidth();
    w_.listBox_->viewport()->update();
    if (w_.statistics_) w_.statistics_->CatalogChanged();
    w_.RefreshCommandStates();
}

fylo::Answer MainDocumentHost::ShowMessage(fylo::MsgKind kind, const std::string& text, fylo::MsgButtons buttons) {
    QMessageBox::Icon icon = QMessageBox::Information;
    QString caption;
    switch (kind) {
        case fylo::MsgKind::Confirmation:
            icon = QMessageBox::Question;
            caption = QCoreApplication::translate("MainDocumentHost", "Confirm");
            break;
        case fylo::MsgKind::Error:
            icon = QMessageBox::Critical;
            caption = QCoreApplication::translate("MainDocumentHost", "Error");
            break;
        case fylo::MsgKind::Information:
            icon = QMessageBox::Information;
            caption = QCoreApplication::translate("MainDocumentHost", "Information");
            break;
        case fylo::MsgKind::Warning:
            icon = QMessageBox::Warning;
            caption = QCoreApplication::translate("MainDocumentHost", "Warning");
            break;
    }
    QMessageBox::StandardButtons set = QMessageBox::Ok;
    QMessageBox::StandardButton preset = QMessageBox::Ok;
    if (buttons == fylo::MsgButtons::OkCancel) set = QMessageBox::Ok | QMessageBox::Cancel;
    const bool recovery = buttons == fylo::MsgButtons::RestoreDiscardKeep;
    const bool merge = buttons == fylo::MsgButtons::MergeOverwriteCancel;
    if (buttons == fylo::MsgButtons::YesNoCancel || recovery || merge) {
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        preset = QMessageBox::Yes;
    }
    QMessageBox box(icon, caption, WithBreakablePaths(MessageText(text)), set, &w_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(preset);
    if (recovery) {
        box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("MainDocumentHost", "&Restore"));
        box.button(QMessageBox::No)->setText(QCoreApplication::translate("MainDocumentHost", "&Discard"));
        box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("MainDocumentHost", "&Keep for later"));
    }
    if (merge) {
        box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("MainDocumentHost", "&Merge"));
        box.button(QMessageBox::No)->setText(QCoreApplication::translate("MainDocumentHost", "&Overwrite"));
    }
    switch (box.exec()) {
        case QMessageBox::Ok:
            return fylo::Answer::Ok;
        case QMessageBox::Yes:
            return fylo::Answer::Yes;
        case QMessageBox::No:
            return fylo::Answer::No;
        default:
            return buttons == fylo::MsgButtons::Ok ? fylo::Answer::Ok : fylo::Answer::Cancel;
    }
}

std::optional<std::string> MainDocumentHost::ChooseFile(const fylo::FileDialogRequest& request) {
    QString primed = FromFileName(request.primed);
    for (;;) {
        QFileDialog dialog(&w_, request.save ? QString() : QCoreApplication::translate("MainDocumentHost", "Open"));
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);  // a missing file may be created (asked below)
        dialog.setNameFilters(fileFilters_);
        if (request.filterIndex >= 1 && request.filterIndex <= fileFilters_.size())
            dialog.selectNameFilter(fileFilters_[request.filterIndex - 1]);
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
        if (!primed.isEmpty()) {
            const QFileInfo info(primed);
            if (info.dir().exists()) dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QString chosen = dialog.selectedFiles().value(0);
        if (chosen.isEmpty()) return std::nullopt;
        primed = chosen;
        if (!AcceptChosenFile(&w_, dialog.windowTitle(), chosen, request.save)) continue;
        return ToFileName(chosen);
    }
}

void MainDocumentHost::BeginWait() {
    ++waitDepth_;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (!progress_ && w_.statusText_) progress_ = new StatusProgress(w_.statusText_);
    if (progress_) progress_->Begin();
}

void MainDocumentHost::Progress(std::size_t done, std::size_t total) {
    if (progress_) progress_->Step(done, total);
}

void MainDocumentHost::EndWait() {
    if (waitDepth_ == 0) return;
    --waitDepth_;
    QGuiApplication::restoreOverrideCursor();
    if (progress_) progress_->End();
}

void MainDocumentHost::HideList() {
    // Not hide(): that would move the focus away from the list for good.
    if (hiddenDepth_++ == 0) w_.listBox_->SetRowsHidden(true);
}

void MainDocumentHost::ShowList() {
    if (hiddenDepth_ == 0) return;
    if (--hiddenDepth_ > 0) return;
    w_.listBox_->SetRowsHidden(false);
    w_.ShowHeaderCaption();
}

// The model's begin and end calls make the view move its selection; the document already
// knows, so that is not sent back to it.
template <class F>
void MainDocumentHost::WithoutSelectionEcho(F&& change) {
    const bool before = w_.syncingSelection_;
    w_.syncingSelection_ = true;
    change();
    w_.syncingSelection_ = before;
}

// The document's indexes are those of its rows; the model's rows are the ones the filter shows.
// The filter's workers read the rows, so they wait while the rows change.
void MainDocumentHost::RowsAboutToReset() {
    resetting_ = true;
    // A load names its file before it lets the rows shown go: the status bar names it from now
    // on, not the catalog that is gone.
    w_.ShowStatus();
    w_.filter_->Pause();
    WithoutSelectionEcho([this] { w_.listModel_->BeginReset(); });
}
void MainDocumentHost::RowsReset() {
    resetting_ = false;
    WithoutSelectionEcho([this] {
        w_.filter_->RowsRebuilt();
        w_.listModel_->EndReset();
    });
    w_.filter_->Resume();
    if (opening_ > 0) {
        w_.listBox_->verticalScrollBar()->setValue(0);
        w_.listBox_->horizontalScrollBar()->setValue(0);
    }
    w_.UpdateRowWidth();
    w_.statusNote_.clear();
    w_.ShowStatus();
    w_.RefreshCommandStates();
    w_.ShowSelectedPlaces();
    // Where the files lie is read after the rows are on the screen, not beside their first paint.
    if (w_.doc_->PlacesReadWaiting())
        AfterFirstPaint(w_.listBox_->viewport(), [doc = w_.doc_.get()] { doc->BeginPlacesRead(); });
}

void MainDocumentHost::Opening(const std::function<void()>& command) {
    struct Inside {
        int& depth;
        ~Inside() { --depth; }
    } inside{++opening_};
    command();
}
void MainDocumentHost::RowAboutToBeInserted(int index) {
    w_.filter_->Pause();
    // A filtered list learns whether it shows the row once the row is there.
    if (!w_.filter_->Shown()) WithoutSelectionEcho([this, index] { w_.listModel_->BeginInsert(index); });
}
void MainDocumentHost::RowInserted(int index) {
    bool hidden = false;
    WithoutSelectionEcho([this, index, &hidden] {
        if (!w_.filter_->Shown()) return w_.listModel_->EndInsert();
        const int at = w_.filter_->InsertPosition(index);
        hidden = at < 0;
        if (!hidden) w_.listModel_->BeginInsert(at);
        w_.filter_->Inserted(index, !hidden);
        if (!hidden) w_.listModel_->EndInsert();
    });
    w_.filter_->Resume();
    w_.UpdateRowWidth(index);
    // A row added while a filter is on is kept, shown or not.
    w_.statusNote_ =
        hidden ? QCoreApplication::translate("MainDocumentHost", "the entry does not match the filter and is not shown")
               : QString();
    w_.ShowStatus();
    w_.RefreshCommandStates();
}
void MainDocumentHost::RowAboutToBeRemoved(int index) {
    w_.filter_->Pause();
    removedAt_ = w_.filter_->ShownIndex(index);
    if (removedAt_ >= 0) WithoutSelectionEcho([this] { w_.listModel_->BeginRemove(removedAt_); });
}
void MainDocumentHost::RowRemoved(int index) {
    WithoutSelectionEcho([this, index] {
        w_.filter_->Removed(index);
        if (removedAt_ >= 0) w_.listModel_->EndRemove();
    });
    removedAt_ = -1;
    w_.filter_->Resume();
    w_.statusNote_.clear();
    w_.ShowStatus();
    w_.RefreshCommandStates();
    w_.ShowSelectedPlaces();
    // Where the files lie is read after the rows are on the screen, not beside their first paint.
    if (w_.doc_->PlacesReadWaiting())
        AfterFirstPaint(w_.listBox_->viewport(), [doc = w_.doc_.get()] { doc->BeginPlacesRead(); });
}

void MainDocumentHost::SelectionChanged(int index) {
    if (w_.syncingSelection_) return;
    w_.syncingSelection_ = true;
    QItemSelectionModel* selection = w_.listBox_->selectionModel();
    const int shown = w_.filter_->ShownIndex(index);
    if (shown < 0 || shown >= w_.listModel_->rowCount()) {
        // A row the filter hides cannot stay selected: the commands act on the rows shown.
        if (index >= 0) {
            w_.hiddenSelection_ = w_.doc_->Rows()[static_cast<std::size_t>(index)];
            w_.doc_->Select(-1);
        }
        selection->clearSelection();
    } else {
        if (index >= 0) w_.hiddenSelection_.clear();  // a row shown is chosen
        const QModelIndex at = w_.listModel_->index(shown);
        selection->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        w_.listBox_->scrollTo(at);
    }
    w_.syncingSelection_ = false;
    w_.RefreshCommandStates();
    w_.ShowSelectedPlaces();
    // Where the files lie is read after the rows are on the screen, not beside their first paint.
    if (w_.doc_->PlacesReadWaiting())
        AfterFirstPaint(w_.listBox_->viewport(), [doc = w_.doc_.get()] { doc->BeginPlacesRead(); });
}
