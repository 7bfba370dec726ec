// Helpers shared by the window tests: the program's forms created with a settings file in a
// temporary folder, files written there, and answers for the next modal dialog.
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/MainWindowAccess.h"
#include "support/Modal.h"

class Forms;

// The inside of a main window, for the tests.
inline MainWindowAccess Inside(MainWindow* w) { return MainWindowAccess(w); }

// The seventeen forms, created as the program creates them, but reading and writing the
// settings file in a fresh temporary folder. The settings text, when given, is written first.
class FormsUnderTest {
public:
    explicit FormsUnderTest(const std::string& settingsText = {}, bool create = true);
    ~FormsUnderTest();
    FormsUnderTest(const FormsUnderTest&) = delete;
    FormsUnderTest& operator=(const FormsUnderTest&) = delete;

    // Creates the forms (when the constructor was told not to).
    MainWindow* Create();
    // Destroys them as the program's end does (the settings are written by closing first).
    void Destroy();

    // A path inside the temporary folder, and a file written there with the given bytes.
    std::string Path(const std::string& name) const;
    std::string WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;

    const std::string& SettingsPath() const { return settingsPath_; }
    MainWindow* Wnd() const;
    Forms& All() const { return *forms_; }

private:
    QTemporaryDir dir_;
    std::string settingsPath_;
    std::unique_ptr<Forms> forms_;
};
