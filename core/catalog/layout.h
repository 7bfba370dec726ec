// Catalog kinds and the fixed-column layout of catalog rows and group rows, with the layout
// state (columns, header captions, file dialog defaults) that every row operation reads.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/appsettings.h"
#include "core/rows/text.h"

namespace fylo {

inline constexpr const char* DosCatalogExt = ".fya";
inline constexpr const char* LongCatalogExt = ".fye";
inline constexpr const char* GroupFileExt = ".fyg";

struct ColumnLayout {
    std::uint8_t NameColByName = 0, NameColByGroup = 0, NameWidth = 0;
    std::uint8_t ExtColByName = 0, ExtColByGroup = 0, ExtWidth = 0;
    std::uint8_t GroupColByName = 0, GroupColByGroup = 0, GroupWidth = 0;
    std::uint8_t NameCol = 0, ExtCol = 0, GroupCol = 0;
};

// The columns of a catalog kind (ckDos or ckLong) in the given view order: a pure function of the two.
constexpr ColumnLayout ColumnsOf(std::uint8_t kind, bool byGroup) {
    // Every kind-dependent column follows from the group column in file-name order.
    const std::uint8_t g = kind == ckLong ? 35 : 14;
    ColumnLayout c;
    c.NameColByName = 1;
    c.NameColByGroup = 5;
    c.NameWidth = g - 6;
    c.ExtColByName = g - 4;
    c.ExtColByGroup = g;
    c.ExtWidth = 3;
    c.GroupColByName = g;
    c.GroupColByGroup = 1;
    c.GroupWidth = 3;
    c.NameCol = byGroup ? c.NameColByGroup : c.NameColByName;
    c.ExtCol = byGroup ? c.ExtColByGroup : c.ExtColByName;
    c.GroupCol = byGroup ? c.GroupColByGroup : c.GroupColByName;
    return c;
}

// A row built piece by piece in a fixed buffer (no allocation per row), cut at 255 bytes.
class RowBuffer {
public:
    RowBuffer& Append(std::string_view piece) {
        const std::size_t n = std::min(piece.size(), MaxTextLength - size_);
        if (n > 0) std::memcpy(buf_ + size_, piece.data(), n);  // an empty piece may have no data
        size_ += n;
        return *this;
    }
    // Fills with blanks to the given length, counted from the given start.
    RowBuffer& Pad(std::size_t from, std::size_t length) {
        const std::size_t to = std::min(from + length, MaxTextLength);
        if (size_ < to) {
            std::memset(buf_ + size_, ' ', to - size_);
            size_ = to;
        }
        return *this;
    }
    RowBuffer& Upper(std::size_t from) {
        for (std::size_t i = from; i < size_; ++i) buf_[i] = UpperChar(buf_[i]);
        return *this;
    }
    // Drops trailing blanks, but never below the given length.
    RowBuffer& TrimBlanksAbove(std::size_t length) {
        while (size_ > length && buf_[size_ - 1] == ' ') --size_;
        return *this;
    }
    RowBuffer& Clear() {
        size_ = 0;
        return *this;
    }
    std::size_t Size() const { return size_; }
    std::string_view View() const { return {buf_, size_}; }
    // Room for n bytes more (Size() + n at most 255), which the caller writes.
    char* Grow(std::size_t n) {
        char* at = buf_ + size_;
        size_ += n;
        return at;
    }

private:
    char buf_[MaxTextLength];
    std::size_t size_ = 0;
};

// A row moved into the other view order, written into out. A row is two blocks and the byte
// between them, then whatever follows: name and extension (one block of fixed columns), the
// separating blank and the group in file-name order; the group, the blank and the name block in
// group order. The two blocks trade places, each filled with blanks to its width; the byte
// between them and the bytes behind them stay as they are; blanks added beyond the row's own
// length that end the result are dropped again. So a row of any length, also one shorter than
// its layout, comes back byte for byte (trailing blanks aside) when rotated there and back, and
// an empty row stays empty.
std::string_view RotateRow(RowBuffer& out, std::string_view row, const ColumnLayout& cols, bool toGroupOrder);
// The length from which a row holds both blocks and the byte between them, as every row made
// by the layout does. RotateRow only moves the bytes of such a row: it keeps its length, and
// rows of one group keep their order among themselves.
constexpr std::size_t FullRowLength(const ColumnLayout& c) {
    return static_cast<std::size_t>(c.NameWidth) + 1 + c.ExtWidth + 1 + c.GroupWidth;
}
// RotateRow of a row at least FullRowLength long (and at most 255), written to out: the block
// behind the separating byte, that byte, the block in front, the rest.
inline void RotateFullRow(char* out, std::string_view row, const ColumnLayout& c, bool toGroupOrder) {
    const std::size_t nameBlock = static_cast<std::size_t>(c.NameWidth) + 1 + c.ExtWidth;
    const std::size_t front = toGroupOrder ? nameBlock : c.GroupWidth;
    const std::size_t back = toGroupOrder ? c.GroupWidth : nameBlock;
    std::memcpy(out, row.data() + front + 1, back);
    out[back] = row[front];
    std::memcpy(out + back + 1, row.data(), front);
    std::memcpy(out + back + 1 + front, row.data() + front + 1 + back, row.size() - front - 1 - back);
}

// A row in file-name order of one kind, in file-name order of the target kind: the name, the
// extension and the group each taken from the source kind's columns and cut to the target's
// widths. For ckDos the name and the extension are upper-cased and each field keeps its length;
// for ckLong each field is filled with blanks to its width.
std::string_view ConvertRow(RowBuffer& out, std::string_view row, CatalogKind target);

// The layout of the rows: their columns, the header captions and the file dialog defaults, each
// a pure function of the catalog kind and the view order. The kind and the order have one place,
// the settings record (CatType, ByGroup), which keeps them across runs; SetCatalogKind and
// SetViewOrder are the only code that changes them there, and everything else reads them.
class RowLayout {
public:
    explicit RowLayout(AppSettings& settings) : settings_(settings) {}

