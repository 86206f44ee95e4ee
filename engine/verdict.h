// Run-and-compare: runs one case against a program and judges the result as a patient teacher
// would, naming the first difference and the kind of mistake behind it. Plain C++: the
// GoogleTest adapter and the checker's command line both build on it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cases.h"
#include "runner.h"

namespace runner {

// Where the output first differs: line and column counted from 1, byte offset from 0.
struct Position {
    std::size_t offset = 0;
    std::size_t line = 1;
    std::size_t column = 1;
};

struct Verdict {
    bool passed = false;
    // Each way the run differs from the case, in the order stdout, exit status, stderr, files:
    // "stdout", "exit status", "stderr", "file output.txt".
    std::vector<std::string> differences;
    Position firstDifference;  // in stdout, when stdout differs
    std::string hint;          // empty when passed
};

// Judges the result of running c. The row's own hint, where it has one, replaces the hint
// named from the difference.
Verdict judge(const Case& c, const Result& actual);

// Runs c against command (the program, or an interpreter and its script) and judges it.
Verdict check(const std::vector<std::string>& command, const Case& c, const Options& base,
              Result* actual = nullptr);

// The whole report of a failed case: the input (stdin and files), the expected and actual
// output shown with visible() (escape.h), where the first difference lies with both sides around
// it, the expected and actual endings, stderr where there was any, and the hint. colour: ANSI
// colours.
std::string describeFailure(const Case& c, const Result& actual, const Verdict& verdict,
                            bool colour = false);

// A case whose expectation is what a reference build did on the same input: for random
// comparisons, where our build is the oracle.
Case fromReference(std::string name, const Input& input, const Result& reference);

}  // namespace runner
