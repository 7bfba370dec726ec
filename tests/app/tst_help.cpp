// The help window: every help context number opens its own topic, the index, links between pages,
// quitting, and the window's tie to its owner.
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "widgets/Help.h"

namespace {

// The anchor names a document holds.
QSet<QString> AnchorNames(const QTextDocument* doc) {
    // Anchor names are kept in the character format of text fragments, so every fragment of every
    // block is visited. A document without anchors gives an empty set.
    QSet<QString> names;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            for (const QString& n : it.fragment().charFormat().anchorNames()) names.insert(n);
    return names;
}

// The link targets a document holds.
QStringList Links(const QTextDocument* doc) {
    QStringList links;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // A fragment that only carries a name also counts as an anchor, so those without a
            // target are left out.
            if (f.isAnchor() && !f.anchorHref().isEmpty()) links << f.anchorHref();
        }
    // A link whose text changes format midway is split into several fragments and would be listed
    // once for each of them.
    links.removeDuplicates();
    return links;
}

// The first heading of the page shown.
QString Heading(const QTextDocument* doc) {
    // Only level 1 counts, so a subheading is never taken for the page's heading. simplified()
    // joins a heading that is broken over lines in the source.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() == 1) return b.text().simplified();
    // A page without such a heading gives an empty string, which fails the comparison in the
    // tests.
    return {};
}

}  // namespace

// Tests the help functions, whose window and last context number are shared by the whole process.
// init and cleanup therefore run around every test and every data row: a fresh owner is announced
// before help is asked for, and help is closed again before that owner goes. Tests that replace
// the owner have to leave owner_ holding a widget that help knows.
class TestHelp : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> owner_;

