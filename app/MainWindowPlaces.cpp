// The places of the selected entry in the main window: the details pane and the status bar's
// count follow the selection, and Open containing folder shows a place's folder in the desktop's
// file manager, or names the disk to attach.
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QUrl>

#include "app/DetailsPane.h"
#include "app/ListFilter.h"
#include "app/MainDocumentHost.h"
#include "app/MainWindow.h"
#include "core/catalog/placedetails.h"
#include "core/catalog/places.h"
#include "core/catalog/placesource.h"
#include "widgets/Ansi.h"

namespace {

QString PlacesCountText(std::size_t count) {
    return count == 1 ? MainWindow::tr("1 place")
                      : MainWindow::tr("%1 places").arg(QLocale::system().toString(static_cast<qulonglong>(count)));
}

}  // namespace

void MainWindow::ToggleDetailsPane() {
    settings_.DetailsPane = !settings_.DetailsPane;
    ApplyOptions();
}

void MainWindow::ShowDetailsPane() {
    const bool show = settings_.DetailsPane;
    if (details_->isHidden() != show) return;
    details_->setVisible(show);
    if (!show) return;
    // The height it had, else a third of the room, never less than two lines of places.
    const QList<int> sizes = listSplitter_->sizes();
    const int room = sizes.value(0) + sizes.value(1);
    const int wanted = settings_.DetailsHeight > 0 ? settings_.DetailsHeight : room / 3;
    const int pane = std::max(wanted, details_->MinimumPaneHeight());
    listSplitter_->setSizes({std::max(0, room - pane), pane});
    ShowSelectedPlaces();
}

std::vector<fylo::PlaceLine> MainWindow::SelectedPlaceLines() const {
    const int selected = doc_->Selected();
    if (selected < 0 || static_cast<std::size_t>(selected) >= doc_->Rows().Count()) return {};
    const std::string_view row = doc_->Rows()[static_cast<std::size_t>(selected)];
    return fylo::PlaceLinesOf(doc_->Places(), layout_.ByGroup() ? layout_.RowToNameOrder(row) : std::string(row));
}

bool MainWindow::PlacesRead() {
    if (doc_->PlacesReady()) return true;
    // The places file of a catalog just loaded is read on a worker: the window does not wait
    // for it (a first paint would), it looks again shortly.
    if (!placesWait_) {
        placesWait_ = new QTimer(this);
        placesWait_->setInterval(50);
        connect(placesWait_, &QTimer::timeout, this, [this] {
            if (!doc_->PlacesReady()) return;
            placesWait_->stop();
            ShowSelectedPlaces();
            RefreshCommandStates();
        });
    }
    placesWait_->start();
    return false;
}

void MainWindow::ShowSelectedPlaces() {
    if (!details_ || !placesText_) return;
    const int selected = doc_->Selected();
    const bool rowSelected = selected >= 0 && static_cast<std::size_t>(selected) < doc_->Rows().Count();
    const bool read = PlacesRead();
    std::size_t count = 0;
    if (rowSelected && read) {
        const std::string_view row = doc_->Rows()[static_cast<std::size_t>(selected)];
        count = doc_->Places().CountOf(layout_.ByGroup() ? layout_.RowToNameOrder(row) : std::string(row));
    }
    placesText_->setText(PlacesCountText(count));
    placesText_->setVisible(count > 0);
    if (details_->isHidden()) return;
    if (!rowSelected) return details_->ShowNone();
    const std::string_view row = doc_->Rows()[static_cast<std::size_t>(selected)];
    const std::string name = layout_.RowName(row), ext = layout_.RowExt(row), group = layout_.RowGroup(row);
    QString entry = FromAnsi(name);
    if (!ext.empty()) entry += QLatin1Char('.') + FromAnsi(ext);
    entry += QStringLiteral(" (") + FromAnsi(group) + QLatin1Char(')');
    if (!read) return details_->ShowReading(entry);
    details_->ShowEntry(entry, SelectedPlaceLines());
}

bool MainWindow::CanOpenFolder() const {
    // Enabled once the places are read (ShowSelectedPlaces brings the states up to date then).
    if (!doc_->PlacesReady()) return false;
    const int selected = doc_->Selected();
    if (selected < 0 || static_cast<std::size_t>(selected) >= doc_->Rows().Count()) return false;
    const std::string_view row = doc_->Rows()[static_cast<std::size_t>(selected)];
    return doc_->Places().HasPlaces(layout_.ByGroup() ? layout_.RowToNameOrder(row) : std::string(row));
}

void MainWindow::OpenContainingFolder() {
    const std::vector<fylo::PlaceLine> lines = SelectedPlaceLines();
    if (lines.empty()) return;
    // The line chosen in the pane; else the first whose folder is there, else the first.
    const fylo::PlaceLine* line = details_->isHidden() ? nullptr : details_->ChosenLine();
    fylo::PlaceLine chosen = line ? *line : lines.front();
    fylo::FolderReach reach = fylo::ReachOf(chosen);
    if (!line)
        for (const fylo::PlaceLine& l : lines)
            if (fylo::ReachOf(l) == fylo::FolderReach::Reachable) {
                chosen = l;
                reach = fylo::FolderReach::Reachable;
                break;
            }
    if (reach == fylo::FolderReach::Reachable) {
        const std::string folder = fylo::ContainingFolderOf(chosen);
        if (!openFolder_(FromFileName(folder)))
            docHost_->ShowMessage(
                fylo::MsgKind::Error,
                programTag_ + ": " +
                    tr("No file manager could show the folder %1.").arg(FromFileName(folder)).toStdString(),
                fylo::MsgButtons::Ok);
        return;
    }
    const std::string description = fylo::GroupRowDescription(fylo::LookupGroupRow(chosen.group, doc_->Groups()));
    docHost_->ShowMessage(fylo::MsgKind::Warning,
                          programTag_ + ": " + fylo::UnreachableFolderMessage(chosen, reach, description),
                          fylo::MsgButtons::Ok);
}

bool MainWindow::ShowPlace(const fylo::PlaceFacts& place) {
    // The list may show the other order than the place's row, and a filter may hide the row
    // (then the filter goes, so that the row can be shown).
    const std::string row = layout_.ByGroup() ? layout_.RowToGroupOrder(place.row) : std::string(place.row);
    const long index = doc_->ExactIndexOf(row);
    if (index < 0) return false;
    if (filter_->ShownIndex(static_cast<int>(index)) < 0) {
        // Closing the line gives the list the keyboard; it stays in the view the place was
        // chosen in, where the user goes on walking with the arrow keys.
        const QPointer<QWidget> focused = QApplication::focusWidget();
        filter_->CloseLine();
        if (focused && !filter_->isAncestorOf(focused)) focused->setFocus(Qt::OtherFocusReason);
    }
    doc_->Select(static_cast<int>(index));
    ShowSelectedPlaces();
    return details_->isHidden() || details_->ShowPlace(place.group, place.folder, place.name);
}
