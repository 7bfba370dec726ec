// The rows of a catalog rebuilt in the other view order, or for the other kind, by passes over
// them that make their new order instead of sorting them again: a list in file-name order is
// in group order once its rows are rotated and ordered by their group alone, and the way back
// (each file-name-order row's place in group order) gives file-name order again. Large lists
// are cut into parts that run on threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/catalog/layout.h"
#include "core/rows/memhint.h"
#include "core/rows/parallel.h"
#include "core/rows/sortedlist.h"

namespace fylo {

// A batch of as many texts as the list has rows, the i-th being make(i, out) (a view into out
// or into a row of the list), room made for rows that may grow by extraPerRow bytes or for rows
// of a fixed size. Made in parts on threads at once, which only read the list.
template <class Make>
TextBatch MadeBatch(const SortedTextList& rows, std::size_t extraPerRow, const Make& make, std::size_t fixedSize = 0) {
    const std::size_t n = rows.Count();
    const std::size_t parts = BulkParts(n);
    std::vector<TextBatch> made(parts);
    BulkProgress progress;
    progress.total = n;
    ForEachPart(parts, n, progress.done, progress.total, [&](std::size_t p, std::size_t from, std::size_t to) {
        std::size_t bytes = fixedSize * (to - from);
        if (fixedSize == 0)
            for (std::size_t i = from; i < to; ++i) bytes += rows[i].size() + extraPerRow;
        TextPool pool;
        pool.reserve(bytes);
        TextBatch batch(std::move(pool));
        batch.Reserve(to - from);
        RowBuffer out;
        for (std::size_t i = from; i < to; ++i) batch.Add(make(i, out.Clear()));
        made[p] = std::move(batch);
        progress.Add(to - from);
    });
    return TextBatch::Concatenate(std::move(made));
}

// Rows in group order made from rows in file-name order (texts in list order): each rotated
// (RotateRow), then ordered by its group and the byte behind it (OrderByLeadingBytes), rows of
// one group keeping their order, their bytes laid out in the new order.
struct GroupOrderRows {
    TextBatch rows;
    std::vector<std::uint32_t> wayBack;  // for each row in file-name order, its place
    // Every row held its whole layout (FullRowLength): the rows are in list order then, and
    // so are those the way back gives.
    bool fullRows = false;
};
// Nothing when the rows have more groups than one pass keeps apart (rows that do not fit
// their layout); the caller then rotates and orders them step by step, and the rows are as
// they were. Rows given to be consumed go once the new ones are made: where every row holds its
// whole layout, each is rotated where it lies and their bytes become the new rows' (nameOrder
// is left empty); else, where their bytes lie in list order, they are given back to the system
// while they are read (reading them again gives zeros). Rows not consumed stay as they are.
std::optional<GroupOrderRows> ToGroupOrder(TextBatch& nameOrder, const ColumnLayout& cols, bool consume);

// Rows in group order brought back into file-name order by the way back ToGroupOrder gave for
// them: the i-th is the row at wayBack[i], rotated. Where every row holds its whole layout,
// each is rotated where it lies and only the references are reordered; else their bytes are
// laid out anew in that order.
TextBatch ToNameOrder(TextBatch groupOrder, const std::vector<std::uint32_t>& wayBack, const ColumnLayout& cols);

// The rows of a list converted to the target kind (ConvertRow of each in file-name order) in
// list order, rows made equal apart from letter case merged into the first of them in the
// order shown. The rows are taken in file-name order (through the way back when shown in group
// order, their place there deciding which of equal rows stays): converted, they keep the order
// of their first eight bytes, and only rows that agree in those are sorted. Nothing when they
// do not keep it (rows that do not fit their layout), for the caller to sort them all.
std::optional<TextBatch> ConvertedInOrder(const SortedTextList& rows, const std::vector<std::uint32_t>* wayBack,
                                          const ColumnLayout& cols, CatalogKind target);

}  // namespace fylo
