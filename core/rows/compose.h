// Composing names stored decomposed (a letter followed by combining accents, as some file
// systems and backups keep them) into the precomposed letters of the Latin, Greek and Cyrillic
// scripts, before a name is mapped to the code page.
#pragma once

namespace fylo {

// Whether the code point is a combining accent of the range this composes (U+0300 to U+036F).
constexpr bool IsCombiningMark(char32_t c) { return c >= 0x300 && c <= 0x36F; }

// The precomposed character of a letter and one combining accent, or 0 when there is none in
// the Latin, Greek and Cyrillic letters this knows (those of the 1252 code page among them).
char32_t ComposePair(char32_t base, char32_t mark);

}  // namespace fylo
