// Files dropped on the window become entries by the rules of Add folder: only regular files (a
// link counts as the file it names), the name and extension taken from the file's name, cut and
// upper-cased as the catalog's kind asks; a row the catalog holds already, or one that repeats
// within the drop (ASCII case ignored), is skipped. All of them go in as one undoable step.
#pragma once

#include <string>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/commands/addfolder.h"

namespace fylo {

// The paths of a drop that become entries, in the order given: regular files only.
std::vector<std::string> DroppedFiles(const std::vector<std::string>& paths);

// Adds an entry in the group for each path (the platform's bytes) that DroppedFiles keeps;
// groupText is read as the group field of Add folder (a group GroupIdProblem refuses adds
// nothing; the window asks again before). Selects the first added row and marks the
// catalog modified when anything was added. The report counts as Add folder's does.
AddFolderReport AddDroppedFiles(CatalogDocument& doc, const std::vector<std::string>& paths,
                                const std::string& groupText);

}  // namespace fylo
