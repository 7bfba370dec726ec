// The program in another language: under a German locale the windows, the core's messages and
// the toolkit's own buttons are German and numbers are grouped the German way; with no
// translation for the locale every text stays English.
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "app/Commands.h"
#include "app/MainWindow.h"
#include "core/catalog/placesfile.h"
#include "core/rows/translate.h"
#include "support/MainFixture.h"
#include "widgets/Ansi.h"
#include "widgets/Translations.h"

class TestTranslations : public QObject {
    Q_OBJECT

    // Installs the translations as the program's start does, for the locale given.
    static void StartIn(const char* locale) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        InstallTranslations(*QCoreApplication::instance());
    }

private slots:
    void cleanup() {
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        fylo::SetTranslator({});
        fylo::SetNumberFormat({});
        QLocale::setDefault(QLocale::c());
    }

    void aLocaleWithoutTranslationKeepsEveryTextEnglish() {
        StartIn("fr_FR");
        FormsUnderTest forms;
        MainWindowAccess in = Inside(forms.Wnd());
        QCOMPARE(in.Menu(MenuId::File)->title(), QStringLiteral("&File"));
        QCOMPARE(in.Action(Command::EditAdd)->text(), QStringLiteral("&Add"));
        QCOMPARE(fylo::TranslateCount("AddFolderCommand", "%n rows added", "%n row added", 1), "1 row added");
        QCOMPARE(fylo::Translate("CatalogDocument", "Save changes?"), "Save changes?");
    }

    void germanWindowsMessagesAndNumbers() {
        StartIn("de_DE");
        FormsUnderTest forms;
        MainWindowAccess in = Inside(forms.Wnd());
        QCOMPARE(in.Menu(MenuId::File)->title(), QStringLiteral("&Datei"));
        QCOMPARE(in.Action(Command::EditChange)->text(), QStringLiteral("Ä&ndern"));
        QCOMPARE(QString::fromStdString(fylo::Translate("CatalogDocument", "Save changes?")),
                 QStringLiteral("Änderungen speichern?"));
        // The forms for one and for more, the count in the locale's digit groups.
        QCOMPARE(QString::fromStdString(fylo::TranslateCount("AddFolderCommand", "%n rows added", "%n row added", 1)),
                 QStringLiteral("1 Zeile hinzugefügt"));
        QCOMPARE(
            QString::fromStdString(fylo::TranslateCount("AddFolderCommand", "%n rows added", "%n row added", 152251)),
            QStringLiteral("152.251 Zeilen hinzugefügt"));
        QCOMPARE(LocaleNumber(1234), QStringLiteral("1.234"));
        // A damaged places file, as the window reports it: the line number in plain digits.
        const std::string bad = "fylo-places 1\n" + std::string(1500, '\n') + "odd\nodd\n";
        QCOMPARE(QString::fromStdString(fylo::ParsePlaces(bad, "/d/%3.fye.fylo-places").problem),
                 QString::fromUtf8("„/d/%3.fye.fylo-places“ ist beschädigt: 2 Zeilen konnten nicht gelesen werden (die "
                                   "erste ist Zeile 1502). Die Fundorte der übrigen Zeilen werden gezeigt."));
    }

    void theToolkitsOwnButtonsFollowTheLocale() {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
            QSKIP("the toolkit's German translations (qt6-translations-l10n) are not installed");
        StartIn("de_DE");
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    }

    void messagesJoinTranslatedWordsAndRowBytes() {
        // "Ändern" in UTF-8, then a row holding "é" as its one 1252 byte.
        const std::string mixed = "\xC3\x84ndern: caf\xE9 \x80";
        QCOMPARE(FromMixedText(mixed), QStringLiteral("Ändern: café €"));
        QCOMPARE(FromMixedText("\xC3"), QStringLiteral("Ã"));  // a sequence cut short is 1252
    }

    void theGermanTranslationIsComplete() {
        QFile ts(QStringLiteral(FYLO_SOURCE_DIR "/translations/fylo_de.ts"));
        QVERIFY(ts.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(ts.readAll());
        QStringList untranslated;
        static const QRegularExpression message(
            QStringLiteral("<source>(.*?)</source>.*?<translation( type=\"unfinished\")?>(.*?)</translation>"),
            QRegularExpression::DotMatchesEverythingOption);
        for (auto m = message.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch found = m.next();
            const QString translation = found.captured(3);
            if (!found.captured(2).isEmpty() || translation.trimmed().isEmpty() ||
                translation.contains(QStringLiteral("<numerusform></numerusform>")))
                untranslated << found.captured(1);
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
