// The recovery copy in the window, offscreen: written a quiet moment after a change and removed by
// a save; SIGTERM and SIGHUP end the program like the end of a desktop session, keeping the
// changes in the copy when nobody answers the save question.
#include <unistd.h>

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <csignal>
#include <string>

#include "app/MainWindow.h"
#include "app/RecoveryKeeper.h"
#include "core/catalog/recovery.h"
#include "core/files/sidefiles.h"
#include "support/MainFixture.h"

namespace {

const std::string kRows = "AUTOEXEC BAT SYS\r\nCOMMAND  COM SYS\r\n";
const std::string kGroups = "SYS System files\r\n";

std::string CatalogSettings(FormsUnderTest& files) {
    const std::string catalog = files.WriteFile("demo.fya", kRows);
    files.WriteFile("demo.fyg", kGroups);
    return "[Data]\r\nFileName=" + catalog + "\r\nCatType=0\r\n";
}

// This process's recovery copy beside the catalog.
std::string CopyBeside(FormsUnderTest& files) {
    return fylo::SideFileName(files.Path("demo.fya"), fylo::RecoveryTag) + "-" + std::to_string(::getpid());
}

bool Exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

// An unsaved change, as Add makes it.
void Change(MainWindow* w) {
    Inside(w).Doc().InsertRow("NEW      TXT SYS");
    Inside(w).Doc().MarkModified();
}

}  // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void aCopyIsWrittenAQuietMomentAfterAChangeAndASaveRemovesIt() {
        FormsUnderTest files{{}, false};
        FormsUnderTest forms{CatalogSettings(files)};
        MainWindow* w = forms.Wnd();
        const std::string copy = CopyBeside(files);
        Inside(w).Recovery().SetQuietTime(100);
        QSignalSpy written(&Inside(w).Recovery(), &RecoveryKeeper::Written);
        QTest::qWait(300);
        QVERIFY2(!Exists(copy), "nothing unsaved, nothing written");
        Change(w);
        QVERIFY(written.wait(5000));
        QVERIFY(Exists(copy));
        QCOMPARE(fylo::RecoveryCopies::Read(copy).rows.Count(), 3u);
        QVERIFY(Inside(w).Doc().WriteCatalog());
        QVERIFY(!Exists(copy));
        QTest::qWait(300);
        QVERIFY2(!Exists(copy), "a saved catalog is not copied again");
    }

    void aSignalEndsTheProgramKeepingTheChanges_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("answer");  // at "Save changes?"; empty: nobody answers
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("copyKept");
        for (const int sig : {SIGTERM, SIGHUP}) {
            const QByteArray name = sig == SIGTERM ? "SIGTERM " : "SIGHUP ";
            QTest::newRow(name + "with no window to ask in") << sig << false << QString() << true << true;
            QTest::newRow(name + "and nobody answers") << sig << true << QString() << true << true;
            QTest::newRow(name + "and No") << sig << true << QStringLiteral("No") << true << false;
            QTest::newRow(name + "and Cancel") << sig << true << QStringLiteral("Cancel") << false << true;
        }
    }

    void aSignalEndsTheProgramKeepingTheChanges() {
        QFETCH(int, signal);
        QFETCH(bool, shown);
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        QFETCH(bool, copyKept);
        FormsUnderTest files{{}, false};
        FormsUnderTest forms{CatalogSettings(files)};
        MainWindow* w = forms.Wnd();
        const std::string copy = CopyBeside(files);
        Inside(w).SetSignalAnswerDeadline(300);
        if (shown) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        Change(w);
        auto asked = std::make_shared<QString>();
        if (shown) {
            OnNextModal<QMessageBox>([asked, answer](QMessageBox* box) {
                *asked = box->text();
                // The copy is on the disk before anything is asked.
                if (!answer.isEmpty())
                    box->button(answer == QLatin1String("No") ? QMessageBox::No : QMessageBox::Cancel)->click();
            });
        }
        ::raise(signal);
        // A clean close writes the settings, which the fixture wrote without the options.
        auto closedCleanly = [&] {
            return forms.ReadFile(QFileInfo(QString::fromStdString(forms.SettingsPath())).fileName().toStdString())
                       .find("[Options]") != std::string::npos;
        };
        if (closes) {
            QTRY_VERIFY_WITH_TIMEOUT(closedCleanly(), 5000);
            QVERIFY(!w->isVisible());
        } else {
            QTRY_VERIFY(!asked->isEmpty());
            QTest::qWait(600);
            QVERIFY2(w->isVisible(), "Cancel keeps the window, past the deadline too");
        }
        if (shown) QVERIFY2(asked->endsWith(QStringLiteral(": Save changes?")), qPrintable(*asked));
        QCOMPARE(Exists(copy), copyKept);
        if (copyKept) QCOMPARE(fylo::RecoveryCopies::Read(copy).rows.Count(), 3u);
        QCOMPARE(files.ReadFile("demo.fya"), kRows);  // nothing was saved over the catalog
    }

    // A dialog is open: nobody is there to answer a second one. The dialog gives way, no question
    // is asked and the program ends keeping the changes in the copy.
    void aSignalDuringADialogEndsWithoutAsking() {
        FormsUnderTest files{{}, false};
        FormsUnderTest forms{CatalogSettings(files)};
        MainWindow* w = forms.Wnd();
        const std::string copy = CopyBeside(files);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Change(w);
        auto boxes = std::make_shared<int>(0);
        QTimer::singleShot(0, w, [w, boxes] {
            QMessageBox dialog(QMessageBox::Information, QStringLiteral("Open"), QStringLiteral("busy"),
                               QMessageBox::Ok, w);
            QTimer::singleShot(50, [] { ::raise(SIGTERM); });
            dialog.exec();
            // What shows after it: a save question would be one more box.
            QTimer::singleShot(100, [boxes] {
                if (QApplication::activeModalWidget()) ++*boxes;
            });
        });
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 5000);
        QTest::qWait(200);
        QCOMPARE(*boxes, 0);
        QVERIFY(Exists(copy));
        QCOMPARE(fylo::RecoveryCopies::Read(copy).rows.Count(), 3u);
    }
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
