// The application object and its default error report: an error that no command catches is
// shown in one modal box captioned with the application title, and the program goes on.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>

inline constexpr const char* ApplicationTitle = "Fylo";

// The text of an error as the user reads it (file names and system reasons are UTF-8).
QString ErrorText(const std::exception& error);
// Shows the default error report: the text with a full stop, a stop icon and an OK button.
void ShowErrorReport(const QString& text);

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    // Every event passes here: an exception from any handler ends at the error report.
    bool notify(QObject* receiver, QEvent* event) override;
};
