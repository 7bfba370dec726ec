// The list filter: the three kinds of match, the shown-rows index, and the walk over the rows
// split between threads.
#include "core/catalog/filter.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/rows/codepage.h"
#include "core/rows/parallel.h"
#include "core/rows/text.h"
#include "core/rows/translate.h"

namespace fylo {

namespace {

// A group identifier of at most three bytes as one number (its length in the top byte).
bool GroupKey(std::string_view id, std::uint32_t& key) {
    if (id.size() > 3) return false;
    key = static_cast<std::uint32_t>(id.size()) << 24;
    for (std::size_t i = 0; i < id.size(); ++i)
        key |= static_cast<std::uint32_t>(static_cast<unsigned char>(id[i])) << (8 * i);
    return true;
}

std::size_t SlotOf(std::uint32_t key, std::size_t mask) { return (key * 0x9E3779B1u >> 7) & mask; }

// Copies a short run of bytes eight at a time: the rows' fields are a few dozen bytes, where a
// general copy spends more time starting than copying.
inline void CopyShort(char* to, const char* from, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(to + i, from + i, 8);
    for (; i < n; ++i) to[i] = from[i];
}

// Whether any byte is above 127, eight at a time.
inline bool HasHighByte(const char* text, std::size_t n) {
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text + i, 8);
        any |= w;
    }
    for (; i < n; ++i) any |= static_cast<unsigned char>(text[i]);
    return (any & 0x8080808080808080ull) != 0;
}

// The displayed row in a buffer of at least MaxTextLength bytes; each byte mapped by fold (or
// copied when fold is false). Returns the length.
std::size_t ComposeDisplayed(char* buf, std::string_view row, std::string_view description, bool fold) {
    row = row.substr(0, std::min(row.size(), MaxTextLength));
    std::size_t n = 0;
    const auto put = [&](std::string_view piece) {
        const std::size_t k = std::min(piece.size(), MaxTextLength - n);
        if (fold)
            for (std::size_t i = 0; i < k; ++i) buf[n + i] = FoldCase1252(piece[i]);
        else
            CopyShort(buf + n, piece.data(), k);
        n += k;
    };
    put(row);
    put(" ");
    put(description);
    return n;
}

// For each folded byte, the other byte that folds to it (its capital), or the byte itself.
constexpr std::array<unsigned char, 256> MakeCapitals() {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = static_cast<unsigned char>(b);
    for (int b = 0; b < 256; ++b)
        if (FoldCase1252(static_cast<unsigned char>(b)) != b) t[FoldCase1252(static_cast<unsigned char>(b))] = b;
    return t;
}
constexpr std::array<unsigned char, 256> Capitals = MakeCapitals();

// Where the folded needle first occurs in the text with its letter case folded, or npos. The
// places where the needle's first letter (either of the two bytes that fold to it) stands before
// its second are looked for sixteen bytes at a time where the processor can (SSE2), then the
// first letter alone eight at a time in what is left; each candidate is then compared byte by
// byte.
std::size_t FoldedFind(std::string_view text, std::string_view needle) {
    constexpr std::size_t None = std::string_view::npos;
    const std::size_t m = needle.size();
    if (m == 0) return 0;
    if (m > text.size()) return None;
    const unsigned char first[2] = {static_cast<unsigned char>(needle[0]),
                                    Capitals[static_cast<unsigned char>(needle[0])]};
    const std::size_t last = text.size() - m;  // the last position a match can start at
    const auto rest = [&](std::size_t at) {
        for (std::size_t k = 1; k < m; ++k)
            if (FoldCase1252(text[at + k]) != needle[k]) return false;
        return true;
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    {
        const std::size_t ahead = m > 1 ? 1 : 0;  // the second letter is looked at one byte on
        const __m128i first0 = _mm_set1_epi8(static_cast<char>(first[0]));
        const __m128i first1 = _mm_set1_epi8(static_cast<char>(first[1]));
        const __m128i second0 = _mm_set1_epi8(needle[ahead]);
        const __m128i second1 = _mm_set1_epi8(static_cast<char>(Capitals[static_cast<unsigned char>(needle[ahead])]));
        for (; i + 16 + ahead <= text.size() && i <= last; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, first0), _mm_cmpeq_epi8(v, first1));
            if (ahead) {
                const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + 1));
                hit = _mm_and_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(w, second0), _mm_cmpeq_epi8(w, second1)));
            }
            for (unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(hit)); bits != 0; bits &= bits - 1) {
                const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(bits));
                if (at > last) return None;
                if (rest(at)) return at;
            }
        }
    }
