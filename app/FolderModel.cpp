// The Folders view's model: lines are folders (by node) or files (by place, with a high bit set
// in the index's id); a folder's lines are its sub-folders first, then its files. How many files
// a folder has is known from the tree; they are put in order the first time one is asked for.
#include "app/FolderModel.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <algorithm>

#include "core/catalog/sizetext.h"
#include "widgets/Ansi.h"

using fylo::FolderNode;

// Presents the folder tree built from a place source as a Qt item model, where each index carries
// in its id either a folder's node number or a place number marked with FileBit. SetPlaces
// replaces the source and rebuilds the tree, and the other methods answer from that tree and
// decode the id to tell the two kinds of line apart. Sorted file lists and group headings are made
// on first use and kept until the next SetPlaces. The source pointer is borrowed, so it must stay
// valid and unchanged while it is set.
FolderModel::FolderModel(QObject* parent) : QAbstractItemModel(parent) {}

// The tree and everything derived from it change between beginResetModel and endResetModel, so
// that views drop their old indexes and don't mix them with the new tree. A null source gives an
// empty tree.
void FolderModel::SetPlaces(const fylo::PlaceSource* places, HeadingOf heading) {
    beginResetModel();
    places_ = places;
    heading_ = std::move(heading);
    tree_ = places ? fylo::FolderTree::Build(*places) : fylo::FolderTree();
    // Both caches are keyed by node or group numbers of the previous tree, so entries left here
    // would turn up under unrelated folders.
    files_.clear();
    headings_.clear();
    // Keeps each node's row among its siblings, so that IndexOfFolder need not search the parent's
    // list. If a node's children are 5 and 9, rowInParent_[5] is 0 and rowInParent_[9] is 1.
    rowInParent_.assign(tree_.NodeCount(), 0);
    for (std::uint32_t n = 0; n < tree_.NodeCount(); ++n) {
        const auto& children = tree_.Node(n).children;
        for (std::size_t i = 0; i < children.size(); ++i) rowInParent_[children[i]] = static_cast<int>(i);
    }
    // Group roots are in no node's child list; their row is the group's position at the top level.
    for (std::size_t g = 0; g < tree_.Groups().size(); ++g) rowInParent_[tree_.Groups()[g].root] = static_cast<int>(g);
    endResetModel();
}

void FolderModel::Forget() { SetPlaces(nullptr, {}); }

// The index is in column 0, the only column that rowCount gives children.
QModelIndex FolderModel::IndexOfFolder(std::uint32_t node) const {
    if (node >= tree_.NodeCount()) return {};
    return createIndex(rowInParent_[node], 0, quintptr(node));
}

// Finds the place by a linear search of its folder's sorted files, which puts them in order if
// that hasn't happened yet.
QModelIndex FolderModel::IndexOfPlace(std::size_t place) const {
    if (!places_ || place >= places_->PlaceCount()) return {};
    const std::uint32_t folder = tree_.FolderOfPlace(place);
    const auto& files = FilesOf(folder);
    const auto found = std::find(files.begin(), files.end(), static_cast<std::uint32_t>(place));
    if (found == files.end()) return {};
    // Files follow the sub-folders: with 3 sub-folders, the second file (offset 1) is on row 4.
    // index() undoes the same sum, so the two must change together.
    const int row = static_cast<int>(tree_.Node(folder).children.size() + std::size_t(found - files.begin()));
    return createIndex(row, 0, FileBit | quintptr(place));
}

std::optional<std::uint32_t> FolderModel::FolderAt(const QModelIndex& index) const {
    if (!index.isValid() || (index.internalId() & FileBit)) return std::nullopt;
    return static_cast<std::uint32_t>(index.internalId());
}

// Masking FileBit off gives back the place number: an id of FileBit | 7 is place 7.
std::optional<std::size_t> FolderModel::PlaceAt(const QModelIndex& index) const {
    if (!index.isValid() || !(index.internalId() & FileBit)) return std::nullopt;
    return static_cast<std::size_t>(index.internalId() & ~FileBit);
}

// Reads through places_, so it may be called only while a source is set. The reference stays good
// when other folders are added, since unordered_map doesn't move its elements, but SetPlaces ends
// it.
const std::vector<std::uint32_t>& FolderModel::FilesOf(std::uint32_t node) const {
    auto found = files_.find(node);
    if (found == files_.end()) found = files_.emplace(node, tree_.SortedFilesOf(node, *places_)).first;
    return found->second;
}

QModelIndex FolderModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= ColumnCount) return {};
    if (!parent.isValid()) {
        if (static_cast<std::size_t>(row) >= tree_.Groups().size()) return {};
        return createIndex(row, column, quintptr(tree_.Groups()[static_cast<std::size_t>(row)].root));
    }
    const auto folder = FolderAt(parent);
    if (!folder) return {};
    const auto& children = tree_.Node(*folder).children;
    if (static_cast<std::size_t>(row) < children.size())
        return createIndex(row, column, quintptr(children[static_cast<std::size_t>(row)]));
    const std::size_t file = static_cast<std::size_t>(row) - children.size();
    // The range check uses the tree's unsorted list, so a row past the end is refused without
    // sorting; only a row that exists makes FilesOf put the files in order.
    if (file >= tree_.FilesOf(*folder).size()) return {};
    return createIndex(row, column, FileBit | quintptr(FilesOf(*folder)[file]));
}

QModelIndex FolderModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    if (const auto place = PlaceAt(child)) return IndexOfFolder(tree_.FolderOfPlace(*place));
    const FolderNode& node = tree_.Node(static_cast<std::uint32_t>(child.internalId()));
    return node.parent == FolderNode::None ? QModelIndex() : IndexOfFolder(node.parent);
}

