// What assistive technology sees of the program's own windows and panels: the Statistics and
// help windows as windows, the main window's panels as its tool bar and status bar, and the
// bar charts as lists of their bars.
#pragma once

// Installs the accessibility of these for the whole program. Safe to call more than once.
void InstallWindowAccessibility();
