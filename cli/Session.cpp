// Opening and saving a catalog for a command, through the document's own File operations.
#include "cli/Session.h"

#include "cli/Output.h"
#include "cli/TerminalText.h"
#include "core/files/fileio.h"

namespace fylo::cli {

std::string WithoutProgramTag(const std::string& text) {
    const std::string prefix = std::string(CatalogSession::ProgramTag) + ": ";
    return text.compare(0, prefix.size(), prefix) == 0 ? text.substr(prefix.size()) : text;
}

Answer QuietHost::ShowMessage(MsgKind, const std::string& text, MsgButtons) {
    messages.push_back(WithoutProgramTag(text));
    return answer;
}

CatalogSession::CatalogSession(const std::string& path, bool byGroup, Open open) : path_(path) {
    settings_.ByGroup = byGroup;
    settings_.FileName = path;
    layout_.SetCatalogKind(KindOfFileName(path));
    if (open == Open::GroupsOnly || (open == Open::CatalogOrNew && !FileExists(path))) {
        doc_.LoadGroupFile(path);
        return;
    }
    doc_.LoadCatalog();
    // What the load found (an interrupted save it finished or undid, a file that does not look
    // like a catalog) goes to standard error, as the program shows it after opening.
    doc_.ReportLoad();
    for (const std::string& notice : host_.messages) PrintError(path_, MessageLine(notice));
    host_.messages.clear();
}

void CatalogSession::Save() {
    // The save refuses only a file that did not look like a catalog when it was loaded.
    if (!doc_.WriteCatalog())
        throw CliError(ExitFailure, path_, "the file does not look like a catalog; it was left as it was");
}

std::string MessageLine(const std::string& boxText) {
    std::string line = boxText;
    for (char& c : line)
        if (c == '\r') c = ' ';
    return DisplayText(line);
}

}  // namespace fylo::cli
