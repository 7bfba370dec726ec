// A scripted DocumentHost for the catalog tests: it records every question, dialog and host call
// in order and answers from scripts, plus a temporary folder for fixture files.
#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/catalog/catalog.h"

namespace fylo::testing {

struct AskedMessage {
    MsgKind kind;
    std::string text;
    MsgButtons buttons;
};

class FakeHost : public DocumentHost {
public:
    // Scripts: the answers to the next message boxes and the next file dialogs.
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> files;

    // What happened, in order.
    std::vector<AskedMessage> messages;
    std::vector<FileDialogRequest> dialogs;
    std::vector<std::string> calls;
    int waitDepth = 0, hiddenDepth = 0, maxWaitDepth = 0;
    int rowsResets = 0, applyOptions = 0, refreshes = 0, groupsChanged = 0;
    std::vector<int> selections;

    // The document whose row counts the row changes are checked against (optional).
    const CatalogDocument* doc = nullptr;
    // A change announced and not yet ended: none between operations.
    bool ChangePending() const { return !pending_.empty(); }

    Answer ShowMessage(MsgKind kind, const std::string& text, MsgButtons buttons) override {
        messages.push_back({kind, text, buttons});
        calls.push_back("message:" + text);
        if (answers.empty()) {
            ADD_FAILURE() << "unscripted message: " << text;
            return Answer::Cancel;
        }
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> ChooseFile(const FileDialogRequest& request) override {
        dialogs.push_back(request);
        calls.push_back(request.save ? "save-dialog" : "open-dialog");
        if (files.empty()) {
            ADD_FAILURE() << "unscripted file dialog";
            return std::nullopt;
        }
        std::optional<std::string> f = files.front();
        files.pop_front();
        return f;
    }
    void ApplyOptions() override {
        ++applyOptions;
        calls.push_back("ApplyOptions");
    }
    void RefreshCommandStates() override {
        ++refreshes;
        calls.push_back("RefreshCommandStates");
    }
    void BeginWait() override {
        maxWaitDepth = std::max(maxWaitDepth, ++waitDepth);
        calls.push_back("BeginWait");
    }
    void EndWait() override {
        --waitDepth;
        calls.push_back("EndWait");
    }
    void HideList() override {
        ++hiddenDepth;
        calls.push_back("HideList");
    }
    void ShowList() override {
        --hiddenDepth;
        calls.push_back("ShowList");
    }
    // Every change of the rows is announced while the rows are as before and then ended, in
    // pairs that never nest (the contract a Qt model keeps); a broken pair fails the test. With
    // the document given, the row counts at both calls are checked too.
    void RowsAboutToReset() override { Announce("reset", -1, 0); }
    void RowsReset() override {
        Done("reset", -1);
        ++rowsResets;
        calls.push_back("RowsReset");
    }
    void RowAboutToBeInserted(int index) override { Announce("insert", index, +1); }
    void RowInserted(int index) override {
        Done("insert", index);
        calls.push_back("RowInserted:" + std::to_string(index));
    }
    void RowAboutToBeRemoved(int index) override { Announce("remove", index, -1); }
    void RowRemoved(int index) override {
        Done("remove", index);
        calls.push_back("RowRemoved:" + std::to_string(index));
    }
    void SelectionChanged(int index) override {
        selections.push_back(index);
        calls.push_back("SelectionChanged:" + std::to_string(index));
    }
    void GroupsChanged() override {
        ++groupsChanged;
        calls.push_back("GroupsChanged");
    }

    // Every scripted answer was used and every wait and hide was undone.
    void ExpectSettled() const {
        EXPECT_TRUE(answers.empty()) << answers.size() << " answers left";
        EXPECT_TRUE(files.empty()) << files.size() << " file choices left";
        EXPECT_EQ(waitDepth, 0) << "hourglass left on";
        EXPECT_EQ(hiddenDepth, 0) << "list left hidden";
        EXPECT_FALSE(ChangePending()) << "a change of the rows left unended";
    }
    void Forget() {
        messages.clear();
        dialogs.clear();
        calls.clear();
        selections.clear();
        rowsResets = applyOptions = refreshes = groupsChanged = 0;
    }

private:
    void Announce(const std::string& what, int index, int delta) {
        if (!pending_.empty()) ADD_FAILURE() << what << " announced while " << pending_ << " is under way";
        pending_ = what;
        pendingIndex_ = index;
        pendingDelta_ = delta;
        if (doc) countAtAnnouncement_ = doc->Rows().Count();
        if (doc && index > static_cast<int>(doc->Rows().Count()) - (delta < 0 ? 1 : 0))
            ADD_FAILURE() << what << " announced at " << index << " beyond the rows";
    }
    void Done(const std::string& what, int index) {
        if (pending_ != what || pendingIndex_ != index)
            ADD_FAILURE() << what << " " << index << " ended without its announcement";
        else if (doc && pendingDelta_ != 0 &&
                 doc->Rows().Count() != countAtAnnouncement_ + static_cast<std::size_t>(pendingDelta_))
            ADD_FAILURE() << what << " announced after the rows had changed";
        pending_.clear();
    }
    std::string pending_;
    int pendingIndex_ = -1;
    int pendingDelta_ = 0;
    std::size_t countAtAnnouncement_ = 0;
};

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fylo-catalog-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A tiny memory file system mounted on a new folder, for a disk that runs full; unmounted at the
// end. Mounting needs root: Mounted() says whether it worked.
class SmallDisk {
public:
    SmallDisk(const std::string& folder, const char* size) : path_(folder) {
        std::filesystem::create_directory(path_);
        const std::string options = std::string("size=") + size;
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }

private:
    std::string path_;
    bool mounted_ = false;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the function in a child process and returns how it ended: its exit code, or 128 + the
// signal that killed it.
template <class F>
int InChild(F&& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A child that hangs (a lock taken by a thread the fork left behind) ends by signal.
        ::alarm(120);
        int code = 0;
        try {
            code = body();
        } catch (...) {
            code = 99;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace fylo::testing
