// The main window offscreen: start-up defaults and the settings file at closing, the enabling
// and check marks of menus, pop-up and tool bar, the heights ApplyOptions gives, the status
// bar, the rows as drawn, help from the menus, hints, and one item per key.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "FaultSwitch.h"
#include "app/ColumnMenu.h"
#include "app/FyloMain.h"
#include "app/RowModel.h"
#include "core/fileio.h"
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
    TMainWnd* Wnd() const { return forms.Wnd(); }
};

struct CommandStates {
    bool change, del, findFnm, findGrp, findAgain;
    bool operator==(const CommandStates&) const = default;
};

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    static CommandStates MenuStates(TMainWnd* w) {
        emit w->MnuEdit->aboutToShow();
        emit w->MnuSearch->aboutToShow();
        return {w->MnuEditChange->isEnabled(), w->MnuEditDelete->isEnabled(), w->MnuSearchFindFnm->isEnabled(),
                w->MnuSearchFindGrp->isEnabled(), w->MnuSearchFindAgain->isEnabled()};
    }
    static CommandStates PopupStates(TMainWnd* w) {
        emit w->PopMnListBox->aboutToShow();
        return {w->PopChange->isEnabled(), w->PopDelete->isEnabled(), w->PopFindFnm->isEnabled(),
                w->PopFindGrp->isEnabled(), w->PopFindAgain->isEnabled()};
    }
    static CommandStates ButtonStates(TMainWnd* w) {
        return {w->BtnEditChange->isEnabled(), w->BtnEditDelete->isEnabled(), w->BtnSearchFindFnm->isEnabled(),
                w->BtnSearchFindGrp->isEnabled(), w->BtnSearchFindAgain->isEnabled()};
    }
    // Paints the visible rows, which brings the tool bar up to date as drawing does.
    static void PaintRows(TMainWnd* w) { w->ListBox->viewport()->grab(); }

