// Driving modal dialogs from the window tests: one helper runs a function on the next modal
// dialog once it is up, with a deadline so that a dialog that never comes, or one left open,
// fails the test instead of hanging it.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <memory>

// Runs f on the next modal dialog of type T once it is the active window, so that the focus it
// set on opening can be seen and keys reach it (after a second it runs anyway, for a platform
// that never activates it). f must close the dialog. When no such dialog comes within the
// deadline, or f leaves it open that long, the running test fails and the dialog is closed.
// Do not put QVERIFY/QCOMPARE inside f: record what it sees and check after it has returned.
template <class T>
void OnNextModal(std::function<void(T*)> f, int deadlineMs = 10000) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    auto handled = std::make_shared<QPointer<T>>();
    auto ran = std::make_shared<bool>(false);
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        const auto finish = [timer] {
            timer->stop();
            timer->deleteLater();
        };
        if (*ran) {
            // f has run: the dialog must be gone by the deadline.
            if (!*handled || !(*handled)->isVisible()) return finish();
            if (clock->elapsed() < deadlineMs) return;
            finish();
            (*handled)->close();
            QTest::qFail("a modal dialog was left open", __FILE__, __LINE__);
            return;
        }
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w) {
            if (clock->elapsed() < deadlineMs) return;
            finish();
            QTest::qFail("the modal dialog did not come", __FILE__, __LINE__);
            return;
        }
        if (!w->isActiveWindow() && clock->elapsed() < 1000) return;
        *ran = true;
        *handled = w;
        clock->restart();
        f(w);
    });
    timer->start();
}
