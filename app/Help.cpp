// The help window (first cut).
#include "app/Help.h"

void HelpSetOwner(QWidget*) {}
void HelpShowContext(int) {}
void HelpShowIndex() {}
void HelpQuit() {}
