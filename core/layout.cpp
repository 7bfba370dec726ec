// Row layouts of the two catalog kinds in both view orders, and the group row format.
#include "core/layout.h"

#include "core/text.h"

namespace fylo {

void RowLayout::SetCatalogKind(std::uint8_t kind) {
    if (kind == ckDos || kind == ckLong) {
        // Every kind-dependent column follows from the group column in file-name order.
        const std::uint8_t g = kind == ckDos ? 14 : 35;
        cols_.NameColByName = 1;
        cols_.NameColByGroup = 5;
        cols_.NameWidth = g - 6;
        cols_.ExtColByName = g - 4;
        cols_.ExtColByGroup = g;
        cols_.ExtWidth = 3;
        cols_.GrpColByName = g;
        cols_.GrpColByGroup = 1;
        cols_.GrpWidth = 3;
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

std::string RowLayout::RowToGroupOrder(std::string_view row) const {
    return ShortText(CopyText(row, cols_.GrpColByName, cols_.GrpWidth) + " " +
                     CopyText(row, cols_.NameColByName, cols_.NameWidth + 1 + cols_.ExtWidth));
}

std::string RowLayout::RowToNameOrder(std::string_view row) const {
    return ShortText(CopyText(row, cols_.NameColByGroup, cols_.NameWidth + 1 + cols_.ExtWidth) + " " +
                     CopyText(row, cols_.GrpColByGroup, cols_.GrpWidth));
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
    if (target == ckDos)
        return UpperText(CopyText(row, 1, 8)) + " " + UpperText(CopyText(row, 31, 3)) + " " + CopyText(row, 35, 3);
    return PadRight(CopyText(row, 1, 8), ' ', 30) + PadRight(CopyText(row, 10, 3), ' ', 4) +
           PadRight(CopyText(row, 14, 3), ' ', 3);
}

std::string ComposeGroupRow(std::string_view identifier, std::string_view description) {
    return ShortText(PadRight(LeftText(identifier, 3), ' ', 4) + std::string(description.substr(0, MaxTextLength)));
}

std::string GroupRowId(std::string_view groupRow) { return TrimRightText(CopyText(groupRow, 1, 3)); }
std::string GroupRowDescr(std::string_view groupRow) { return TrimRightText(CopyText(groupRow, 5, 255)); }

}  // namespace fylo