    // Records the kind. An unknown kind is recorded too, but the layout stays that of the kind
    // recorded last (none at first: the columns of DOS names, no captions).
    void SetCatalogKind(std::uint8_t kind);
    void SetViewOrder(bool byGroup) { settings_.ByGroup = byGroup; }

    const ColumnLayout& Columns() const;
    std::uint8_t Kind() const { return settings_.CatType; }
    bool ByGroup() const { return settings_.ByGroup; }
    // The column captions in the user's language (UTF-8), each above its column; empty before a
    // kind is known.
    std::string HeaderByName() const;
    std::string HeaderByGroup() const;
    std::string HeaderCaption() const { return ByGroup() ? HeaderByGroup() : HeaderByName(); }
    // Default extension (without the dot) and 1-based filter index of both file dialogs.
    const std::string& DefaultExt() const;
    int FilterIndex() const;

    std::string RowToGroupOrder(std::string_view row) const;
    std::string RowToNameOrder(std::string_view row) const;
    std::string ComposeRow(std::string_view name, std::string_view ext, std::string_view group) const;
    std::string RowName(std::string_view row) const;
    std::string RowExt(std::string_view row) const;
    std::string RowGroup(std::string_view row) const;

private:
    // The kind whose layout applies: the recorded one when it is a kind, else the last kind
    // recorded; -1 when there has been none.
    int Shape() const;

    AppSettings& settings_;
    int lastKind_ = -1;
};

// Converts a row in file-name order of the other kind to file-name order of the target kind.
std::string ConvertRowKind(std::string_view row, CatalogKind target);

// A group row: the identifier in three columns, a blank, the description; at most 255 bytes.
std::string ComposeGroupRow(std::string_view identifier, std::string_view description);
// The longest description a group row holds whole.
inline constexpr std::size_t MaxGroupDescriptionLength = MaxTextLength - 4;
std::string GroupRowId(std::string_view groupRow);
std::string GroupRowDescription(std::string_view groupRow);

// The first group row whose identifier equals id exactly (case counts), else id itself.
// Works on any container of texts that iterates in list order.
template <class List>
std::string LookupGroupRow(std::string_view id, const List& groups) {
    for (const auto& row : groups)
        if (GroupRowId(row) == id) return std::string(row);
    return std::string(id);
}

}  // namespace fylo
