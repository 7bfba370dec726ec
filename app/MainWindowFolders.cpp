// The main window's Folders view and Duplicates window: the tree beside the list follows the
// catalog's places, a file chosen in it (or a copy chosen among the duplicates) selects its row
// in the list, and the tree and the duplicates show the places of the catalog open now.
#include <QAction>
#include <QBoxLayout>
#include <QFile>
#include <QSplitter>
#include <QTimer>
#include <algorithm>

#include "app/DuplicatesWindow.h"
#include "app/FoldersView.h"
#include "app/ListFilter.h"
#include "app/MainWindow.h"
#include "app/RowListView.h"
#include "app/RowModel.h"
#include "core/catalog/foldertree.h"
#include "core/catalog/layout.h"
#include "core/catalog/places.h"
#include "core/catalog/placesource.h"
#include "widgets/Ansi.h"
#include "widgets/HelpContexts.h"

void MainWindow::CreateFoldersView() {
    // The tree goes left of the list (and of whatever shares the list's side), with a splitter
    // between them; it is hidden until Options > Folders shows it.
    QWidget* central = centralWidget();
    QWidget* listSide = listPanel_;
    while (listSide->parentWidget() && listSide->parentWidget() != central) listSide = listSide->parentWidget();
    auto* splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("FoldersSplitter"));
    splitter->setChildrenCollapsible(false);
    delete central->layout()->replaceWidget(listSide, splitter);
    folders_ = new FoldersView(splitter);
    folders_->hide();
    splitter->addWidget(folders_);
    splitter->addWidget(listSide);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    placeSource_ = std::make_unique<fylo::PlaceSetSource>(doc_->Places());

    // A change of the rows or the group table may have changed the places: looked at once the
    // command is done (a filter's changes of the rows shown leave the revision as it was).
    foldersRefresh_ = new QTimer(this);
    foldersRefresh_->setSingleShot(true);
    foldersRefresh_->setInterval(0);
    connect(foldersRefresh_, &QTimer::timeout, this, &MainWindow::RefreshFolders);
    connect(listModel_, &QAbstractItemModel::modelReset, this, &MainWindow::PlacesMayHaveChanged);
    connect(listModel_, &QAbstractItemModel::layoutChanged, this, &MainWindow::PlacesMayHaveChanged);
    connect(listModel_, &QAbstractItemModel::rowsInserted, this, &MainWindow::PlacesMayHaveChanged);
    connect(listModel_, &QAbstractItemModel::rowsRemoved, this, &MainWindow::PlacesMayHaveChanged);
    connect(folders_, &FoldersView::menuAboutToShow, this, &MainWindow::UpdateCommandStates);
    connect(folders_, &FoldersView::placeChosen, this, [this](std::size_t place) {
        if (place < doc_->Places().Count()) ShowPlace(placeSource_->At(place));
    });
}

void MainWindow::PlacesMayHaveChanged() {
    if (duplicates_ && doc_->Revision() != foldersRevision_) duplicates_->CatalogChanged();
    foldersRefresh_->start();
}

void MainWindow::RefreshFolders() {
    if (!folders_->isVisible()) {
        // A hidden tree holds nothing of the places; it is made when shown.
        if (folders_->Model()->HasPlaces()) folders_->Forget();
        foldersShown_ = false;
        return;
    }
    // The places file of a catalog just loaded is read on a worker: the tree waits for it, the
    // window (its first paint) does not.
    if (!doc_->PlacesReady()) {
        QTimer::singleShot(50, this, [this] { foldersRefresh_->start(); });
        return;
    }
    const fylo::PlaceSet& places = doc_->Places();
    if (foldersShown_ && doc_->Revision() == foldersRevision_ && places.Count() == foldersPlaces_) return;
    foldersRevision_ = doc_->Revision();
    foldersPlaces_ = places.Count();
    foldersShown_ = true;
    folders_->ShowPlaces(placeSource_.get(), [this](std::string_view group) {
        FolderModel::GroupHeading heading;
        const std::string row = fylo::LookupGroupRow(group, doc_->Groups());
        if (row.size() > group.size()) heading.description = FromAnsi(fylo::GroupRowDescription(row));
        if (const fylo::GroupScan* scan = doc_->Places().ScanOf(group)) {
            heading.label =
                QFile::decodeName(QByteArray::fromStdString(scan->label.empty() ? scan->uuid : scan->label));
            heading.scanned = FolderModel::TimeText(scan->scanned);
        }
        return heading;
    });
}

void MainWindow::ToggleFolders() {
    const bool show = !folders_->isVisible();
    folders_->SetMenuActions({Act(Command::OpenFolder)});
    folders_->setVisible(show);
    if (show && !foldersSized_) {
        // The first time: room for the names and the sizes, the list keeping the rest.
        foldersSized_ = true;
        auto* splitter = static_cast<QSplitter*>(folders_->parentWidget());
        const int total = splitter->width();
        const int tree = std::min(folders_->sizeHint().width() + 320, total * 45 / 100);
        splitter->setSizes({tree, std::max(0, total - tree)});
    }
    Act(Command::OptionsFolders)->setChecked(show);
    RefreshFolders();
    if (show) {
        folders_->setFocus(Qt::OtherFocusReason);
        if (!folders_->currentIndex().isValid() && folders_->Model()->rowCount() > 0)
            folders_->setCurrentIndex(folders_->Model()->index(0, 0));
    } else {
        listBox_->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::ShowDuplicates() {
    if (!duplicates_) {
        duplicates_ =
            new DuplicatesWindow(this, [this](fylo::DuplicateRule rule, const std::vector<std::string>& groups) {
                foldersRevision_ = doc_->Revision();
                const fylo::DuplicateSets found = fylo::FindDuplicates(*placeSource_, rule, groups);
                return fylo::MakeDuplicateReport(found, *placeSource_, rule);
            });
        duplicates_->setFont(font());
        connect(duplicates_, &DuplicatesWindow::copyChosen, this, &MainWindow::ShowDuplicateCopy);
        connect(duplicates_, &DuplicatesWindow::helpRequested, this, [this] { ShowHelp(hcDuplicates); });
    }
    duplicates_->ShowBeside(this);
}

void MainWindow::ShowDuplicateCopy(const fylo::DuplicateCopy& copy) {
    // The copy is looked up in the places as they are now: the catalog may have changed since
    // the search.
    const fylo::FolderTree& tree = folders_->Model()->Tree();
    if (folders_->isVisible()) {
        const int group = tree.FindGroup(copy.group);
        const auto folder =
            group < 0 ? fylo::FolderNode::None : tree.FindFolder(static_cast<std::uint32_t>(group), copy.folder);
        if (folder != fylo::FolderNode::None)
            for (const std::uint32_t place : tree.FilesOf(folder))
                if (placeSource_->At(place).name == copy.name) {
                    folders_->ShowPlace(place);
                    break;
                }
    }
    fylo::PlaceFacts facts;
    facts.row = copy.row;
    facts.group = copy.group;
    facts.folder = copy.folder;
    facts.name = copy.name;
    ShowPlace(facts);
}
