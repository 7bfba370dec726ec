// Modal dialogs and message boxes: their window flags, their place over the window they belong
// to, the keyboard given back to it when they close, and no staying minimised.
#include <QMessageBox>
#include <QScreen>
#include <QtTest>

#include "app/Forms.h"
#include "app/MainWindow.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/EditForms.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/FindFileDialog.h"
#include "dialogs/FindGroupDialog.h"
#include "dialogs/GroupDialogs.h"
#include "dialogs/GroupListDialog.h"
#include "support/MainFixture.h"
#include "support/Modal.h"

namespace {

// The distance between the middles of two frames.
int OffCentre(const QWidget* window, const QWidget* owner) {
    return (window->frameGeometry().center() - owner->frameGeometry().center()).manhattanLength();
}

}  // namespace

class TestDialogPlacement : public QObject {
    Q_OBJECT
private slots:
    // Every modal dialog has the system menu and the close box, and neither minimise nor maximise.
    void modalDialogsHaveNoMinimiseOrMaximiseBox() {
        FormsUnderTest forms;
        Forms& f = forms.All();
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QStringLiteral("text"), QMessageBox::Ok,
                        forms.Wnd());
        const QList<QWidget*> dialogs{&f.AddEntry(),        &f.ChangeEntry(),
                                      &f.DeleteEntry(),     &f.FindFile(),
                                      &f.AddGroup(),        &f.ChangeGroup(),
                                      &f.DeleteGroup(),     &f.GroupList(),
                                      &f.FindGroup(),       &f.AboutBox(),
                                      &f.AddLongEntry(),    &f.ChangeLongEntry(),
                                      &f.DeleteLongEntry(), &box};
        for (const QWidget* d : dialogs) {
            const Qt::WindowFlags flags = d->windowFlags();
            QVERIFY2(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)),
                     qPrintable(d->windowTitle()));
            QVERIFY2((flags & Qt::WindowSystemMenuHint) && (flags & Qt::WindowCloseButtonHint),
                     qPrintable(d->windowTitle()));
        }
    }

    // A box over the main window stands in its middle and gives the keyboard back to it; the
    // group dialogs stand over the group list and give it the keyboard back.
    void boxesStandOverTheirWindowAndGiveTheKeyboardBack() {
        FormsUnderTest forms("[Position]\r\nTop=40\r\nLeft=30\r\nHeight=500\r\nWidth=600\r\n");
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));

        int boxOffCentre = -1;
        OnNextModal<QMessageBox>([&](QMessageBox* b) {
            boxOffCentre = OffCentre(b, w);
            b->accept();
        });
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QStringLiteral("text"), QMessageBox::Ok, w);
        box.exec();
        QVERIFY2(boxOffCentre >= 0 && boxOffCentre <= 4, qPrintable(QString::number(boxOffCentre)));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));

        GroupListDialog& list = forms.All().GroupList();
        int addOffCentre = -1;
        QWidget* activeAfterAdd = nullptr;
        OnNextModal<GroupListDialog>([&](GroupListDialog* d) {
            d->move(d->pos() + QPoint(150, 60));  // away from the main window's middle
            OnNextModal<AddGroupDialog>([&, d](AddGroupDialog* a) {
                addOffCentre = OffCentre(a, d);
                a->reject();
            });
            d->Add();
            QTimer::singleShot(50, d, [&, d] {
                activeAfterAdd = QApplication::activeWindow();
                d->reject();
            });
        });
        list.Execute(true);
        QVERIFY2(addOffCentre >= 0 && addOffCentre <= 4, qPrintable(QString::number(addOffCentre)));
        QCOMPARE(activeAfterAdd, static_cast<QWidget*>(&list));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));
    }

    // A box larger than its window, or over a window at the screen's edge, stays on the screen.
    void aCentredBoxStaysOnTheScreen() {
        QWidget owner;
        owner.setGeometry(QRect(QGuiApplication::primaryScreen()->availableGeometry().topLeft(), QSize(100, 80)));
        QWidget box;
        box.resize(300, 200);
        DialogPlacement::CentreOn(&box, &owner);
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(box.frameGeometry()));
    }

    // A modal dialog minimised by the window manager comes straight back.
    void aMinimisedModalDialogComesBack() {
        FormsUnderTest forms;
        MainWindow* w = forms.Wnd();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        bool back = false;
        OnNextModal<AboutDialog>([&](AboutDialog* a) {
            a->setWindowState(Qt::WindowMinimized);
            QTimer::singleShot(100, a, [&, a] {
                back = a->isVisible() && !(a->windowState() & Qt::WindowMinimized);
                a->reject();
            });
        });
        forms.All().AboutBox().exec();
        QVERIFY(back);
    }
};

QTEST_MAIN(TestDialogPlacement)
#include "tst_dialogplacement.moc"
