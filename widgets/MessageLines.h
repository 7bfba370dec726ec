// Message texts as a box shows them: a long path (or one long folder name in it) has no blank
// where the box's word wrap could break it, so it would run off the box's right edge. Words
// longer than a line get break opportunities (zero-width spaces): after each path separator, and
// inside a run that still has none every few characters.
#pragma once

#include <QString>

QString WithBreakablePaths(const QString& text);
