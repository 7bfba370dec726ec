// A catalog file named by the user, in the Open dialog or on the command line: the checks and
// questions it goes through before it is opened (its folder must exist; a missing file may be
// created), and the catalog named on the command line, opened at start-up instead of the last one.
#pragma once

#include <QString>

class QWidget;
namespace fylo {
class CatalogDocument;
}

// Checks a chosen file name: a missing folder is reported; a missing file to open is offered to be
// created (and created, empty, on Yes). True when the name can be used; false when the user is to
// choose again (or, on the command line, the last catalog opens as usual).
bool AcceptChosenFile(QWidget* parent, const QString& title, const QString& chosen, bool save);

// The catalog named on the command line (empty: none). Kept until UseStartCatalog takes it.
void SetStartCatalog(const QString& path);
// At start-up, before the last catalog is loaded: when a catalog was named on the command line and
// passes the checks of Open, the document is told to load it instead (its kind from its extension).
void UseStartCatalog(QWidget* parent, fylo::CatalogDocument& doc);
