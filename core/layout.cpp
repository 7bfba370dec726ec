// Row layouts of the two catalog kinds in both view orders, and the group row format.
#include "core/layout.h"

#include "core/text.h"

namespace fylo {

ColumnLayout ColumnsOf(std::uint8_t kind, bool byGroup) {
    // Every kind-dependent column follows from the group column in file-name order.
    const std::uint8_t g = kind == ckLong ? 35 : 14;
    ColumnLayout c;
    c.NameColByName = 1;
    c.NameColByGroup = 5;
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
    if (kind == ckDos || kind == ckLong) {
        cols_ = ColumnsOf(kind, settings_.ByGroup);
        if (kind == ckDos) {
            headerByName_ = "Filename Ext Grp Group description";
            headerByGroup_ = "Grp Filename Ext Group description";
        } else {
            headerByName_ = "Filename" + std::string(22, ' ') + "Ext Grp Group description";
            headerByGroup_ = "Grp Filename" + std::string(22, ' ') + "Ext Group description";
        }
        defaultExt_ = TextAfter(kind == ckDos ? DosCatalogExt : LongCatalogExt, ".");
        filterIndex_ = kind == ckDos ? 1 : 2;
    }
    settings_.CatType = kind;
    SetViewOrder(settings_.ByGroup);
}

void RowLayout::SetViewOrder(bool byGroup) {
    settings_.ByGroup = byGroup;
    if (byGroup) {
        cols_.NameCol = cols_.NameColByGroup;
        cols_.ExtCol = cols_.ExtColByGroup;
        cols_.GrpCol = cols_.GrpColByGroup;
        headerCaption_ = headerByGroup_;
    } else {
        cols_.NameCol = cols_.NameColByName;
        cols_.ExtCol = cols_.ExtColByName;
        cols_.GrpCol = cols_.GrpColByName;
        headerCaption_ = headerByName_;
    }
}

std::string_view RotateRow(RowBuffer& out, std::string_view row, const ColumnLayout& c, bool toGroupOrder) {
    // The width of the block in front and of the block behind the separating byte.
    const std::size_t nameBlock = static_cast<std::size_t>(c.NameWidth) + 1 + c.ExtWidth;
    const std::size_t front = toGroupOrder ? nameBlock : c.GrpWidth;
    const std::size_t back = toGroupOrder ? c.GrpWidth : nameBlock;
    row = row.substr(0, std::min(row.size(), MaxTextLength));
    const auto part = [&](std::size_t from, std::size_t count) {
        return from < row.size() ? row.substr(from, std::min(count, row.size() - from)) : std::string_view();
    };
    const std::string_view separator = part(front, 1);
    out.Append(part(front + 1, back)).Pad(0, back);
    out.Append(separator.empty() ? std::string_view(" ") : separator);
    const std::size_t frontAt = out.Size();
    out.Append(part(0, front)).Pad(frontAt, front);
    out.Append(part(front + 1 + back, MaxTextLength));
    return out.TrimBlanksAbove(row.size()).View();
}

std::string_view ConvertRow(RowBuffer& out, std::string_view row, CatalogKind target) {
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
        if (target == ckLong) out.Pad(at, fields[i].toWidth);
        if (i < 2) out.Append(" ");
    }
    return out.View();
}

std::string RowLayout::RowToGroupOrder(std::string_view row) const {
    RowBuffer out;
    return std::string(RotateRow(out, row, cols_, true));
}

std::string RowLayout::RowToNameOrder(std::string_view row) const {
    RowBuffer out;
    return std::string(RotateRow(out, row, cols_, false));
}

std::string RowLayout::ComposeRow(std::string_view name, std::string_view ext, std::string_view group) const {
    const std::string n = LeftText(name, cols_.NameWidth);
    const std::string e = LeftText(ext, cols_.ExtWidth);
    const std::string g = LeftText(group, cols_.GrpWidth);
    if (settings_.ByGroup)
        return ShortText(PadRight(g, ' ', cols_.GrpWidth + 1) + PadRight(n, ' ', cols_.NameWidth + 1) +
                         PadRight(e, ' ', cols_.ExtWidth));
    return ShortText(PadRight(n, ' ', cols_.NameWidth + 1) + PadRight(e, ' ', cols_.ExtWidth + 1) +
                     PadRight(g, ' ', cols_.GrpWidth));
}

std::string RowLayout::RowName(std::string_view row) const {
    return TrimRightText(CopyText(row, cols_.NameCol, cols_.NameWidth));
}
std::string RowLayout::RowExt(std::string_view row) const {
    return TrimRightText(CopyText(row, cols_.ExtCol, cols_.ExtWidth));
}
std::string RowLayout::RowGroup(std::string_view row) const {
    return TrimRightText(CopyText(row, cols_.GrpCol, cols_.GrpWidth));
}

std::string ConvertRowKind(std::string_view row, CatalogKind target) {
    RowBuffer out;
    return std::string(ConvertRow(out, row, target));
}

std::string ComposeGroupRow(std::string_view identifier, std::string_view description) {
    return ShortText(PadRight(LeftText(identifier, 3), ' ', 4) + std::string(description.substr(0, MaxTextLength)));
}

std::string GroupRowId(std::string_view groupRow) { return TrimRightText(CopyText(groupRow, 1, 3)); }
std::string GroupRowDescr(std::string_view groupRow) { return TrimRightText(CopyText(groupRow, 5, 255)); }

}  // namespace fylo
