// Filtering the main list as the user types: which rows match a text (a substring, a wildcard
// pattern or a regular expression), and the rows shown as a list of indexes into the real rows.
// Usable without a window: FilterRows is the whole operation, and it may run on any thread
// while nobody changes the rows it reads.
//
// Typical use:
//     const RowFilter filter = RowFilter::FromTyped("*.iso");   // or RowFilter::Make(kind, pattern)
//     if (!filter.Valid()) report(filter.Error());
//     const GroupDescriptions groups(doc.Groups());
//     FilterResult r = FilterRows(doc.Rows(), layout.Columns(), groups, filter);
//     for (std::size_t i = 0; i < r.shown.Count(); ++i) use(doc.Rows()[r.shown.RealIndex(i)]);
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/folderfilter.h"
#include "core/catalog/layout.h"
#include "core/rows/sortedlist.h"

namespace fylo {

// The description of each group identifier as the list shows it behind a row (GroupRowDescription of
// LookupGroupRow: the first group row with exactly that identifier, else none), looked up in
// constant time, so that a walk over a million rows does not scan the group table per row.
class GroupDescriptions {
public:
    GroupDescriptions() = default;
    // From the group rows in table order (a SortedTextList or a vector of texts).
    template <class List>
    explicit GroupDescriptions(const List& groupRows) {
        for (const auto& row : groupRows) Add(row);
    }

    // The description of the group, empty when the table has none for it.
    std::string_view Describe(std::string_view groupId) const;
    // The description of a row's group (the row in the layout's current order).
    std::string_view DescribeRow(std::string_view row, const ColumnLayout& cols) const;
    // The groups by number (0 to Count() - 1, in table order), for work done once per group:
    // the number of a row's group, or -1 when the table has none for it.
    std::size_t Count() const { return descriptions_.size(); }
    std::string_view DescriptionAt(std::size_t i) const { return descriptions_[i]; }
    long IndexOfRow(std::string_view row, const ColumnLayout& cols) const;

private:
    void Add(std::string_view groupRow);
    long Find(std::uint32_t key) const;

    std::vector<std::string> descriptions_;
    std::vector<std::uint32_t> keys_;
    std::vector<std::int32_t> slots_;  // open addressing: index into keys_, -1 when free
};

// The text the list shows for a row: the row as held, one blank, its group's description, cut
// at 255 bytes.
std::string DisplayedRowText(std::string_view row, std::string_view description);
std::string DisplayedRowText(std::string_view row, const ColumnLayout& cols, const GroupDescriptions& groups);

// A field that a prefix term of the filter text names, and the rule by which a row has a value
// of it: the field as its columns hold it, trailing blanks dropped; group identifiers with their
// letter case, extensions without (ASCII). The statistics count their bars by the same rule.
enum class FilterField { Group, Extension };
bool FieldHolds(FilterField field, std::string_view row, const ColumnLayout& cols, std::string_view value);

// A filter text taken apart. At its start stand prefix terms, each a known prefix and a value
// up to the next blank ("group:F04", "ext:TXT"; a value in double quotes may hold blanks or be
// empty: group:"A 1", ext:""; a quote inside is doubled); blanks separate the terms. "re:" and
// "in:" are prefixes too, whose value is the whole rest of the text (an expression or a folder
// may hold blanks). What follows the terms, kept as typed, is the text matched as below. A
// prefix with nothing behind it yet adds no term.
struct FilterTerm {
    std::string prefix;  // as in FilterPrefixes, the colon included
    std::string value;
    bool operator==(const FilterTerm&) const = default;
};
struct ParsedFilterText {
    std::vector<FilterTerm> terms;
    std::string restPrefix;  // "re:" or "in:" when the rest is that prefix's value, else empty
    std::string rest;
};
// The prefixes the filter text knows; a new one goes here, and RowFilter::FromTyped says what it does.
struct FilterPrefix {
    std::string_view name;
    bool restOfText;  // the value is all that follows, not one word
};
inline constexpr FilterPrefix FilterPrefixes[] = {{"group:", false}, {"ext:", false}, {"re:", true}, {"in:", true}};
ParsedFilterText ParseFilterText(std::string_view typed);
// A term as the filter text writes it: the value quoted when it is empty or holds a blank or a quote.
std::string FilterTermText(std::string_view prefix, std::string_view value);

// How a filter text is matched.
//   Substring: the text occurs anywhere in the displayed row (name, extension, group and
//              description as the list shows them); blanks count like any character. A text
//              holding a dot or a blank also matches within "name.ext" and "name ext", the file
//              name as a user writes it, the blanks that fill the name's columns left out.
//   Wildcard:  the pattern matches the whole of "name.ext" (just "name" when the extension is
//              empty); '*' stands for any run of characters, '?' for exactly one. A pattern
//              ending in ".*" also takes a name without extension, as "*.*" takes every name.
//   Regex:     a Perl-style regular expression (PCRE2) that matches somewhere in the displayed
//              row; "(?-i)" inside it makes the letter case count again.
//   Folder:    the row has a place in a folder whose path holds the text (folderfilter.h).
// Letter case never counts by default, with the 1252 rule of FoldCase1252: A and a, É and é,
// Š and š are the same letter; ß, µ and the other bytes are only equal to themselves.
enum class MatchKind { Substring, Wildcard, Regex, Folder };

// Texts typed with this prefix are regular expressions.
inline constexpr std::string_view RegexPrefix = "re:";
// Texts typed with this prefix name folders: the rest is in the platform's bytes (UTF-8), as
// folder names are, not in 1252.
inline constexpr std::string_view FolderPrefix = "in:";

class RowFilter {
public:
    // No filter: every row passes.
    RowFilter() = default;
    // What a typed text (1252 bytes) asks for: its prefix terms (ParseFilterText), each of which
    // a row must pass, and behind them: empty, nothing more; "re:" and an expression, a regular
    // expression; "in:" and a folder text (UTF-8), a folder filter that passes no row until it is
    // given the rows of those folders (WithFolderRows); a text holding '*' or '?', a wildcard
    // pattern; else a substring.
    static RowFilter FromTyped(std::string_view typed);
    // A filter of the given kind over the pattern as it stands (no prefix is looked at). An
    // empty substring or wildcard pattern is no filter; an empty expression passes every row.
    static RowFilter Make(MatchKind kind, std::string_view pattern);

