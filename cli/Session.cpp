// Opening and saving a catalog for a command, through the document's own File operations.
#include "cli/Session.h"

#include <unistd.h>

#include "cli/Output.h"
#include "cli/TerminalText.h"
#include "core/files/fileio.h"

namespace fylo::cli {

std::string WithoutProgramTag(const std::string& text) {
    const std::string prefix = std::string(CatalogSession::ProgramTag) + ": ";
    return text.compare(0, prefix.size(), prefix) == 0 ? text.substr(prefix.size()) : text;
}

Answer QuietHost::ShowMessage(MsgKind, const std::string& text, MsgButtons buttons) {
    messages.push_back(WithoutProgramTag(text));
    // A program that changed the files without the lock: its changes are kept beside ours.
    if (buttons == MsgButtons::MergeOverwriteCancel) return Answer::Yes;
    return answer;
}

CatalogSession::CatalogSession(const std::string& path, bool byGroup, Open open, bool changes) : path_(path) {
    if (changes) lock_.emplace(path, LockWaitMs);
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
    const bool catalogWasThere = FileExists(path_), groupsWereThere = FileExists(GroupFileName(path_));
    // The save refuses only a file that did not look like a catalog when it was loaded.
    if (!doc_.WriteCatalog())
        throw CliError(ExitFailure, path_, "the file does not look like a catalog; it was left as it was");
    NoteNewFilesOfSave(path_, catalogWasThere, groupsWereThere);
}

namespace {

std::vector<std::string>& NewFiles() {
    static std::vector<std::string> files;
    return files;
}

}  // namespace

void NoteNewFilesOfSave(const std::string& catalogPath, bool catalogWasThere, bool groupsWereThere) {
    if (!catalogWasThere) NewFiles().push_back(catalogPath);
    if (!groupsWereThere) NewFiles().push_back(GroupFileName(catalogPath));
}

void RemoveNewFiles() {
    for (const std::string& file : NewFiles()) (void)::unlink(file.c_str());
    NewFiles().clear();
}

std::string MessageLine(const std::string& boxText) {
    std::string line = boxText;
    for (char& c : line)
        if (c == '\r') c = ' ';
    return DisplayText(line);
}

}  // namespace fylo::cli
