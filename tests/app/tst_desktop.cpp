// The program on a desktop: a catalog named on the command line opens instead of the last one,
// with the questions of Open; the program icon in every size and sharp pictures at a scale of 2;
// designed and stored colours that stay readable under a dark palette.
#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QtTest>

#include "app/ChosenFile.h"
#include "app/Forms.h"
#include "app/MainWindow.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/Controls.h"
#include "dialogs/EntryDialogs.h"
#include "support/MainFixture.h"
#include "widgets/Icons.h"

namespace {

const std::string kDosRows = "AUTOEXEC BAT SYS\r\nCOMMAND  COM SYS\r\n";
const std::string kLongRows = "A long file name.txt         txt DOC\r\n";

// What the start-up questions showed, and the answer each got.
struct Asked {
    QStringList texts;
};
void Answer(Asked& asked, QMessageBox::StandardButton button) {
    OnNextModal<QMessageBox>([&asked, button](QMessageBox* box) {
        asked.texts << box->text();
        box->button(button)->click();
    });
}

// A dark palette as a desktop gives it: light text on dark windows and lists.
QPalette DarkPalette() {
    QPalette p;
    for (auto [role, colour] : {std::pair{QPalette::Window, QColor(53, 53, 53)},
                                {QPalette::Base, QColor(42, 42, 42)},
                                {QPalette::Button, QColor(53, 53, 53)},
                                {QPalette::WindowText, QColor(230, 230, 230)},
                                {QPalette::Text, QColor(230, 230, 230)},
                                {QPalette::ButtonText, QColor(230, 230, 230)}})
        p.setColor(role, colour);
    return p;
}

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetStartCatalog({}); }

    void NamedCatalogOpensInsteadOfTheLast() {
        struct Case {
            const char* name;
            const std::string* rows;
            fylo::CatalogKind kind;
        };
        const Case cases[] = {{"named.fya", &kDosRows, fylo::ckDos}, {"named.FYE", &kLongRows, fylo::ckLong}};
        for (const Case& c : cases) {
            FormsUnderTest files{{}, false};
            const std::string last = files.WriteFile("last.fye", kLongRows + kLongRows + kLongRows);
            const std::string named = files.WriteFile(c.name, *c.rows);
            files.WriteFile("named.fyg", "SYS System files\r\n");
            SetStartCatalog(QString::fromStdString(named));
            FormsUnderTest forms("[Data]\r\nFileName=" + last + "\r\nCatType=1\r\n");
            MainWindow* w = forms.Wnd();
            QCOMPARE(Inside(w).Settings().FileName, named);
            QCOMPARE(Inside(w).Settings().CatType, c.kind);
            QCOMPARE(Inside(w).Doc().Rows().Count(), std::size_t(c.rows == &kDosRows ? 2 : 1));
            QCOMPARE(Inside(w).Doc().Groups().Count(), std::size_t(1));
            QVERIFY(!Inside(w).Doc().Modified());
        }
    }

    void RelativeNameIsKeptWhole() {
        FormsUnderTest files{{}, false};
        files.WriteFile("here.fya", kDosRows);
        const QString before = QDir::currentPath();
        QDir::setCurrent(QFileInfo(QString::fromStdString(files.Path("here.fya"))).absolutePath());
        SetStartCatalog(QStringLiteral("here.fya"));
        FormsUnderTest forms;
        QDir::setCurrent(before);
        QCOMPARE(Inside(forms.Wnd()).Settings().FileName, files.Path("here.fya"));
        QCOMPARE(Inside(forms.Wnd()).Doc().Rows().Count(), std::size_t(2));
    }

    void MissingFileGetsTheQuestionOfOpen() {
        for (const bool create : {true, false}) {
            FormsUnderTest files{{}, false};
            const std::string last = files.WriteFile("last.fya", kDosRows);
            const std::string missing = files.Path("new.fye");
            SetStartCatalog(QString::fromStdString(missing));
            Asked asked;
            Answer(asked, create ? QMessageBox::Yes : QMessageBox::No);
            FormsUnderTest forms("[Data]\r\nFileName=" + last + "\r\nCatType=0\r\n");
            MainWindow* w = forms.Wnd();
            QCOMPARE(asked.texts,
                     QStringList{QString::fromStdString(missing) + "\nThis file does not exist.\nCreate the file?"});
            // The question came before the window was shown and made no platform window for it.
            QVERIFY(!w->testAttribute(Qt::WA_WState_Created));
            if (create) {
                // Created empty and opened as a long name catalog.
                QVERIFY(QFileInfo::exists(QString::fromStdString(missing)));
                QCOMPARE(Inside(w).Settings().FileName, missing);
                QCOMPARE(Inside(w).Settings().CatType, fylo::ckLong);
                QCOMPARE(Inside(w).Doc().Rows().Count(), std::size_t(0));
            } else {
                // Nothing is created and the last catalog opens as usual.
                QVERIFY(!QFileInfo::exists(QString::fromStdString(missing)));
                QCOMPARE(Inside(w).Settings().FileName, last);
                QCOMPARE(Inside(w).Doc().Rows().Count(), std::size_t(2));
            }
        }
    }

    void ColoursStayReadableUnderADarkPalette() {
        const QPalette light = QApplication::palette();
        struct Case {
            const char* what;
            const char* listColor;  // the stored colour of the list font
            QColor darkListBase;    // the list's background under the dark palette
            QColor darkListText;    // the colour its rows are drawn in there
        };
        const Case cases[] = {
            {"designed black: follows the palette", "0", QColor(42, 42, 42), QColor(230, 230, 230)},
            {"window text: follows the palette", "-9", QColor(42, 42, 42), QColor(230, 230, 230)},
            {"white chosen: reads on the dark list", "16777215", QColor(42, 42, 42), QColor(255, 255, 255)},
            {"navy chosen: kept, on the designed white list", "8388608", QColor(255, 255, 255), QColor(0, 0, 128)},
        };
        for (const Case& c : cases) {
            FormsUnderTest forms(std::string("[ListFont]\r\nColor=") + c.listColor + "\r\n");
            QAbstractItemView* list = Inside(forms.Wnd()).List();
            AboutDialog& about = forms.All().AboutBox();
            DeleteEntryDialog& del = forms.All().DeleteEntry();
            QCOMPARE(list->palette().color(QPalette::Base), light.color(QPalette::Base));
            QCOMPARE(about.description_->palette().color(QPalette::WindowText), QColor(Qt::black));
            QCOMPARE(del.nameField_->palette().color(QPalette::WindowText), QColor(0, 0, 128));

            QApplication::setPalette(DarkPalette());
            QVERIFY2(list->palette().color(QPalette::Base) == c.darkListBase, c.what);
            QVERIFY2(list->palette().color(QPalette::Text) == c.darkListText, c.what);
            // Designed colours give way to the palette's text; the settings' colours stay.
            QCOMPARE(about.description_->palette().color(QPalette::WindowText), QColor(230, 230, 230));
            QCOMPARE(del.nameField_->palette().color(QPalette::WindowText), QColor(230, 230, 230));
            QCOMPARE(del.nameField_->palette().color(QPalette::Window), QColor(53, 53, 53));

            QApplication::setPalette(light);
            QCOMPARE(list->palette().color(QPalette::Base), light.color(QPalette::Base));
            QCOMPARE(about.description_->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
    }

    void ProgramIconHasEverySize() {
        const QList<QSize> sizes = ToolIcon(QStringLiteral("fylo")).availableSizes();
        for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
        // Drawn for its size, not scaled from another: the 64-pixel picture is no blown-up 32.
        const QImage big = ToolIcon(QStringLiteral("fylo")).pixmap(64, 64).toImage();
        const QImage blown = ToolIcon(QStringLiteral("fylo")).pixmap(32, 32).toImage().scaled(64, 64);
        QCOMPARE(big.size(), QSize(64, 64));
        QVERIFY(big.convertToFormat(QImage::Format_ARGB32) != blown.convertToFormat(QImage::Format_ARGB32));
    }

    void ToolPicturesStaySharpAtScaleTwo() {
        // At a scale of 2 a 16-pixel button picture is shown from 32 pixels, each drawn pixel doubled.
        const QIcon icon = ToolIcon(QStringLiteral("BtnEditAdd"));
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const QImage one = icon.pixmap(QSize(16, 16), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage two = icon.pixmap(QSize(16, 16), 2.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(two.size(), QSize(32, 32));
            QImage doubled = one.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            doubled.setDevicePixelRatio(2.0);
            QCOMPARE(two, doubled);
        }
    }

    void MissingFolderIsReported() {
        FormsUnderTest files{{}, false};
        const std::string last = files.WriteFile("last.fya", kDosRows);
        const std::string named = files.Path("nowhere/x.fya");
        SetStartCatalog(QString::fromStdString(named));
        Asked asked;
        Answer(asked, QMessageBox::Ok);
        FormsUnderTest forms("[Data]\r\nFileName=" + last + "\r\n");
        QCOMPARE(asked.texts,
                 QStringList{QString::fromStdString(named) + "\nPath does not exist.\nCheck the path and try again."});
        QCOMPARE(Inside(forms.Wnd()).Settings().FileName, last);
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
