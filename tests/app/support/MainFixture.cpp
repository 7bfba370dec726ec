// The forms of the program with their settings file in a temporary folder.
#include "MainFixture.h"

#include <QFile>

#include "app/Forms.h"
#include "app/MainWindow.h"

FormsUnderTest::FormsUnderTest(const std::string& settingsText, bool create) {
    // Recovery copies of catalogs without a file go to the state folder: one of the test's own,
    // so that no test finds another's copy (tests run side by side) or the user's.
    qputenv("XDG_STATE_HOME", dir_.filePath(QStringLiteral("state")).toLocal8Bit());
    settingsPath_ = Path("fylo.INI");
    if (!settingsText.empty()) WriteFile("fylo.INI", settingsText);
    if (create) Create();
}

FormsUnderTest::~FormsUnderTest() { Destroy(); }

MainWindow* FormsUnderTest::Create() {
    if (!forms_) forms_ = std::make_unique<Forms>(settingsPath_);
    return &forms_->MainWnd();
}

void FormsUnderTest::Destroy() { forms_.reset(); }

MainWindow* FormsUnderTest::Wnd() const { return forms_ ? &forms_->MainWnd() : nullptr; }

std::string FormsUnderTest::Path(const std::string& name) const {
    return QFile::encodeName(dir_.filePath(QString::fromStdString(name))).toStdString();
}

std::string FormsUnderTest::WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string path = Path(name);
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

std::string FormsUnderTest::ReadFile(const std::string& name) const {
    QFile file(QString::fromStdString(Path(name)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}
