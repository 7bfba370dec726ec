// The help window: our own HTML help, one topic per help context number, and an index.
#pragma once

class QWidget;

// The window that owns the help window (it closes with it).
void HelpSetOwner(QWidget* owner);
// Shows the topic of a help context number; unknown numbers show the index.
void HelpShowContext(int context);
void HelpShowIndex();
// Closes the help window if it is open.
void HelpQuit();
