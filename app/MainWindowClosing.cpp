// The main window's end by SIGTERM or SIGHUP, handled like the end of a desktop session.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdio>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/RecoveryKeeper.h"

void MainWindow::EndOnSignal(int /*signalNumber*/) {
    // The changes are safe before anything is asked: whoever sent the signal may not wait long.
    RunReporting([this] { recoveryKeeper_->WriteNow(); }, ReportOnStandardError);
    // A second signal while the question is up: nobody is answering it.
    if (endingOnSignal_) {
        EndUnattended();
        return;
    }
    const bool somebodyCanAnswer = isVisible() && !isMinimized() && !QApplication::activeModalWidget();
    if (!somebodyCanAnswer) {
        EndUnattended();
        return;
    }
    endingOnSignal_ = true;
    // Unanswered, the question gives way, and the program ends keeping the changes in the copy.
    QTimer::singleShot(answerDeadlineMs_, this, [this] {
        if (endingOnSignal_) EndUnattended();
    });
    if (close())
        QApplication::quit();
    else
        endingOnSignal_ = false;  // Cancel: the user keeps working, as at the end of a session
}

void MainWindow::EndUnattended() {
    unattended_ = true;
    endingOnSignal_ = false;
    // Open dialogs give way as if cancelled (the save question too: its close then ends
    // unattended).
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal) break;
    }
    close();
    QApplication::quit();
}