#endif
    constexpr std::uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull;
    const std::uint64_t a = Ones * first[0], b = Ones * first[1];
    for (; i + 8 <= text.size() && i <= last; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        const std::uint64_t x = w ^ a, y = w ^ b;
        // A high bit for each byte that may be zero in x or y (never misses one that is).
        std::uint64_t hits = (((x - Ones) & ~x) | ((y - Ones) & ~y)) & Highs;
        while (hits) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(hits)) / 8;
            if (at > last) return None;
            if (FoldCase1252(text[at]) == static_cast<char>(first[0]) && rest(at)) return at;
            hits &= hits - 1;
        }
    }
    for (; i <= last; ++i)
        if (FoldCase1252(text[i]) == static_cast<char>(first[0]) && rest(i)) return i;
    return None;
}

bool FoldedContains(std::string_view text, std::string_view needle) {
    return FoldedFind(text, needle) != std::string_view::npos;
}

// A piece of a wildcard pattern (no '*') against the text at a position, '?' taking any byte.
bool PieceAt(std::string_view text, std::size_t at, std::string_view piece) {
    if (at + piece.size() > text.size()) return false;
    for (std::size_t k = 0; k < piece.size(); ++k)
        if (piece[k] != '?' && FoldCase1252(text[at + k]) != piece[k]) return false;
    return true;
}

// A folded wildcard pattern cut at its stars once, for a walk over many rows.
struct WildcardPlan {
    struct Piece {
        std::string text;
        bool anyByte = false;  // holds a '?'
    };
    bool star = false;
    std::string head, tail;     // before the first star and after the last; without a star, head is all
    std::vector<Piece> middle;  // the pieces between the stars that are not empty

    explicit WildcardPlan(std::string_view pattern) {
        const std::size_t firstStar = pattern.find('*');
        star = firstStar != std::string_view::npos;
        if (!star) {
            head = pattern;
            return;
        }
        head = pattern.substr(0, firstStar);
        const std::size_t lastStar = pattern.rfind('*');
        tail = pattern.substr(lastStar + 1);
        for (std::size_t from = firstStar + 1; from < lastStar;) {
            const std::size_t next = pattern.find('*', from);
            const std::string_view piece = pattern.substr(from, next - from);
            from = next + 1;
            if (!piece.empty()) middle.push_back({std::string(piece), piece.find('?') != std::string_view::npos});
        }
    }

    // The whole text against the pattern, letter case folded. The pieces between the stars
    // must follow each other; taking the first place each middle piece fits is always right.
    bool Matches(std::string_view text) const {
        if (!star) return text.size() == head.size() && PieceAt(text, 0, head);
        if (head.size() + tail.size() > text.size()) return false;
        if (!PieceAt(text, 0, head) || !PieceAt(text, text.size() - tail.size(), tail)) return false;
        std::size_t pos = head.size();
        const std::size_t end = text.size() - tail.size();
        for (const Piece& piece : middle) {
            if (!piece.anyByte) {
                const std::size_t at = FoldedFind(text.substr(pos, end - pos), piece.text);
                if (at == std::string_view::npos) return false;
                pos += at;
            } else {
                while (pos + piece.text.size() <= end && !PieceAt(text, pos, piece.text)) ++pos;
                if (pos + piece.text.size() > end) return false;
            }
            pos += piece.text.size();
        }
        return true;
    }
};

}  // namespace

// ---- group descriptions ----

