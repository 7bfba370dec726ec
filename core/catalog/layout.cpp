// Row layouts of the two catalog kinds in both view orders, and the group row format.
#include "core/catalog/layout.h"

#include <algorithm>
#include <cstring>

#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo {

// The settings take any value, but only the two real kinds are remembered, so that Shape keeps the
// last layout while CatType holds something else.
void RowLayout::SetCatalogKind(std::uint8_t kind) {
    if (kind == ckDos || kind == ckLong) lastKind_ = kind;
    settings_.CatType = kind;
}

int RowLayout::Shape() const {
    return settings_.CatType == ckDos || settings_.CatType == ckLong ? settings_.CatType : lastKind_;
}

// The table is built once and lives on, so the reference stays good. The row of the table is the
// kind and its column the view order. A negative shape falls to the ckDos row.
const ColumnLayout& RowLayout::Columns() const {
    static const ColumnLayout columns[2][2] = {{ColumnsOf(ckDos, false), ColumnsOf(ckDos, true)},
                                               {ColumnsOf(ckLong, false), ColumnsOf(ckLong, true)}};
    return columns[Shape() == ckLong][ByGroup()];
}

namespace {

// A caption made exactly width characters wide (UTF-8 characters, not bytes), so that the next
// one stands above its column whatever the language's words are.
std::string CaptionOfWidth(const std::string& caption, std::size_t width) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < caption.size();) {
        std::size_t length = 1;
        // Bytes of the form 10xxxxxx continue a character, so a two-byte letter such as "é" counts
        // once and is never cut in half.
        while (i + length < caption.size() && (static_cast<unsigned char>(caption[i + length]) & 0xC0) == 0x80)
            ++length;
        // Stopping here keeps characters from passing width, so the subtraction for the padding
        // below cannot wrap around.
        if (characters == width) break;
        out.append(caption, i, length);
        ++characters;
        i += length;
    }
    out.append(width - characters, ' ');
    return out;
}

struct ColumnCaptions {
    std::string name, ext, group, description;
};

// The description is the last column, so its caption is left at its own length.
ColumnCaptions CaptionsOf(const ColumnLayout& c) {
    return {CaptionOfWidth(Translate("RowLayout", "Filename"), c.NameWidth),
            CaptionOfWidth(Translate("RowLayout", "Ext"), c.ExtWidth),
            CaptionOfWidth(Translate("RowLayout", "Grp"), c.GroupWidth), Translate("RowLayout", "Group description")};
}

}  // namespace

std::string RowLayout::HeaderByName() const {
    if (Shape() < 0) return {};
    const ColumnCaptions t = CaptionsOf(ColumnsOf(static_cast<std::uint8_t>(Shape()), false));
    return t.name + ' ' + t.ext + ' ' + t.group + ' ' + t.description;
}

std::string RowLayout::HeaderByGroup() const {
    if (Shape() < 0) return {};
    const ColumnCaptions t = CaptionsOf(ColumnsOf(static_cast<std::uint8_t>(Shape()), true));
    return t.group + ' ' + t.name + ' ' + t.ext + ' ' + t.description;
}

const std::string& RowLayout::DefaultExt() const {
    static const std::string none, dos = TextAfter(DosCatalogExt, "."), longNames = TextAfter(LongCatalogExt, ".");
    return Shape() < 0 ? none : Shape() == ckDos ? dos : longNames;
}

// Without a kind the answer is 1, as for ckDos.
int RowLayout::FilterIndex() const { return Shape() == ckLong ? 2 : 1; }

// Swaps the blocks on either side of the separating byte: name and extension move as one block,
// the group as the other, and text behind them stays at the end. The view returned points into
// out, so out must outlive it.
std::string_view RotateRow(RowBuffer& out, std::string_view row, const ColumnLayout& c, bool toGroupOrder) {
    // The width of the block in front and of the block behind the separating byte.
    const std::size_t nameBlock = static_cast<std::size_t>(c.NameWidth) + 1 + c.ExtWidth;
    const std::size_t front = toGroupOrder ? nameBlock : c.GroupWidth;
    const std::size_t back = toGroupOrder ? c.GroupWidth : nameBlock;
    row = row.substr(0, std::min(row.size(), MaxTextLength));
    // A row that has all its columns needs no padding and is turned in one go. The buffer must be
    // empty, as the view returned is of all it holds.
    if (row.size() >= FullRowLength(c) && out.Size() == 0) {
        RotateFullRow(out.Grow(row.size()), row, c, toGroupOrder);
        return out.View();
    }
    // A block beyond the row's end comes out empty. Calling substr there directly would throw.
    const auto part = [&](std::size_t from, std::size_t count) {
        return from < row.size() ? row.substr(from, std::min(count, row.size() - from)) : std::string_view();
    };
    const std::string_view separator = part(front, 1);
    // Padded to full width, so that the other block starts in its column even when the row ends
    // early.
    out.Append(part(front + 1, back)).Pad(0, back);
    // The row's own separating byte is carried over whatever it is; a blank stands in only when
    // the row ends before it.
    out.Append(separator.empty() ? std::string_view(" ") : separator);
    const std::size_t frontAt = out.Size();
    out.Append(part(0, front)).Pad(frontAt, front);
    out.Append(part(front + 1 + back, MaxTextLength));
    return out.TrimBlanksAbove(row.size()).View();
}