    // A folder filter's text as typed after the prefix, and the same filter passing the rows of
    // the set (found by RowsInFolders for that text).
    const std::string& FolderText() const { return pattern_; }
    RowFilter WithFolderRows(std::shared_ptr<const RowKeySet> rows) const;

    // False for no filter.
    bool Active() const { return active_ || !fields_.empty(); }
    MatchKind Kind() const { return kind_; }
    // Empty when the filter can be used; otherwise the reason it cannot (an invalid regular
    // expression: the library's message and the character position). An unusable filter passes
    // no row.
    const std::string& Error() const { return error_; }
    bool Valid() const { return error_.empty(); }

    // Whether one row (in the layout's current order) passes.
    bool Matches(std::string_view row, const ColumnLayout& cols, const GroupDescriptions& groups) const;

    // 1 when the row passes, 0 when not, -1 when a regular expression gave up on it (its
    // backtracking limit): FilterRows then reports the expression as too complex.
    int Test(std::string_view row, const ColumnLayout& cols, const GroupDescriptions& groups) const;

    // Whether every row this filter passes is one the other passes too, so that this one may
    // look only at the rows the other kept (a substring or a folder text typed on from the last
    // one's text).
    bool Narrows(const RowFilter& wider) const;

    // The test of one row in FilterRows' walk over many, prepared once per walk.
    struct Walk;

private:
    struct Regex;
    struct Wildcard;
    struct FieldTerm {
        FilterField field;
        std::string value;
        bool operator==(const FieldTerm&) const = default;
    };
    int TestText(std::string_view row, const ColumnLayout& cols, const GroupDescriptions& groups) const;
    // The substring within "name.ext" or "name ext"; buf holds at least MaxTextLength bytes.
    bool FileNameContains(char* buf, std::string_view row, const ColumnLayout& cols) const;
    std::vector<FieldTerm> fields_;  // every one must hold
    bool active_ = false;
    MatchKind kind_ = MatchKind::Substring;
    std::string pattern_;  // folded for substrings and wildcards
    std::string error_;
    std::shared_ptr<const Regex> regex_;
    std::shared_ptr<const Wildcard> wildcard_;  // the pattern cut at its stars
    std::shared_ptr<const RowKeySet> folderRows_;
};

// The rows the list shows while a filter is on: indexes into the real rows (the main list in
// its current order), ascending, so the shown rows keep the list's order. Four bytes per shown
// row and nothing else.
class ShownRows {
public:
    ShownRows() = default;
    // From ascending real indexes.
    explicit ShownRows(std::vector<std::uint32_t> realIndexes) : real_(std::move(realIndexes)) {}

    std::size_t Count() const { return real_.size(); }
    bool Empty() const { return real_.empty(); }
    // The real row shown at a position (0 <= shown < Count()).
    std::size_t RealIndex(std::size_t shown) const { return real_[shown]; }
    // The position at which a real row is shown, or -1 when it is not shown.
    long ShownIndex(std::size_t real) const;
    // The first position whose real row is at or after the given real row (Count() if none).
    std::size_t LowerBound(std::size_t real) const;

    // The main list got a row at the real index (the rows from there on moved up by one); when
    // shown is true the new row is shown too. Returns its position, or -1 when not shown.
    long RowInserted(std::size_t real, bool shown);
    // The main list lost the row at the real index (the rows after it moved down by one).
    // Returns the position it was shown at, or -1 when it was not shown.
    long RowRemoved(std::size_t real);

    // Bytes held (capacity included), for the benchmarks.
    std::size_t MemoryBytes() const { return real_.capacity() * sizeof(std::uint32_t); }

private:
    std::vector<std::uint32_t> real_;
};

struct FilterOptions {
    // Worker threads: 0 uses as many as the bulk work may (BulkThreads); 1 runs on the calling thread.
    unsigned threads = 0;
    // Set by another thread to stop the work early: the result is then marked cancelled.
    const std::atomic<bool>* cancel = nullptr;
    // When set, only these rows are looked at: those of a filter this one narrows (Narrows),
    // on the same rows.
    const ShownRows* within = nullptr;
};

struct FilterResult {
    ShownRows shown;
    bool cancelled = false;
    // Not empty when the filter could not be applied (invalid or too complex an expression);
    // shown is then empty and means nothing.
    std::string error;
};

// The rows that pass the filter, in list order. An inactive filter passes every row.
FilterResult FilterRows(const SortedTextList& rows, const ColumnLayout& cols, const GroupDescriptions& groups,
                        const RowFilter& filter, const FilterOptions& options = {});

// A wildcard match of a whole text ('*' any run, '?' one character), letter case folded.
bool WildcardMatch(std::string_view pattern, std::string_view text);

}  // namespace fylo