void GroupDescriptions::Add(std::string_view groupRow) {
    std::uint32_t key = 0;
    GroupKey(GroupRowId(groupRow), key);  // an identifier has at most three bytes
    if (Find(key) >= 0) return;           // the first row of an identifier counts
    keys_.push_back(key);
    descriptions_.push_back(GroupRowDescription(groupRow));
    const auto place = [this](std::size_t i) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t s = SlotOf(keys_[i], mask);
        while (slots_[s] >= 0) s = (s + 1) & mask;
        slots_[s] = static_cast<std::int32_t>(i);
    };
    if (slots_.size() >= keys_.size() * 2) return place(keys_.size() - 1);
    // At most half the slots in use: the table grows and every key is placed again.
    std::size_t size = 16;
    while (size < keys_.size() * 2) size *= 2;
    slots_.assign(size, -1);
    for (std::size_t i = 0; i < keys_.size(); ++i) place(i);
}

long GroupDescriptions::Find(std::uint32_t key) const {
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = SlotOf(key, mask);; s = (s + 1) & mask) {
        const std::int32_t at = slots_[s];
        if (at < 0) return -1;
        if (keys_[static_cast<std::size_t>(at)] == key) return at;
    }
}

std::string_view GroupDescriptions::Describe(std::string_view groupId) const {
    std::uint32_t key = 0;
    if (!GroupKey(groupId, key)) return {};
    const long at = Find(key);
    return at < 0 ? std::string_view() : std::string_view(descriptions_[static_cast<std::size_t>(at)]);
}

std::string_view GroupDescriptions::DescribeRow(std::string_view row, const ColumnLayout& cols) const {
    return Describe(FieldTextView(row, cols.GroupCol, cols.GroupWidth));
}

long GroupDescriptions::IndexOfRow(std::string_view row, const ColumnLayout& cols) const {
    std::uint32_t key = 0;
    return GroupKey(FieldTextView(row, cols.GroupCol, cols.GroupWidth), key) ? Find(key) : -1;
}

std::string DisplayedRowText(std::string_view row, std::string_view description) {
    char buf[MaxTextLength];
    return std::string(buf, ComposeDisplayed(buf, row, description, false));
}

std::string DisplayedRowText(std::string_view row, const ColumnLayout& cols, const GroupDescriptions& groups) {
    return DisplayedRowText(row, groups.DescribeRow(row, cols));
}

// ---- matching ----

bool WildcardMatch(std::string_view pattern, std::string_view text) {
    return WildcardPlan(FoldText1252(pattern)).Matches(text);
}

struct RowFilter::Regex {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    bool jit = false;
    ~Regex() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

namespace {

struct MatchDataFree {
    void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};

// One match block per thread: a yes or no needs no captured groups, so one pair fits any pattern.
pcre2_match_data* ThreadMatchData() {
    thread_local std::unique_ptr<pcre2_match_data, MatchDataFree> data(pcre2_match_data_create(1, nullptr));
    return data.get();
}

constexpr std::uint32_t RegexMatchLimit = 2'000'000;

}  // namespace

struct RowFilter::Wildcard {
    WildcardPlan whole;
    std::optional<WildcardPlan> withoutDotStar;  // for a pattern ending in ".*": the rest of it

