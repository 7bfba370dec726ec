// Row layouts of the two catalog kinds in both view orders, and the group row format.
#include "core/layout.h"

#include "core/text.h"

namespace fylo {

// Places name, extension and group in fixed, 1-based columns and moves row text between the
// placements. Columns() picks the layout from the kind and view order at the moment of the call,
// and the RowLayout methods that build, split or rotate rows take their positions from it.
// RotateRow swaps the order within one kind, while ConvertRow carries a row in file-name order
// over to the other kind.
ColumnLayout ColumnsOf(std::uint8_t kind, bool byGroup) {
    // Every kind-dependent column follows from the group column in file-name order.
    const std::uint8_t g = kind == ckLong ? 35 : 14;
    ColumnLayout c;
    c.NameColByName = 1;
    c.NameColByGroup = 5;
    // With g at 14 the name takes columns 1 to 8, the extension 10 to 12 and the group 14 to 16;
    // by group, the group takes 1 to 3, the name 5 to 12 and the extension 14 to 16.
    c.NameWidth = g - 6;
    c.ExtColByName = g - 4;
    c.ExtColByGroup = g;
    c.ExtWidth = 3;
    c.GrpColByName = g;
    c.GrpColByGroup = 1;
    c.GrpWidth = 3;
    c.NameCol = byGroup ? c.NameColByGroup : c.NameColByName;
    c.ExtCol = byGroup ? c.ExtColByGroup : c.ExtColByName;
    c.GrpCol = byGroup ? c.GrpColByGroup : c.GrpColByName;
    return c;
}

void RowLayout::SetCatalogKind(std::uint8_t kind) {
    // Other values still reach CatType but leave lastKind_ alone, so Shape() can fall back on the
    // last real kind.
    if (kind == ckDos || kind == ckLong) lastKind_ = kind;
    settings_.CatType = kind;
}

int RowLayout::Shape() const {
    return settings_.CatType == ckDos || settings_.CatType == ckLong ? settings_.CatType : lastKind_;
}

const ColumnLayout& RowLayout::Columns() const {
    static const ColumnLayout columns[2][2] = {{ColumnsOf(ckDos, false), ColumnsOf(ckDos, true)},
                                               {ColumnsOf(ckLong, false), ColumnsOf(ckLong, true)}};
    // A negative Shape() also selects the ckDos columns, whereas the captions and the default
    // extension are then empty.
    return columns[Shape() == ckLong][ByGroup()];
}

const std::string& RowLayout::HeaderByName() const {
    // The 8 letters and 22 blanks fill 30 columns, so "Ext" starts at 31, the ExtColByName of the
    // long kind (35 - 4).
    static const std::string none, dos = "Filename Ext Grp Group description",
                                   lng = "Filename" + std::string(22, ' ') + "Ext Grp Group description";
    return Shape() < 0 ? none : Shape() == ckDos ? dos : lng;
}

const std::string& RowLayout::HeaderByGroup() const {
    static const std::string none, dos = "Grp Filename Ext Group description",
                                   lng = "Grp Filename" + std::string(22, ' ') + "Ext Group description";
    return Shape() < 0 ? none : Shape() == ckDos ? dos : lng;
}

const std::string& RowLayout::DefaultExt() const {
    static const std::string none, dos = TextAfter(DosCatalogExt, "."), lng = TextAfter(LongCatalogExt, ".");
    return Shape() < 0 ? none : Shape() == ckDos ? dos : lng;
}

int RowLayout::FilterIndex() const { return Shape() == ckLong ? 2 : 1; }

// Swaps the blocks on either side of one separating byte, which is kept, as is any text behind
// them. For a ckDos row going to group order the front is 12 wide and the back 3, so "README   TXT
// ABC" becomes "ABC README   TXT".
std::string_view RotateRow(RowBuffer& out, std::string_view row, const ColumnLayout& c, bool toGroupOrder) {
    // The width of the block in front and of the block behind the separating byte.
    const std::size_t nameBlock = static_cast<std::size_t>(c.NameWidth) + 1 + c.ExtWidth;
    const std::size_t front = toGroupOrder ? nameBlock : c.GrpWidth;
    const std::size_t back = toGroupOrder ? c.GrpWidth : nameBlock;
    row = row.substr(0, std::min(row.size(), MaxTextLength));
    if (row.size() >= FullRowLength(c) && out.Size() == 0) {
        RotateFullRow(out.Grow(row.size()), row, c, toGroupOrder);
        return out.View();
    }
    const auto part = [&](std::size_t from, std::size_t count) {
        // A row may end before a field does; the test keeps substr from throwing on a start beyond
        // the end.
        return from < row.size() ? row.substr(from, std::min(count, row.size() - from)) : std::string_view();
    };
    const std::string_view separator = part(front, 1);
    // Padding is counted from position 0, so out has to be empty on entry.
    out.Append(part(front + 1, back)).Pad(0, back);
    out.Append(separator.empty() ? std::string_view(" ") : separator);
    const std::size_t frontAt = out.Size();
    out.Append(part(0, front)).Pad(frontAt, front);
    out.Append(part(front + 1 + back, MaxTextLength));
    return out.TrimBlanksAbove(row.size()).View();
}

std::string_view ConvertRow(RowBuffer& out, std::string_view row, CatalogKind target) {
    // The source is taken to be the other kind, in file-name order; a row already of the target
    // kind would be read at the wrong columns.
    const ColumnLayout from = ColumnsOf(target == ckDos ? ckLong : ckDos, false);
    const ColumnLayout to = ColumnsOf(target, false);
    const struct {
        std::uint8_t col, fromWidth, toWidth;
    } fields[] = {{from.NameColByName, from.NameWidth, to.NameWidth},
                  {from.ExtColByName, from.ExtWidth, to.ExtWidth},
                  {from.GrpColByName, from.GrpWidth, to.GrpWidth}};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t at = out.Size();
        out.Append(CopyTextView(row, fields[i].col, std::min(fields[i].fromWidth, fields[i].toWidth)));
        if (target == ckDos && i < 2) out.Upper(at);
        // An 8-column name must be filled up to 29 here, or the extension would miss column 31.
        // Towards ckDos the first 8 of 29 columns are taken, so the fields line up without
        // padding.
        if (target == ckLong) out.Pad(at, fields[i].toWidth);
        if (i < 2) out.Append(" ");
    }
    return out.View();
}

