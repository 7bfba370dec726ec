// The default error report under the program's own application object: an error from any event
// handler or command ends in one box captioned "Fylo" and the program goes on; a catalog that
// fails to load at start-up still leaves a working window.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <stdexcept>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "support/MainFixture.h"

namespace {

class Thrower : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("Disk full in C:\\DATA");
        return QObject::event(e);
    }
};

// Records every box with an OK button that comes up while it lives, closing it with OK.
class BoxRecorder : public QObject {
public:
    QStringList seen;
    QList<QPoint> centres;
    BoxRecorder() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (QAbstractButton* ok = box ? box->button(QMessageBox::Ok) : nullptr) {
                seen << box->windowTitle() + "|" + box->text();
                centres << box->frameGeometry().center();
                ok->click();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

}  // namespace

class TestMainErrors : public QObject {
    Q_OBJECT
private slots:
    void anErrorInAnEventHandlerIsReportedAndTheProgramGoesOn() {
        BoxRecorder boxes;
        Thrower thrower;
        QEvent e(QEvent::User);
        QVERIFY(!QApplication::sendEvent(&thrower, &e));
        QCOMPARE(boxes.seen, QStringList{"Fylo|Disk full in C:\\DATA."});
        QVERIFY(!QApplication::sendEvent(&thrower, &e));
        QCOMPARE(boxes.seen.size(), 2);
    }

    void aFailedSaveIsReportedAndKeepsTheChanges() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        Inside(w).Settings().FileName = forms.Path("no/such/folder/cat.fya");
        Inside(w).Doc().MarkModified();
        BoxRecorder boxes;
        Inside(w).Action(Command::FileSave)->trigger();
        QCOMPARE(boxes.seen.size(), 1);
        QVERIFY(boxes.seen[0].startsWith("Fylo|"));
        QVERIFY(boxes.seen[0].endsWith("."));
        QVERIFY(Inside(w).Doc().Modified());
        QVERIFY(!QGuiApplication::overrideCursor());
        // Closing asks to save, the save fails again: the window stays open, the changes kept.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        OnNextModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        QVERIFY(!w->close());
        QTRY_COMPARE(boxes.seen.size(), 2);
        QVERIFY(w->isVisible());
        QVERIFY(Inside(w).Doc().Modified());
        Inside(w).Doc().MarkUnmodified();
    }

    void aCatalogThatFailsToLoadAtStartUpLeavesAWorkingWindow() {
        BoxRecorder boxes;
        FormsUnderTest forms("[Data]\r\nFileName=/no/such/place/GONE.FYA\r\n[Options]\r\nStatusbar=1\r\n");
        MainWindow* w = forms.Wnd();
        // The options were applied after the failure.
        QCOMPARE(Inside(w).StatusText()->text(), QStringLiteral("/no/such/place/GONE.FYA"));
        QCOMPARE(Inside(w).Header()->height(), 21);
        QCOMPARE(Inside(w).Model()->rowCount(), 0);
        w->show();
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY(boxes.seen[0].startsWith("Fylo|"));
        QVERIFY(boxes.seen[0].contains("GONE.FYA"));
        // Over the main window, not in the middle of the screen.
        QVERIFY2((boxes.centres[0] - w->frameGeometry().center()).manhattanLength() < 60,
                 qPrintable(QStringLiteral("box at %1,%2").arg(boxes.centres[0].x()).arg(boxes.centres[0].y())));
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

int main(int argc, char** argv) {
    Application app(argc, argv);
    TestMainErrors test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainerrors.moc"
