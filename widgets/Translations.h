// The user's language: the toolkit's own texts and the program's, the core's messages and how
// numbers are shown, all chosen by the locale of the session (LANG, LC_ALL, LC_MESSAGES).
#pragma once

#include <QString>
#include <cstdint>

class QCoreApplication;

// Loads and installs the translations for the user's locale, where there are any (else every
// text stays English), and hands the core its translator and number format. Call once, after
// the application object exists.
void InstallTranslations(QCoreApplication& app);

// A number as a person reads it in the user's locale: "152,251", "152.251".
QString LocaleNumber(std::int64_t number);
