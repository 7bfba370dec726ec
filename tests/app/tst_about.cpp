// The About box (its texts on every showing, the labels that must do nothing when clicked, its
// layout) and the program's pictures.
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "dialogs/AboutDialog.h"
#include "widgets/Icons.h"

// Records every attempt to open an address.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Filled in call order by Open; the click test only asks whether it stayed empty.
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this slot by its name as a string, so renaming it or changing its
    // QUrl parameter breaks the handler without a compile error.
    void Open(const QUrl& url) { opened << url; }
};

// Qt Test runs each private slot as a test; one ending in _data fills the table for its namesake,
// which then runs once per row.
class TestAbout : public QObject {
    Q_OBJECT

    struct Texts {
        QString description, progIdn, copyright, email, url;
        bool operator==(const Texts&) const = default;
    };
    // Fills Texts by position. All five fields are QString, so a swapped pair would still compile;
    // keep this order equal to the declaration.
    static Texts Read(const AboutDialog& box) {
        return {box.description_->text(), box.programName_->text(), box.copyright_->text(), box.email_->text(),
                box.url_->text()};
    }

private slots:
    void showsTheSameTextsEachTime() {
        AboutDialog box;
        box.show();
        const Texts first = Read(box);
        QCOMPARE(first.description, QStringLiteral("Fylo"));
        QCOMPARE(first.progIdn, QStringLiteral("FYLO v1.9 (16 bit)"));
        QVERIFY(first.copyright.startsWith(QStringLiteral("Copyright (c)")));
        QVERIFY(first.email.contains('@'));
        QVERIFY(first.url.startsWith(QStringLiteral("http://")));
        // Hiding first makes the next show() a new showing; on a visible box it would change
        // nothing.
        box.hide();
        // Whatever the labels hold in between, showing the box puts the texts back.
        for (QLabel* l : {box.description_, box.programName_, box.copyright_, box.email_, box.url_}) l->setText("x");
        box.show();
        QCOMPARE(Read(box), first);
        box.hide();
        box.show();
        QCOMPARE(Read(box), first);
    }

    // The column holds the labels' object names, which the test passes to findChild.
    void clickingEmailOrWebAddressDoesNothing_data() {
        QTest::addColumn<QString>("label");
        QTest::newRow("e-mail") << "Email";
        QTest::newRow("web address") << "URL";
    }
    void clickingEmailOrWebAddressDoesNothing() {
        QFETCH(QString, label);
        UrlRecorder recorder;
        // Addresses of these schemes opened through QDesktopServices now reach the recorder
        // instead of the desktop, so a click that opened one would be noticed and start no outside
        // program.
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &recorder, "Open");
        AboutDialog box;
        // Unlike exec(), open() returns at once, so the test can go on to click inside the modal
        // box.
        box.open();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* target = box.findChild<QLabel*>(label);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
        QTest::mouseDClick(target, Qt::LeftButton);
        // Runs the event loop briefly, so that anything the clicks queued happens before the
        // checks.
        QTest::qWait(20);
        QVERIFY(box.isVisible());
        QCOMPARE(box.result(), 0);
        QVERIFY(recorder.opened.isEmpty());
        // Handlers are registered for the whole process, so they are taken out before the recorder
        // goes out of scope.
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        box.accept();
    }

    void okClosesTheBox_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("OK button") << false;
        QTest::newRow("Enter") << true;
    }
    void okClosesTheBox() {
        QFETCH(bool, byKey);
        AboutDialog box;
        box.open();
        // A widget gets the keyboard focus only in an active window, so being exposed is not
        // enough here.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QCOMPARE(box.focusWidget(), box.okButton_);
        QVERIFY(box.okButton_->isDefault());
        if (byKey)
            QTest::keyClick(box.focusWidget(), Qt::Key_Return);
        else
            QTest::mouseClick(box.okButton_, Qt::LeftButton);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }

    void layout() {
        AboutDialog box;
        box.show();
        QCOMPARE(box.windowTitle(), QStringLiteral("About this program"));
        QCOMPARE(box.size(), QSize(346, 262));
        QCOMPARE(box.minimumSize(), box.maximumSize());  // not resizable
        QCOMPARE(box.panel_->geometry(), QRect(8, 8, 329, 193));
        QCOMPARE(box.panel_->frameShadow(), QFrame::Sunken);
        QCOMPARE(box.programIcon_->geometry(), QRect(148, 70, 32, 32));
        // The button is centred, 128 + 90 / 2 = 173, half of 346, and starts 14 pixels below the
        // panel, which ends at 8 + 193 = 201.
        QCOMPARE(box.okButton_->geometry(), QRect(128, 215, 90, 30));
        for (QLabel* l : {box.description_, box.programName_, box.copyright_, box.email_, box.url_}) {
            QVERIFY(l->alignment() & Qt::AlignHCenter);
            QCOMPARE(l->width(), 312);
            // Every text fits its label as shown.
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
        }
        // The icon is the program's own picture, the one the main window carries.
        const QImage shown = box.programIcon_->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        // Both pictures are converted to one format because QImage's comparison also takes the
        // format into account.
        const QImage own =
            ToolIcon(QStringLiteral("fylo")).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.size(), QSize(32, 32));
        QCOMPARE(shown, own);
    }

    void everyPictureHasANormalAndAGreyedForm_data() {
        QTest::addColumn<QString>("name");
        // The rows come from the name list itself, so a picture added there is tested without a
        // change here.
        for (const QString& n : ToolIconNames()) QTest::newRow(qPrintable(n)) << n;
    }
    void everyPictureHasANormalAndAGreyedForm() {
        QFETCH(QString, name);
        const QIcon icon = ToolIcon(name);
        QVERIFY(!icon.isNull());
        const int side = name == QLatin1String("fylo") ? 32 : 16;
        // Checked apart from the pixmap below, since Qt may scale a larger picture down to the
        // size asked for.
        QVERIFY(icon.availableSizes(QIcon::Normal).contains(QSize(side, side)));
        const QImage normal = icon.pixmap(side, side, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage grey = icon.pixmap(side, side, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(normal.size(), QSize(side, side));
        QCOMPARE(grey.size(), QSize(side, side));
        QVERIFY(normal != grey);
        int drawn = 0, colourful = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QColor c = grey.pixelColor(x, y);
                // A fully transparent pixel shows no colour, so it counts neither as drawn nor as
                // colourful.
                if (c.alpha() == 0) continue;
                ++drawn;
                // Grey means three equal channels: (128, 128, 128) passes, while (128, 128, 0) is
                // counted.
                if (c.red() != c.green() || c.green() != c.blue()) ++colourful;
            }
        // A 16 by 16 picture needs at least 17 visible pixels of its 256; without this, a blank
        // one would pass the colour check.
        QVERIFY2(drawn > side, "the greyed form is not blank");
        QCOMPARE(colourful, 0);
    }

    void unknownPictureIsNull() { QVERIFY(ToolIcon(QStringLiteral("NoSuchButton")).isNull()); }
};

// Creates the QApplication that widgets need and runs the slots. The .moc include must stay, as
// the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