    explicit Wildcard(std::string_view pattern) : whole(pattern) {
        if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*")
            withoutDotStar.emplace(pattern.substr(0, pattern.size() - 2));
    }
};

// ---- the filter text ----

bool FieldHolds(FilterField field, std::string_view row, const ColumnLayout& cols, std::string_view value) {
    if (field == FilterField::Group) return FieldTextView(row, cols.GroupCol, cols.GroupWidth) == value;
    return CompareTextNoCase(FieldTextView(row, cols.ExtCol, cols.ExtWidth), value) == 0;
}

namespace {

const FilterPrefix* PrefixAt(std::string_view text) {
    for (const FilterPrefix& p : FilterPrefixes)
        if (text.substr(0, p.name.size()) == p.name) return &p;
    return nullptr;
}

}  // namespace

ParsedFilterText ParseFilterText(std::string_view typed) {
    ParsedFilterText parsed;
    std::size_t at = 0;
    for (;;) {
        const FilterPrefix* prefix = PrefixAt(typed.substr(at));
        if (!prefix) break;
        const std::size_t from = at + prefix->name.size();
        if (prefix->restOfText) {
            parsed.restPrefix = prefix->name;
            parsed.rest = typed.substr(from);
            return parsed;
        }
        std::string value;
        std::size_t end;
        bool term = true;
        if (from < typed.size() && typed[from] == '"') {
            // Quoted: to the closing quote (a doubled one stands for itself), or to the end while
            // it is still being typed.
            end = from + 1;
            while (end < typed.size()) {
                const char c = typed[end++];
                if (c != '"') {
                    value += c;
                } else if (end < typed.size() && typed[end] == '"') {
                    value += c;
                    ++end;
                } else {
                    break;
                }
            }
        } else {
            end = std::min(typed.find(' ', from), typed.size());
            value = typed.substr(from, end - from);
            term = !value.empty();  // "group:" alone: nothing typed behind it yet
        }
        if (term) parsed.terms.push_back({std::string(prefix->name), std::move(value)});
        at = end;
        while (at < typed.size() && typed[at] == ' ') ++at;
        if (at == end && at < typed.size()) break;  // a quoted value runs on into text: that text is the rest
    }
    parsed.rest = typed.substr(at);
    return parsed;
}

std::string FilterTermText(std::string_view prefix, std::string_view value) {
    std::string text(prefix);
    if (value.empty() || value.find_first_of(" \"") != std::string_view::npos) {
        text += '"';
        for (char c : value) {
            text += c;
            if (c == '"') text += c;
        }
        return text += '"';
    }
    return text += value;
}

RowFilter RowFilter::FromTyped(std::string_view typed) {
    const ParsedFilterText parsed = ParseFilterText(typed);
    RowFilter f = parsed.restPrefix == RegexPrefix                       ? Make(MatchKind::Regex, parsed.rest)
                  : parsed.restPrefix == FolderPrefix                    ? Make(MatchKind::Folder, parsed.rest)
                  : parsed.rest.find_first_of("*?") != std::string::npos ? Make(MatchKind::Wildcard, parsed.rest)
                                                                         : Make(MatchKind::Substring, parsed.rest);
    for (const FilterTerm& term : parsed.terms) {
        if (term.prefix == "group:") f.fields_.push_back({FilterField::Group, term.value});
        if (term.prefix == "ext:") f.fields_.push_back({FilterField::Extension, term.value});
    }
    return f;
}

RowFilter RowFilter::Make(MatchKind kind, std::string_view pattern) {
    RowFilter f;
    f.kind_ = kind;
    if (kind == MatchKind::Folder) {
        // Even an empty folder text filters: it keeps the rows that have places.
        f.active_ = true;
        f.pattern_ = pattern;
        return f;
    }
    if (kind != MatchKind::Regex) {
        f.active_ = !pattern.empty();
        f.pattern_ = FoldText1252(pattern);
        if (kind == MatchKind::Wildcard) f.wildcard_ = std::make_shared<const Wildcard>(f.pattern_);
        return f;
    }
    f.active_ = true;
    const std::string utf8 = Utf8From1252(pattern);
    int code = 0;
    PCRE2_SIZE offset = 0;
    auto regex = std::make_shared<Regex>();
    regex->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.data()), utf8.size(),
                                PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS, &code, &offset, nullptr);
    if (!regex->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(code, message, sizeof message);
        // The position in characters of the text as typed (UTF-8 counts more bytes).
        std::size_t position = 0;
        for (std::size_t i = 0; i < offset && i < utf8.size(); ++i)
            if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++position;
        f.error_ = Utf8To1252(Arg(Translate("RowFilter", "Invalid expression at character %1: %2"),
                                  ShownNumber(static_cast<std::int64_t>(position + 1)),
                                  reinterpret_cast<const char*>(message)));
        return f;
    }
    regex->jit = pcre2_jit_compile(regex->code, PCRE2_JIT_COMPLETE) == 0;
    regex->context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(regex->context, RegexMatchLimit);
    f.regex_ = std::move(regex);
    return f;
}