// Counts files from the tree without sorting them. Files have no lines below them, and neither do
// columns other than the first.
int FolderModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return static_cast<int>(tree_.Groups().size());
    if (parent.column() != 0) return 0;
    const auto folder = FolderAt(parent);
    if (!folder) return 0;
    return static_cast<int>(tree_.Node(*folder).children.size() + tree_.FilesOf(*folder).size());
}

int FolderModel::columnCount(const QModelIndex&) const { return ColumnCount; }

// Answers whether a folder can be opened without making its sorted file list.
bool FolderModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid()) return !tree_.Groups().empty();
    if (parent.column() != 0) return false;
    const auto folder = FolderAt(parent);
    return folder && (!tree_.Node(*folder).children.empty() || !tree_.FilesOf(*folder).empty());
}

// Dividing by 1,000,000 turns nanoseconds into milliseconds, so 90,000,000,000 becomes 90,000, a
// minute and a half after the epoch. The text is in the local time zone and leaves out the
// seconds.
QString FolderModel::TimeText(std::int64_t nanoseconds) {
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(nanoseconds / 1000000, Qt::UTC).toLocalTime();
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

namespace {

QString Count(std::uint64_t count) { return QLocale::c().toString(static_cast<qulonglong>(count)); }

// One size in three forms: readable text to display, the exact count as a tool tip, and the bare
// number under BytesRole for callers that need the value rather than text.
QVariant Bytes(std::uint64_t bytes, int role) {
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(fylo::ReadableSize(bytes));
        case Qt::ToolTipRole:
            return FolderModel::tr("%1 bytes").arg(QString::fromStdString(fylo::GroupedDigits(bytes)));
        case FolderModel::BytesRole:
            return QVariant::fromValue(static_cast<qulonglong>(bytes));
        default:
            return {};
    }
}

}  // namespace

// Asks the heading callback at most once per group between calls of SetPlaces; without a callback
// the heading is blank.
const FolderModel::GroupHeading& FolderModel::HeadingFor(std::uint32_t group) const {
    auto cached = headings_.find(group);
    if (cached == headings_.end())
        cached = headings_.emplace(group, heading_ ? heading_(tree_.Groups()[group].id) : GroupHeading{}).first;
    return cached->second;
}

QVariant FolderModel::FolderData(std::uint32_t folder, int column, int role) const {
    const FolderNode& node = tree_.Node(folder);
    const bool isGroup = node.parent == FolderNode::None;
    if (role == Qt::TextAlignmentRole && column != NameColumn && column != ModifiedColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    switch (column) {
        case NameColumn: {
            if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole) return {};
            // fromRawData doesn't copy, which is enough here because decodeName makes its own
            // string while the node still holds the path. The last section of "a/b/c" is "c", and
            // a path without a slash is shown whole.
            if (!isGroup)
                return QFile::decodeName(QByteArray::fromRawData(node.path.data(), qsizetype(node.path.size())))
                    .section(QLatin1Char('/'), -1);
            // A group's line joins its identifier, description and bracketed label, two spaces
            // apart, and leaves out the parts that are empty.
            const GroupHeading& heading = HeadingFor(node.group);
            QString text = FromAnsi(tree_.Groups()[node.group].id);
            if (!heading.description.isEmpty()) text += QStringLiteral("  ") + heading.description;
            if (!heading.label.isEmpty()) text += QStringLiteral("  [%1]").arg(heading.label);
            return text;
        }
        case SizeColumn:
            return Bytes(node.own.bytes, role);
        case TotalSizeColumn:
            return Bytes(node.below.bytes, role);
        case FilesColumn:
            return role == Qt::DisplayRole ? QVariant(Count(node.own.files)) : QVariant();
        case TotalFilesColumn:
            return role == Qt::DisplayRole ? QVariant(Count(node.below.files)) : QVariant();
        case ModifiedColumn: {
            // Only a group's line has a time, the heading's scanned text; other folders stay
            // blank.
            if (!isGroup || role != Qt::DisplayRole) return {};
            return HeadingFor(node.group).scanned;
        }
        default:
            return {};
    }
}

QVariant FolderModel::FileData(std::size_t place, int column, int role) const {
    if (!places_ || place >= places_->PlaceCount()) return {};
    // Answered before the column is looked at, so the place can be read from any cell of a file's
    // line.
    if (role == PlaceRole) return QVariant::fromValue(static_cast<qulonglong>(place));
    const fylo::PlaceFacts facts = places_->At(place);
    if (role == Qt::TextAlignmentRole && column == SizeColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    switch (column) {
        case NameColumn:
            if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole) return {};
            return QFile::decodeName(QByteArray(facts.name.data(), qsizetype(facts.name.size())));
        case SizeColumn:
            return Bytes(facts.size, role);
        case ModifiedColumn:
            return role == Qt::DisplayRole ? QVariant(TimeText(facts.modified)) : QVariant();
        default:
            return {};
    }
}

QVariant FolderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (const auto place = PlaceAt(index)) return FileData(*place, index.column(), role);
    return FolderData(static_cast<std::uint32_t>(index.internalId()), index.column(), role);
}

QVariant FolderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case NameColumn:
            return tr("Name");
        case SizeColumn:
            return tr("Size");
        case FilesColumn:
            return tr("Files");
        case TotalSizeColumn:
            return tr("Size with sub-folders");
        case TotalFilesColumn:
            return tr("Files with sub-folders");
        case ModifiedColumn:
            return tr("Modified");
        default:
            return {};
    }
}