private slots:
    void startsWithDefaultsAndWritesAllSectionsAtClosing() {
        FormsUnderTest forms;
        TMainWnd* w = forms.Wnd();
        QCOMPARE(w->FSettings.FileName, std::string());
        QCOMPARE(int(w->FSettings.CatType), 0);
        QVERIFY(!w->FSettings.ByGroup);
        QVERIFY(w->FSettings.Toolbar && w->FSettings.Header && w->FSettings.Statusbar && w->FSettings.Hints &&
                w->FSettings.SavePos);
        QCOMPARE(w->frameGeometry(), QRect(0, 0, 400, 500));
        QCOMPARE(w->ListModel->rowCount(), 0);
        QCOMPARE(w->FGrpListFont.Name, std::string("System"));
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
        TMainWnd* w = forms.Wnd();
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
        TMainWnd* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->FDoc->FModified = true;
        QString asked;
        OnNextModal<QMessageBox>([&](QMessageBox* box) {
            asked = box->text();
            box->button(QMessageBox::Cancel)->click();
        });
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QVERIFY(asked.endsWith("Save changes?"));
        QVERIFY(w->FDoc->FModified);
        QVERIFY(forms.ReadFile("fylo.INI").empty());  // no settings written
        w->FDoc->FModified = false;
    }

    void enablingFollowsRowsAndSelection() {
        // No rows: the commands that need rows or a selection are off everywhere.
        FormsUnderTest empty;
        TMainWnd* e = empty.Wnd();
        const CommandStates off{false, false, false, false, false};
        QCOMPARE(MenuStates(e), off);
        QCOMPARE(PopupStates(e), off);
        QCOMPARE(ButtonStates(e), off);
        for (QAction* a : {e->MnuEditAdd, e->MnuEditGrpList, e->MnuFileOpen, e->MnuFileSave, e->MnuFileSaveAs,
                           e->MnuFileExit, e->PopAdd, e->PopGrpList, e->PopGrpOrder})
            QVERIFY(a->isEnabled());

        DemoWindow demo;
        TMainWnd* w = demo.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->ListModel->rowCount(), 4);
        // Rows, nothing selected.
        const CommandStates rows{false, false, true, true, false};
        QCOMPARE(MenuStates(w), rows);
        QCOMPARE(PopupStates(w), rows);
        PaintRows(w);
        QCOMPARE(ButtonStates(w), rows);
        // A row selected in the view is the document's selection, and drawing it updates the buttons.
        w->ListBox->setCurrentIndex(w->ListModel->index(2));
        QCOMPARE(w->FDoc->Selected(), 2);
        PaintRows(w);
        const CommandStates selected{true, true, true, true, false};
        QCOMPARE(ButtonStates(w), selected);
        QCOMPARE(MenuStates(w), selected);
        QCOMPARE(PopupStates(w), selected);
        // And the document's selection shows in the view.
        w->FDoc->Select(1);
        QCOMPARE(w->ListBox->selectionModel()->selectedIndexes().value(0).row(), 1);
        w->FDoc->Select(-1);
        QVERIFY(w->ListBox->selectionModel()->selectedIndexes().isEmpty());
        PaintRows(w);
        QCOMPARE(ButtonStates(w), rows);

        // The tool bar hidden: selecting changes no button; showing it brings them up to date.
        w->MnuOptionsToolbar->trigger();
        QVERIFY(!w->FSettings.Toolbar);
        w->FDoc->Select(0);
        PaintRows(w);
        QCOMPARE(ButtonStates(w), rows);
        w->MnuOptionsToolbar->trigger();
        QCOMPARE(ButtonStates(w), selected);
    }

    void popUpMenuShowsTwoColumnsOfFourAndTakesTheKeyboard() {
        DemoWindow demo;
        TMainWnd* w = demo.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        TColumnMenu* menu = w->PopMnListBox;
        menu->popup(w->ListBox->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // Add, Change, Delete, Group list in one column; Group Order and the finds in the next.
        const QList<QAction*> first{w->PopAdd, w->PopChange, w->PopDelete, w->PopGrpList};
        const QList<QAction*> second{w->PopGrpOrder, w->PopFindFnm, w->PopFindGrp, w->PopFindAgain};
        for (int row = 0; row < 4; ++row) {
            const QRect left = menu->ItemRect(first[row]), right = menu->ItemRect(second[row]);
            QVERIFY(!left.isEmpty() && !right.isEmpty());
            QCOMPARE(left.top(), right.top());
            QVERIFY(right.left() > left.right());
            QVERIFY(menu->rect().contains(right));
        }
        QCOMPARE(w->PopChange->text(), QStringLiteral("Change\tEnter"));
        // No row selected: Change is greyed and does nothing when chosen.
        QVERIFY(!w->PopChange->isEnabled());
        QSignalSpy change(w->PopChange, &QAction::triggered);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->HighlightedItem(), w->PopChange);
        QTest::keyClick(menu, Qt::Key_Return);
        QCOMPARE(change.count(), 0);
        QVERIFY(menu->isVisible());
        // Right goes to the same row of the second column; Enter chooses it and closes the menu.
        QTest::keyClick(menu, Qt::Key_Right);
        QCOMPARE(menu->HighlightedItem(), w->PopFindFnm);
        QTest::keyClick(menu, Qt::Key_Up);
        QCOMPARE(menu->HighlightedItem(), w->PopGrpOrder);
        QTest::keyClick(menu, Qt::Key_Left);
        QCOMPARE(menu->HighlightedItem(), w->PopAdd);
        QTest::keyClick(menu, Qt::Key_Right);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(w->FSettings.ByGroup);
        // A click on an item chooses it; the release of the click that opened the menu does not.
        menu->popup(w->ListBox->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY(w->PopGrpOrder->isChecked());
        QTest::mouseRelease(menu, Qt::RightButton, {}, menu->ItemRect(w->PopGrpOrder).center());
        QVERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->ItemRect(w->PopGrpOrder).center());
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(!w->FSettings.ByGroup);
        // From the keyboard: Shift+F10 on the list opens it too.
        w->ListBox->setFocus();
        QTest::keyClick(w->ListBox, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
    }

    void groupOrderCheckMarksFollowTheOrder() {
        DemoWindow demo;
        TMainWnd* w = demo.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (const bool byGroup : {true, false, true}) {
            w->MnuOptionsGrpOrder->trigger();
            QCOMPARE(w->FSettings.ByGroup, byGroup);
            QCOMPARE(w->MnuOptionsGrpOrder->isChecked(), byGroup);
            QCOMPARE(w->BtnOptionsGrpOrder->isChecked(), byGroup);
            emit w->PopMnListBox->aboutToShow();
            QCOMPARE(w->PopGrpOrder->isChecked(), byGroup);
            emit w->PopoMnuGrpOrder->aboutToShow();
            QCOMPARE(w->PopHdrGrpOrder->isChecked(), byGroup);
            QCOMPARE(w->PopHdrFnmOrder->isChecked(), !byGroup);
            QCOMPARE(w->Header->text().startsWith("Grp"), byGroup);
        }
        // The header's "Group order" while group order is shown still rebuilds and focuses the list.
        w->ListBox->clearFocus();
        w->PopHdrGrpOrder->trigger();
        QVERIFY(w->FSettings.ByGroup);
        QCOMPARE(w->ListModel->rowCount(), 4);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->ListBox));
        // Ctrl+O in the list switches back.
        QTest::keyClick(w->ListBox, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(!w->FSettings.ByGroup);
    }

    void heightsFollowTheListFontAndTheBars() {
        FormsUnderTest forms;
        TMainWnd* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->FListFont.Height, -15);
        QCOMPARE(w->FItemHeight, 15);
        QCOMPARE(w->Header->height(), 21);
        QCOMPARE(w->MinTrackWidth(), 305);
        QCOMPARE(w->MinTrackHeight(), 129);
        QCOMPARE(w->minimumSize(), QSize(305, 129));

        fylo::FontRecord font = w->FListFont;
        font.Height = -12;
        w->ApplyListFont(font);
        QCOMPARE(w->FItemHeight, 12);
        QCOMPARE(w->Header->height(), 17);
        font.Height = 0;  // leaves the rows as they are, the header has no height
        w->ApplyListFont(font);
        QCOMPARE(w->FItemHeight, 12);
        QCOMPARE(w->Header->height(), 0);
        font.Height = -15;
        w->ApplyListFont(font);

        // All bars hidden: item height + 48. A bar shown that does not fit grows the window to the
        // new minimum, exactly.
        w->MnuOptionsToolbar->trigger();
        w->MnuOptionsHeader->trigger();
        w->MnuOptionsStatusbar->trigger();
        QCOMPARE(w->MinTrackHeight(), 15 + 48);
        w->resize(w->width(), 63);
        QCOMPARE(w->height(), 63);
        w->MnuOptionsToolbar->trigger();
        QCOMPARE(w->height(), 15 + 48 + 24);
        w->MnuOptionsHeader->trigger();
        w->MnuOptionsStatusbar->trigger();
        QCOMPARE(w->height(), 129);
    }

    void storedHeightBelowTheMinimumGrowsOnceShown() {
        FormsUnderTest forms("[Position]\r\nTop=10\r\nLeft=20\r\nHeight=60\r\nWidth=350\r\n");
        TMainWnd* w = forms.Wnd();
        QCOMPARE(w->pos(), QPoint(20, 10));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->height(), 129);
        QCOMPARE(w->frameGeometry().width(), 350);  // the stored width counts the frame
    }

    void storedPositionAndSizeComeBackUnchangedAtClosing() {
        // What closing stores is what the next start shows: the window neither grows nor moves.
        FormsUnderTest forms("[Position]\r\nTop=10\r\nLeft=20\r\nHeight=300\r\nWidth=350\r\n");
        TMainWnd* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(!w->windowIcon().isNull());  // the program's picture
        QVERIFY(w->close());
        const std::string ini = forms.ReadFile("fylo.INI");
        for (const char* key : {"Top=10\r\n", "Left=20\r\n", "Height=300\r\n", "Width=350\r\n"})
            QVERIFY2(ini.find(key) != std::string::npos, key);
    }

    void aClickBelowTheRowsKeepsTheSelection() {
        DemoWindow demo;
        TMainWnd* w = demo.Wnd();
        w->resize(400, 400);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QWidget* viewport = w->ListBox->viewport();
        const QRect second = w->ListBox->visualRect(w->ListModel->index(1));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, second.center());
        QCOMPARE(w->FDoc->Selected(), 1);
        const QPoint below(second.center().x(), w->ListBox->visualRect(w->ListModel->index(3)).bottom() + 20);
        QVERIFY(below.y() < viewport->height());
        QTest::mouseClick(viewport, Qt::LeftButton, {}, below);
        QCOMPARE(w->FDoc->Selected(), 1);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, below);  // no Change dialog either
        QCOMPARE(w->FDoc->Selected(), 1);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void statusBarShowsTheFileNameInSmallLetters() {
        FormsUnderTest forms;
        TMainWnd* w = forms.Wnd();
        w->FSettings.FileName = "/DATA/GAMES.FYA";
        w->ApplyOptions();
        QCOMPARE(w->StatusTxt->text(), QStringLiteral("/data/games.fya"));
        w->FSettings.FileName = "/DATA/\xC3\x89T\xC3\x89.FYA";  // UTF-8: only A to Z change case
        w->ApplyOptions();
        QCOMPARE(w->StatusTxt->text(), QString::fromUtf8("/data/\xC3\x89t\xC3\x89.fya"));
        w->FSettings.FileName.clear();
        w->ApplyOptions();
        QCOMPARE(w->StatusTxt->text(), QString());
    }

    void rowsAreDrawnWithTheirGroupDescription() {
        DemoWindow demo;
        TMainWnd* w = demo.Wnd();
        QCOMPARE(w->ListRowText(0), std::string("AUTOEXEC BAT SYS System files"));
        QCOMPARE(w->ListRowText(3), std::string("ZIP      EXE XXX "));  // unknown group: the blank
        w->MnuOptionsGrpOrder->trigger();
        QCOMPARE(w->ListRowText(0), std::string("GAM GAME     EXE Games"));
        QCOMPARE(w->ListRowText(3), std::string("XXX ZIP      EXE "));
    }

    void f1OnAHighlightedItemShowsItsTopic() {
        FormsUnderTest forms;
        TMainWnd* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QList<int> asked;
        w->ShowHelpContext = [&](int context) { asked << context; };
        struct Case {
            QMenu* menu;
            QAction* item;
        };
        const Case cases[] = {{w->MnuFile, w->MnuFileOpen},       {w->MnuFileNew, w->MnuFileNewDos},
                              {w->MnuEdit, w->MnuEditAdd},        {w->MnuSearch, w->MnuSearchFindGrp},
                              {w->MnuOptions, w->MnuOptionsFont}, {w->MnuHelp, w->MnuHelpGeneral}};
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
        TMainWnd* w = forms.Wnd();
        QStringList asked;
        w->ShowHelpContext = [&](int context) { asked << QString::number(context); };
        w->ShowHelpIndex = [&] { asked << "index"; };
        w->MnuHelpGeneral->trigger();
        w->MnuHelpMainData->trigger();
        w->MnuHelpGroupData->trigger();
        w->MnuHelpIndex->trigger();
        w->BtnHelpInfo->click();
        QCOMPARE(asked, (QStringList{"20", "30", "40", "index", "index"}));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void hintsSwitchTurnsToolTipsOff() {
        FormsUnderTest forms;
        TMainWnd* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->BtnEditAdd->toolTip(), QStringLiteral("Add"));
        QCOMPARE(w->BtnOptionsGrpOrder->toolTip(), QStringLiteral("Toggle group order display"));
        TipProbe probe;
        w->BtnEditAdd->installEventFilter(&probe);
        auto tip = [&] {
            QHelpEvent e(QEvent::ToolTip, QPoint(5, 5), w->BtnEditAdd->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(w->BtnEditAdd, &e);
        };
        tip();
        QCOMPARE(probe.tips, 1);
        w->BtnOptionsHints->click();
        QVERIFY(!w->FSettings.Hints);
        QVERIFY(!w->BtnOptionsHints->isChecked());
        QVERIFY(!w->MnuOptionsHints->isChecked());
        tip();
        QCOMPARE(probe.tips, 1);
        w->MnuOptionsHints->trigger();
        QVERIFY(w->BtnOptionsHints->isChecked());
        tip();
        QCOMPARE(probe.tips, 2);
    }

    void noTwoEnabledItemsShareAKey() {
        DemoWindow demo;
        TMainWnd* w = demo.Wnd();
        w->FDoc->Select(0);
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
        for (const char* key :
             {"Ins", "Return", "Enter", "Del", "F2", "F3", "F4", "Alt+X", "Ctrl+F", "Ctrl+G", "Ctrl+A", "Ctrl+O", "F1"})
            QVERIFY2(keys.contains(QKeySequence(QString::fromLatin1(key)).toString()), key);
        QCOMPARE(w->MnuEditChange->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Enter"));
    }

    void keysInTheListActOnlyWhenTheirRuleAllowsIt() {
        DemoWindow demo;
        TMainWnd* w = demo.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->ListBox->setFocus();
        QSignalSpy change(w->MnuEditChange, &QAction::triggered);
        // No row selected: Enter and Return do nothing, although the item was enabled before.
        w->FDoc->Select(1);
        w->RefreshCommandStates();
        w->FDoc->Select(-1);
        QTest::keyClick(w->ListBox, Qt::Key_Return);
        QTest::keyClick(w->ListBox, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(change.count(), 0);
        // Typing selects the first row that begins with the typed text.
        QTest::keyClicks(w->ListBox, "co");
        QCOMPARE(w->FDoc->Selected(), 1);
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
            OnNextModal<QDialog>([](QDialog* dlg) { dlg->reject(); });
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            QTest::keyClick(w->ListBox, key, modifiers);
        }
        QCOMPARE(change.count(), 2);
    }

    // With no row selected (after a load or a delete) the first move key selects the row with the
    // focus frame instead of stepping past it; a key that cannot move selects the row it is on.
    void theFirstMoveKeySelectsTheRowWithTheFocusFrame() {
        DemoWindow demo;
        TMainWnd* w = demo.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->ListBox->setFocus();
        QCOMPARE(w->FDoc->Selected(), -1);
        QTest::keyClick(w->ListBox, Qt::Key_Down);
        QCOMPARE(w->FDoc->Selected(), 0);
        QTest::keyClick(w->ListBox, Qt::Key_Down);
        QCOMPARE(w->FDoc->Selected(), 1);
        w->FDoc->Select(-1);
        QTest::keyClick(w->ListBox, Qt::Key_Up);
        QCOMPARE(w->FDoc->Selected(), 1);
        QTest::keyClick(w->ListBox, Qt::Key_Up);
        QCOMPARE(w->FDoc->Selected(), 0);
        w->FDoc->Select(-1);
        QTest::keyClick(w->ListBox, Qt::Key_Home);
        QCOMPARE(w->FDoc->Selected(), 0);
        QTest::keyClick(w->ListBox, Qt::Key_End);
        QCOMPARE(w->FDoc->Selected(), 3);
        w->RefreshCommandStates();
        QVERIFY(w->BtnEditChange->isEnabled());
    }

    void fontAppliedInTheDialogStaysAfterCancel() {
        FormsUnderTest forms;
        TMainWnd* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        bool hadApply = false, hadColors = false;
        OnNextModal<QFontDialog>([&](QFontDialog* dlg) {
            auto* colors = dlg->findChild<QComboBox*>("fontColor");
            hadColors = colors != nullptr;
            if (colors) colors->setCurrentIndex(colors->findText("Red"));
            QFont f = dlg->currentFont();
            f.setUnderline(true);
            f.setPointSize(9);
            dlg->setCurrentFont(f);
            QPushButton* apply = dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply);
            hadApply = apply != nullptr;
            if (apply) apply->click();
            dlg->reject();
        });
        w->MnuOptionsFontClick();
        QVERIFY(hadApply);
        QVERIFY(hadColors);
        QCOMPARE(w->FListFont.Color, 0x0000FF);
        QVERIFY(w->FListFont.Underline);
        QCOMPARE(w->FListFont.Height, -12);  // 9 points
        QCOMPARE(w->FItemHeight, 12);
        QCOMPARE(w->FListFont.Name, std::string("Fixedsys"));  // the face was not changed
    }

    void messagesAndFileDialogsAsTheDocumentAsks() {
        FormsUnderTest forms;
        TMainWnd* w = forms.Wnd();
        QString caption, text;
        OnNextModal<QMessageBox>([&](QMessageBox* box) {
            caption = box->windowTitle();
            text = box->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(w->ShowMessage(fylo::MsgKind::Confirmation, "TAG: <b>first\rsecond", fylo::MsgButtons::YesNoCancel),
                 fylo::Answer::Cancel);
        QCOMPARE(caption, QStringLiteral("Confirm"));
        QCOMPARE(text, QStringLiteral("TAG: <b>first\nsecond"));

        QString title, filter, suffix;
        QStringList filters;
        OnNextModal<QFileDialog>([&](QFileDialog* dlg) {
            title = dlg->windowTitle();
            filters = dlg->nameFilters();
            filter = dlg->selectedNameFilter();
            suffix = dlg->defaultSuffix();
            dlg->reject();
        });
        fylo::FileDialogRequest request;
        request.defaultExt = "fye";
        request.filterIndex = 2;
        request.primed = forms.Path("some.fye");
        QCOMPARE(w->ChooseFile(request), std::nullopt);
        QCOMPARE(title, QStringLiteral("Open"));
        QCOMPARE(filters, (QStringList{"DOS name cat (*.fya)", "Long name cat (*.fye)", "All files (*)"}));
        QCOMPARE(filter, QStringLiteral("Long name cat (*.fye)"));
        QCOMPARE(suffix, QStringLiteral("fye"));

        // A file that does not exist: the open dialog offers to create it, and Yes creates it.
        OnNextModal<QFileDialog>([&](QFileDialog* dlg) {
            OnNextModal<QMessageBox>([&](QMessageBox* box) {
                text = box->text();
                box->button(QMessageBox::Yes)->click();
            });
            QMetaObject::invokeMethod(dlg, "accept");
        });
        request.primed = forms.Path("new.fya");
        QCOMPARE(w->ChooseFile(request), std::optional<std::string>(forms.Path("new.fya")));
        QVERIFY(text.endsWith("Create the file?"));
        QVERIFY(fylo::FileExists(forms.Path("new.fya")));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
