// The main window offscreen: start-up defaults and the settings file at closing, the enabling
// and check marks of menus, pop-up and tool bar, the heights ApplyOptions gives, the status
// bar, the rows as drawn, help from the menus, hints, and one item per key.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include "FaultSwitch.h"
#include "app/ColumnMenu.h"
#include "app/MainWindow.h"
#include "core/files/fileio.h"
#include "support/MainFixture.h"

namespace {

const std::string kRows = "AUTOEXEC BAT SYS\r\nCOMMAND  COM SYS\r\nGAME     EXE GAM\r\nZIP      EXE XXX\r\n";
const std::string kGroups = "SYS System files\r\nGAM Games\r\n";

// Settings naming a catalog (with its group file) written beside them.
std::string CatalogSettings(FormsUnderTest& forms, const std::string& options = {}) {
    const std::string catalog = forms.WriteFile("demo.fya", kRows);
    forms.WriteFile("demo.fyg", kGroups);
    return "[Data]\r\nFileName=" + catalog + "\r\nCatType=0\r\n" + options;
}

// Counts the tool tip events that reach a widget.
class TipProbe : public QObject {
public:
    int tips = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ToolTip) ++tips;
        return false;
    }
};

// The forms of a program that opened the demo catalog at start-up; the first fixture only lends
// its folder to the catalog files and creates no forms.
struct DemoWindow {
    FormsUnderTest files{{}, false};
    FormsUnderTest forms{CatalogSettings(files)};
    MainWindow* Wnd() const { return forms.Wnd(); }
    // Shows the window with the keyboard in the list and no row selected; false if it never came up.
    bool ShowWithTheListFocused() const {
        Wnd()->show();
        if (!QTest::qWaitForWindowActive(Wnd())) return false;
        Inside(Wnd()).List()->setFocus();
        return Inside(Wnd()).Doc().Selected() == -1;
    }
};

// A DOS-name catalog of n rows, F0000000 to F(n-1), in one group.
std::string ManyRows(int n) {
    std::string rows;
    for (int i = 0; i < n; ++i) rows += QStringLiteral("F%1 TXT SYS\r\n").arg(i, 7, 10, QLatin1Char('0')).toStdString();
    return rows;
}

struct CommandStates {
    bool change, del, findFile, findGroup, findAgain;
    bool operator==(const CommandStates&) const = default;
};

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    static CommandStates MenuStates(MainWindow* w) {
        emit Inside(w).Menu(MenuId::Edit)->aboutToShow();
        emit Inside(w).Menu(MenuId::Search)->aboutToShow();
        return {Inside(w).Action(Command::EditChange)->isEnabled(), Inside(w).Action(Command::EditDelete)->isEnabled(),
                Inside(w).Action(Command::SearchFindFile)->isEnabled(),
                Inside(w).Action(Command::SearchFindGroup)->isEnabled(),
                Inside(w).Action(Command::SearchFindAgain)->isEnabled()};
    }
    static CommandStates PopupStates(MainWindow* w) {
        emit Inside(w).ListPopup()->aboutToShow();
        return {Inside(w).Action(Command::EditChange)->isEnabled(), Inside(w).Action(Command::EditDelete)->isEnabled(),
                Inside(w).Action(Command::SearchFindFile)->isEnabled(),
                Inside(w).Action(Command::SearchFindGroup)->isEnabled(),
                Inside(w).Action(Command::SearchFindAgain)->isEnabled()};
    }
    static CommandStates ButtonStates(MainWindow* w) {
        return {Inside(w).Button(Command::EditChange)->isEnabled(), Inside(w).Button(Command::EditDelete)->isEnabled(),
                Inside(w).Button(Command::SearchFindFile)->isEnabled(),
                Inside(w).Button(Command::SearchFindGroup)->isEnabled(),
                Inside(w).Button(Command::SearchFindAgain)->isEnabled()};
    }
    // Paints the visible rows, which brings the tool bar up to date as drawing does.

