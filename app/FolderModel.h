// The model of the Folders view: the groups that have places, their folders and their files,
// over the folder tree of core/catalog. A folder's files are put in order only when the folder
// is first opened (a view asks for its lines); its sub-folders are known from the start.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/catalog/foldertree.h"
#include "core/catalog/placesource.h"

class FolderModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { NameColumn, SizeColumn, FilesColumn, TotalSizeColumn, TotalFilesColumn, ModifiedColumn, ColumnCount };
    // The exact bytes of the size columns, and the index of a file's place.
    enum Role { BytesRole = Qt::UserRole + 1, PlaceRole };

    // What a group's line shows beside its identifier.
    struct GroupHeading {
        QString description;
        QString label;    // the disk's label, or "" when unknown
        QString scanned;  // when it was read, as shown
    };
    using HeadingOf = std::function<GroupHeading(std::string_view group)>;

    explicit FolderModel(QObject* parent = nullptr);

    // Shows these places (null: none). The source must stay as it is until the next call;
    // Forget() first when it is about to change.
    void SetPlaces(const fylo::PlaceSource* places, HeadingOf heading);
    // Shows nothing and reads nothing of the places any more.
    void Forget();
    bool HasPlaces() const { return places_ != nullptr; }
    const fylo::FolderTree& Tree() const { return tree_; }

    // The line of a folder (None: the group's line) and of a place; invalid when not there.
    QModelIndex IndexOfFolder(std::uint32_t node) const;
    QModelIndex IndexOfPlace(std::size_t place) const;
    // Whether a folder's files have been put in order yet.
    bool FilesMade(std::uint32_t node) const { return files_.count(node) != 0; }
    // What a line is: a folder's node (a group's line is its root folder) or a file's place.
    std::optional<std::uint32_t> FolderAt(const QModelIndex& index) const;
    std::optional<std::size_t> PlaceAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of a time of the places (nanoseconds since 1970), as the view shows it.
    static QString TimeText(std::int64_t nanoseconds);

private:
    static constexpr quintptr FileBit = quintptr(1) << (sizeof(quintptr) * 8 - 1);
    const GroupHeading& HeadingFor(std::uint32_t group) const;
    QVariant FolderData(std::uint32_t node, int column, int role) const;
    QVariant FileData(std::size_t place, int column, int role) const;
    const std::vector<std::uint32_t>& FilesOf(std::uint32_t node) const;

    const fylo::PlaceSource* places_ = nullptr;
    HeadingOf heading_;
    fylo::FolderTree tree_;
    std::vector<int> rowInParent_;                                                 // per node
    mutable std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> files_;  // the folders opened
    mutable std::unordered_map<std::uint32_t, GroupHeading> headings_;
};
