// Fonts between font records and Qt (first cut).
#include "app/Fonts.h"

// Converts stored font records and colour numbers to Qt's; a height of either sign gives its size
// in pixels, and zero gives 13.
QFont FontFromRecord(const fylo::FontRecord& record) {
    QFont f(QString::fromStdString(record.Name));
    f.setPixelSize(record.Height < 0 ? -record.Height : (record.Height > 0 ? record.Height : 13));
    f.setBold(record.Bold);
    f.setItalic(record.Italic);
    f.setUnderline(record.Underline);
    f.setStrikeOut(record.StrikeOut);
    return f;
}
// Red is the lowest byte, so 255 is red and 65280 is green; a negative value becomes black.
QColor ColorFromValue(std::int32_t value) {
    if (value < 0) return QColor(Qt::black);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
std::int32_t ValueFromColor(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }
bool ChooseFont(QWidget*, fylo::FontRecord&, const std::function<void(const fylo::FontRecord&)>&) { return false; }
