// Program entry: the command line, the application title, the help file, the forms in order, the
// message loop.
#include <QStringList>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/ChosenFile.h"
#include "app/Forms.h"
#include "app/MainWindow.h"
#include "app/StartupRead.h"
#include "core/desktop/commandline.h"
#include "core/rows/memhint.h"

int main(int argc, char* argv[]) {
    fylo::GiveLargeBlocksBack();
    // The usage text and the version are answered before the application object exists, so they
    // need no display.
    const fylo::CommandLine early = fylo::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (early.action == fylo::CommandLine::Action::Help) {
        std::cout << fylo::UsageText();
        return 0;
    }
    if (early.action == fylo::CommandLine::Action::Version) {
        std::cout << fylo::VersionText();
        return 0;
    }
    // The catalog is read on a thread while the toolkit starts (the window checks that it is the
    // one it opens). With options of the toolkit on the command line nothing is read ahead.
    std::error_code noPath;
    const std::string exePath = std::filesystem::read_symlink("/proc/self/exe", noPath).string();
    if (!exePath.empty() && early.action == fylo::CommandLine::Action::Run)
        BeginStartupRead(exePath, {}, early.catalog);
    Application app(argc, argv);
    // The toolkit has taken its own options out by now; what is left is ours.
    std::vector<std::string> args;
    const QStringList given = QCoreApplication::arguments();
    for (qsizetype i = 1; i < given.size(); ++i) args.push_back(given[i].toLocal8Bit().toStdString());
    const fylo::CommandLine line = fylo::ParseCommandLine(args);
    if (line.action == fylo::CommandLine::Action::Error) {
        std::cerr << "fylo: " << line.error << "\nTry 'fylo --help' for more information.\n";
        return 2;
    }
    SetStartCatalog(QString::fromLocal8Bit(line.catalog.c_str()));
    // Our help is compiled in; the name stays the help file the program asks for.
    app.setProperty("helpFile", QStringLiteral("FYLO.HLP"));
    Forms forms;
    forms.MainWnd().show();
    return QApplication::exec();
}
