// The verdict on one case: runs it against a program and judges the result, naming in what it
// differs, where stdout differs first, and the kind of mistake behind it. Plain C++: the
// GoogleTest adapter and the checker's command line both build on it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "judge/cases.h"
#include "judge/differences.h"
#include "run/language.h"
#include "run/run_types.h"

namespace runner {

struct Verdict {
    bool passed = false;
    std::vector<Difference> differences;  // in the order of differencesOf()
    Position firstDifference;             // in stdout, when stdout differs
    std::string hint;                     // empty when passed
    // The kinds of mistake that the hint names, the main one first: each a rule's short name
    // ("line feed missing at the end"), the same for every run with that mistake. Failures
    // with the same kinds are alike; a class summary counts learners per kind.
    std::vector<std::string> mistakes;
    // Where a mistake of the program's catalogue was found by reproducing the run: how many of
    // the program's failing cases that mistake reproduces (mistakes.h). 0 for a rule's hint.
    std::size_t reproduced = 0;
};

// The mistake a hint names that says only where the texts part, and no cause: the last rule's.
inline constexpr std::string_view textsPartMistake = "text differs";

// Judges the result of running c, a program in the given language (whose own ways to print
// and to end the hint names). The row's own hint stands where the row's difference is the one
// that happened (hintFor, hints.h). showExpected false: the hint names no expected value.
Verdict judge(const Case& c, const Result& actual, Language language = Language::unknown,
              bool showExpected = true);

// Runs c against command (the program, or an interpreter and its script) and judges it.
Verdict check(const std::vector<std::string>& command, const Case& c, const Options& base,
              Result* actual = nullptr);

// A case whose expectation is what a reference build did on the same input: for random
// comparisons, where our build is the oracle.
Case fromReference(std::string name, const Input& input, const Result& reference);

}  // namespace runner
