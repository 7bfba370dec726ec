// Catalog kinds and the fixed-column layout of catalog rows and group rows, with the layout
// state (columns, header captions, file dialog defaults) that every row operation reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/appsettings.h"

namespace fylo {

inline constexpr const char* DosCatalogExt = ".fya";
inline constexpr const char* LongCatalogExt = ".fye";
inline constexpr const char* GroupFileExt = ".fyg";

struct ColumnLayout {
    std::uint8_t NameColByName = 0, NameColByGroup = 0, NameWidth = 0;
    std::uint8_t ExtColByName = 0, ExtColByGroup = 0, ExtWidth = 0;
    std::uint8_t GrpColByName = 0, GrpColByGroup = 0, GrpWidth = 0;
    std::uint8_t NameCol = 0, ExtCol = 0, GrpCol = 0;
};

// The program-wide layout state. It records the kind and the view order in the settings
// record it was given (CatType, ByGroup), so the two never disagree.
class RowLayout {
public:
    explicit RowLayout(AppSettings& settings) : settings_(settings) {}

    void SetCatalogKind(std::uint8_t kind);
    void SetViewOrder(bool byGroup);

    const ColumnLayout& Columns() const { return cols_; }
    std::uint8_t Kind() const { return settings_.CatType; }
    bool ByGroup() const { return settings_.ByGroup; }
    const std::string& HeaderByName() const { return headerByName_; }
    const std::string& HeaderByGroup() const { return headerByGroup_; }
    const std::string& HeaderCaption() const { return headerCaption_; }
    // Default extension (without the dot) and 1-based filter index of both file dialogs.
    const std::string& DefaultExt() const { return defaultExt_; }
    int FilterIndex() const { return filterIndex_; }

    std::string RowToGroupOrder(std::string_view row) const;
    std::string RowToNameOrder(std::string_view row) const;
    std::string ComposeRow(std::string_view name, std::string_view ext, std::string_view group) const;
    std::string RowName(std::string_view row) const;
    std::string RowExt(std::string_view row) const;
    std::string RowGroup(std::string_view row) const;

private:
    AppSettings& settings_;
    ColumnLayout cols_;
    std::string headerByName_, headerByGroup_, headerCaption_;
    std::string defaultExt_;
    int filterIndex_ = 1;
};

// Converts a row in file-name order of the other kind to file-name order of the target kind.
std::string ConvertRowKind(std::string_view row, CatalogKind target);

std::string ComposeGroupRow(std::string_view identifier, std::string_view description);
std::string GroupRowId(std::string_view groupRow);
std::string GroupRowDescr(std::string_view groupRow);

// The first group row whose identifier equals id exactly (case counts), else id itself.
// Works on any container of texts that iterates in list order.
template <class List>
std::string LookupGroupRow(std::string_view id, const List& groups) {
    for (const auto& row : groups)
        if (GroupRowId(row) == id) return std::string(row);
    return std::string(id);
}

}  // namespace fylo
