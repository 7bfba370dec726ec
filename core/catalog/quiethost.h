// A document host that shows nothing and asks nobody: for running the catalog document without
// a window (benchmarks, fuzzing, tests that only look at rows). Every question is cancelled.
#pragma once

#include "core/catalog/catalog.h"

namespace fylo {

class QuietDocumentHost : public DocumentHost {
public:
    Answer ShowMessage(MsgKind, const std::string&, MsgButtons) override { return Answer::Cancel; }
    std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return std::nullopt; }
    void ApplyOptions() override {}
    void RefreshCommandStates() override {}
    void BeginWait() override { ++waitDepth; }
    void EndWait() override { --waitDepth; }
    void HideList() override { ++hiddenDepth; }
    void ShowList() override { --hiddenDepth; }
    void RowsAboutToReset() override {}
    void RowsReset() override {}
    void RowAboutToBeInserted(int) override {}
    void RowInserted(int) override {}
    void RowAboutToBeRemoved(int) override {}
    void RowRemoved(int) override {}
    void SelectionChanged(int) override {}
    void GroupsChanged() override {}

    // Hourglass and hidden list still on: both are 0 between operations.
    int waitDepth = 0;
    int hiddenDepth = 0;
};

}  // namespace fylo
