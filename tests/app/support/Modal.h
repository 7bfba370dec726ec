// Driving modal dialogs from the dialog tests: run a function on the next modal dialog once it
// is the active window, so that the focus it set on opening can be seen and keys reach it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Runs f on the next modal dialog of type T once it is active, or after a second if the
// platform never makes it so (f must close it). Do not put QVERIFY/QCOMPARE inside f: record
// what it sees and check after the dialog has returned.
template <class T>
void OnActiveModal(std::function<void(T*)> f) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w || (!w->isActiveWindow() && ++*tries < 100)) return;
        timer->stop();
        timer->deleteLater();
        f(w);
    });
    timer->start();
}
