// The fault switch of the tests, set through the file functions' seam: one step of a write fails
// with one error number until the switch is cleared; the first `skip` times the step is taken
// still succeed (so the second file of a save can be made to fail).
#pragma once

#include <optional>

#include "core/files/fileio.h"

namespace fylo {

class FaultSwitch : public FileFaultSeam {
public:
    int ErrorAt(FileFault step) override {
        if (!fault || *fault != step) return 0;
        if (skip > 0) {
            --skip;
            return 0;
        }
        return errorNumber;
    }

    std::optional<FileFault> fault;
    int errorNumber = 28;
    int skip = 0;
};

inline void SetFileFault(std::optional<FileFault> fault, int errorNumber = 28 /* ENOSPC */, int skip = 0) {
    static FaultSwitch faults;
    faults.fault = fault;
    faults.errorNumber = errorNumber;
    faults.skip = skip;
    SetFileFaultSeam(fault ? &faults : nullptr);
}

}  // namespace fylo
