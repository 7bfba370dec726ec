// The undo history: compact row packs and the list of steps with the saved point.
#include "core/catalog/history.h"

#include "core/rows/text.h"

namespace fylo {

// Only the end is stored: rows of 8 and 5 bytes give ends 8 and 13, and operator[] reads the
// second as bytes 8 up to 13. An empty row repeats the end before it.
void RowPack::Add(std::string_view row) {
    pool_.append(row);
    ends_.push_back(static_cast<std::uint32_t>(pool_.size()));
}

void RowPack::Reserve(std::size_t rows, std::size_t bytes) {
    ends_.reserve(rows);
    pool_.reserve(bytes);
}

std::string_view RowPack::operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(pool_).substr(begin, ends_[i] - begin);
}

void EditHistory::Clear() {
    steps_.clear();
    position_ = 0;
    saved_ = 0;
}

void EditHistory::Record(EditStep step) {
    // Saved at 5 and undone to 3, a new step drops steps 4 and 5, and the saved state with them.
    if (saved_ > static_cast<long>(position_)) saved_ = -1;  // the saved state was in the dropped tail
    steps_.resize(position_);
    steps_.push_back(std::move(step));
    ++position_;
    if (steps_.size() > MaxSteps) {
        // Every place in the list moves down by one. A saved_ of 0 was the state before the oldest
        // step, which undo can no longer reach, so it becomes -1.
        steps_.erase(steps_.begin());
        --position_;
        saved_ = saved_ > 0 ? saved_ - 1 : -1;
    }
}

std::size_t EditHistory::MemoryBytes() const {
    std::size_t bytes = steps_.capacity() * sizeof(EditStep);
    for (const EditStep& s : steps_) {
        bytes += s.removed.MemoryBytes() + s.added.MemoryBytes() + s.label.capacity();
        for (const std::string& g : s.groupsBefore) bytes += sizeof(std::string) + g.capacity();
        for (const std::string& g : s.groupsAfter) bytes += sizeof(std::string) + g.capacity();
    }
    return bytes;
}

std::string EntryStepLabel(std::string_view verb, std::string_view name, std::string_view ext, std::string_view group) {
    std::string label(verb);
    // Blank parts are left out with their space.
    for (std::string_view part : {name, ext, group}) {
        const std::string trimmed = TrimRightText(TrimLeftText(part));
        if (!trimmed.empty()) label += " " + trimmed;
    }
    return label;
}

}  // namespace fylo
