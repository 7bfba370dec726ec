// The main window.
#include "app/FyloMain.h"

// Ties the main window to its catalog document: the window creates the document, passes itself as
// the host it calls back, and answers the command predicates from the document's selection and
// rows.
TMainWnd* MainWnd = nullptr;

TMainWnd::TMainWnd(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Fylo"));
    // FSettings and FLayout are declared before FDoc, so they exist here and are destroyed after
    // it.
    FDoc = std::make_unique<fylo::CatalogDocument>(FSettings, FLayout, *this, "FYLO");
}
TMainWnd::~TMainWnd() = default;

// Row 0 counts as selected; a negative index does not.
bool TMainWnd::CanChange() const { return FDoc->Selected() >= 0; }
bool TMainWnd::CanDelete() const { return FDoc->Selected() >= 0; }
bool TMainWnd::HasRows() const { return !FDoc->Rows().Empty(); }

fylo::Answer TMainWnd::ShowMessage(fylo::MsgKind, const std::string&, fylo::MsgButtons) { return fylo::Answer::Cancel; }
std::optional<std::string> TMainWnd::ChooseFile(const fylo::FileDialogRequest&) { return std::nullopt; }
void TMainWnd::ApplyOptions() {}
void TMainWnd::RefreshCommandStates() {}
void TMainWnd::BeginWait() {}
void TMainWnd::EndWait() {}
void TMainWnd::HideList() {}
void TMainWnd::ShowList() {}
void TMainWnd::RowsReset() {}
void TMainWnd::RowInserted(int) {}
void TMainWnd::RowRemoved(int) {}
void TMainWnd::SelectionChanged(int) {}
void TMainWnd::GroupsChanged() {}
