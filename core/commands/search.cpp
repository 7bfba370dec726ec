// The search commands: match rules by catalog kind, view order and ignore case, the scan from
// a start row (a binary search where the list's own order decides), and the "no match" messages.
#include "core/commands/search.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <vector>

#include "core/rows/parallel.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo {

namespace {

constexpr char CR = '\r';

// A field of a row exactly as RowName and RowGroup give it, without building a string: scans
// over a million rows stay cheap.
std::string_view FieldView(std::string_view row, std::size_t col, std::size_t width) {
    return FieldTextView(row, col, width);
}

// FindText(field, text) == 1 and FindTextNoCase(field, text) == 1: the field begins with the text.
bool BeginsWith(std::string_view field, std::string_view text) {
    text = text.substr(0, std::min(text.size(), MaxTextLength));
    return !text.empty() && field.size() >= text.size() && field.substr(0, text.size()) == text;
}

bool BeginsWithNoCase(std::string_view field, std::string_view text) {
    text = text.substr(0, std::min(text.size(), MaxTextLength));
    return !text.empty() && field.size() >= text.size() && CompareTextNoCase(field.substr(0, text.size()), text) == 0;
}

// The binary search for "the name sorts at or after the text, case ignored" in file-name order.
// The list is sorted by whole rows, so it is sorted by each row's first NameWidth bytes (the
// name field before trimming, N). The rule tests TrimRightText(N) instead. For a text with no
// byte below the blank that does not end in a blank, both tests agree on every row: the
// trimmed-off tail is white space only, which sorts before any such rest of the text. So the
// rows that pass form one run at the end of the list, whatever the rows hold.
bool NameSearchFollowsListOrder(const ColumnLayout& cols, std::string_view text) {
    if (cols.NameCol > 1) return false;  // the name is not where the rows begin
    if (!text.empty() && text.back() == ' ') return false;
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

long FirstNameAtOrAfterNoCase(const SortedTextList& rows, std::size_t width, std::string_view text, std::size_t start) {
    width = std::min(width, MaxTextLength);
    std::size_t lo = start, hi = rows.Count();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::string_view row = rows[mid];
        if (CompareTextNoCase(row.substr(0, std::min(row.size(), width)), text) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < rows.Count() ? static_cast<long>(lo) : -1;
}

void Prefetch(std::string_view row) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(row.data());
    if (row.size() > 32) __builtin_prefetch(row.data() + 32);
#else
    (void)row;
#endif
}

// The first position in [from, to) whose row passes, or -1; rowAt gives the row of a position.
// The rows' bytes lie in load order, not in list order: asking for the rows a little ahead
// hides most of the memory latency of a long walk.
template <class RowAt, class Passes>
long FirstInRange(std::size_t from, std::size_t to, const RowAt& rowAt, const Passes& passes) {
    constexpr std::size_t Ahead = 16;
    for (std::size_t i = from; i < to; ++i) {
        if (i + Ahead < to) Prefetch(rowAt(i + Ahead));
        if (passes(rowAt(i))) return static_cast<long>(i);
    }
    return -1;
}

// The first position in [from, to) whose row passes, or -1. The first stretch is searched on
// the caller's thread, so that a row near the start is found at once; the rest is cut into
// blocks that several threads take in order. The answer is the lowest position found: a
// thread takes no block that begins after a position already found, and every block before it
// is searched to its end.
template <class RowAt, class Passes>
long FirstPassing(std::size_t from, std::size_t to, const RowAt& rowAt, const Passes& passes) {
    constexpr std::size_t Lead = 32768, Block = 16384;
    const std::size_t leadEnd = std::min(to, from + Lead);
    const long early = FirstInRange(from, leadEnd, rowAt, passes);
    if (early >= 0 || leadEnd == to) return early;
    const std::size_t blocks = (to - leadEnd + Block - 1) / Block;
    const std::size_t threads = std::min(blocks, PartsFor(to - leadEnd, Block));
    std::atomic<std::size_t> next{0};
    std::atomic<long> best{LONG_MAX};
    const auto work = [&] {
        for (;;) {
            const std::size_t b = next.fetch_add(1, std::memory_order_relaxed);
            const std::size_t begin = leadEnd + b * Block;
            if (b >= blocks || static_cast<long>(begin) >= best.load(std::memory_order_relaxed)) return;
            const long found = FirstInRange(begin, std::min(to, begin + Block), rowAt, passes);
            if (found < 0) continue;
            long seen = best.load(std::memory_order_relaxed);
            while (found < seen && !best.compare_exchange_weak(seen, found, std::memory_order_relaxed)) {
            }
            return;  // the blocks this thread would take next all begin later
        }
    };
    // On the threads kept for the bulk work (one that cannot be had runs on this thread).
    RunParts(threads, [&](std::size_t) { work(); });
    const long found = best.load();
    return found == LONG_MAX ? -1 : found;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string NoMatchMessage(const std::string& programTag, const std::string& what, const std::string& text,
                           bool afterCurrentRow) {
    std::string m = programTag + ": " + what + CR + Quoted(text);
    if (afterCurrentRow) m += std::string(1, CR) + Translate("SearchCommands", "after current row");
    return ShortText(m);
}

}  // namespace

MatchRule FindFileRule(std::uint8_t kind, bool byGroup, bool ignoreCase) {
    if (kind == ckLong && !ignoreCase) return byGroup ? MatchRule::NameBegins : MatchRule::NameAtOrAfterBytes;
    return byGroup ? MatchRule::NameBeginsNoCase : MatchRule::NameAtOrAfterNoCase;
}

std::string FindFileText(std::string_view typed) { return TrimRightText(typed); }

std::string FindGroupText(std::string_view typed, const ColumnLayout& cols) {
    // A shorter identifier is followed by the blank before its description, which is trimmed
    // too so that the group can still match.
    return TrimRightText(UpperText(CopyText(TrimRightText(typed), 1, cols.GroupWidth)));
}

MatchRule FindGroupRule(bool byGroup) { return byGroup ? MatchRule::GroupAtOrAfterBytes : MatchRule::GroupBegins; }

MatchRule FindAgainRule(SearchKind searchKind, std::uint8_t kind, bool ignoreCase) {
    if (searchKind == skGroup) return MatchRule::GroupBegins;
    return kind == ckLong && !ignoreCase ? MatchRule::NameBegins : MatchRule::NameBeginsNoCase;
}

bool RowMatches(std::string_view row, const ColumnLayout& cols, MatchRule rule, std::string_view text) {
    switch (rule) {
        case MatchRule::NameAtOrAfterNoCase:
            return CompareTextNoCase(FieldView(row, cols.NameCol, cols.NameWidth), text) >= 0;
        case MatchRule::NameAtOrAfterBytes:
            return CompareTextBytes(FieldView(row, cols.NameCol, cols.NameWidth), text) >= 0;
        case MatchRule::NameBeginsNoCase:
            return BeginsWithNoCase(FieldView(row, cols.NameCol, cols.NameWidth), text);
        case MatchRule::NameBegins:
            return BeginsWith(FieldView(row, cols.NameCol, cols.NameWidth), text);
        case MatchRule::GroupBegins:
            return BeginsWith(FieldView(row, cols.GroupCol, cols.GroupWidth), text);
        case MatchRule::GroupAtOrAfterBytes:
            return CompareTextBytes(FieldView(row, cols.GroupCol, cols.GroupWidth), text) >= 0;
    }
    return false;
}

long ScanRows(const SortedTextList& rows, const ColumnLayout& cols, MatchRule rule, std::string_view text,
              std::size_t start) {
    if (start >= rows.Count()) return -1;
    return FirstPassing(
        start, rows.Count(), [&](std::size_t i) { return rows[i]; },
        [&](std::string_view row) { return RowMatches(row, cols, rule, text); });
}

long FindRow(const SortedTextList& rows, const ColumnLayout& cols, MatchRule rule, std::string_view text,
             std::size_t start) {
    if (start >= rows.Count()) return -1;
    // Groups in group order are compared in byte order, which is the list's order only while
    // no group field holds a lower-case letter (possible in a hand-edited file); nothing short
    // of looking at the rows tells, so that rule scans like the others.
    if (rule == MatchRule::NameAtOrAfterNoCase && NameSearchFollowsListOrder(cols, text))
        return FirstNameAtOrAfterNoCase(rows, cols.NameWidth, text, start);
    return ScanRows(rows, cols, rule, text, start);
}

long FindShownRow(const SortedTextList& rows, const ShownRows& shown, const ColumnLayout& cols, MatchRule rule,
                  std::string_view text, std::size_t start) {
    std::size_t at = shown.LowerBound(start);
    if (rule == MatchRule::NameAtOrAfterNoCase && NameSearchFollowsListOrder(cols, text)) {
        // The rows that pass are the run at the end of the list; the first of them that is shown.
        const long first = FirstNameAtOrAfterNoCase(rows, cols.NameWidth, text, start);
        if (first < 0) return -1;
        at = std::max(at, shown.LowerBound(static_cast<std::size_t>(first)));
        return at < shown.Count() ? static_cast<long>(shown.RealIndex(at)) : -1;
    }
    if (at >= shown.Count()) return -1;
    const long found = FirstPassing(
        at, shown.Count(), [&](std::size_t i) { return rows[shown.RealIndex(i)]; },
        [&](std::string_view row) { return RowMatches(row, cols, rule, text); });
    return found < 0 ? -1 : static_cast<long>(shown.RealIndex(static_cast<std::size_t>(found)));
}

std::string NoFilesMessage(const std::string& programTag, const std::string& text, bool afterCurrentRow) {
    return NoMatchMessage(programTag, Translate("SearchCommands", "No files matching"), text, afterCurrentRow);
}

std::string NoGroupsMessage(const std::string& programTag, const std::string& text, bool afterCurrentRow) {
    return NoMatchMessage(programTag, Translate("SearchCommands", "No groups matching"), text, afterCurrentRow);
}

bool CanFindAgain(const SearchState& state, const SortedTextList& rows) { return CanFindAgain(state, rows.Count()); }

bool CanFindAgain(const SearchState& state, std::size_t rowCount) {
    if (rowCount == 0) return false;
    if (state.kind == skFile) return !state.fileText.empty();
    if (state.kind == skGroup) return !state.groupText.empty();
    return false;
}

void SearchCommands::FindFileName() {
    const std::uint8_t kind = doc_.Layout().Kind();
    if (kind == ckDos)
        FindFileDos();
    else if (kind == ckLong)
        FindFileLong();
}

void SearchCommands::FindFileDos() { FindFile(ckDos); }
void SearchCommands::FindFileLong() { FindFile(ckLong); }

void SearchCommands::FindFile(CatalogKind kind) {
    if (RowCount() == 0) return;
    const ColumnLayout& cols = doc_.Layout().Columns();
    std::string text = LeftText(state_.fileText, cols.NameWidth);
    bool ignoreCase = state_.ignoreCase;
    if (!host_.RunFindFileDialog(kind, text, ignoreCase)) {
        host_.RefreshCommandStates();
        return;
    }
    // Leading blanks stay, and the text is not cut to the name width: Find again in a DOS name
    // catalog uses its first 8 characters.
    state_.fileText = FindFileText(text);
    state_.kind = skFile;
    if (kind == ckLong) state_.ignoreCase = ignoreCase;
    if (state_.fileText.empty()) {
        host_.RefreshCommandStates();
        return;
    }
    Search(FindFileRule(kind, doc_.Layout().ByGroup(), state_.ignoreCase), state_.fileText, 0, skFile, Pass::First);
    host_.RefreshCommandStates();
}

void SearchCommands::FindGroup() {
    if (RowCount() == 0) return;
    const std::vector<std::string> items = doc_.Groups().ToVector();
    const std::string preselected = LookupGroupRow(state_.groupText, items);
    const auto it = std::find(items.begin(), items.end(), preselected);
    const int selectedIndex = it == items.end() ? -1 : static_cast<int>(it - items.begin());
    std::string text = selectedIndex >= 0 ? items[static_cast<std::size_t>(selectedIndex)] : state_.groupText;
    if (!host_.RunFindGroupDialog(items, selectedIndex, text)) {
        host_.RefreshCommandStates();
        return;
    }
    // A picked row gives the identifier at its start.
    state_.groupText = FindGroupText(text, doc_.Layout().Columns());
    state_.kind = skGroup;
    if (state_.groupText.empty()) {
        host_.RefreshCommandStates();
        return;
    }
    Search(FindGroupRule(doc_.Layout().ByGroup()), state_.groupText, 0, skGroup, Pass::First);
    host_.RefreshCommandStates();
}

void SearchCommands::FindAgain() {
    if (RowCount() == 0) return;
    if (state_.kind == skFile)
        FindAgainFile();
    else if (state_.kind == skGroup)
        FindAgainGroup();
}

void SearchCommands::FindAgainFile() {
    if (RowCount() == 0 || state_.fileText.empty()) return;
    const std::uint8_t kind = doc_.Layout().Kind();
    const std::string pattern =
        kind == ckLong ? state_.fileText : LeftText(state_.fileText, doc_.Layout().Columns().NameWidth);
    const int selected = doc_.Selected();
    Search(FindAgainRule(skFile, kind, state_.ignoreCase), pattern,
           static_cast<std::size_t>(selected < 0 ? 0 : selected + 1), skFile, Pass::Again);
    host_.RefreshCommandStates();
}

void SearchCommands::FindAgainGroup() {
    if (RowCount() == 0 || state_.groupText.empty()) return;
    const int selected = doc_.Selected();
    Search(FindAgainRule(skGroup, doc_.Layout().Kind(), state_.ignoreCase), state_.groupText,
           static_cast<std::size_t>(selected < 0 ? 0 : selected + 1), skGroup, Pass::Again);
    host_.RefreshCommandStates();
}

void SearchCommands::Search(MatchRule rule, const std::string& text, std::size_t start, SearchKind sought, Pass pass) {
    const ColumnLayout& cols = doc_.Layout().Columns();
    const long found = shown_ ? FindShownRow(doc_.Rows(), *shown_, cols, rule, text, start)
                              : FindRow(doc_.Rows(), cols, rule, text, start);
    if (found >= 0) {
        if (found != doc_.Selected()) doc_.Select(static_cast<int>(found));
        return;
    }
    const std::string& tag = doc_.ProgramTag();
    const bool again = pass == Pass::Again;
    host_.ShowMessage(MsgKind::Information,
                      sought == skFile ? NoFilesMessage(tag, text, again) : NoGroupsMessage(tag, text, again),
                      MsgButtons::Ok);
}

}  // namespace fylo
