// The catalog the program opens at start, read on a thread while the toolkit starts and the
// window is made: a large catalog is then in memory about when the window is ready for it.
#pragma once

#include <functional>
#include <string>

#include "core/catalog/catalog.h"

// Begins reading, on a thread, the catalog the program started from exePath opens (with the
// settings file given, or else its own): the one named on the command line when that is a file,
// else the last one the settings name; nothing when there is none. It asks nobody and changes
// on the disk only what a load changes (a save of the catalog killed midway is finished or undone).
void BeginStartupRead(const std::string& exePath, const std::string& settingsPath,
                      const std::string& commandLineCatalog);

// Waits for the start-up read until the given time has passed since it began; true when it is
// done by then (or none was begun).
bool WaitForStartupRead(int milliseconds);

// The step that fills a load's read (CatalogDocument::LoadCatalog): the start-up read when it was
// made for the file, kind and order the load asks for, waited for with a report of how far it
// has come every few hundredths of a second (its failure is the load's); else a read of the
// files as any load does.
// Taking it ends the start-up read: a second call gives the plain read.
std::function<void(fylo::CatalogRead&)> TakeStartupRead(const std::string& programTag);

class QWidget;
// What showing a window does before its first paint, done ahead while the start-up read goes on:
// its style and layout applied, its window made in the window system (not shown yet).
void PrepareToShow(QWidget* window);

// Runs then once the widget has been painted, or after a moment when it is not (not shown).
void AfterFirstPaint(QWidget* widget, std::function<void()> then);

// For tests: while held, a start-up read begun waits before it reads.
void HoldStartupReads(bool hold);
