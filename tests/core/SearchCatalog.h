// A small catalog for the search tests: a document with its layout and settings, the search
// state and the search commands over it, asking through the host the test gives.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/catalog/quiethost.h"
#include "core/commands/search.h"

struct SearchEntry {
    std::string name, ext, group;
};

template <class Host>
struct SearchCatalog {
    fylo::AppSettings settings;
    fylo::RowLayout layout{settings};
    fylo::QuietDocumentHost docHost;
    fylo::CatalogDocument doc{settings, layout, docHost, "FYLO"};
    Host host;
    fylo::SearchState state;
    fylo::SearchCommands commands{state, doc, host};

    // Replaces the rows by the entries, in the kind and view order given; no row is selected.
    void Load(fylo::CatalogKind kind, bool byGroup, const std::vector<SearchEntry>& entries) {
        while (!doc.Rows().Empty()) doc.DeleteRow(0);
        settings.ByGroup = byGroup;
        layout.SetCatalogKind(kind);
        for (const SearchEntry& e : entries) doc.InsertRow(layout.ComposeRow(e.name, e.ext, e.group));
        doc.Select(-1);
    }
    // The name of the selected row, or none when no row is selected.
    std::string SelectedName(const std::string& none) const {
        return doc.Selected() < 0 ? none : layout.RowName(doc.Rows()[static_cast<std::size_t>(doc.Selected())]);
    }
};
