// The main window's search commands.
#include "app/FyloMain.h"

void TMainWnd::MnuSearchFindFnmClick() {}
void TMainWnd::MnuSearchFindGrpClick() {}
void TMainWnd::MnuSearchFindAgainClick() {}
bool TMainWnd::CanFindAgain() const { return false; }
