// The main window's entry and group table commands.
#include "app/FyloMain.h"

void TMainWnd::MnuEditAddClick() {}
void TMainWnd::MnuEditChangeClick() {}
void TMainWnd::MnuEditDeleteClick() {}
void TMainWnd::MnuEditGrpListClick() {}
