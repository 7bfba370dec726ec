// The main list's model.
#include "app/RowModel.h"

#include "app/ListFilter.h"
#include "core/catalog/catalog.h"
#include "core/catalog/rowtext.h"
#include "widgets/Ansi.h"

// Gives the model's rows and their text straight from the document: a row number goes through the
// filter to the document's own index, and an index outside the rows gives an empty value.
int RowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : filter_.ShownCount(); }

QVariant RowModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const fylo::SortedTextList& rows = doc_.Rows();
    const int real = filter_.RealIndex(index.row());
    if (real < 0 || static_cast<std::size_t>(real) >= rows.Count()) return {};
    return FromAnsi(fylo::DisplayedRow(rows[static_cast<std::size_t>(real)], doc_.Layout(), doc_.Groups()));
}
