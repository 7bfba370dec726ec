// A catalog opened for one command: the document with its settings and layout, loaded by the
// program's own rules, and hosts that ask nobody. Messages that the catalog rules would show
// in a box are kept, so the command can report them on standard error.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/catalog/appsettings.h"
#include "core/catalog/catalog.h"
#include "core/catalog/layout.h"
#include "core/catalog/quiethost.h"

namespace fylo::cli {

// The document host of a command run: no window, no questions but those it was told to answer.
class QuietHost : public QuietDocumentHost {
public:
    Answer ShowMessage(MsgKind kind, const std::string& text, MsgButtons buttons) override;
    std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return chosenFile; }

    // What a save dialog "chooses", and the answer to every question (Cancel unless told).
    std::optional<std::string> chosenFile;
    Answer answer = Answer::Cancel;
    // The texts of the boxes shown, without the program tag in front.
    std::vector<std::string> messages;
};

class CatalogSession {
public:
    enum class Open {
        Catalog,       // the group table and the rows; a missing catalog file is an error
        CatalogOrNew,  // the same, but a catalog file that does not exist yet starts empty
        GroupsOnly,    // only the group table, for a command that reads the rows itself
    };

    // Opens the catalog in the order asked for; the kind is the file name's, as Open takes it.
    // A new catalog has the group table of the group file beside it, when there is one, as the
    // program has after opening a name that does not exist yet. A command that changes the
    // catalog (changes) holds its lock from before the read to the end of the session, so that
    // no other writer's save comes between its read and its write. Throws FileError.
    CatalogSession(const std::string& path, bool byGroup, Open open = Open::Catalog, bool changes = false);
    CatalogSession(const CatalogSession&) = delete;
    CatalogSession& operator=(const CatalogSession&) = delete;

    CatalogDocument& Doc() { return doc_; }
    const CatalogDocument& Doc() const { return doc_; }
    const RowLayout& Layout() const { return layout_; }
    CatalogKind Kind() const { return static_cast<CatalogKind>(settings_.CatType); }
    const std::string& Path() const { return path_; }
    QuietHost& Host() { return host_; }

    // Writes the group file and the catalog file together (both or neither). Throws FileError.
    void Save();

private:
    std::string path_;
    std::optional<FileLock> lock_;
    AppSettings settings_;
    RowLayout layout_{settings_};
    QuietHost host_;
    CatalogDocument doc_{settings_, layout_, host_, ProgramTag};

public:
    static constexpr const char* ProgramTag = "FYLO";
};

// The files the saves of this run made that were not there before; removed when the command
// fails in the end (its output could not be written, say), so that it leaves no new file.
void NoteNewFilesOfSave(const std::string& catalogPath, bool catalogWasThere, bool groupsWereThere);
void RemoveNewFiles();

// The text of a box without the program tag in front.
std::string WithoutProgramTag(const std::string& text);
// A message of the catalog rules as one line for the terminal: the lines of the box joined by
// blanks, the 1252 text as UTF-8.
std::string MessageLine(const std::string& boxText);

}  // namespace fylo::cli
