// The 1252 bytes 0x80 to 0x9F, the five that 1252 leaves undefined among them, on their way from
// a loaded row to the screen, through the Change dialog and back into the saved file: not one
// of them changes.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "dialogs/Controls.h"
#include "dialogs/EntryDialogs.h"
#include "support/MainFixture.h"
#include "support/Modal.h"

namespace {

// The characters 1252 gives the bytes 0x80 to 0x9F; 0x81, 0x8D, 0x8F, 0x90 and 0x9D are undefined
// there and stand for the control characters of the same number.
const char16_t kShown[32] = {u'€', u'\u0081', u'‚',      u'ƒ', u'„',      u'…',      u'†', u'‡',      u'ˆ', u'‰', u'Š',
                             u'‹', u'Œ',      u'\u008D', u'Ž', u'\u008F', u'\u0090', u'‘', u'’',      u'“', u'”', u'•',
                             u'–', u'—',      u'˜',      u'™', u'š',      u'›',      u'œ', u'\u009D', u'ž', u'Ÿ'};

std::string Bytes(int from, int count) {
    std::string bytes;
    for (int b = from; b < from + count; ++b) bytes += static_cast<char>(b);
    return bytes;
}

std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// A long-name row: the name in 29 columns, a blank, the extension in 3, a blank, the group.
std::string Row(const std::string& name, const std::string& ext, const std::string& group) {
    return Pad(name, 29) + " " + Pad(ext, 3) + " " + group;
}

}  // namespace

class TestHighBytes : public QObject {
    Q_OBJECT
private slots:
    void everyByteFrom80To9FComesBackUnchanged() {
        // Each row holds 16 of the bytes in its name, three more in its extension.
        const std::string first = Bytes(0x80, 16), second = Bytes(0x90, 16);
        const std::string ext1 = Bytes(0x81, 1) + Bytes(0x8D, 1) + Bytes(0x8F, 1);
        const std::string ext2 = Bytes(0x90, 1) + Bytes(0x9D, 1) + Bytes(0x9F, 1);
        const std::string description = "Sign " + Bytes(0x80, 32);
        FormsUnderTest files{{}, false};
        const std::string catalog =
            files.WriteFile("high.fye", Row(first, ext1, "A01") + "\r\n" + Row(second, ext2, "A01") + "\r\n");
        files.WriteFile("high.fyg", "A01 " + description + "\r\nB02 Other\r\n");
        FormsUnderTest forms{"[Data]\r\nFileName=" + catalog + "\r\nCatType=1\r\n"};
        MainWindow* w = forms.Wnd();
        const MainWindowAccess in = Inside(w);
        QCOMPARE(in.Doc().Rows().Count(), std::size_t(2));

        // On the screen: each byte as the character 1252 gives it, the group's description too.
        for (int row = 0; row < 2; ++row) {
            const QString shown = in.Model()->index(row).data().toString();
            for (int i = 0; i < 16; ++i) QCOMPARE(shown.at(i), QChar(kShown[row * 16 + i]));
            QVERIFY(shown.endsWith(QStringLiteral("Sign ") + QString::fromUtf16(kShown, 32)));
        }

        // Through the Change dialog: the group changes, the name and the extension go through
        // the dialog's fields and come back as they were.
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QStringList namesShown;
        for (int row = 0; row < 2; ++row) {
            in.Doc().Select(row);
            in.RefreshCommandStates();
            OnNextModal<ChangeLongEntryDialog>([&](ChangeLongEntryDialog* d) {
                namesShown << d->nameField_->text() + QLatin1Char('|') + d->extensionField_->text();
                d->groupField_->setEditText(QStringLiteral("B02"));
                d->okButton_->click();
            });
            in.Action(Command::EditChange)->trigger();
        }
        QCOMPARE(namesShown.size(), 2);
        QCOMPARE(namesShown[0], QString::fromUtf16(kShown, 16) + QLatin1Char('|') + QChar(kShown[1]) +
                                    QChar(kShown[13]) + QChar(kShown[15]));

        // Saved: the same bytes, the new group.
        in.Action(Command::FileSave)->trigger();
        QCOMPARE(files.ReadFile("high.fye"), Row(first, ext1, "B02") + "\r\n" + Row(second, ext2, "B02") + "\r\n");
        QCOMPARE(files.ReadFile("high.fyg"), "A01 " + description + "\r\nB02 Other\r\n");
    }
};

QTEST_MAIN(TestHighBytes)
#include "tst_highbytes.moc"
