// Typing in the main list: the keys typed in quick succession find the first row that begins
// with them (letter case ignored), a key that makes the text match nothing starts a new text,
// a pause starts one too, and a text that matches nothing leaves the selection as it is.
#include <QtTest>

#include "app/RowListView.h"
#include "support/MainFixture.h"

namespace {

const std::string kRows =
    "AUTOEXEC BAT SYS\r\nCOMMAND  COM SYS\r\nCONFIG   SYS SYS\r\nGAME     EXE GAM\r\nZIP      EXE XXX\r\n";

}  // namespace

class TestListBox : public QObject {
    Q_OBJECT
private slots:
    void typingANameJumpsToIt() {
        FormsUnderTest files{{}, false};
        const std::string catalog = files.WriteFile("demo.fya", kRows);
        FormsUnderTest forms{"[Data]\r\nFileName=" + catalog + "\r\nCatType=0\r\n"};
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        const MainWindowAccess in = Inside(w);
        in.List()->setFocus();
        QApplication::setKeyboardInputInterval(150);

        struct Case {
            const char* typed;  // '|' is a pause longer than the typing interval
            int startAt;        // the row selected before (-1: none)
            int selected;
        };
        const Case cases[] = {
            {"g", -1, 3},        {"co", -1, 1}, {"conf", -1, 2},
            {"CONF", -1, 2},     {"zI", -1, 4}, {"zg", -1, 3},  // "zg" matches nothing: the "g" alone is the new text
            {"c|g", -1, 3},                                     // after a pause "g" is a text of its own
            {"q", 2, 2},                                        // no row begins with it: the selection stays
            {"autoexec ", 0, 0},
        };
        for (const Case& c : cases) {
            in.Doc().Select(c.startAt);
            QTest::qWait(200);  // each case starts a text of its own
            for (const char* k = c.typed; *k; ++k) {
                if (*k == '|')
                    QTest::qWait(200);
                else
                    QTest::keyClicks(in.List(), QString(QLatin1Char(*k)));
            }
            QCOMPARE(in.Doc().Selected(), c.selected);
            QCOMPARE(in.List()->currentIndex().row(), c.selected);
        }

        // In group order the rows begin with the group, and so does what is typed.
        in.Action(Command::OptionsGroupOrder)->trigger();
        in.List()->setFocus();
        in.Doc().Select(-1);
        QTest::qWait(200);
        QTest::keyClicks(in.List(), QStringLiteral("gam"));
        QCOMPARE(in.ListRowText(in.Doc().Selected()).substr(0, 4), std::string("GAM "));
    }
};

QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