RowFilter RowFilter::WithFolderRows(std::shared_ptr<const RowKeySet> rows) const {
    RowFilter f = *this;
    f.folderRows_ = std::move(rows);
    return f;
}

int RowFilter::Test(std::string_view row, const ColumnLayout& cols, const GroupDescriptions& groups) const {
    if (!error_.empty()) return 0;
    for (const FieldTerm& term : fields_)
        if (!FieldHolds(term.field, row, cols, term.value)) return 0;
    return active_ ? TestText(row, cols, groups) : 1;
}

int RowFilter::TestText(std::string_view row, const ColumnLayout& cols, const GroupDescriptions& groups) const {
    char buf[MaxTextLength];
    switch (kind_) {
        case MatchKind::Folder: {
            if (!folderRows_) return 0;
            // The places know a row in file-name order.
            if (cols.GroupCol != cols.GroupColByGroup) return folderRows_->Contains(row);
            RowBuffer key;
            return folderRows_->Contains(RotateRow(key, row, cols, false));
        }
        case MatchKind::Substring: {
            const std::string_view description = groups.DescribeRow(row, cols);
            if (row.size() + 1 + description.size() > MaxTextLength) {
                // The displayed text is cut: search it as it stands.
                const std::size_t n = ComposeDisplayed(buf, row, description, false);
                if (FoldedContains(std::string_view(buf, n), pattern_)) return 1;
                return pattern_.find_first_of(" .") != std::string::npos && FileNameContains(buf, row, cols);
            }
            if (FoldedContains(row, pattern_) || FoldedContains(description, pattern_)) return 1;
            // Only a text holding a blank or a dot can match across the fields' borders.
            if (pattern_.find_first_of(" .") == std::string::npos) return 0;
            if (FileNameContains(buf, row, cols)) return 1;
            if (pattern_.find(' ') == std::string::npos) return 0;
            // Across the blank between row and description.
            const std::size_t side = pattern_.size() - 1;
            const std::size_t n = ComposeDisplayed(buf, row.substr(row.size() - std::min(side, row.size())),
                                                   description.substr(0, side), false);
            return FoldedContains(std::string_view(buf, n), pattern_);
        }
        case MatchKind::Wildcard: {
            const std::string_view name = FieldTextView(row, cols.NameCol, cols.NameWidth);
            const std::string_view ext = FieldTextView(row, cols.ExtCol, cols.ExtWidth);
            CopyShort(buf, name.data(), name.size());
            std::size_t n = name.size();
            const std::size_t nameLength = n;
            if (!ext.empty()) {
                buf[n++] = '.';
                CopyShort(buf + n, ext.data(), ext.size());
                n += ext.size();
            }
            if (wildcard_->whole.Matches(std::string_view(buf, n))) return 1;
            // "x.*" takes the name x without an extension too.
            return ext.empty() && wildcard_->withoutDotStar &&
                   wildcard_->withoutDotStar->Matches(std::string_view(buf, nameLength));
        }
        case MatchKind::Regex: {
            const std::string_view description = groups.DescribeRow(row, cols);
            const std::size_t n = ComposeDisplayed(buf, row, description, false);
            std::string_view subject(buf, n);
            // The expression works on UTF-8; ASCII rows are UTF-8 already.
            char wide[MaxTextLength * 3];
            if (HasHighByte(buf, n)) subject = std::string_view(wide, WriteUtf8(wide, subject));
            const auto* s = reinterpret_cast<PCRE2_SPTR>(subject.data());
            pcre2_match_data* data = ThreadMatchData();
            const int rc = regex_->jit ? pcre2_jit_match(regex_->code, s, subject.size(), 0, 0, data, regex_->context)
                                       : pcre2_match(regex_->code, s, subject.size(), 0, PCRE2_NO_UTF_CHECK, data,
                                                     regex_->context);
            if (rc >= 0) return 1;
            return rc == PCRE2_ERROR_NOMATCH ? 0 : -1;
        }
    }
    return 0;
}

