// The filter line on the real window: typing narrows the list and the status bar counts the
// rows shown; the keys of the line; the commands on a filtered list act on the rows shown; an
// invalid expression; an entry added that the filter hides; the export of the rows shown.
#include <QAbstractItemModelTester>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "app/ListFilter.h"
#include "app/MainWindow.h"
#include "core/catalog/export.h"
#include "support/MainFixture.h"

namespace {

// A long-name catalog in file-name order: three disc images among other files.
const std::string kRows =
    "alpha                         iso IMG\r\n"
    "beta                          txt DOC\r\n"
    "disk one                      iso IMG\r\n"
    "gamma                         doc DOC\r\n"
    "readme                        txt DOC\r\n"
    "zeta disk                     iso ARC\r\n";
// "Documents" stands only in this table, never in the rows, so a filter on "documents" can match
// only through the description. IMG is spelled "Disc" with a c, so a filter on "disk" finds names
// and no descriptions.
const std::string kGroups = "IMG Disc images\r\nDOC Documents\r\nARC Archive\r\n";

// The order of the members matters: they are initialised as declared, and the initialiser of forms
// calls Settings(), which writes through files. With forms first, Settings() would use an object
// not yet constructed.
struct FilterWindow {
    FormsUnderTest files{{}, false};
    FormsUnderTest forms{Settings()};
    MainWindow* Wnd() const { return forms.Wnd(); }
    MainWindowAccess In() const { return Inside(Wnd()); }
    QLineEdit* Edit() const { return In().Filter()->Edit(); }

    // Runs before the window exists, so both files are on disk when it opens the catalog. The
    // settings name only files.fye; the group table files.fyg goes beside it under the same base
    // name.
    std::string Settings() {
        const std::string catalog = files.WriteFile("files.fye", kRows);
        files.WriteFile("files.fyg", kGroups);
        return "[Data]\r\nFileName=" + catalog + "\r\nCatType=1\r\n";
    }
    // The names of the rows the list shows, in its order.
    QStringList Shown() const {
        QStringList names;
        // In name order the extension starts at column 30, so the first 29 characters hold the
        // name alone. In group order the group code comes first and stays in the result, as in
        // "ARC zeta disk".
        for (int i = 0; i < In().Model()->rowCount(); ++i)
            names << QString::fromStdString(In().ListRowText(i)).left(29).trimmed();
        return names;
    }
    // The name of the document's selected row, or "-".
    QString SelectedName() const {
        // Selected() counts among all rows of the document, not among the rows shown, so it
        // indexes Rows() directly. The negative value for no selection must be caught before the
        // cast, which would turn it into a huge index.
        const int at = In().Doc().Selected();
        if (at < 0) return QStringLiteral("-");
        return QString::fromStdString(In().Doc().Layout().RowName(In().Doc().Rows()[static_cast<std::size_t>(at)]));
    }
    // Selecting everything first makes the first key replace the old text. The keys go through the
    // field as a user's would, so a text of several characters passes through its prefixes before
    // the last one counts.
    void Type(const QString& text) const {
        Edit()->selectAll();
        QTest::keyClicks(Edit(), text);
        In().Filter()->Finish();  // the result of the last text, without waiting for the worker
    }
};

}  // namespace

