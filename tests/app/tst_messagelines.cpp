// A long path in a message box wraps inside the box instead of running off its right edge, and
// words that fit a line stay as they are.
#include <QLabel>
#include <QMessageBox>
#include <QtTest>

#include "widgets/MessageLines.h"

class TestMessageLines : public QObject {
    Q_OBJECT

    // Whether a box's text fits its label: the label is at least as wide as the least it needs.
    static bool FitsItsBox(const QString& text) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Fylo"), text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.show();
        QCoreApplication::processEvents();
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        return label && label->minimumSizeHint().width() <= label->width();
    }

private slots:
    void aLongPathWrapsInsideItsBox() {
        const QString cases[] = {
            // A folder name longer than any line.
            QStringLiteral("Cannot open file /media/backup/") + QString(160, QLatin1Char('x')) +
                QStringLiteral("/file.fye\nNo such file or directory"),
            // Many short folders, one long word.
            QStringLiteral("Unable to write to /") + QStringLiteral("deeper_folder_name/").repeated(20) +
                QStringLiteral("c.fye"),
        };
        for (const QString& text : cases) {
            const QString shown = WithBreakablePaths(text);
            QVERIFY2(FitsItsBox(shown), qPrintable(text.left(60)));
            // Nothing but the break opportunities was added.
            QCOMPARE(QString(shown).remove(QChar(0x200B)), text);
        }
        // As it was, the long folder name ran off the box.
        QVERIFY(!FitsItsBox(cases[0]));
    }

    void shortWordsStayAsTheyAre() {
        for (const QString& text :
             {QStringLiteral("Unable to write to /usr/bin/fylo.INI"), QStringLiteral("a/b c/d\r\ne"), QString()})
            QCOMPARE(WithBreakablePaths(text), text);
    }
};

QTEST_MAIN(TestMessageLines)
#include "tst_messagelines.moc"
