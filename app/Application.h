// The application object and its default error report: an error that no command catches is
// shown in one modal box captioned with the application title, and the program goes on.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

inline constexpr const char* ApplicationTitle = "Fylo";

// The text of an error as the user reads it (file names and system reasons are UTF-8).
QString ErrorText(const std::exception& error);
// Shows the default error report: the text with a full stop, a stop icon and an OK button.
void ShowErrorReport(const QString& text);
// The report where no window can show one (a worker thread, the end of the program, a signal):
// the text on the standard error stream, after the program's name.
void ReportOnStandardError(const QString& text);
// The one way the program runs a step that may throw: an error it raises ends the step and its
// text goes to report, the default error report unless the step reports its errors itself.
// Returns whether the step ran to its end. (Application::notify catches only what escapes this.)
bool RunReporting(const std::function<void()>& step,
                  const std::function<void(const QString&)>& report = ShowErrorReport);

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    // Every event passes here: an exception that no step caught ends at the error report, as the
    // last resort.
    bool notify(QObject* receiver, QEvent* event) override;
};