bool RowFilter::FileNameContains(char* buf, std::string_view row, const ColumnLayout& cols) const {
    const std::string_view name = FieldTextView(row, cols.NameCol, cols.NameWidth);
    const std::string_view ext = FieldTextView(row, cols.ExtCol, cols.ExtWidth);
    if (ext.empty()) return false;  // the name alone stands in the row as it is
    CopyShort(buf, name.data(), name.size());
    CopyShort(buf + name.size() + 1, ext.data(), ext.size());
    const std::string_view written(buf, name.size() + 1 + ext.size());
    for (const char between : {'.', ' '}) {
        buf[name.size()] = between;
        if (FoldedContains(written, pattern_)) return true;
    }
    return false;
}

bool RowFilter::Matches(std::string_view row, const ColumnLayout& cols, const GroupDescriptions& groups) const {
    return Test(row, cols, groups) == 1;
}

bool RowFilter::Narrows(const RowFilter& wider) const {
    // A text holding the other's holds every row that holds the longer one.
    // Every term of the other must be one of this one's too.
    for (const FieldTerm& term : wider.fields_)
        if (std::find(fields_.begin(), fields_.end(), term) == fields_.end()) return false;
    if (!active_ || !wider.active_ || !Valid() || !wider.Valid() || kind_ != wider.kind_) return false;
    if (kind_ == MatchKind::Substring) return pattern_.find(wider.pattern_) != std::string::npos;
    // A folder whose path holds the longer text holds the other's too (both folded alike); each
    // must have been given its rows.
    return kind_ == MatchKind::Folder && folderRows_ && wider.folderRows_ &&
           FoldPathCase(pattern_).find(FoldPathCase(wider.pattern_)) != std::string::npos;
}

// The test of one row in a walk over many: for a substring, whether each group's description
// holds it is found once per group, not once per row, and a row's group is looked up only when
// some description holds the text.
struct RowFilter::Walk {
    const RowFilter& filter;
    const ColumnLayout& cols;
    const GroupDescriptions& groups;
    bool plain = false;               // a substring of the row or its description, never across a border
    std::size_t longRow = 0;          // rows this long or longer may have their description cut
    std::vector<char> inDescription;  // by group number
    bool anyDescription = false;

    Walk(const RowFilter& f, const ColumnLayout& c, const GroupDescriptions& g) : filter(f), cols(c), groups(g) {
        if (!f.active_ || !f.Valid() || f.kind_ != MatchKind::Substring) return;
        // A text holding a dot or a blank may match across the fields; terms need the full test.
        plain = f.pattern_.find_first_of(" .") == std::string::npos && f.fields_.empty();
        std::size_t longest = 0;
        inDescription.resize(g.Count());
        for (std::size_t i = 0; i < g.Count(); ++i) {
            const std::string_view d = g.DescriptionAt(i);
            longest = std::max(longest, d.size());
            inDescription[i] = FoldedContains(d, f.pattern_);
            anyDescription = anyDescription || inDescription[i];
        }
        longRow = MaxTextLength - std::min(MaxTextLength, longest + 1);
    }

    int operator()(std::string_view row) const {
        if (!plain || row.size() >= longRow) return filter.Test(row, cols, groups);
        if (FoldedContains(row, filter.pattern_)) return 1;
        if (!anyDescription) return 0;
        const long g = groups.IndexOfRow(row, cols);
        return g >= 0 && inDescription[static_cast<std::size_t>(g)];
    }
};

// ---- shown rows ----

long ShownRows::ShownIndex(std::size_t real) const {
    const std::size_t at = LowerBound(real);
    return at < real_.size() && real_[at] == real ? static_cast<long>(at) : -1;
}

std::size_t ShownRows::LowerBound(std::size_t real) const {
    return static_cast<std::size_t>(std::lower_bound(real_.begin(), real_.end(), real) - real_.begin());
}

