// Program entry: the command line, the application title, the help file, the forms in order, the
// message loop.
#include <filesystem>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/ChosenFile.h"
#include "app/Forms.h"
#include "app/MainWindow.h"
#include "app/StartupRead.h"
#include "core/desktop/commandline.h"
#include "core/rows/memhint.h"
#include "widgets/Translations.h"

int main(int argc, char* argv[]) {
    fylo::GiveLargeBlocksBack();
    // The whole command line is judged before the application object exists: the usage text, the
    // version and a wrong line need no display (the toolkit would abort without one).
    const fylo::CommandLine line = fylo::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.action != fylo::CommandLine::Action::Run) return fylo::AnswerCommandLine(line, 1, 2);
    // The catalog is read on a thread while the toolkit starts (the window checks that it is the
    // one it opens).
    std::error_code noPath;
    const std::string exePath = std::filesystem::read_symlink("/proc/self/exe", noPath).string();
    if (!exePath.empty()) BeginStartupRead(exePath, {}, line.catalog);
    Application app(argc, argv);
    InstallTranslations(app);
    SetStartCatalog(QString::fromLocal8Bit(line.catalog.c_str()));
    // Our help is compiled in; the name stays the help file the program asks for.
    app.setProperty("helpFile", QStringLiteral("FYLO.HLP"));
    Forms forms;
    forms.MainWnd().show();
    return QApplication::exec();
}
