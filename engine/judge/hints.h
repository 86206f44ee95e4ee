// The hints: what a patient teacher says about a run that differs from its case, naming the
// mistake behind the difference rather than the difference itself. The rules are one
// ordered list in hint_rules.cpp, each a group, a short name, a detector and its wording, to
// be read top to bottom.
#pragma once

#include <string>
#include <vector>

#include "judge/cases.h"
#include "judge/differences.h"
#include "run/language.h"
#include "run/run_types.h"

namespace runner {

struct Hint {
    std::string text;  // one line for each mistake the rules name, the main one first
    // The short names of the rules that the text names, in the same order.
    std::vector<std::string> mistakes;
};

// The hint for a run of c that differs from it in the given ways (differencesOf), in the words
// of the candidate's language where they differ. The row's own hint is the text where the row's
// difference is the one that happened, and otherwise follows the hint named from the difference.
// Where showExpected is false (the learner may see the kind of mistake only), no hint the rules
// name gives a value of the expected output.
// The judge throws std::logic_error (Draw's invalid_argument is one) for its own faults only.
Hint hintFor(const Case& c, const Result& actual, const std::vector<Difference>& differences,
             Language language = Language::unknown, bool showExpected = true);

}  // namespace runner
