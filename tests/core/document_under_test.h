// The document under test: settings, a layout, a host, the document over them and its File
// commands, wired as the window wires them. With the scripted FakeHost every change of the rows
// is checked against the document's row count.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "catalog_fakehost.h"
#include "core/catalog/appsettings.h"
#include "core/catalog/catalog.h"
#include "core/catalog/layout.h"
#include "core/commands/filecommands.h"

namespace fylo::testing {

template <class Host = FakeHost>
struct DocumentUnderTest {
    static constexpr bool Scripted = std::is_same_v<Host, FakeHost>;

    explicit DocumentUnderTest(CatalogKind kind = ckDos) {
        layout.SetCatalogKind(kind);
        if constexpr (Scripted) host.doc = &doc;
    }
    DocumentUnderTest(const DocumentUnderTest&) = delete;
    DocumentUnderTest& operator=(const DocumentUnderTest&) = delete;

    std::vector<std::string> Rows() const { return doc.Rows().ToVector(); }
    std::vector<std::string> Groups() const { return doc.Groups().ToVector(); }
    // Adds the rows to the group table as a loaded catalog holds them: the catalog stays
    // unmodified and the scripted host has heard nothing yet.
    void HoldGroups(const std::vector<std::string>& rows) {
        for (const std::string& row : rows) doc.AddGroup(row);
        doc.MarkUnmodified();
        if constexpr (Scripted) host.Forget();
    }

    AppSettings settings;
    RowLayout layout{settings};
    Host host;
    CatalogDocument doc{settings, layout, host, "FYLO"};
    FileCommands file{doc, host};
};

}  // namespace fylo::testing
