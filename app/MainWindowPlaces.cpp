// The places of the selected entry in the main window: the details pane and the status bar's
// count follow the selection, and Open containing folder shows a place's folder in the desktop's
// file manager, or names the disk to attach.
#include <QDesktopServices>
#include <QLabel>
#include <QLocale>
#include <QSplitter>
#include <QTimer>
#include <QUrl>

#include "app/DetailsPane.h"
#include "app/ListFilter.h"
#include "app/MainDocumentHost.h"
#include "app/MainWindow.h"
#include "core/catalog/placedetails.h"
#include "core/catalog/places.h"
#include "widgets/Ansi.h"

namespace {

QString PlacesCountText(std::size_t count) {
    return count == 1 ? MainWindow::tr("1 place")
                      : MainWindow::tr("%1 places").arg(QLocale::system().toString(static_cast<qulonglong>(count)));
}

}  // namespace

void MainWindow::ToggleDetailsPane() {
    FSettings.DetailsPane = !FSettings.DetailsPane;
    ApplyOptions();
}

void MainWindow::ShowDetailsPane() {
    const bool show = FSettings.DetailsPane;
    if (Details->isHidden() != show) return;
    Details->setVisible(show);
    if (!show) return;
    // The height it had, else a third of the room, never less than two lines of places.
    const QList<int> sizes = listSplitter_->sizes();
    const int room = sizes.value(0) + sizes.value(1);
    const int wanted = FSettings.DetailsHeight > 0 ? FSettings.DetailsHeight : room / 3;
    const int pane = std::max(wanted, Details->MinimumPaneHeight());
    listSplitter_->setSizes({std::max(0, room - pane), pane});
    ShowSelectedPlaces();
}

std::vector<fylo::PlaceLine> MainWindow::SelectedPlaceLines() const {
    const int selected = FDoc->Selected();
    if (selected < 0 || static_cast<std::size_t>(selected) >= FDoc->Rows().Count()) return {};
    const std::string_view row = FDoc->Rows()[static_cast<std::size_t>(selected)];
    return fylo::PlaceLinesOf(FDoc->Places(), FLayout.ByGroup() ? FLayout.RowToNameOrder(row) : std::string(row));
}

bool MainWindow::PlacesRead() {
    if (FDoc->PlacesReady()) return true;
    // The places file of a catalog just loaded is read on a worker: the window does not wait
    // for it (a first paint would), it looks again shortly.
    if (!placesWait_) {
        placesWait_ = new QTimer(this);
        placesWait_->setInterval(50);
        connect(placesWait_, &QTimer::timeout, this, [this] {
            if (!FDoc->PlacesReady()) return;
            placesWait_->stop();
            ShowSelectedPlaces();
            RefreshCommandStates();
        });
    }
    placesWait_->start();
    return false;
}

void MainWindow::ShowSelectedPlaces() {
    if (!Details || !PlacesTxt) return;
    const int selected = FDoc->Selected();
    const bool rowSelected = selected >= 0 && static_cast<std::size_t>(selected) < FDoc->Rows().Count();
    const bool read = PlacesRead();
    std::size_t count = 0;
    if (rowSelected && read) {
        const std::string_view row = FDoc->Rows()[static_cast<std::size_t>(selected)];
        count = FDoc->Places().CountOf(FLayout.ByGroup() ? FLayout.RowToNameOrder(row) : std::string(row));
    }
    PlacesTxt->setText(PlacesCountText(count));
    PlacesTxt->setVisible(count > 0);
    if (Details->isHidden()) return;
    if (!rowSelected) return Details->ShowNone();
    const std::string_view row = FDoc->Rows()[static_cast<std::size_t>(selected)];
    const std::string name = FLayout.RowName(row), ext = FLayout.RowExt(row), group = FLayout.RowGroup(row);
    QString entry = FromAnsi(name);
    if (!ext.empty()) entry += QLatin1Char('.') + FromAnsi(ext);
    entry += QStringLiteral(" (") + FromAnsi(group) + QLatin1Char(')');
    if (!read) return Details->ShowReading(entry);
    Details->ShowEntry(entry, SelectedPlaceLines());
}

bool MainWindow::CanOpenFolder() const {
    // Enabled once the places are read (ShowSelectedPlaces brings the states up to date then).
    if (!FDoc->PlacesReady()) return false;
    const int selected = FDoc->Selected();
    if (selected < 0 || static_cast<std::size_t>(selected) >= FDoc->Rows().Count()) return false;
    const std::string_view row = FDoc->Rows()[static_cast<std::size_t>(selected)];
    return FDoc->Places().HasPlaces(FLayout.ByGroup() ? FLayout.RowToNameOrder(row) : std::string(row));
}

void MainWindow::OpenContainingFolder() {
    const std::vector<fylo::PlaceLine> lines = SelectedPlaceLines();
    if (lines.empty()) return;
    // The line chosen in the pane; else the first whose folder is there, else the first.
    const fylo::PlaceLine* line = Details->isHidden() ? nullptr : Details->ChosenLine();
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
        if (!OpenFolder(FromFileName(folder)))
            docHost_->ShowMessage(
                fylo::MsgKind::Error,
                ProgramTag + ": " +
                    tr("No file manager could show the folder %1.").arg(FromFileName(folder)).toStdString(),
                fylo::MsgButtons::Ok);
        return;
    }
    const std::string description = fylo::GroupRowDescription(fylo::LookupGroupRow(chosen.group, FDoc->Groups()));
    docHost_->ShowMessage(fylo::MsgKind::Warning,
                          ProgramTag + ": " + fylo::UnreachableFolderMessage(chosen, reach, description),
                          fylo::MsgButtons::Ok);
}

bool MainWindow::ShowPlace(const fylo::Place& place) {
    const std::string row = FLayout.ByGroup() ? FLayout.RowToGroupOrder(place.row) : std::string(place.row);
    const long index = FDoc->ExactIndexOf(row);
    if (index < 0 || Filter->ShownIndex(static_cast<int>(index)) < 0) return false;
    FDoc->Select(static_cast<int>(index));
    ShowSelectedPlaces();
    return Details->isHidden() || Details->ShowPlace(place.group, place.folder, place.name);
}