// Each test builds its own window and catalog files, so no test depends on what another left
// behind. The expected lists and indexes all come from kRows, counted from zero: alpha is 0, gamma
// 3 and zeta disk 5.
class TestFilter : public QObject {
    Q_OBJECT
private slots:
    void typingNarrowsTheListAndTheStatusBarCounts() {
        FilterWindow f;
        f.Wnd()->show();
        // A widget reports focus only while its window is active, so the hasFocus() checks below
        // need this wait.
        QVERIFY(QTest::qWaitForWindowActive(f.Wnd()));
        QVERIFY(!f.In().Filter()->isVisible());
        f.In().List()->setFocus();
        QTest::keyClick(f.In().List(), Qt::Key_Slash);  // "/" in the list opens the line too
        QVERIFY(f.In().Filter()->isVisible());
        QVERIFY(f.Edit()->hasFocus());

        // Typed without Type(), which would call Finish() and so hide a result that never arrives.
        // The comparison below retries while events are processed.
        QTest::keyClicks(f.Edit(), "disk");
        // The worker's result arrives by itself.
        QTRY_COMPARE(f.Shown(), (QStringList{"disk one", "zeta disk"}));
        QCOMPARE(f.In().StatusText()->text(), QStringLiteral("2 of 6 entries"));
        f.Type(QStringLiteral("*.iso"));
        QCOMPARE(f.Shown(), (QStringList{"alpha", "disk one", "zeta disk"}));
        QCOMPARE(f.In().StatusText()->text(), QStringLiteral("3 of 6 entries"));
        f.Type(QStringLiteral("documents"));  // the description is part of the row
        QCOMPARE(f.Shown(), (QStringList{"beta", "gamma", "readme"}));
        // The anchor ties the expression to the start of the row, so the name has to begin with
        // one of the two words.
        f.Type(QStringLiteral("re:^(alpha|readme)"));
        QCOMPARE(f.Shown(), (QStringList{"alpha", "readme"}));
        // Emptied, the line shows every row and the status bar the file name again.
        f.Edit()->clear();
        // There is no Finish() after clear(): an empty line has to show all six rows at once.
        QCOMPARE(f.Shown().size(), 6);
        QVERIFY(f.In().StatusText()->text().endsWith(QStringLiteral("files.fye")));
    }

    void anInvalidExpressionIsNamedAndChangesNothing() {
        FilterWindow f;
        f.In().Action(Command::SearchFilter)->trigger();
        f.Type(QStringLiteral("txt"));
        QCOMPARE(f.Shown(), (QStringList{"beta", "readme"}));
        // The unclosed bracket makes the expression invalid, and the rows of the last valid text,
        // "txt", stay in the list.
        f.Type(QStringLiteral("re:(txt"));
        // This window is never shown, so isVisible() would be false for its children whatever the
        // filter does. isHidden() tells whether the label itself is hidden.
        QVERIFY(!f.In().Filter()->ErrorLabel()->isHidden());
        QVERIFY(f.In().Filter()->ErrorLabel()->text().contains(QStringLiteral("parenthesis")));
        QCOMPARE(f.Shown(), (QStringList{"beta", "readme"}));
        f.Type(QStringLiteral("re:(txt)"));
        QVERIFY(f.In().Filter()->ErrorLabel()->isHidden());
        QCOMPARE(f.Shown(), (QStringList{"beta", "readme"}));
        // A character the catalog cannot hold is not taken (it would have become the wildcard '?').
        f.Edit()->insert(QString::fromUtf8("\xE6\x97\xA5"));
        // The refusal leaves the earlier text complete, with nothing put in place of the
        // character.
        QCOMPARE(f.Edit()->text(), QStringLiteral("re:(txt)"));
    }