// Both layouts used are those of file-name order, so the row must be in that order. Going to ckDos
// cuts the name to 8 characters and puts name and extension in capitals, while the group keeps its
// case. Text behind the group is not carried over.
std::string_view ConvertRow(RowBuffer& out, std::string_view row, CatalogKind target) {
    constexpr ColumnLayout dos = ColumnsOf(ckDos, false), longNames = ColumnsOf(ckLong, false);
    const ColumnLayout& from = target == ckDos ? longNames : dos;
    const ColumnLayout& to = target == ckDos ? dos : longNames;
    if (row.size() >= FullRowLength(from) && out.Size() == 0) {
        // Every field is there whole: the same steps on the fixed columns of both kinds.
        static_assert(dos.NameWidth == 8 && dos.ExtWidth == longNames.ExtWidth &&
                      dos.GroupWidth == longNames.GroupWidth);
        const char* r = row.data();
        char* at = out.Grow(FullRowLength(to));
        if (target == ckDos) {
            std::uint64_t name;
            // Copied through memcpy because the row's bytes need not be aligned for a 64-bit read.
            std::memcpy(&name, r, 8);
            name = UpperEightBytes(name);
            std::memcpy(at, &name, 8);
            at[8] = ' ';
            for (std::size_t i = 0; i < dos.ExtWidth; ++i)
                at[dos.ExtColByName - 1 + i] = UpperChar(r[longNames.ExtColByName - 1 + i]);
            // Columns count from 1, so the group starts at index GroupColByName - 1 and the
            // separator lies one before it.
            at[dos.GroupColByName - 2] = ' ';
            std::memcpy(at + dos.GroupColByName - 1, r + longNames.GroupColByName - 1, dos.GroupWidth);
        } else {
            std::memcpy(at, r, dos.NameWidth);
            // Fills the rest of the wider name column and the separator behind it.
            std::memset(at + dos.NameWidth, ' ', longNames.ExtColByName - 1 - dos.NameWidth);
            std::memcpy(at + longNames.ExtColByName - 1, r + dos.ExtColByName - 1, dos.ExtWidth);
            at[longNames.GroupColByName - 2] = ' ';
            std::memcpy(at + longNames.GroupColByName - 1, r + dos.GroupColByName - 1, dos.GroupWidth);
        }
        return out.View();
    }
    const struct {
        std::uint8_t col, fromWidth, toWidth;
    } fields[] = {{from.NameColByName, from.NameWidth, to.NameWidth},
                  {from.ExtColByName, from.ExtWidth, to.ExtWidth},
                  {from.GroupColByName, from.GroupWidth, to.GroupWidth}};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t at = out.Size();
        // The narrower of the two widths is taken, so a field neither reads into its neighbour nor
        // overflows its new column.
        out.Append(CopyTextView(row, fields[i].col, std::min(fields[i].fromWidth, fields[i].toWidth)));
        if (target == ckDos && i < 2) out.Upper(at);
        // The wider name column must be filled up, or the extension and group would start too
        // early.
        if (target == ckLong) out.Pad(at, fields[i].toWidth);
        if (i < 2) out.Append(" ");
    }
    return out.View();
}

std::string RowLayout::RowToGroupOrder(std::string_view row) const {
    RowBuffer out;
    // The view points into the local buffer, so it is copied out before the buffer goes.
    return std::string(RotateRow(out, row, Columns(), true));
}

std::string RowLayout::RowToNameOrder(std::string_view row) const {
    RowBuffer out;
    return std::string(RotateRow(out, row, Columns(), false));
}

// Each field is cut to its width first, then padded to one more, and that extra blank is the
// separator. A name of 10 letters in a column of 8 becomes 8 letters and a blank. The last field
// gets no extra blank.
std::string RowLayout::ComposeRow(std::string_view name, std::string_view ext, std::string_view group) const {
    const std::string n = LeftText(name, Columns().NameWidth);
    const std::string e = LeftText(ext, Columns().ExtWidth);
    const std::string g = LeftText(group, Columns().GroupWidth);
    if (settings_.ByGroup)
        return ShortText(PadRight(g, ' ', Columns().GroupWidth + 1) + PadRight(n, ' ', Columns().NameWidth + 1) +
                         PadRight(e, ' ', Columns().ExtWidth));
    return ShortText(PadRight(n, ' ', Columns().NameWidth + 1) + PadRight(e, ' ', Columns().ExtWidth + 1) +
                     PadRight(g, ' ', Columns().GroupWidth));
}

// NameCol depends on the view order, so the row must be in the order now set. The same holds for
// RowExt and RowGroup.
std::string RowLayout::RowName(std::string_view row) const {
    return TrimRightText(CopyText(row, Columns().NameCol, Columns().NameWidth));
}
std::string RowLayout::RowExt(std::string_view row) const {
    return TrimRightText(CopyText(row, Columns().ExtCol, Columns().ExtWidth));
}
std::string RowLayout::RowGroup(std::string_view row) const {
    return TrimRightText(CopyText(row, Columns().GroupCol, Columns().GroupWidth));
}

std::string ConvertRowKind(std::string_view row, CatalogKind target) {
    RowBuffer out;
    return std::string(ConvertRow(out, row, target));
}

// Three characters of identifier and at least one blank put the description in column 5, where
// GroupRowDescription reads it. "A1" and "Tools" give "A1  Tools".
std::string ComposeGroupRow(std::string_view identifier, std::string_view description) {
    return ShortText(PadRight(LeftText(identifier, 3), ' ', 4) + std::string(description.substr(0, MaxTextLength)));
}

std::string GroupRowId(std::string_view groupRow) { return TrimRightText(CopyText(groupRow, 1, 3)); }
std::string GroupRowDescription(std::string_view groupRow) { return TrimRightText(CopyText(groupRow, 5, 255)); }

}  // namespace fylo
