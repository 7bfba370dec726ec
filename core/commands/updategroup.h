// Edit > Update group from folder, in the core: the group's root read again, and the group's rows
// and places replaced by what the folder holds now, in one step, with a summary of the files that
// are new, gone, changed (size or time) and unchanged. Rows typed by hand (without places) stay.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/commands/folderscan.h"

namespace fylo {

struct UpdateGroupReport {
    std::uint64_t added = 0;      // files not there before
    std::uint64_t gone = 0;       // files no longer there
    std::uint64_t changed = 0;    // there before and now, another size or time
    std::uint64_t unchanged = 0;  // the same
    std::uint64_t rowsAdded = 0, rowsRemoved = 0;
    std::uint64_t unreadableCount = 0;
    std::vector<std::string> unreadable;  // the first few, platform bytes
};

// The scan that reads the group's root again as the catalog's kind and order ask: nothing when
// the group was never read from a folder (it has no scan record).
std::optional<FolderScanRequest> UpdateRequestOf(const CatalogDocument& doc, const std::string& group);

// Puts a Done scan of the group's root in place of the group's rows and places, in one step that
// Undo takes back whole: the places of the group go, rows of the group that had places and are
// not found again go, the scan's rows and places come in. The result is used up.
UpdateGroupReport ApplyGroupUpdate(CatalogDocument& doc, const FolderScanRequest& request, FolderScanResult& result);

// The summary's text: lines apart by CR.
std::string UpdateGroupSummary(const UpdateGroupReport& report);

}  // namespace fylo