long ShownRows::RowInserted(std::size_t real, bool shown) {
    const std::size_t at = LowerBound(real);
    for (std::size_t i = at; i < real_.size(); ++i) ++real_[i];
    if (!shown) return -1;
    // Grown by exactly one: the index never holds more than four bytes per shown row.
    if (real_.size() == real_.capacity()) real_.reserve(real_.size() + 1);
    real_.insert(real_.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint32_t>(real));
    return static_cast<long>(at);
}

long ShownRows::RowRemoved(std::size_t real) {
    std::size_t at = LowerBound(real);
    long was = -1;
    if (at < real_.size() && real_[at] == real) {
        was = static_cast<long>(at);
        real_.erase(real_.begin() + static_cast<std::ptrdiff_t>(at));
        if (real_.capacity() - real_.size() > 16) real_.shrink_to_fit();
    }
    for (std::size_t i = at; i < real_.size(); ++i) --real_[i];
    return was;
}

// ---- the walk ----

FilterResult FilterRows(const SortedTextList& rows, const ColumnLayout& cols, const GroupDescriptions& groups,
                        const RowFilter& filter, const FilterOptions& options) {
    FilterResult result;
    const std::size_t count = rows.Count();
    if (!filter.Valid()) {
        result.error = filter.Error();
        return result;
    }
    const ShownRows* within = options.within;
    const std::size_t looked = within ? within->Count() : count;
    unsigned threads = options.threads;
    if (threads == 0) threads = static_cast<unsigned>(BulkThreads());

    // The rows go in blocks that the threads take in turn, so that a thread the machine gives
    // less time to holds up nobody; each block's rows are gathered apart and joined in order.
    // A narrowed walk over a few thousand rows is still shared by every thread: blocks of at
    // least Step rows, four a thread where the rows suffice.
    constexpr std::size_t Step = 2048;  // rows between two looks at the cancel flag
    const std::size_t Block = std::clamp<std::size_t>(looked / (std::size_t{threads} * 4), Step, 16384);
    const std::size_t blocks = (looked + Block - 1) / Block;
    // Small lists are not worth a thread.
    threads = static_cast<unsigned>(std::clamp<std::size_t>(blocks, 1, threads));
    std::vector<std::vector<std::uint32_t>> found(blocks);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const RowFilter::Walk test(filter, cols, groups);
    const auto stopped = [&] {
        return failed.load(std::memory_order_relaxed) ||
               (options.cancel && options.cancel->load(std::memory_order_relaxed));
    };
    const auto walk = [&](std::size_t) {
        std::vector<std::uint32_t> out;
        for (;;) {
            const std::size_t b = next.fetch_add(1, std::memory_order_relaxed);
            if (b >= blocks) return;
            const std::size_t to = std::min(looked, (b + 1) * Block);
            for (std::size_t i = b * Block; i < to; i += Step) {
                if (stopped()) return;
                const std::size_t end = std::min(to, i + Step);
                for (std::size_t k = i; k < end; ++k) {
                    const std::size_t r = within ? within->RealIndex(k) : k;
                    const int passed = test(rows[r]);
                    if (passed > 0) {
                        out.push_back(static_cast<std::uint32_t>(r));
                    } else if (passed < 0) {
                        failed = true;
                        return;
                    }
                }
            }
            // Kept by the thread until the block is done: threads never write next to each other.
            found[b] = out;
            out.clear();
        }
    };
    // On the threads kept for the bulk work: a keystroke starts none.
    RunParts(threads, walk);
    if (failed) {
        result.error = Utf8To1252(Translate("RowFilter", "The expression is too complex: it gave up on a row"));
        return result;
    }
    if (options.cancel && options.cancel->load()) {
        result.cancelled = true;
        return result;
    }
    std::size_t total = 0;
    for (const auto& f : found) total += f.size();
    std::vector<std::uint32_t> shown;
    shown.reserve(total);
    for (auto& f : found) {
        shown.insert(shown.end(), f.begin(), f.end());
        std::vector<std::uint32_t>().swap(f);
    }
    result.shown = ShownRows(std::move(shown));
    return result;
}

}  // namespace fylo
