// Fonts between font records and Qt, and the font dialog with Apply and a colour choice.
#include "widgets/Fonts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/desktop/settings.h"
#include "core/rows/text.h"

namespace {

// The record's height in pixels, whichever sign it is stored with.
int PixelHeight(const fylo::FontRecord& record) { return record.Height < 0 ? -record.Height : record.Height; }

}  // namespace

QString FamilyOfFaceName(const std::string& name) {
    if (fylo::CompareTextNoCase(name, "System") == 0)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (fylo::CompareTextNoCase(name, "Fixedsys") == 0) {
        // The columns of the list need a fixed pitch; some desktops name a proportional face as
        // their fixed one, and then the platform's own monospace face is taken.
        // Measured: the font's own fixed-pitch flag is not reliable for every face.
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        const QFontMetrics metrics(fixed);
        if (metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W')))
            return fixed.family();
        QFont mono(QStringLiteral("Monospace"));
        mono.setStyleHint(QFont::TypeWriter);
        return QFontInfo(mono).family();
    }
    return QString::fromStdString(name);
}

QFont FontFromRecord(const fylo::FontRecord& record) {
    QFont f(FamilyOfFaceName(record.Name));
    if (fylo::CompareTextNoCase(record.Name, "Fixedsys") == 0) f.setStyleHint(QFont::Monospace);
    const int height = PixelHeight(record);
    if (height > 0) f.setPixelSize(height);
    f.setBold(record.Bold);
    f.setItalic(record.Italic);
    f.setUnderline(record.Underline);
    f.setStrikeOut(record.StrikeOut);
    return f;
}

QFont FontFittingHeight(const fylo::FontRecord& record) {
    QFont f = FontFromRecord(record);
    const int height = PixelHeight(record);
    if (height == 0) return f;
    for (int px = height; px > 1 && QFontMetrics(f).height() > height;) f.setPixelSize(--px);
    return f;
}

QColor ColorFromValue(std::int32_t value) {
    if (value >= 0) return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    // System colour numbers of the stored values, taken from the platform's palette.
    static const QPalette::ColorRole roles[] = {QPalette::Button,
                                                QPalette::Window,
                                                QPalette::Highlight,
                                                QPalette::Mid,
                                                QPalette::Window,
                                                QPalette::Base,
                                                QPalette::Shadow,
                                                QPalette::WindowText,
                                                QPalette::Text,
                                                QPalette::HighlightedText,
                                                QPalette::Button,
                                                QPalette::Button,
                                                QPalette::Mid,
                                                QPalette::Highlight,
                                                QPalette::HighlightedText,
                                                QPalette::Button,
                                                QPalette::Dark,
                                                QPalette::PlaceholderText,
                                                QPalette::ButtonText,
                                                QPalette::Text,
                                                QPalette::Light};
    const std::int32_t n = -value - 1;
    // The application's palette as it is now (the desktop's, light or dark): an empty palette
    // would give the toolkit's built-in black.
    const QPalette palette = QGuiApplication::palette();
    if (n >= 0 && n < static_cast<std::int32_t>(std::size(roles))) return palette.color(roles[n]);
    return palette.color(QPalette::Text);
}

namespace {

// A text of the toolkit's own dialogs as the toolkit shows it (its translation, if loaded).
QString ToolkitText(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

struct NamedColor {
    const char* name;
    std::int32_t value;
};
// The sixteen colours the font dialog offers, with the names it shows them by.
const NamedColor kColors[] = {
    {QT_TRANSLATE_NOOP("Fonts", "Black"), 0x000000},  {QT_TRANSLATE_NOOP("Fonts", "Maroon"), 0x000080},
    {QT_TRANSLATE_NOOP("Fonts", "Green"), 0x008000},  {QT_TRANSLATE_NOOP("Fonts", "Olive"), 0x008080},
    {QT_TRANSLATE_NOOP("Fonts", "Navy"), 0x800000},   {QT_TRANSLATE_NOOP("Fonts", "Purple"), 0x800080},
    {QT_TRANSLATE_NOOP("Fonts", "Teal"), 0x808000},   {QT_TRANSLATE_NOOP("Fonts", "Gray"), 0x808080},
    {QT_TRANSLATE_NOOP("Fonts", "Silver"), 0xC0C0C0}, {QT_TRANSLATE_NOOP("Fonts", "Red"), 0x0000FF},
    {QT_TRANSLATE_NOOP("Fonts", "Lime"), 0x00FF00},   {QT_TRANSLATE_NOOP("Fonts", "Yellow"), 0x00FFFF},
    {QT_TRANSLATE_NOOP("Fonts", "Blue"), 0xFF0000},   {QT_TRANSLATE_NOOP("Fonts", "Fuchsia"), 0xFF00FF},
    {QT_TRANSLATE_NOOP("Fonts", "Aqua"), 0xFFFF00},   {QT_TRANSLATE_NOOP("Fonts", "White"), 0xFFFFFF}};

QIcon Swatch(std::int32_t value) {
    QPixmap pixmap(16, 12);
    pixmap.fill(ColorFromValue(value));
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

// The colour box added to the dialog's effects: the sixteen colours, and the font's own colour
// first when it is none of them (the window text colour of a new font, for instance).
QComboBox* AddColorBox(QFontDialog& dialog, std::int32_t current) {
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("fontColor"));
    bool listed = false;
    for (const NamedColor& c : kColors) listed = listed || c.value == current;
    if (!listed)
        box->addItem(Swatch(current),
                     current == fylo::clWindowText ? QCoreApplication::translate("Fonts", "Window text")
                                                   : QCoreApplication::translate("Fonts", "Custom"),
                     current);
    for (const NamedColor& c : kColors)
        box->addItem(Swatch(c.value), QCoreApplication::translate("Fonts", c.name), c.value);
    box->setCurrentIndex(box->findData(current));

    QGroupBox* effects = nullptr;
    for (QGroupBox* g : dialog.findChildren<QGroupBox*>())
        if (g->title().contains(ToolkitText("QFontDialog", "Effects"))) effects = g;
    auto* label = new QLabel(QCoreApplication::translate("Fonts", "&Color:"));
    label->setBuddy(box);
    if (effects && effects->layout()) {
        effects->layout()->addWidget(label);
        effects->layout()->addWidget(box);
    } else if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        // Without the effects group the box goes beside the buttons.
        if (auto* layout = qobject_cast<QBoxLayout*>(buttons->layout())) {
            layout->insertWidget(0, box);
            layout->insertWidget(0, label);
        }
    }
    return box;
}

// Shows the chosen colour in the dialog's sample.
void ColorSample(QFontDialog& dialog, std::int32_t value) {
    for (QGroupBox* g : dialog.findChildren<QGroupBox*>())
        if (g->title().contains(ToolkitText("QFontDialog", "Sample")))
            if (auto* sample = g->findChild<QLineEdit*>()) {
                QPalette palette = sample->palette();
                palette.setColor(QPalette::Text, ColorFromValue(value));
                sample->setPalette(palette);
            }
}

fylo::FontRecord RecordOfChoice(const QFontDialog& dialog, const QComboBox* colors, const fylo::FontRecord& from) {
    const QFont f = dialog.currentFont();
    fylo::FontRecord r = from;
    // An unchanged face keeps its stored name, so "Fixedsys" stays "Fixedsys" in the settings.
    const QString stored = FamilyOfFaceName(from.Name);
    if (f.family().compare(stored, Qt::CaseInsensitive) != 0 &&
        f.family().compare(QFontInfo(QFont(stored)).family(), Qt::CaseInsensitive) != 0)
        r.Name = fylo::LeftText(f.family().toStdString(), fylo::MaxFontNameLength);
    if (f.pointSize() > 0)
        r.Height = fylo::FontHeightFromSize(f.pointSize());
    else if (f.pixelSize() > 0)
        r.Height = -f.pixelSize();
    r.Bold = f.bold();
    r.Italic = f.italic();
    r.Underline = f.underline();
    r.StrikeOut = f.strikeOut();
    r.Color = colors->currentData().toInt();
    return r;
}

// The access keys taken in a dialog: the letter after a single '&' in its labels, buttons and
// group titles.
QString AccessKeysOf(const QWidget& dialog) {
    QString keys;
    const auto take = [&keys](const QString& text) {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != QLatin1Char('&')) continue;
            if (text[i + 1] != QLatin1Char('&')) keys += text[i + 1].toLower();
            ++i;  // "&&" is a plain '&'
        }
    };
    for (const QLabel* label : dialog.findChildren<QLabel*>()) take(label->text());
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) take(button->text());
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) take(group->title());
    return keys;
}

