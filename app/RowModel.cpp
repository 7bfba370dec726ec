// The main list's model.
#include "app/RowModel.h"

#include "core/catalog.h"
#include "core/rowtext.h"
#include "widgets/Ansi.h"

int RowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(doc_.Rows().Count());
}

QVariant RowModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const fylo::SortedTextList& rows = doc_.Rows();
    return FromAnsi(fylo::DisplayedRow(rows[static_cast<std::size_t>(index.row())], doc_.Layout(), doc_.FGroups));
}
