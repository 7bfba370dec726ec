// Find file, Find group and Find again over the rows of the main list: the search state kept
// for the whole run, the match rules, and the commands, which ask through SearchHost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/catalog/filter.h"
#include "core/catalog/host.h"
#include "core/catalog/layout.h"
#include "core/rows/sortedlist.h"

namespace fylo {

enum SearchKind : std::uint8_t { skNone = 0, skFile = 1, skGroup = 2 };

// What Find again repeats; never written to the settings file.
struct SearchState {
    SearchKind kind = skNone;
    std::string fileText;
    std::string groupText;
    bool ignoreCase = true;
};

// What the search commands need from the window: the three find dialogs and the tool bar.
class SearchHost : public MessageHost {
public:
    // Shows the Find file dialog of the kind with text in its field and, for ckLong, ignoreCase
    // in its check box. On OK it gives back the field's text and the box's state and returns true.
    virtual bool RunFindFileDialog(CatalogKind kind, std::string& text, bool& ignoreCase) = 0;
    // Shows the Find group dialog with items in its drop-down list; selectedIndex (or -1) is the
    // preselected item, else the edit field shows text. On OK text is the edit field's text.
    virtual bool RunFindGroupDialog(const std::vector<std::string>& items, int selectedIndex, std::string& text) = 0;
    virtual void RefreshCommandStates() = 0;
};

// The tests a row can be put to. "AtOrAfter" rules ask that the field sorts at or after the
// text; "Begins" rules that the field begins with it. NoCase ignores ASCII letter case, Bytes
// and the plain Begins compare unsigned codes with case counting.
enum class MatchRule {
    NameAtOrAfterNoCase,
    NameAtOrAfterBytes,
    NameBeginsNoCase,
    NameBegins,
    GroupBegins,
    GroupAtOrAfterBytes,
};

MatchRule FindFileRule(std::uint8_t kind, bool byGroup, bool ignoreCase);
// The search texts as the find dialogs take them: a file text without its trailing white space
// (leading blanks stay, nothing is cut); a group text without its trailing white space, cut to
// the group's width and upper-cased, so that a picked group row gives its identifier.
std::string FindFileText(std::string_view typed);
std::string FindGroupText(std::string_view typed, const ColumnLayout& cols);
MatchRule FindGroupRule(bool byGroup);
MatchRule FindAgainRule(SearchKind searchKind, std::uint8_t kind, bool ignoreCase);

// Whether one row passes the rule, its fields read as RowName and RowGroup read them.
bool RowMatches(std::string_view row, const ColumnLayout& cols, MatchRule rule, std::string_view text);

// The first row at or after start that passes the rule, or -1. Where the rule follows the
// order the list is sorted by, this is a binary search; the answer is always the plain scan's.
long FindRow(const SortedTextList& rows, const ColumnLayout& cols, MatchRule rule, std::string_view text,
             std::size_t start);
// The first row at or after start (a real index) among the rows a filter shows, as a real index,
// or -1: the rows the filter hides are never found.
long FindShownRow(const SortedTextList& rows, const ShownRows& shown, const ColumnLayout& cols, MatchRule rule,
                  std::string_view text, std::size_t start);
// The same answer found by testing every row from start on.
long ScanRows(const SortedTextList& rows, const ColumnLayout& cols, MatchRule rule, std::string_view text,
              std::size_t start);

// The message shown when no row matches.
std::string NoFilesMessage(const std::string& programTag, const std::string& text, bool afterCurrentRow);
std::string NoGroupsMessage(const std::string& programTag, const std::string& text, bool afterCurrentRow);

bool CanFindAgain(const SearchState& state, const SortedTextList& rows);
// The same for a list that shows rowCount rows (a filtered list shows fewer than it holds).
bool CanFindAgain(const SearchState& state, std::size_t rowCount);

// The search commands of the main window over its document. While the list is filtered, shown
// holds the rows it shows: the commands then see only those (an empty filtered list has no rows).
class SearchCommands {
public:
    SearchCommands(SearchState& state, CatalogDocument& doc, SearchHost& host, const ShownRows* shown = nullptr)
        : state_(state), doc_(doc), host_(host), shown_(shown) {}

    void FindFileName();
    void FindFileDos();
    void FindFileLong();
    void FindGroup();
    void FindAgain();
    void FindAgainFile();
    void FindAgainGroup();

private:
    void FindFile(CatalogKind kind);
    // A first search from the top, or Find again from the row after the selected one.
    enum class Pass { First, Again };
    // Selects the first matching row from start on, or shows the message for what was sought.
    void Search(MatchRule rule, const std::string& text, std::size_t start, SearchKind sought, Pass pass);

    // The rows the list shows.
    std::size_t RowCount() const { return shown_ ? shown_->Count() : doc_.Rows().Count(); }

    SearchState& state_;
    CatalogDocument& doc_;
    SearchHost& host_;
    const ShownRows* shown_;
};

}  // namespace fylo