private slots:
    // HelpSetOwner has to come before the first request, because the help window is created as a
    // child of this widget.
    void init() {
        owner_ = std::make_unique<QWidget>();
        owner_->setWindowTitle(QStringLiteral("Fylo"));
        owner_->show();
        HelpSetOwner(owner_.get());
    }
    // Help is closed first, while its parent still exists; deleting the owner would take the
    // window with it.
    void cleanup() {
        HelpQuit();
        owner_.reset();
    }

    // Gives each context its page and heading. The heading is expected three times: as the page's
    // level 1 heading, as its document title and within the window title.
    void everyContextShowsItsOwnTopic_data() {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("heading");
        QTest::newRow("20 general") << 20 << "general.html"
                                    << "General information";
        QTest::newRow("30 main data file") << 30 << "catalog.html"
                                           << "The main data file";
        QTest::newRow("40 group data file") << 40 << "groups.html"
                                            << "The group data file and the Group list";
        QTest::newRow("41 File menu") << 41 << "file.html"
                                      << "File menu";
        QTest::newRow("42 Edit menu") << 42 << "edit.html"
                                      << "Edit menu";
        QTest::newRow("43 Search menu") << 43 << "search.html"
                                        << "Search menu";
        QTest::newRow("44 Options menu") << 44 << "options.html"
                                         << "Options menu";
        QTest::newRow("45 Help menu") << 45 << "helpmenu.html"
                                      << "Help menu";
        QTest::newRow("70 Filter") << 70 << "filter.html"
                                   << "Filter";
        QTest::newRow("71 Export") << 71 << "export.html"
                                   << "Export";
        QTest::newRow("72 Statistics") << 72 << "statistics.html"
                                       << "Statistics";
        QTest::newRow("80 Add folder") << 80 << "addfolder.html"
                                       << "Add folder";
        QTest::newRow("81 Update group") << 81 << "updategroup.html"
                                         << "Update group from folder";
        QTest::newRow("85 Details pane") << 85 << "details.html"
                                         << "Details pane and places";
        QTest::newRow("90 Folders") << 90 << "folders.html"
                                    << "Folders";
        QTest::newRow("91 Duplicates") << 91 << "duplicates.html"
                                       << "Duplicates";
    }
    // Asks for one context in a window that is not open yet and follows it to the page, the anchor
    // and the title.
    void everyContextShowsItsOwnTopic() {
        QFETCH(int, context);
        QFETCH(QString, page);
        QFETCH(QString, heading);
        HelpShowContext(context);
        QVERIFY(HelpIsVisible());
        QCOMPARE(HelpLastContext(), context);
        QTextBrowser* browser = HelpBrowser();
        QVERIFY(browser);
        QCOMPARE(browser->source().fileName(), page);
        // Anchors are named after the number: context 40 has to open groups.html at ctx40.
        const QString anchor = QStringLiteral("ctx%1").arg(context);
        QCOMPARE(browser->source().fragment(), anchor);
        // A missing anchor would silently show the top of the page: the page must carry it.
        QVERIFY2(AnchorNames(browser->document()).contains(anchor), qPrintable(anchor));
        QCOMPARE(Heading(browser->document()), heading);
        QCOMPARE(browser->documentTitle(), heading);
        QVERIFY(browser->window()->windowTitle().contains(heading));
        // The hourglass shown while the topic opens is gone again.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void topicsFollowOneAnother() {
        // One window serves every request: asking for another topic moves it there.
        HelpShowContext(30);
        // The pointer is kept to compare it after each request: a second window, or a browser
        // built anew, would have another address.
        QTextBrowser* browser = HelpBrowser();
        HelpShowContext(43);
        QCOMPARE(HelpBrowser(), browser);
        QCOMPARE(browser->source().fileName(), QStringLiteral("search.html"));
        HelpShowIndex();
        QCOMPARE(HelpBrowser(), browser);
        QCOMPARE(browser->source().fileName(), QStringLiteral("index.html"));
    }

    void indexListsEveryTopic() {
        HelpShowIndex();
        // The index has no context number of its own, and -1 stands for it here.
        QCOMPARE(HelpLastContext(), -1);
        QVERIFY(HelpIsVisible());
        QTextBrowser* browser = HelpBrowser();
        QCOMPARE(browser->source().fileName(), QStringLiteral("index.html"));
        QCOMPARE(Heading(browser->document()), QStringLiteral("Fylo Help: Contents"));
        const QStringList links = Links(browser->document());
        // Covers the topics the contents page has to link directly. 80, 81, 90 and 91 have pages
        // too but are not required here.
        for (int context : {20, 30, 40, 41, 42, 43, 44, 45, 70, 71, 72, 85}) {
            const QUrl topic = HelpTopicUrl(context);
            // The pages link to each other by bare file name, so the expected target is put
            // together without the folder: "groups.html#ctx40" for 40.
            QVERIFY2(links.contains(topic.fileName() + "#" + topic.fragment()), qPrintable(topic.toString()));
        }
    }

    // 21 and 46 lie right beside the known 20 and 45, so a lookup by range instead of by exact
    // number would be noticed.
    void unknownContextShowsIndex_data() {
        QTest::addColumn<int>("context");
        QTest::newRow("0") << 0;
        QTest::newRow("21") << 21;
        QTest::newRow("46") << 46;
        QTest::newRow("negative") << -7;
    }
    void unknownContextShowsIndex() {
        QFETCH(int, context);
        // A known topic is opened first, so the index has to replace a page and cannot merely be
        // what a new window starts with.
        HelpShowContext(20);
        HelpShowContext(context);
        // The number asked for is kept even if it has no topic, unlike after HelpShowIndex, which
        // leaves -1.
        QCOMPARE(HelpLastContext(), context);
        QCOMPARE(HelpBrowser()->source().fileName(), QStringLiteral("index.html"));
    }

    // Checks the pages as resources, without the help window. Every link has to name a page in
    // this list, so a new page that others link to must be added here.
    void everyLinkLeadsToAnAnchorThatExists() {
        const QStringList pages = {"index.html",     "general.html",    "catalog.html",  "groups.html",
                                   "file.html",      "edit.html",       "search.html",   "options.html",
                                   "helpmenu.html",  "filter.html",     "export.html",   "statistics.html",
                                   "addfolder.html", "undo.html",       "recent.html",   "details.html",
                                   "folders.html",   "duplicates.html", "desktops.html", "updategroup.html"};
        for (const QString& page : pages) {
            QVERIFY2(QFile::exists(":/help/" + page), qPrintable(page));
            // A plain QTextDocument parses the page with the same text classes the browser uses,
            // so AnchorNames and Links work on it too.
            QTextDocument doc;
            QFile f(":/help/" + page);
            QVERIFY(f.open(QIODevice::ReadOnly));
            doc.setHtml(QString::fromUtf8(f.readAll()));
            for (const QString& link : Links(&doc)) {
                const QUrl url(link);
                QVERIFY2(url.isRelative(), qPrintable(page + ": " + link));
                // A link of the form "#name" has an empty path and fails the next check, so pages
                // name their own file as well when they link within themselves.
                const QString target = url.path();
                QVERIFY2(pages.contains(target), qPrintable(page + ": " + link));
                // Without a fragment the link leads to the top of the page, and that the page
                // exists is all there is to check.
                if (!url.hasFragment()) continue;
                QTextDocument targetDoc;
                QFile t(":/help/" + target);
                QVERIFY(t.open(QIODevice::ReadOnly));
                targetDoc.setHtml(QString::fromUtf8(t.readAll()));
                QVERIFY2(AnchorNames(&targetDoc).contains(url.fragment()), qPrintable(page + ": " + link));
            }
        }
    }

    void followingALinkOpensThePage() {
        HelpShowIndex();
        QTextBrowser* browser = HelpBrowser();
        // The relative address is resolved against the page being shown, so the index has to be
        // open first. It also becomes the history entry that backward() returns to.
        browser->setSource(QUrl(QStringLiteral("groups.html#ctx40")));
        QCOMPARE(browser->source().fileName(), QStringLiteral("groups.html"));
        QCOMPARE(Heading(browser->document()), QStringLiteral("The group data file and the Group list"));
        browser->backward();
        QCOMPARE(browser->source().fileName(), QStringLiteral("index.html"));
    }

    // Closing has to work with no window, with an open one, and without spoiling the next request.
    void quitClosesTheWindow() {
        HelpQuit();  // nothing open yet: no harm
        HelpShowContext(41);
        QVERIFY(HelpIsVisible());
        HelpQuit();
        QVERIFY(!HelpIsVisible());
        // It opens again on the next request.
        HelpShowContext(42);
        QVERIFY(HelpIsVisible());
        QCOMPARE(HelpBrowser()->source().fileName(), QStringLiteral("edit.html"));
    }

    void windowBelongsToItsOwnerAndGoesWithIt() {
        HelpShowContext(20);
        QWidget* window = HelpBrowser()->window();
        QVERIFY(window->isWindow());
        QCOMPARE(window->parentWidget(), owner_.get());
        // It must never keep the program running once the main window has closed.
        QVERIFY(!window->testAttribute(Qt::WA_QuitOnClose));
        // The QPointer turns null only when the window is deleted, which tells deletion from mere
        // hiding.
        QPointer<QWidget> watch(window);
        owner_.reset();
        QVERIFY(watch.isNull());
        QVERIFY(!HelpIsVisible());
        // The help functions have to notice that the window has gone with its parent:
        // HelpBrowser() gives null then, not the old address.
        QCOMPARE(HelpBrowser(), nullptr);
        // A new owner gets a new window.
        owner_ = std::make_unique<QWidget>();
        // The new owner has to be announced before the next request, otherwise help would have no
        // living widget to belong to. It also gives cleanup an owner to release.
        HelpSetOwner(owner_.get());
        HelpShowContext(44);
        QVERIFY(HelpIsVisible());
        QCOMPARE(HelpBrowser()->window()->parentWidget(), owner_.get());
    }

    void helpFromAModalDialogTakesInput() {
        // The group list dialog's Help button opens help while that dialog is modal: the help window
        // must take input then, or the user could not scroll or follow a link until the dialog closes.
        QDialog dialog(owner_.get());
        dialog.setModal(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        // The Esc at the end of the first round closes help while the dialog is still modal. The
        // second round shows that reopening it under the same dialog takes input as well.
        for (int round = 0; round < 2; ++round) {
            HelpShowContext(40);
            // Fetched again in each round, as the window may be another one after it was closed.
            QWidget* window = HelpBrowser()->window();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // A key that goes the way of the window system's input: dropped for a blocked window.
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
            QVERIFY2(!HelpIsVisible(), "the help window is blocked by the modal dialog");
        }
        // Once the dialog has closed, help asked for from the main window takes input as well.
        dialog.hide();
        HelpShowContext(41);
        QWidget* window = HelpBrowser()->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        QVERIFY(!HelpIsVisible());
    }

    void escapeClosesTheWindow() {
        HelpShowContext(45);
        QWidget* window = HelpBrowser()->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The key goes to the browser inside the window, not to the window itself, so Esc has to
        // work from where the user reads.
        QTest::keyClick(HelpBrowser(), Qt::Key_Escape);
        QVERIFY(!HelpIsVisible());
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
