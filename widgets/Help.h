// The help window: our own HTML help, one topic per help context number, and an index.
#pragma once

#include <QUrl>

class QWidget;
class QTextBrowser;

// The window that owns the help window (it closes with it).
void HelpSetOwner(QWidget* owner);
// Shows the topic of a help context number; unknown numbers show the index.
void HelpShowContext(int context);
void HelpShowIndex();
// Closes the help window if it is open.
void HelpQuit();

// The page and anchor that a context number opens (the index for an unknown number).
QUrl HelpTopicUrl(int context);
// The context number last asked for: -1 after the index was asked for, 0 before anything was.
// An unknown number is reported as asked, although it showed the index.
int HelpLastContext();
bool HelpIsVisible();
// The browser of the help window, nullptr while there is none (for tests).
QTextBrowser* HelpBrowser();
