// The program on a desktop: a catalog named on the command line opens instead of the last one,
// with the questions of Open; the program icon in every size.
#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QtTest>

#include "app/ChosenFile.h"
#include "app/FyloMain.h"
#include "support/MainFixture.h"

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
            TMainWnd* w = forms.Wnd();
            QCOMPARE(Inside(w).Settings().FileName, named);
            QCOMPARE(Inside(w).Settings().CatType, c.kind);
            QCOMPARE(Inside(w).Doc().Rows().Count(), std::size_t(c.rows == &kDosRows ? 2 : 1));
            QCOMPARE(Inside(w).Doc().FGroups.Count(), std::size_t(1));
            QVERIFY(!Inside(w).Doc().FModified);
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
            TMainWnd* w = forms.Wnd();
            QCOMPARE(asked.texts,
                     QStringList{QString::fromStdString(missing) + "\nThis file does not exist.\nCreate the file?"});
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
