// Break opportunities in the long words of a message's text.
#include "widgets/MessageLines.h"

namespace {

// Words up to this many characters stay as they are: they fit a box's line.
constexpr int LongWord = 40;
// In a long word, a run of this many characters without a separator gets a break too.
constexpr int LongRun = 30;
constexpr char16_t ZeroWidthSpace = 0x200B;

void AppendBreakable(QString& shown, QStringView word) {
    int run = 0;
    for (const QChar c : word) {
        shown += c;
        if (c == QLatin1Char('/')) {
            shown += QChar(ZeroWidthSpace);
            run = 0;
        } else if (++run == LongRun) {
            shown += QChar(ZeroWidthSpace);
            run = 0;
        }
    }
}

}  // namespace

QString WithBreakablePaths(const QString& text) {
    QString shown;
    shown.reserve(text.size() + text.size() / 8);
    qsizetype wordStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text[i].isSpace()) continue;
        const QStringView word = QStringView(text).mid(wordStart, i - wordStart);
        if (word.size() > LongWord)
            AppendBreakable(shown, word);
        else
            shown += word;
        if (i < text.size()) shown += text[i];
        wordStart = i + 1;
    }
    return shown;
}
