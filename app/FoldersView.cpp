// The Folders view: a tree view over FolderModel whose open folders and current line outlive a
// change of the places. The model's files of a folder are made when it is opened.
#include "app/FoldersView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

// Shows the folder model as a tree and carries the open folders and the current line over from one
// set of places to the next. NoteState records them as group identifiers and paths, because node
// numbers and indexes don't survive a rebuild, and RestoreState looks them up in the new tree.
// Forget may come before ShowPlaces when the old places are about to go. Choosing a file's line
// emits placeChosen, except while restoring_ is set.
FoldersView::FoldersView(QWidget* parent) : QTreeView(parent), model_(new FolderModel(this)) {
    setObjectName(QStringLiteral("FoldersView"));
    setAccessibleName(tr("Folders"));
    setModel(model_);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(FolderModel::NameColumn, QHeaderView::Interactive);
    header()->resizeSection(FolderModel::NameColumn, 220);
    for (int c = FolderModel::SizeColumn; c < FolderModel::ColumnCount; ++c)
        header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
}

std::string FoldersView::GroupOf(std::uint32_t node) const {
    return model_->Tree().Groups()[model_->Tree().Node(node).group].id;
}

void FoldersView::NoteState() {
    // After Forget the model is empty, so the NoteState in ShowPlaces must not run again and
    // replace the saved state with nothing; noted_ holds it until ShowPlaces has restored it.
    if (noted_ || !model_->HasPlaces()) return;
    open_.clear();
    const fylo::FolderTree& tree = model_->Tree();
    for (std::uint32_t n = 0; n < tree.NodeCount(); ++n)
        if (isExpanded(model_->IndexOfFolder(n))) open_.emplace(GroupOf(n), tree.Node(n).path);
    // The current line's texts are copied now: the places may be gone once they change.
    hasCurrent_ = false;
    const QModelIndex current = currentIndex();
    if (const auto folder = model_->FolderAt(current)) {
        current_ = {GroupOf(*folder), tree.Node(*folder).path, {}, false};
        hasCurrent_ = true;
    } else if (model_->PlaceAt(current)) {
        const std::uint32_t folder = tree.FolderOfPlace(*model_->PlaceAt(current));
        // The file's name is kept as the displayed text, the same form RestoreState compares it
        // with.
        current_ = {GroupOf(folder), tree.Node(folder).path,
                    current.siblingAtColumn(FolderModel::NameColumn).data().toString().toStdString(), true};
        hasCurrent_ = true;
    }
    noted_ = true;
}

// The state has to be noted first: once the model is reset, no line is expanded or current.
void FoldersView::Forget() {
    NoteState();
    model_->Forget();
}

void FoldersView::ShowPlaces(const fylo::PlaceSource* places, FolderModel::HeadingOf heading) {
    NoteState();
    model_->SetPlaces(places, std::move(heading));
    RestoreState();
    noted_ = false;
}

// Folders and groups no longer in the tree are skipped. A current file that has gone leaves its
// folder current; if the folder has gone too, no current line is set.
void FoldersView::RestoreState() {
    const fylo::FolderTree& tree = model_->Tree();
    // Keeps currentChanged from announcing the restored file as if the user had just chosen it.
    restoring_ = true;
    // Parents before children: a folder is shown open only under open parents.
    for (const auto& [group, path] : open_) {
        const int g = tree.FindGroup(group);
        if (g < 0) continue;
        const auto node = tree.FindFolder(static_cast<std::uint32_t>(g), path);
        if (node != fylo::FolderNode::None) expand(model_->IndexOfFolder(node));
    }
    if (hasCurrent_) {
        QModelIndex line;
        const int g = tree.FindGroup(current_.group);
        const auto node =
            g < 0 ? fylo::FolderNode::None : tree.FindFolder(static_cast<std::uint32_t>(g), current_.path);
        if (node != fylo::FolderNode::None) {
            line = model_->IndexOfFolder(node);
            if (current_.isFile) {
                const QString name = QString::fromStdString(current_.file);
                for (int row = 0; row < model_->rowCount(line); ++row) {
                    const QModelIndex child = model_->index(row, 0, line);
                    // The PlaceAt test passes over a sub-folder that has the same name as the
                    // file.
                    if (model_->PlaceAt(child) && child.data().toString() == name) {
                        line = child;
                        break;
                    }
                }
            }
        }
        if (line.isValid()) {
            setCurrentIndex(line);
            scrollTo(line);
        }
    }
    restoring_ = false;
}

// Opens the folders above the place and makes it current without emitting placeChosen. Returns
// false when the place has no line.
bool FoldersView::ShowPlace(std::size_t place) {
    const QModelIndex line = model_->IndexOfPlace(place);
    if (!line.isValid()) return false;
    for (QModelIndex up = line.parent(); up.isValid(); up = up.parent()) expand(up);
    restoring_ = true;
    setCurrentIndex(line);
    restoring_ = false;
    scrollTo(line);
    return true;
}

// Needs no restoring_ guard, because currentChanged emits nothing for a folder's line.
bool FoldersView::ShowFolder(std::string_view group, std::string_view path) {
    const fylo::FolderTree& tree = model_->Tree();
    const int index = tree.FindGroup(group);
    if (index < 0) return false;
    const std::uint32_t node = tree.FindFolder(static_cast<std::uint32_t>(index), path);
    const QModelIndex line = model_->IndexOfFolder(node);
    if (!line.isValid()) return false;
    for (QModelIndex up = line.parent(); up.isValid(); up = up.parent()) expand(up);
    expand(line);
    setCurrentIndex(line);
    scrollTo(line, QAbstractItemView::PositionAtTop);
    return true;
}

void FoldersView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (restoring_) return;
    if (const auto place = model_->PlaceAt(current)) emit placeChosen(*place);
}

void FoldersView::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex line = indexAt(event->pos());
    if (!model_->PlaceAt(line) || menuActions_.isEmpty()) return;
    setCurrentIndex(line);  // the place chosen is the one the items act on
    // Sent after the line has become current, so a listener that updates the actions sees the
    // right place.
    emit menuAboutToShow();
    QMenu menu(this);
    // QMenu doesn't take ownership of actions added this way, so they outlive this local menu.
    for (QAction* action : menuActions_) menu.addAction(action);
    menu.exec(event->globalPos());
}

void FoldersView::keyboardSearch(const QString& search) {
    if (search.isEmpty()) return;
    // Keys typed within the system's input interval extend the text: "r" and then "e" soon after
    // looks for "re", while after a longer pause "e" starts afresh.
    const bool goingOn = typedAt_.isValid() && typedAt_.elapsed() < QApplication::keyboardInputInterval();
    typed_ = goingOn ? typed_ + search : search;
    typedAt_.start();
    // A new search starts below the current line; one going on may stay on it.
    QModelIndex start = currentIndex().isValid() ? currentIndex().siblingAtColumn(0) : model_->index(0, 0);
    if (!start.isValid()) return;
    QModelIndex line = goingOn ? start : indexBelow(start);
    // The first pass runs from the starting line to the end, the second from the top, which also
    // covers the lines above the start. indexBelow visits only lines under open folders, so closed
    // ones aren't searched. Without a match the current line stays.
    for (int guard = 0; guard < 2; ++guard) {
        for (; line.isValid(); line = indexBelow(line))
            if (line.data().toString().startsWith(typed_, Qt::CaseInsensitive)) {
                setCurrentIndex(line);
                scrollTo(line);
                return;
            }
        line = model_->index(0, 0);  // round from the top, once
    }
}
