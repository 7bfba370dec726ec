// The undo history of the open catalog. A step records only what it changed: the rows it took
// out and put in (in file-name order, so order switches do not touch the history), the group
// table before and after when the step edited it, and the selection before and after. A step
// over a million rows never holds a copy of the catalog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/appsettings.h"
#include "core/catalog/places.h"
#include "core/rows/textpool.h"

namespace fylo {

// Rows held compactly: one byte pool and the end offset of each row.
class RowPack {
public:
    void Add(std::string_view row);
    void Reserve(std::size_t rows, std::size_t bytes);
    // Takes rows laid out one after another, with where each ends, as they stand.
    void Adopt(TextPool pool, std::vector<std::uint32_t> ends) {
        pool_ = std::move(pool);
        ends_ = std::move(ends);
    }
    std::size_t Count() const { return ends_.size(); }
    bool Empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t i) const;
    // Bytes held, for the memory figures of the benchmarks.
    std::size_t MemoryBytes() const { return pool_.capacity() + ends_.capacity() * sizeof(std::uint32_t); }

private:
    TextPool pool_;
    std::vector<std::uint32_t> ends_;
};

struct EditStep {
    std::string label;         // what the step did, shown in the Undo and Redo tool tips
    CatalogKind kind = ckDos;  // the kind whose layout the rows below follow
    RowPack removed, added;    // in file-name order
    bool groupsChanged = false;
    std::vector<std::string> groupsBefore, groupsAfter;
    std::string selectedBefore, selectedAfter;  // the selected row in file-name order; empty: none
    // The places the step took out and put in (keyed as the rows above), and the scan records
    // before and after when it changed them.
    PlaceSet placesRemoved, placesAdded;
    bool scansChanged = false;
    std::vector<GroupScan> scansBefore, scansAfter;

    bool Empty() const {
        return removed.Empty() && added.Empty() && !groupsChanged && placesRemoved.Empty() && placesAdded.Empty() &&
               !scansChanged;
    }
};

class EditHistory {
public:
    // The oldest steps are forgotten beyond this many.
    static constexpr std::size_t MaxSteps = 200;

    // Forgets every step; the catalog as it stands now is the saved one.
    void Clear();
    // Adds a step behind the current place; the steps that could have been redone are dropped.
    void Record(EditStep step);

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < steps_.size(); }
    // The step Undo or Redo would apply next; only while CanUndo / CanRedo.
    const EditStep& NextUndo() const { return steps_[position_ - 1]; }
    const EditStep& NextRedo() const { return steps_[position_]; }
    // Moves the current place once the step has been applied.
    void StepBack() { --position_; }
    void StepForward() { ++position_; }

    // The catalog was written: the current place is the saved state.
    void MarkSaved() { saved_ = static_cast<long>(position_); }
    // True when undoing and redoing have brought the catalog back to the saved state.
    bool AtSavedPoint() const { return saved_ == static_cast<long>(position_); }

    std::size_t StepCount() const { return steps_.size(); }
    std::size_t MemoryBytes() const;

private:
    std::vector<EditStep> steps_;
    std::size_t position_ = 0;
    long saved_ = 0;  // -1: the saved state can no longer be reached
};

// The step's label for an entry: the verb, then the name, extension and group without their
// padding ("delete README TXT A12").
std::string EntryStepLabel(std::string_view verb, std::string_view name, std::string_view ext, std::string_view group);

}  // namespace fylo
