// The application object with the default error report.
#include "app/Application.h"

#include <QMainWindow>
#include <QMessageBox>
#include <cstdio>

#include "widgets/Icons.h"
#include "widgets/MessageLines.h"

// Turns an exception into its message and hands that to a report, so a failing step ends as text
// for the user. RunReporting does this for one step with the report its caller picks;
// TApplication::notify does it for Qt events and shows the modal box.
QString ErrorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

void ShowErrorReport(const QString& text) {
    QString shown = text;
    if (!shown.endsWith(QLatin1Char('.'))) shown += QLatin1Char('.');
    // Over the window it is about: the active one, or at the start (before any window is
    // active) the main window, not the middle of the screen.
    QWidget* over = QApplication::activeWindow();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (!over && top->isVisible() && qobject_cast<QMainWindow*>(top)) over = top;
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(ApplicationTitle), WithBreakablePaths(shown),
                    QMessageBox::Ok, over);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ReportOnStandardError(const QString& text) { std::fprintf(stderr, "fylo: %s\n", text.toUtf8().constData()); }

bool RunReporting(const std::function<void()>& step, const std::function<void(const QString&)>& report) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        // An exception thrown by report itself is not caught here and reaches the caller.
        report(ErrorText(error));
    }
    return false;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Only the name: a display name would be appended to every dialog's caption on X11.
    setApplicationName(QString::fromLatin1(ApplicationTitle));
    setWindowIcon(ToolIcon(QStringLiteral("fylo")));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorReport(ErrorText(error));
    }
    return false;
}
