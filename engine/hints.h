// The hints: what a patient teacher says about a run that differs from its case, naming the
// kind of mistake behind the difference rather than the difference itself. The rules are one
// ordered list in hints.cpp, each a detector and its wording, to be read top to bottom.
#pragma once

#include <string>
#include <vector>

#include "cases.h"
#include "differences.h"
#include "runner.h"

namespace runner {

// The hint for a run of c that differs from it in the given ways (differencesOf): one line
// for each mistake the rules name, the main one first.
std::string hintFor(const Case& c, const Result& actual,
                    const std::vector<Difference>& differences);

}  // namespace runner
