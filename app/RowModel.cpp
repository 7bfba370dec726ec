// The main list's model.
#include "app/RowModel.h"

#include "widgets/Ansi.h"

QVariant RowModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count_ ||
        static_cast<std::size_t>(index.row()) >= rows_.Count())
        return {};
    return FromAnsi(rows_[static_cast<std::size_t>(index.row())]);
}

void RowModel::RowsReset() {
    beginResetModel();
    count_ = static_cast<int>(rows_.Count());
    endResetModel();
}

void RowModel::RowInserted(int index) {
    beginInsertRows({}, index, index);
    ++count_;
    endInsertRows();
}

void RowModel::RowRemoved(int index) {
    beginRemoveRows({}, index, index);
    --count_;
    endRemoveRows();
}
