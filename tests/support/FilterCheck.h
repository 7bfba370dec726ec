// What the list filter shows over a document, for the filter tests: the names of the rows a
// filter shows, and the check of a table of texts typed on from others (whether each narrows
// the other, and that a narrowed walk shows what a walk over every row shows).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/catalog/filter.h"

// The names of the rows the filter shows, sorted (the list's order is tested apart).
inline std::vector<std::string> ShownNames(const fylo::CatalogDocument& doc, const fylo::RowLayout& layout,
                                           const fylo::RowFilter& filter) {
    const fylo::GroupDescriptions groups(doc.Groups());
    const fylo::FilterResult r = fylo::FilterRows(doc.Rows(), layout.Columns(), groups, filter);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < r.shown.Count(); ++i) names.push_back(layout.RowName(doc.Rows()[r.shown.RealIndex(i)]));
    std::sort(names.begin(), names.end());
    return names;
}

struct NarrowingCase {
    const char* wider;  // the text typed last
    const char* typed;  // the text typed now
    bool narrows;
};

// For each case: whether the typed text narrows the wider one, and where it does, that the walk
// over the rows the wider one showed gives the rows a walk over every row gives. make turns a
// text into its filter (a folder text given its rows, say).
inline void ExpectNarrowings(const fylo::CatalogDocument& doc, const fylo::RowLayout& layout,
                             const std::vector<NarrowingCase>& cases,
                             const std::function<fylo::RowFilter(const char*)>& make) {
    const fylo::GroupDescriptions groups(doc.Groups());
    const auto indexes = [](const fylo::ShownRows& shown) {
        std::vector<std::size_t> v;
        for (std::size_t i = 0; i < shown.Count(); ++i) v.push_back(shown.RealIndex(i));
        return v;
    };
    for (const NarrowingCase& c : cases) {
        SCOPED_TRACE(std::string(c.wider) + " -> " + c.typed);
        const fylo::RowFilter wider = make(c.wider), typed = make(c.typed);
        EXPECT_EQ(typed.Narrows(wider), c.narrows);
        if (!c.narrows) continue;
        const fylo::ShownRows last = fylo::FilterRows(doc.Rows(), layout.Columns(), groups, wider).shown;
        const fylo::FilterResult narrowed =
            fylo::FilterRows(doc.Rows(), layout.Columns(), groups, typed, fylo::FilterOptions{0, nullptr, &last});
        EXPECT_EQ(indexes(narrowed.shown),
                  indexes(fylo::FilterRows(doc.Rows(), layout.Columns(), groups, typed).shown));
    }
}
