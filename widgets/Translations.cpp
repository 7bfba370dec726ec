// Loads the toolkit's and the program's translations and connects the core to them.
#include "widgets/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/rows/translate.h"

namespace {

// A translator for the locale from folder, installed when one is found there.
void LoadInto(QCoreApplication& app, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(), name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// The toolkit puts the count in for "%n" itself (and in the locale's digits for "%Ln", as the
// translations write it); where it found no translation the source goes back unchanged, so that
// the core chooses the English form.
std::string CoreText(const char* context, const char* source, const char* singular, std::int64_t count) {
    const int n = count < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(count, INT32_MAX));
    const QString text = QCoreApplication::translate(context, source, singular, n);
    if (n >= 0 && text == QString::fromUtf8(source).replace(QStringLiteral("%n"), QString::number(n))) return source;
    return text.toStdString();
}

}  // namespace

void InstallTranslations(QCoreApplication& app) {
    // The toolkit's own buttons and dialogs (Yes, No, the file dialog) in the same language.
    LoadInto(app, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    LoadInto(app, QStringLiteral("fylo"), QStringLiteral(":/i18n"));
    fylo::SetTranslator(CoreText);
    fylo::SetNumberFormat([](std::int64_t number) { return LocaleNumber(number).toStdString(); });
}

QString LocaleNumber(std::int64_t number) { return QLocale().toString(static_cast<qlonglong>(number)); }