private slots:
    // A settings file that cannot be read (a folder in its place) gives every default, the
    // window's place and size among them.
    void anUnreadableSettingsFileGivesTheDefaultPlace() {
        FormsUnderTest forms({}, false);
        QVERIFY(QDir().mkpath(QString::fromStdString(forms.SettingsPath())));
        MainWindow* w = forms.Create();
        QCOMPARE(w->frameGeometry(), QRect(0, 0, 400, 500));
        QVERIFY(Inside(w).Settings().Toolbar && Inside(w).Settings().SavePos);
    }

    // A path too long for the status bar is shortened in its middle: the file name stays.
    void aLongPathInTheStatusBarKeepsItsFileName() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const std::string path = "/media/user/" + std::string(120, 'x') + "/backups/CATALOG.FYA";
        Inside(w).Settings().FileName = path;
        Inside(w).ShowStatus();
        const QString shown = Inside(w).StatusText()->text();
        QVERIFY2(shown.endsWith(QStringLiteral("CATALOG.FYA")), qPrintable(shown));
        QVERIFY2(shown.startsWith(QStringLiteral("/media")), qPrintable(shown));
        QVERIFY(shown.contains(QChar(0x2026)));
        QCOMPARE(Inside(w).StatusText()->toolTip(), QString::fromStdString(path));
        QVERIFY(Inside(w).StatusText()->fontMetrics().horizontalAdvance(shown) <=
                Inside(w).StatusText()->contentsRect().width());
    }

    void startsWithDefaultsAndWritesAllSectionsAtClosing() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        QCOMPARE(Inside(w).Settings().FileName, std::string());
        QCOMPARE(int(Inside(w).Settings().CatType), 0);
        QVERIFY(!Inside(w).Settings().ByGroup);
        QVERIFY(Inside(w).Settings().Toolbar && Inside(w).Settings().Header && Inside(w).Settings().Statusbar &&
                Inside(w).Settings().Hints && Inside(w).Settings().SavePos);
        QCOMPARE(w->frameGeometry(), QRect(0, 0, 400, 500));
        QCOMPARE(Inside(w).Model()->rowCount(), 0);
        QCOMPARE(Inside(w).GroupListFont().Name, std::string("System"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->close());

        const std::string ini = forms.ReadFile("fylo.INI");
        std::size_t at = 0;
        for (const char* section : {"[Data]", "[Options]", "[Position]", "[ListFont]", "[GrpListFont]"}) {
            const std::size_t found = ini.find(section, at);
            QVERIFY2(found != std::string::npos, section);
            at = found;
        }
        at = ini.find("[Options]");
        for (const char* key : {"ByGroup=0", "Header=1", "Toolbar=1", "Statusbar=1", "Hints=1", "SavePos=1"}) {
            const std::size_t found = ini.find(key, at);
            QVERIFY2(found != std::string::npos, key);
            at = found;
        }
        QVERIFY(ini.find("Height=500") != std::string::npos);
        QVERIFY(ini.find("Name=Fixedsys") != std::string::npos);  // the stored face name round-trips
    }

    void unwritableSettingsGiveOneMessageAndTheWindowCloses() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto boxes = std::make_shared<QStringList>();
        QTimer closer;
        closer.setInterval(10);
        connect(&closer, &QTimer::timeout, [boxes] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *boxes << box->windowTitle() + "|" + box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        closer.start();
        fylo::SetFileFault(fylo::FileFault::Create, 13 /* EACCES */);
        const bool closed = w->close();
        fylo::SetFileFault(std::nullopt);
        QTest::qWait(50);
        QVERIFY(closed);
        QVERIFY(!w->isVisible());
        QCOMPARE(*boxes, QStringList{"Error|Unable to write to " + QString::fromStdString(forms.SettingsPath())});
    }

    void cancelAtSaveChangesKeepsTheWindowOpen() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Inside(w).Doc().MarkModified();
        QString asked;
        OnNextModal<QMessageBox>([&](QMessageBox* box) {
            asked = box->text();
            box->button(QMessageBox::Cancel)->click();
        });
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QVERIFY(asked.endsWith("Save changes?"));
        QVERIFY(Inside(w).Doc().Modified());
        QVERIFY(forms.ReadFile("fylo.INI").empty());  // no settings written
        Inside(w).Doc().MarkUnmodified();
    }

    void enablingFollowsRowsAndSelection() {
        // No rows: the commands that need rows or a selection are off everywhere.
        FormsUnderTest empty;
        MainWindow* e = empty.Wnd();
        const CommandStates off{false, false, false, false, false};
        QCOMPARE(MenuStates(e), off);
        QCOMPARE(PopupStates(e), off);
        QCOMPARE(ButtonStates(e), off);
        for (QAction* a : {Inside(e).Action(Command::EditAdd), Inside(e).Action(Command::EditGroupList),
                           Inside(e).Action(Command::FileOpen), Inside(e).Action(Command::FileSave),
                           Inside(e).Action(Command::FileSaveAs), Inside(e).Action(Command::FileExit),
                           Inside(e).Action(Command::EditAdd), Inside(e).Action(Command::EditGroupList),
                           Inside(e).Action(Command::OptionsGroupOrder)})
            QVERIFY(a->isEnabled());

        DemoWindow demo;
        MainWindow* w = demo.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(Inside(w).Model()->rowCount(), 4);
        // Rows, nothing selected.
        const CommandStates rows{false, false, true, true, false};
        QCOMPARE(MenuStates(w), rows);
        QCOMPARE(PopupStates(w), rows);
        QCOMPARE(ButtonStates(w), rows);
        // A row selected in the view is the document's selection, and the commands follow at
        // once: nothing needs to be painted, no key pressed, no menu opened.
        Inside(w).List()->setCurrentIndex(Inside(w).Model()->index(2));
        QCOMPARE(Inside(w).Doc().Selected(), 2);
        const CommandStates selected{true, true, true, true, false};
        QCOMPARE(ButtonStates(w), selected);
        QCOMPARE(MenuStates(w), selected);
        QCOMPARE(PopupStates(w), selected);
        // And the document's selection shows in the view, with the commands following it.
        Inside(w).Doc().Select(1);
        QCOMPARE(Inside(w).List()->selectionModel()->selectedIndexes().value(0).row(), 1);
        QCOMPARE(ButtonStates(w), selected);
        Inside(w).Doc().Select(-1);
        QVERIFY(Inside(w).List()->selectionModel()->selectedIndexes().isEmpty());
        QCOMPARE(ButtonStates(w), rows);

        // The tool bar hidden: the actions still follow the selection, so the keys and the
        // menus act on it and the buttons are right when the bar comes back.
        Inside(w).Action(Command::OptionsToolbar)->trigger();
        QVERIFY(!Inside(w).Settings().Toolbar);
        Inside(w).Doc().Select(0);
        QVERIFY(Inside(w).Action(Command::EditChange)->isEnabled());
        Inside(w).Action(Command::OptionsToolbar)->trigger();
        QCOMPARE(ButtonStates(w), selected);

        // Rows going and coming change them too: the last row deleted leaves nothing to find.
        Inside(w).Doc().Select(-1);
        while (Inside(w).Doc().Rows().Count() > 0) Inside(w).Doc().DeleteRow(0);
        QCOMPARE(ButtonStates(w), (CommandStates{false, false, false, false, false}));
    }

    void popUpMenuShowsTwoColumnsOfFourAndTakesTheKeyboard() {
        DemoWindow demo;
        MainWindow* w = demo.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        ColumnMenu* menu = Inside(w).ListPopup();
        menu->popup(Inside(w).List()->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // Add, Change, Delete, Group list in one column; Group Order and the finds in the next.
        const QList<QAction*> first{Inside(w).Action(Command::EditAdd), Inside(w).Action(Command::EditChange),
                                    Inside(w).Action(Command::EditDelete), Inside(w).Action(Command::EditGroupList)};
        const QList<QAction*> second{
            Inside(w).Action(Command::OptionsGroupOrder), Inside(w).Action(Command::SearchFindFile),
            Inside(w).Action(Command::SearchFindGroup), Inside(w).Action(Command::SearchFindAgain)};
        for (int row = 0; row < 4; ++row) {
            const QRect left = menu->ItemRect(first[row]), right = menu->ItemRect(second[row]);
            QVERIFY(!left.isEmpty() && !right.isEmpty());
            QCOMPARE(left.top(), right.top());
            QVERIFY(right.left() > left.right());
            QVERIFY(menu->rect().contains(right));
        }
        QCOMPARE(menu->ItemText(Inside(w).Action(Command::EditChange)), QStringLiteral("Change\tEnter"));
        // No row selected: Change and Delete are unavailable, and the keys pass over them.
        QVERIFY(!Inside(w).Action(Command::EditChange)->isEnabled());
        QVERIFY(!Inside(w).Action(Command::EditDelete)->isEnabled());
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->HighlightedItem(), Inside(w).Action(Command::EditAdd));
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->HighlightedItem(), Inside(w).Action(Command::EditGroupList));
        QTest::keyClick(menu, Qt::Key_Up);
        QCOMPARE(menu->HighlightedItem(), Inside(w).Action(Command::EditAdd));
        // Right goes to the same row of the second column and Left back; Enter chooses and closes.
        QTest::keyClick(menu, Qt::Key_Right);
        QCOMPARE(menu->HighlightedItem(), Inside(w).Action(Command::OptionsGroupOrder));
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->HighlightedItem(), Inside(w).Action(Command::SearchFindFile));
        QTest::keyClick(menu, Qt::Key_Up);
        QTest::keyClick(menu, Qt::Key_Left);
        QCOMPARE(menu->HighlightedItem(), Inside(w).Action(Command::EditAdd));
        QTest::keyClick(menu, Qt::Key_Right);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(Inside(w).Settings().ByGroup);
        // A click on an item chooses it; the release of the click that opened the menu does not.
        menu->popup(Inside(w).List()->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY(Inside(w).Action(Command::OptionsGroupOrder)->isChecked());
        QTest::mouseRelease(menu, Qt::RightButton, {},
                            menu->ItemRect(Inside(w).Action(Command::OptionsGroupOrder)).center());
        QVERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->ItemRect(Inside(w).Action(Command::OptionsGroupOrder)).center());
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(!Inside(w).Settings().ByGroup);
        // From the keyboard: Shift+F10 on the list opens it too.
        Inside(w).List()->setFocus();
        QTest::keyClick(Inside(w).List(), Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
    }

    // The header's caption changes with the rows shown: while an order switch rebuilds them (the
    // list still shows the rows as they were, or nothing), the caption stays theirs.
    void theHeaderCaptionChangesWithTheRowsShown() {
        DemoWindow demo;
        MainWindow* w = demo.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QStringList whileRebuilt;
        connect(Inside(w).Model(), &QAbstractItemModel::modelReset, w, [&] {
            if (Inside(w).List()->RowsHidden()) whileRebuilt << Inside(w).Header()->text();
        });
        for (const bool byGroup : {true, false}) {
            const QString before = Inside(w).Header()->text();
            whileRebuilt.clear();
            Inside(w).Action(Command::OptionsGroupOrder)->trigger();
            QCOMPARE(Inside(w).Settings().ByGroup, byGroup);
            QCOMPARE(whileRebuilt, QStringList{before});
            QCOMPARE(Inside(w).Header()->text().startsWith("Grp"), byGroup);
        }
    }

    void groupOrderCheckMarksFollowTheOrder() {
        DemoWindow demo;
        MainWindow* w = demo.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (const bool byGroup : {true, false, true}) {
            Inside(w).Action(Command::OptionsGroupOrder)->trigger();
            QCOMPARE(Inside(w).Settings().ByGroup, byGroup);
            QCOMPARE(Inside(w).Action(Command::OptionsGroupOrder)->isChecked(), byGroup);
            QCOMPARE(Inside(w).Button(Command::OptionsGroupOrder)->isChecked(), byGroup);
            emit Inside(w).ListPopup()->aboutToShow();
            QCOMPARE(Inside(w).Action(Command::OptionsGroupOrder)->isChecked(), byGroup);
            emit Inside(w).Menu(MenuId::HeaderPopup)->aboutToShow();
            QCOMPARE(Inside(w).Action(Command::HeaderGroupOrder)->isChecked(), byGroup);
            QCOMPARE(Inside(w).Action(Command::HeaderNameOrder)->isChecked(), !byGroup);
            QCOMPARE(Inside(w).Header()->text().startsWith("Grp"), byGroup);
        }
        // The header's "Group order" while group order is shown still rebuilds and focuses the list.
        Inside(w).List()->clearFocus();
        Inside(w).Action(Command::HeaderGroupOrder)->trigger();
        QVERIFY(Inside(w).Settings().ByGroup);
        QCOMPARE(Inside(w).Model()->rowCount(), 4);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Inside(w).List()));
        // Ctrl+O in the list switches back.
        QTest::keyClick(Inside(w).List(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(!Inside(w).Settings().ByGroup);
    }

    // A click on the header's "Filename" or "Grp" shows that order; a click beside them does
    // nothing; a double click switches once, whether or not its first click already did.
    void aClickOnAHeaderCaptionShowsItsOrder() {
        DemoWindow demo;
        MainWindow* w = demo.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        ListHeader* header = Inside(w).Header();
        const auto wordAt = [&](const QString& word) {
            const QFontMetrics m(header->font());
            const QString caption = header->text();
            const int from = header->contentsRect().left() + m.horizontalAdvance(caption.left(caption.indexOf(word)));
            return QPoint(from + m.horizontalAdvance(word) / 2, header->height() / 2);
        };
        struct Click {
            const char* word;  // "" beside the words, at the caption's end
            bool doubleClick;
            bool byGroupAfter;
        };
        const Click clicks[] = {
            {"Filename", false, false}, {"Grp", false, true}, {"Grp", false, true}, {"", false, true},
            {"Filename", false, false}, {"Grp", true, true},  {"Grp", true, false}, {"Filename", true, true},
        };
        for (const Click& c : clicks) {
            const QString word = QString::fromLatin1(c.word);
            const QPoint at = word.isEmpty() ? QPoint(header->width() - 3, header->height() / 2) : wordAt(word);
            QTest::mouseClick(header, Qt::LeftButton, {}, at);
            if (c.doubleClick) {
                // As the window system gives it: a second press, the double click, a release.
                QTest::mousePress(header, Qt::LeftButton, {}, at);
                QTest::mouseDClick(header, Qt::LeftButton, {}, at);
                QTest::mouseRelease(header, Qt::LeftButton, {}, at);
            }
            QCOMPARE(Inside(w).Settings().ByGroup, c.byGroupAfter);
            QCOMPARE(header->text().startsWith("Grp"), c.byGroupAfter);
        }
    }

    void heightsFollowTheListFontAndTheBars() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(Inside(w).ListFont().Height, -15);
        QCOMPARE(Inside(w).ItemHeight(), 15);
        QCOMPARE(Inside(w).Header()->height(), 21);
        QCOMPARE(Inside(w).MinTrackWidth(), 305);
        QCOMPARE(Inside(w).MinTrackHeight(), 129);
        QCOMPARE(w->minimumSize(), QSize(305, 129));

        Inside(w).Doc().InsertRow("AUTOEXEC BAT SYS");
        Inside(w).Doc().InsertRow("COMMAND  COM SYS");
        const auto secondRow = [w] { return Inside(w).List()->visualRect(Inside(w).Model()->index(1)); };
        QCOMPARE(secondRow().top(), 15);

        fylo::FontRecord font = Inside(w).ListFont();
        font.Height = -12;
        Inside(w).ApplyListFont(font);
        QCOMPARE(Inside(w).ItemHeight(), 12);
        QCOMPARE(Inside(w).Header()->height(), 17);
        // The list's rows are as high as the font's: where a row is drawn follows at once.
        QCOMPARE(secondRow().top(), 12);
        QCOMPARE(secondRow().height(), 12);
        font.Height = 0;  // leaves the rows as they are, the header has no height
        Inside(w).ApplyListFont(font);
        QCOMPARE(Inside(w).ItemHeight(), 12);
        QCOMPARE(Inside(w).Header()->height(), 0);
        font.Height = -15;
        Inside(w).ApplyListFont(font);

        // All bars hidden: item height + 48. A bar shown that does not fit grows the window to the
        // new minimum, exactly.
        Inside(w).Action(Command::OptionsToolbar)->trigger();
        Inside(w).Action(Command::OptionsHeader)->trigger();
        Inside(w).Action(Command::OptionsStatusbar)->trigger();
        QCOMPARE(Inside(w).MinTrackHeight(), 15 + 48);
        w->resize(w->width(), 63);
        QCOMPARE(w->height(), 63);
        Inside(w).Action(Command::OptionsToolbar)->trigger();
        QCOMPARE(w->height(), 15 + 48 + 24);
        Inside(w).Action(Command::OptionsHeader)->trigger();
        Inside(w).Action(Command::OptionsStatusbar)->trigger();
        QCOMPARE(w->height(), 129);
    }

    void storedHeightBelowTheMinimumGrowsOnceShown() {
        FormsUnderTest forms("[Position]\r\nTop=10\r\nLeft=20\r\nHeight=60\r\nWidth=350\r\n");
        MainWindow* w = forms.Wnd();
        QCOMPARE(w->pos(), QPoint(20, 10));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->height(), 129);
        QCOMPARE(w->frameGeometry().width(), 350);  // the stored width counts the frame
    }

    // What closing stores is what the next start shows: over several starts the window neither
    // grows nor moves, whatever the kind, size and bars; bounds it cannot keep are mended at the
    // first start (raised to the minimum, brought onto the screen) and then stay.
    void storedBoundsComeBackAtEveryStart_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<bool>("minimised");  // closed while minimised
        QTest::addColumn<QRect>("kept");      // no size: the minimum with the frame
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QString longKind = QStringLiteral("[Data]\r\nCatType=1\r\n");
        QTest::newRow("as stored") << QString() << QRect(20, 10, 350, 300) << false << QRect(20, 10, 350, 300);
        QTest::newRow("long kind, default width")
            << longKind << QRect(100, 100, 400, 400) << false << QRect(100, 100, 400, 400);
        QTest::newRow("no bars") << QStringLiteral("[Options]\r\nToolbar=0\r\nHeader=0\r\nStatusbar=0\r\n")
                                 << QRect(100, 100, 400, 400) << false << QRect(100, 100, 400, 400);
        QTest::newRow("below the minimum") << QString() << QRect(100, 100, 300, 60) << false << QRect(100, 100, 0, 0);
        QTest::newRow("one pixel") << QString() << QRect(0, 0, 1, 1) << false << QRect(0, 0, 0, 0);
        QTest::newRow("off the screen") << QString() << QRect(screen.right() + 2000, screen.bottom() + 1000, 400, 400)
                                        << false
                                        << QRect(screen.right() + 1 - 400, screen.bottom() + 1 - 400, 400, 400);
        QTest::newRow("negative") << QString() << QRect(-900, -500, 400, 400) << false
                                  << QRect(screen.left(), screen.top(), 400, 400);
        QTest::newRow("closed minimised") << QString() << QRect(20, 10, 350, 300) << true << QRect(20, 10, 350, 300);
    }
    void storedBoundsComeBackAtEveryStart() {
        QFETCH(QString, settings);
        QFETCH(QRect, stored);
        QFETCH(bool, minimised);
        QFETCH(QRect, kept);
        const auto position = [](const QRect& r) {
            return QStringLiteral("[Position]\r\nTop=%1\r\nLeft=%2\r\nHeight=%3\r\nWidth=%4\r\n")
                .arg(r.top())
                .arg(r.left())
                .arg(r.height())
                .arg(r.width());
        };
        FormsUnderTest forms((settings + position(stored)).toStdString());
        for (int start = 1; start <= 3; ++start) {
            MainWindow* w = forms.Create();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            if (kept.isEmpty())
                kept.setSize(QSize(Inside(w).MinTrackWidth(), Inside(w).MinTrackHeight()) + w->frameGeometry().size() -
                             w->geometry().size());
            QCOMPARE(w->frameGeometry(), kept);
            QVERIFY(!w->windowIcon().isNull());  // the program's picture
            if (minimised) w->showMinimized();
            QVERIFY(w->close());
            forms.Destroy();
            const QString ini = QString::fromStdString(forms.ReadFile("fylo.INI"));
            QVERIFY2(ini.contains(position(kept)), qPrintable(QStringLiteral("start %1: ").arg(start) + ini));
        }
    }

    void aClickBelowTheRowsKeepsTheSelection() {
        DemoWindow demo;
        MainWindow* w = demo.Wnd();
        w->resize(400, 400);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QWidget* viewport = Inside(w).List()->viewport();
        const QRect second = Inside(w).List()->visualRect(Inside(w).Model()->index(1));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, second.center());
        QCOMPARE(Inside(w).Doc().Selected(), 1);
        const QPoint below(second.center().x(),
                           Inside(w).List()->visualRect(Inside(w).Model()->index(3)).bottom() + 20);
        QVERIFY(below.y() < viewport->height());
        QTest::mouseClick(viewport, Qt::LeftButton, {}, below);
        QCOMPARE(Inside(w).Doc().Selected(), 1);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, below);  // no Change dialog either
        QCOMPARE(Inside(w).Doc().Selected(), 1);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Names on this platform tell letter case apart: the status bar shows the name as it is.
    void statusBarShowsTheFileNameAsItIs() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        for (const char* name : {"/data/Mixed/GAMES.fya", "/DATA/\xC3\x89T\xC3\xA9.FYA", ""}) {
            Inside(w).Settings().FileName = name;
            Inside(w).Host().ApplyOptions();
            QCOMPARE(Inside(w).StatusText()->text(), QString::fromUtf8(name));
        }
    }

    // The stored list font reaches the header at start-up, its colour included.
    void headerTakesTheStoredListFontAtStartUp() {
        FormsUnderTest forms("[ListFont]\r\nName=Courier\r\nSize=14\r\nColor=255\r\nBold=1\r\n");
        MainWindow* w = forms.Wnd();
        QCOMPARE(Inside(w).Header()->font(), Inside(w).List()->font());
        QVERIFY(Inside(w).Header()->font().bold());
        QCOMPARE(Inside(w).Header()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }

    // The row with the focus frame and no selection keeps the list's background: only a dotted
    // outline marks it, so it cannot pass for the selected row.
    void focusFrameIsNoSelection() {
        DemoWindow demo;
        MainWindow* w = demo.Wnd();
        QVERIFY(demo.ShowWithTheListFocused());
        RowListView* list = Inside(w).List();
        QCOMPARE(list->currentIndex().row(), 0);
        const QRect row = list->visualRect(Inside(w).Model()->index(0));
        const QPoint inside(row.right() - 4, row.center().y());  // past the text
        auto image = [&] { return list->viewport()->grab().toImage(); };
        const QColor base = list->palette().color(QPalette::Active, QPalette::Base);
        QCOMPARE(image().pixelColor(inside), base);
        bool outlined = false;
        const QImage unselected = image();
        for (int x = row.left(); x <= row.right() && !outlined; ++x)
            outlined = unselected.pixelColor(x, row.top()) != base;
        QVERIFY(outlined);
        Inside(w).Doc().Select(0);
        QCOMPARE(image().pixelColor(inside), list->palette().color(QPalette::Active, QPalette::Highlight));
    }

    // Rows wider than the list get a horizontal scroll bar, and the header scrolls with them.
    void wideRowsScrollSidewaysWithTheHeader() {
        DemoWindow demo;
        MainWindow* w = demo.Wnd();
        w->resize(400, 300);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QScrollBar* sideways = Inside(w).List()->horizontalScrollBar();
        QTRY_VERIFY(!sideways->isVisible());  // the demo rows fit
        Inside(w).Doc().AddGroup("XXX " + std::string(120, 'd'));
        Inside(w).Doc().MarkUnmodified();
        QTRY_VERIFY(sideways->isVisible());
        QVERIFY(sideways->maximum() > 0);
        const QImage before = Inside(w).Header()->grab().toImage();
        QTest::keyClick(Inside(w).List(), Qt::Key_Right);  // the key scrolls too
        QVERIFY(sideways->value() > 0);
        QTest::keyClick(Inside(w).List(), Qt::Key_Left);
        QCOMPARE(sideways->value(), 0);
        sideways->setValue(sideways->maximum());
        QVERIFY(Inside(w).Header()->grab().toImage() != before);  // the caption moved with the rows
        // A row added wider than the others widens them; a narrower one leaves them as they are.
        const int wide = sideways->maximum();
        Inside(w).Doc().InsertRow("WIDE     TXT SYS" + std::string(100, ' ') + "x");
        QTRY_VERIFY(sideways->maximum() > wide);
        const int wider = sideways->maximum();
        Inside(w).Doc().InsertRow("AAA      TXT SYS");
        QApplication::processEvents();
        QCOMPARE(sideways->maximum(), wider);
    }

    void rowsAreDrawnWithTheirGroupDescription() {
        DemoWindow demo;
        MainWindow* w = demo.Wnd();
        QCOMPARE(Inside(w).ListRowText(0), std::string("AUTOEXEC BAT SYS System files"));
        QCOMPARE(Inside(w).ListRowText(3), std::string("ZIP      EXE XXX "));  // unknown group: the blank
        Inside(w).Action(Command::OptionsGroupOrder)->trigger();
        QCOMPARE(Inside(w).ListRowText(0), std::string("GAM GAME     EXE Games"));
        QCOMPARE(Inside(w).ListRowText(3), std::string("XXX ZIP      EXE "));
    }

    void f1OnAHighlightedItemShowsItsTopic() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QList<int> asked;
        Inside(w).SetHelpHandlers([&](int context) { asked << context; });
        struct Case {
            QMenu* menu;
            QAction* item;
        };
        const Case cases[] = {{Inside(w).Menu(MenuId::File), Inside(w).Action(Command::FileOpen)},
                              {Inside(w).Menu(MenuId::FileNew), Inside(w).Action(Command::FileNewDos)},
                              {Inside(w).Menu(MenuId::Edit), Inside(w).Action(Command::EditAdd)},
                              {Inside(w).Menu(MenuId::Search), Inside(w).Action(Command::SearchFindGroup)},
                              {Inside(w).Menu(MenuId::Options), Inside(w).Action(Command::OptionsFont)},
                              {Inside(w).Menu(MenuId::Help), Inside(w).Action(Command::HelpGeneral)}};
        for (const Case& c : cases) {
            c.menu->popup(w->mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(c.menu));
            c.menu->setActiveAction(c.item);
            QTest::keyClick(c.menu, Qt::Key_F1);
            QTRY_VERIFY(!c.menu->isVisible());
        }
        QCOMPARE(asked, (QList<int>{41, 41, 42, 43, 44, 45}));
    }

    void helpItemsAskForTheirTopics() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        QStringList asked;
        Inside(w).SetHelpHandlers([&](int context) { asked << QString::number(context); }, [&] { asked << "index"; });
        Inside(w).Action(Command::HelpGeneral)->trigger();
        Inside(w).Action(Command::HelpMainData)->trigger();
        Inside(w).Action(Command::HelpGroupData)->trigger();
        Inside(w).Action(Command::HelpIndex)->trigger();
        Inside(w).Button(Command::HelpIndex)->click();
        QCOMPARE(asked, (QStringList{"20", "30", "40", "index", "index"}));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void hintsSwitchTurnsToolTipsOff() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(Inside(w).Button(Command::EditAdd)->toolTip(), QStringLiteral("Add"));
        QCOMPARE(Inside(w).Button(Command::OptionsGroupOrder)->toolTip(), QStringLiteral("Toggle group order display"));
        TipProbe probe;
        Inside(w).Button(Command::EditAdd)->installEventFilter(&probe);
        auto tip = [&] {
            QHelpEvent e(QEvent::ToolTip, QPoint(5, 5), Inside(w).Button(Command::EditAdd)->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(Inside(w).Button(Command::EditAdd), &e);
        };
        tip();
        QCOMPARE(probe.tips, 1);
        Inside(w).Button(Command::OptionsHints)->click();
        QVERIFY(!Inside(w).Settings().Hints);
        QVERIFY(!Inside(w).Button(Command::OptionsHints)->isChecked());
        QVERIFY(!Inside(w).Action(Command::OptionsHints)->isChecked());
        tip();
        QCOMPARE(probe.tips, 1);
        Inside(w).Action(Command::OptionsHints)->trigger();
        QVERIFY(Inside(w).Button(Command::OptionsHints)->isChecked());
        tip();
        QCOMPARE(probe.tips, 2);
    }

    void noTwoEnabledItemsShareAKey() {
        DemoWindow demo;
        MainWindow* w = demo.Wnd();
        Inside(w).Doc().Select(0);
        MenuStates(w);
        QMap<QString, QString> owner;
        // The actions whose keys act in the main window (the dialogs are windows of their own).
        auto inWindow = [w](QAction* a) {
            for (QObject* o : a->associatedObjects())
                if (auto* widget = qobject_cast<QWidget*>(o); widget && widget->window() == w) return true;
            return false;
        };
        for (QAction* a : w->findChildren<QAction*>()) {
            if (!a->isEnabled() || !inWindow(a)) continue;
            for (const QKeySequence& key : a->shortcuts()) {
                const QString k = key.toString();
                QVERIFY2(!owner.contains(k), qPrintable(k + ": " + owner.value(k) + " and " + a->text()));
                owner[k] = a->text();
            }
        }
        QStringList keys;
        for (QAction* a : w->findChildren<QAction*>())
            for (const QKeySequence& key : a->shortcuts()) keys << key.toString();
        for (const char* key : {"Ins", "Return", "Enter", "Del", "F2", "F3", "F4", "Alt+X", "Ctrl+F", "Ctrl+G",
                                "Ctrl+A", "Ctrl+O", "F1", "Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z"})
            QVERIFY2(keys.contains(QKeySequence(QString::fromLatin1(key)).toString()), key);
        QCOMPARE(Inside(w).Action(Command::EditChange)->shortcut().toString(QKeySequence::NativeText),
                 QStringLiteral("Enter"));
    }

    void keysInTheListActOnlyWhenTheirRuleAllowsIt() {
        DemoWindow demo;
        MainWindow* w = demo.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        Inside(w).List()->setFocus();
        QSignalSpy change(Inside(w).Action(Command::EditChange), &QAction::triggered);
        // No row selected: Enter and Return do nothing, although the item was enabled before.
        Inside(w).Doc().Select(1);
        Inside(w).RefreshCommandStates();
        Inside(w).Doc().Select(-1);
        QTest::keyClick(Inside(w).List(), Qt::Key_Return);
        QTest::keyClick(Inside(w).List(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(change.count(), 0);
        // Typing selects the first row that begins with the typed text.
        QTest::keyClicks(Inside(w).List(), "co");
        QCOMPARE(Inside(w).Doc().Selected(), 1);
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
            OnNextModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            QTest::keyClick(Inside(w).List(), key, modifiers);
        }
        QCOMPARE(change.count(), 2);
    }

    // With no row selected (after a load or a delete) the first move key selects the row with the
    // focus frame instead of stepping past it; a key that cannot move selects the row it is on.
    void theFirstMoveKeySelectsTheRowWithTheFocusFrame() {
        DemoWindow demo;
        MainWindow* w = demo.Wnd();
        QVERIFY(demo.ShowWithTheListFocused());
        QTest::keyClick(Inside(w).List(), Qt::Key_Down);
        QCOMPARE(Inside(w).Doc().Selected(), 0);
        QTest::keyClick(Inside(w).List(), Qt::Key_Down);
        QCOMPARE(Inside(w).Doc().Selected(), 1);
        Inside(w).Doc().Select(-1);
        QTest::keyClick(Inside(w).List(), Qt::Key_Up);
        QCOMPARE(Inside(w).Doc().Selected(), 1);
        QTest::keyClick(Inside(w).List(), Qt::Key_Up);
        QCOMPARE(Inside(w).Doc().Selected(), 0);
        Inside(w).Doc().Select(-1);
        QTest::keyClick(Inside(w).List(), Qt::Key_Home);
        QCOMPARE(Inside(w).Doc().Selected(), 0);
        QTest::keyClick(Inside(w).List(), Qt::Key_End);
        QCOMPARE(Inside(w).Doc().Selected(), 3);
        Inside(w).RefreshCommandStates();
        QVERIFY(Inside(w).Button(Command::EditChange)->isEnabled());
        // A load while the list has the keyboard (Open, a long read at start) leaves no row with
        // the focus frame: End and Page Down still go down from the first row, not to it.
        for (const auto& [key, selected] : {std::pair{Qt::Key_End, 3}, std::pair{Qt::Key_PageDown, 3}}) {
            QVERIFY(Inside(w).Doc().LoadCatalog());
            QVERIFY(Inside(w).List()->hasFocus());
            QTest::keyClick(Inside(w).List(), key);
            QCOMPARE(Inside(w).Doc().Selected(), selected);
        }
    }

    void fontAppliedInTheDialogStaysAfterCancel() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        bool hadApply = false, hadColors = false;
        OnNextModal<QFontDialog>([&](QFontDialog* dialog) {
            auto* colors = dialog->findChild<QComboBox*>("fontColor");
            hadColors = colors != nullptr;
            if (colors) colors->setCurrentIndex(colors->findText("Red"));
            QFont f = dialog->currentFont();
            f.setUnderline(true);
            f.setPointSize(9);
            dialog->setCurrentFont(f);
            QPushButton* apply = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply);
            hadApply = apply != nullptr;
            if (apply) apply->click();
            dialog->reject();
        });
        Inside(w).Action(Command::OptionsFont)->trigger();
        QVERIFY(hadApply);
        QVERIFY(hadColors);
        QCOMPARE(Inside(w).ListFont().Color, 0x0000FF);
        QVERIFY(Inside(w).ListFont().Underline);
        QCOMPARE(Inside(w).ListFont().Height, -12);  // 9 points
        QCOMPARE(Inside(w).ItemHeight(), 12);
        QCOMPARE(Inside(w).ListFont().Name, std::string("Fixedsys"));  // the face was not changed
    }

    // The font dialog's Apply has an access key that no other control of the dialog has, and
    // Alt with it applies the font.
    void theFontDialogsApplyHasAnAccessKeyOfItsOwn() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QString apply;
        QStringList clashes;
        int heightAfterKey = 0;
        OnNextModal<QFontDialog>([&](QFontDialog* dialog) {
            QStringList texts;
            for (const QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
            for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) texts << button->text();
            for (const QGroupBox* group : dialog->findChildren<QGroupBox*>()) texts << group->title();
            if (QPushButton* button = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply))
                apply = button->text();
            const qsizetype amp = apply.indexOf(QLatin1Char('&'));
            const QChar key = amp >= 0 && amp + 1 < apply.size() ? apply[amp + 1].toLower() : QChar();
            for (const QString& text : texts)
                if (text != apply && text.contains(QStringLiteral("&") + key, Qt::CaseInsensitive)) clashes << text;
            QFont f = dialog->currentFont();
            f.setPointSize(9);
            dialog->setCurrentFont(f);
            if (!key.isNull()) QTest::keyClick(dialog, key.toLatin1(), Qt::AltModifier);
            // A button's access key clicks it a moment later, as the mouse would.
            (void)QTest::qWaitFor([&] { return Inside(w).ItemHeight() == 12; }, 2000);
            heightAfterKey = Inside(w).ItemHeight();
            dialog->reject();
        });
        Inside(w).Action(Command::OptionsFont)->trigger();
        QVERIFY2(apply.contains(QLatin1Char('&')), qPrintable(apply));
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(", ")));
        QCOMPARE(heightAfterKey, 12);  // 9 points, applied by the key
    }

    // From the moment a load lets the rows shown go, the status bar names the file it opens,
    // not the catalog that is gone.
    void theStatusBarNamesTheCatalogBeingOpened() {
        DemoWindow demo;
        MainWindow* w = demo.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const std::string other = demo.files.WriteFile("other.fya", "README   TXT DOC\r\n");
        QCOMPARE(Inside(w).StatusText()->text(), FromFileName(demo.files.Path("demo.fya")));
        QStringList during;
        const auto record = [&] { during << Inside(w).StatusText()->text(); };
        connect(Inside(w).Model(), &QAbstractItemModel::modelAboutToBeReset, w, record);
        connect(Inside(w).Model(), &QAbstractItemModel::modelReset, w, record);
        Inside(w).Files().OpenFile(other);
        QCOMPARE(during, QStringList(2, FromFileName(other)));
        QCOMPARE(Inside(w).StatusText()->text(), FromFileName(other));
    }

    // The selected row stays in sight when the list gets lower: the window made lower, the
    // filter line opened.
    void theSelectedRowStaysInSightWhenTheListGetsLower() {
        DemoWindow demo;
        const std::string many = demo.files.WriteFile("many.fya", ManyRows(300));
        MainWindow* w = demo.Wnd();
        w->resize(w->width(), 500);
        QVERIFY(demo.ShowWithTheListFocused());
        Inside(w).Files().OpenFile(many);
        RowListView* list = Inside(w).List();
        const auto inSight = [list] {
            const QRect row = list->visualRect(list->currentIndex());
            return row.isValid() && list->viewport()->rect().contains(row);
        };
        // The last row wholly shown.
        const int rowHeight = list->visualRect(Inside(w).Model()->index(0)).height();
        QVERIFY(rowHeight > 0);
        Inside(w).Doc().Select(list->viewport()->height() / rowHeight - 1);
        QApplication::processEvents();
        QVERIFY(inSight());
        const int selected = Inside(w).Doc().Selected();
        w->resize(w->width(), w->height() - 120);
        QTRY_VERIFY(inSight());
        Inside(w).Action(Command::SearchFilter)->trigger();
        QVERIFY(Inside(w).Filter()->isVisible());
        QApplication::processEvents();
        QVERIFY(inSight());
        QCOMPARE(Inside(w).Doc().Selected(), selected);
    }

    // A catalog opened (File > Open with Enter: the same one again; another one) while the list
    // is scrolled down is shown from its first row.
    void anOpenedCatalogIsShownFromItsStart() {
        DemoWindow demo;
        const std::string many = demo.files.WriteFile("many.fya", ManyRows(300));
        const std::string more = demo.files.WriteFile("more.fya", ManyRows(200));
        MainWindow* w = demo.Wnd();
        w->resize(w->width(), 400);
        QVERIFY(demo.ShowWithTheListFocused());
        RowListView* list = Inside(w).List();
        Inside(w).Files().OpenFile(many);
        for (const std::string& next : {many, more}) {
            QApplication::processEvents();
            list->verticalScrollBar()->setValue(100);
            QCOMPARE(list->TopRow(), 100);
            OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
                // Typed into the name field, as a user would.
                if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(FromFileName(next));
                QMetaObject::invokeMethod(dialog, "accept");
            });
            Inside(w).Action(Command::FileOpen)->trigger();
            QCOMPARE(Inside(w).StatusText()->text(), FromFileName(next));
            QCOMPARE(list->TopRow(), 0);
            QCOMPARE(Inside(w).Doc().Selected(), -1);
        }
    }

    void messagesAndFileDialogsAsTheDocumentAsks() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        QString caption, text;
        OnNextModal<QMessageBox>([&](QMessageBox* box) {
            caption = box->windowTitle();
            text = box->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(Inside(w).Host().ShowMessage(fylo::MsgKind::Confirmation, "TAG: <b>first\rsecond",
                                              fylo::MsgButtons::YesNoCancel),
                 fylo::Answer::Cancel);
        QCOMPARE(caption, QStringLiteral("Confirm"));
        QCOMPARE(text, QStringLiteral("TAG: <b>first\nsecond"));

        QString title, filter, suffix;
        QStringList filters;
        OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            filter = dialog->selectedNameFilter();
            suffix = dialog->defaultSuffix();
            dialog->reject();
        });
        fylo::FileDialogRequest request;
        request.defaultExt = "fye";
        request.filterIndex = 2;
        request.primed = forms.Path("some.fye");
        QCOMPARE(Inside(w).Host().ChooseFile(request), std::nullopt);
        QCOMPARE(title, QStringLiteral("Open"));
        QCOMPARE(filters, (QStringList{"DOS name cat (*.fya)", "Long name cat (*.fye)", "All files (*)"}));
        QCOMPARE(filter, QStringLiteral("Long name cat (*.fye)"));
        QCOMPARE(suffix, QStringLiteral("fye"));

        // A file that does not exist: the open dialog offers to create it, and Yes creates it.
        OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
            OnNextModal<QMessageBox>([&](QMessageBox* box) {
                text = box->text();
                box->button(QMessageBox::Yes)->click();
            });
            QMetaObject::invokeMethod(dialog, "accept");
        });
        request.primed = forms.Path("new.fya");
        QCOMPARE(Inside(w).Host().ChooseFile(request), std::optional<std::string>(forms.Path("new.fya")));
        QVERIFY(text.endsWith("Create the file?"));
        QVERIFY(fylo::FileExists(forms.Path("new.fya")));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
