// Results made by hand, for the tests of what judges and reports a run.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "run/run_types.h"

namespace runner {

// A run that exited with status after printing out and err and leaving files.
inline Result exited(std::string out, int status = 0, std::string err = "",
                     std::vector<Entry> files = {}) {
    Result r;
    r.out = std::move(out);
    r.err = std::move(err);
    r.status = status;
    r.files = std::move(files);
    return r;
}

}  // namespace runner