// "Apply" with the first of its letters that no other control of the dialog has for its key.
QString ApplyCaption(const QWidget& dialog) {
    const QString caption = QCoreApplication::translate("Fonts", "Apply");
    const QString taken = AccessKeysOf(dialog);
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (!taken.contains(caption[i].toLower())) return QString(caption).insert(i, QLatin1Char('&'));
    return caption;
}

}  // namespace

bool ChooseFont(QWidget* parent, fylo::FontRecord& record, const std::function<void(const fylo::FontRecord&)>& apply) {
    QFontDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("Fonts", "Font"));
    dialog.setOptions(QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
    QFont initial = FontFromRecord(record);
    const int height = PixelHeight(record);
    if (height > 0) initial.setPointSize(fylo::FontSizeFromHeight(-height));
    dialog.setCurrentFont(initial);  // after setOptions, which rebuilds the list of faces
    // When the dialog knows no style of that name ("Normal" against "Book") it takes the face's
    // first style, which may be slanted or bold: name the style that fits the stored font.
    QFont shown = dialog.currentFont();
    for (const QString& style : QFontDatabase::styles(shown.family())) {
        const bool slanted = style.contains(QStringLiteral("Italic"), Qt::CaseInsensitive) ||
                             style.contains(QStringLiteral("Oblique"), Qt::CaseInsensitive);
        const bool bold = QFontDatabase::weight(shown.family(), style) >= QFont::DemiBold;
        if (slanted == initial.italic() && bold == initial.bold()) {
            if (shown.styleName() != style) {
                shown.setStyleName(style);
                dialog.setCurrentFont(shown);
            }
            break;
        }
    }

    QComboBox* colors = AddColorBox(dialog, record.Color);
    ColorSample(dialog, record.Color);
    QObject::connect(colors, &QComboBox::currentIndexChanged, &dialog,
                     [&] { ColorSample(dialog, colors->currentData().toInt()); });
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* applyButton = buttons->addButton(QDialogButtonBox::Apply);
        applyButton->setText(ApplyCaption(dialog));
        QObject::connect(applyButton, &QPushButton::clicked, &dialog, [&] {
            if (apply) apply(RecordOfChoice(dialog, colors, record));
        });
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    record = RecordOfChoice(dialog, colors, record);
    return true;
}