std::string RowLayout::RowToGroupOrder(std::string_view row) const {
    RowBuffer out;
    // The view refers to the local buffer, so the text is copied before out is destroyed.
    return std::string(RotateRow(out, row, Columns(), true));
}

std::string RowLayout::RowToNameOrder(std::string_view row) const {
    RowBuffer out;
    return std::string(RotateRow(out, row, Columns(), false));
}

std::string RowLayout::ComposeRow(std::string_view name, std::string_view ext, std::string_view group) const {
    const std::string n = LeftText(name, Columns().NameWidth);
    const std::string e = LeftText(ext, Columns().ExtWidth);
    const std::string g = LeftText(group, Columns().GrpWidth);
    // The extra column in the padding of the first two fields is the separating blank; the last
    // field gets none. Both orders of a ckDos row come to 16 columns.
    if (settings_.ByGroup)
        return ShortText(PadRight(g, ' ', Columns().GrpWidth + 1) + PadRight(n, ' ', Columns().NameWidth + 1) +
                         PadRight(e, ' ', Columns().ExtWidth));
    return ShortText(PadRight(n, ' ', Columns().NameWidth + 1) + PadRight(e, ' ', Columns().ExtWidth + 1) +
                     PadRight(g, ' ', Columns().GrpWidth));
}

// Reads at the columns of the current view order, so the row must already be in that order, as for
// RowExt and RowGroup.
std::string RowLayout::RowName(std::string_view row) const {
    return TrimRightText(CopyText(row, Columns().NameCol, Columns().NameWidth));
}
std::string RowLayout::RowExt(std::string_view row) const {
    return TrimRightText(CopyText(row, Columns().ExtCol, Columns().ExtWidth));
}
std::string RowLayout::RowGroup(std::string_view row) const {
    return TrimRightText(CopyText(row, Columns().GrpCol, Columns().GrpWidth));
}

std::string ConvertRowKind(std::string_view row, CatalogKind target) {
    RowBuffer out;
    return std::string(ConvertRow(out, row, target));
}

std::string ComposeGroupRow(std::string_view identifier, std::string_view description) {
    // Padding the identifier to 4 starts the description at column 5, where GroupRowDescr reads
    // it, even when the identifier is empty.
    return ShortText(PadRight(LeftText(identifier, 3), ' ', 4) + std::string(description.substr(0, MaxTextLength)));
}

std::string GroupRowId(std::string_view groupRow) { return TrimRightText(CopyText(groupRow, 1, 3)); }
std::string GroupRowDescr(std::string_view groupRow) { return TrimRightText(CopyText(groupRow, 5, 255)); }

}  // namespace fylo