    void enterGoesToTheListWithTheFirstShownRowSelected() {
        FilterWindow f;
        f.Wnd()->show();
        QVERIFY(QTest::qWaitForWindowActive(f.Wnd()));
        QTest::keyClick(f.Wnd(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(f.Edit()->hasFocus());
        // Enter follows the typing with no Finish() between them. The selection must still be the
        // first match, disk one; on the unfiltered list the first row would be alpha.
        QTest::keyClicks(f.Edit(), "disk");
        QTest::keyClick(f.Edit(), Qt::Key_Return);  // not Change: the line takes Enter
        QVERIFY(f.In().List()->hasFocus());
        QCOMPARE(f.SelectedName(), QStringLiteral("disk one"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void deleteOnAFilteredRowDeletesThatRow() {
        FilterWindow f;
        // Checks the model's signals and indexes while rows go away and reports a breach as a test
        // failure. Declared after the window, it is destroyed before the model it watches.
        QAbstractItemModelTester tester(f.In().Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.Wnd()->show();
        QVERIFY(QTest::qWaitForWindowActive(f.Wnd()));
        f.In().Action(Command::SearchFilter)->trigger();
        f.Type(QStringLiteral("txt"));
        // From the line, Down moves to the list and selects the first row shown, beta.
        QTest::keyClick(f.Edit(), Qt::Key_Down);
        QTest::keyClick(f.In().List(), Qt::Key_Down);  // the second row shown: readme, fifth of all
        QCOMPARE(f.SelectedName(), QStringLiteral("readme"));
        // Must be set up before the key is sent: the deletion asks in a modal dialog, and the key
        // click does not return until that dialog is closed.
        OnNextModal<QDialog>([](QDialog* dialog) { dialog->accept(); });
        QTest::keyClick(f.In().List(), Qt::Key_Delete);
        QCOMPARE(f.Shown(), (QStringList{"beta"}));
        // Compares the whole catalog, since the list alone could not show a wrong deletion. Readme
        // is row 1 of the list but row 4 of the catalog; using the list's number on the catalog
        // would have removed beta.
        std::vector<std::string> names;
        for (std::string_view row : f.In().Doc().Rows()) names.push_back(f.In().Doc().Layout().RowName(row));
        QCOMPARE(names, (std::vector<std::string>{"alpha", "beta", "disk one", "gamma", "zeta disk"}));
        QCOMPARE(f.In().StatusText()->text(), QStringLiteral("1 of 5 entries"));
        QVERIFY(f.In().Doc().Modified());
    }

    // In the filter line, Ctrl+Z takes back the typing first and then the catalog's last change.
    void undoKeysInTheFilterLineReachTheCatalogOnceTheTypingIsUndone() {
        FilterWindow f;
        f.Wnd()->show();
        QVERIFY(QTest::qWaitForWindowActive(f.Wnd()));
        f.In().Action(Command::SearchFilter)->trigger();
        // QLineEdit drops its undo history on setText(), whereas typed keys would leave steps for
        // Ctrl+Z to take back first.
        f.Edit()->setText(QStringLiteral("txt"));  // no typing to take back
        f.In().Filter()->Finish();
        QTest::keyClick(f.Edit(), Qt::Key_Down);
        OnNextModal<QDialog>([](QDialog* dialog) { dialog->accept(); });
        QTest::keyClick(f.In().List(), Qt::Key_Delete);
        QCOMPARE(f.Shown(), (QStringList{"readme"}));
        // The confirmation dialog was the active window, so the main window has to be active again
        // before the line can take the focus.
        f.Wnd()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.Wnd()));
        f.Edit()->setFocus();
        // With no typing to undo, the key reaches the catalog: beta returns and "txt" matches two
        // rows again. Ctrl+Y below repeats the deletion.
        QTest::keyClick(f.Edit(), Qt::Key_Z, Qt::ControlModifier);
        f.In().Filter()->Finish();
        QCOMPARE(f.Shown(), (QStringList{"beta", "readme"}));
        QTest::keyClick(f.Edit(), Qt::Key_Y, Qt::ControlModifier);
        f.In().Filter()->Finish();
        QCOMPARE(f.Shown(), (QStringList{"readme"}));
        // Now the line has a step of its own, so Ctrl+Z removes the "x" and must leave the catalog
        // at five rows, six less the deleted beta.
        QTest::keyClicks(f.Edit(), "x");
        QTest::keyClick(f.Edit(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.Edit()->text(), QStringLiteral("txt"));
        QCOMPARE(f.In().Doc().Rows().Count(), 5u);  // the typing went, the catalog stayed
        f.In().Doc().MarkUnmodified();
    }

    void escBringsTheWholeListBackWithTheSelectionKept() {
        FilterWindow f;
        f.Wnd()->show();
        QVERIFY(QTest::qWaitForWindowActive(f.Wnd()));
        f.In().Action(Command::SearchFilter)->trigger();
        f.Type(QStringLiteral("iso"));
        QTest::keyClick(f.Edit(), Qt::Key_Down);
        QTest::keyClick(f.In().List(), Qt::Key_Down);
        QCOMPARE(f.SelectedName(), QStringLiteral("disk one"));
        // Row 1 of the list is row 2 of the catalog here, because beta is hidden. After Esc the
        // same entry must be selected at row 2.
        QCOMPARE(f.In().List()->currentIndex().row(), 1);
        f.In().Action(Command::SearchFilter)->trigger();
        QTest::keyClick(f.Edit(), Qt::Key_Escape);
        QVERIFY(!f.In().Filter()->isVisible());
        QVERIFY(f.In().List()->hasFocus());
        QCOMPARE(f.Shown().size(), 6);
        QCOMPARE(f.SelectedName(), QStringLiteral("disk one"));
        // value(0) gives an invalid index with row -1 when nothing is selected, so a lost
        // selection fails the comparison instead of reading past the end.
        QCOMPARE(f.In().List()->selectionModel()->selectedIndexes().value(0).row(), 2);
        QVERIFY(f.In().StatusText()->text().endsWith(QStringLiteral("files.fye")));
    }

    void aRowTheFilterHidesIsNeitherSelectedNorActedOn() {
        FilterWindow f;
        f.In().Doc().Select(3);  // gamma
        f.In().Action(Command::SearchFilter)->trigger();
        f.Type(QStringLiteral("iso"));
        QCOMPARE(f.SelectedName(), QStringLiteral("-"));
        // Sends the signal a menu emits before it opens, so the commands' states are brought up to
        // date without a menu on the screen.
        emit f.In().Menu(MenuId::Edit)->aboutToShow();
        QVERIFY(!f.In().Action(Command::EditChange)->isEnabled());
        QVERIFY(!f.In().Action(Command::EditDelete)->isEnabled());
        // Esc shows every row again, and the one selected before the filter is selected again.
        QTest::keyClick(f.Edit(), Qt::Key_Escape);
        // The hidden row counted as unselected, yet its place was remembered: gamma comes back
        // without another Select().
        QCOMPARE(f.SelectedName(), QStringLiteral("gamma"));
        QCOMPARE(f.In().List()->selectionModel()->selectedIndexes().value(0).row(), 3);
    }

    void anAddedRowThatDoesNotMatchIsKeptAndSaidSo() {
        FilterWindow f;
        QAbstractItemModelTester tester(f.In().Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.In().Action(Command::SearchFilter)->trigger();
        f.Type(QStringLiteral("iso"));
        auto& doc = f.In().Doc();
        // Nothing in this row contains "iso", so the document grows to seven rows while the list
        // stays at three and the status bar adds a note.
        doc.InsertRow(doc.Layout().ComposeRow("notes", "txt", "DOC"));
        QCOMPARE(doc.Rows().Count(), std::size_t(7));
        QCOMPARE(f.Shown(), (QStringList{"alpha", "disk one", "zeta disk"}));
        QVERIFY(f.In().StatusText()->text().startsWith(QStringLiteral("3 of 7 entries; ")));
        QVERIFY(f.In().StatusText()->text().contains(QStringLiteral("not shown")));
        QCOMPARE(f.SelectedName(), QStringLiteral("-"));
        // This row matches. InsertRow() returns its place in the catalog, which is what Select()
        // takes: 4, after gamma. In the list the same row is 2, after alpha and disk one.
        doc.Select(doc.InsertRow(doc.Layout().ComposeRow("new", "iso", "IMG")));
        QCOMPARE(f.Shown(), (QStringList{"alpha", "disk one", "new", "zeta disk"}));
        QCOMPARE(f.SelectedName(), QStringLiteral("new"));
        QCOMPARE(f.In().List()->selectionModel()->selectedIndexes().value(0).row(), 2);
    }

    void theOrderSwitchAndFindKeepToTheRowsShown() {
        FilterWindow f;
        QAbstractItemModelTester tester(f.In().Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.In().Action(Command::SearchFilter)->trigger();
        f.Type(QStringLiteral("disk"));
        // Changing the order must keep the filter: the same two rows are shown in the new order,
        // and the count stays 2 of 6. The second trigger below switches back to name order.
        f.In().Action(Command::OptionsGroupOrder)->trigger();
        // Group order: ARC before IMG.
        QCOMPARE(f.Shown(), (QStringList{"ARC zeta disk", "IMG disk one"}));
        QCOMPARE(f.In().StatusText()->text(), QStringLiteral("2 of 6 entries"));
        f.In().Action(Command::OptionsGroupOrder)->trigger();
        QCOMPARE(f.Shown(), (QStringList{"disk one", "zeta disk"}));
    }

    void aCatalogOpenedUnderAFilterIsMatchedWithItsOwnGroupTable() {
        FilterWindow f;
        f.In().Action(Command::SearchFilter)->trigger();
        f.Type(QStringLiteral("documents"));
        QCOMPARE(f.Shown(), (QStringList{"beta", "gamma", "readme"}));
        // The same rows, but here the archives are the documents.
        const std::string other = f.files.WriteFile("other.fye", kRows);
        f.files.WriteFile("other.fyg", "IMG Disc images\r\nDOC Letters\r\nARC Old documents\r\n");
        // The filter text stays while the catalog changes. Matched with the old table, the DOC
        // rows would still be shown; in the new one DOC is "Letters" and only ARC contains
        // "documents", which leaves zeta disk.
        f.In().Files().OpenFile(other);
        QCOMPARE(f.Shown(), (QStringList{"zeta disk"}));
        QCOMPARE(f.In().StatusText()->text(), QStringLiteral("1 of 6 entries"));
        QCOMPARE(f.In().ListRowText(0), std::string("zeta disk                     iso ARC Old documents"));
        // The rows are as wide as the new table's longest description makes them.
        const QAbstractItemView* list = f.In().List();
        // Asked with an empty option and index, so the width cannot come from one particular row.
        // It serves as the measure for the longer description below.
        const int wide = list->itemDelegate()->sizeHint({}, {}).width();
        f.files.WriteFile("other.fyg",
                          "IMG Disc images\r\nDOC Letters\r\nARC Old documents of every kind there is\r\n");
        // Opens the same path again with only its group table changed, so a table kept from the
        // first opening would leave the width as it was.
        f.In().Files().OpenFile(other);
        QCOMPARE(f.Shown(), (QStringList{"zeta disk"}));
        QVERIFY(list->itemDelegate()->sizeHint({}, {}).width() > wide);
    }

    void exportWritesTheRowsShownAndLeavesTheCatalogAlone() {
        FilterWindow f;
        f.In().Action(Command::SearchFilter)->trigger();
        f.Type(QStringLiteral("*.iso"));
        QString primed;
        const std::string target = f.files.Path("images.csv");
        // Stands in for the file dialog: it receives the proposed path and returns the one to
        // write. The proposal takes the catalog's base name, while the returned images.csv decides
        // where the export goes.
        f.In().SetExportChooser([&](const QString& p) {
            primed = p;
            return QString::fromStdString(target);
        });
        f.In().Action(Command::FileExport)->trigger();
        QVERIFY(primed.endsWith(QStringLiteral("/files.csv")));
        // The columns come out without their padding, and the description is added from the group
        // table.
        QCOMPARE(f.files.ReadFile("images.csv"), std::string("Name,Extension,Group,Description\r\n"
                                                             "alpha,iso,IMG,Disc images\r\n"
                                                             "disk one,iso,IMG,Disc images\r\n"
                                                             "zeta disk,iso,ARC,Archive\r\n"));
        QVERIFY(!f.In().Doc().Modified());
        // The extension decides: a page, with every row once the filter is gone.
        f.Edit()->clear();
        f.In().SetExportChooser([&](const QString&) { return QString::fromStdString(f.files.Path("all.htm")); });
        f.In().Action(Command::FileExport)->trigger();
        const std::string page = f.files.ReadFile("all.htm");
        // The title is the name of the catalog, not that of the exported file all.htm.
        QVERIFY(page.find("<title>files.fye</title>") != std::string::npos);
        QVERIFY(page.find("<p>6 entries</p>") != std::string::npos);
        QVERIFY(!f.In().Doc().Modified());
    }
};

QTEST_MAIN(TestFilter)
#include "tst_filter.moc"
