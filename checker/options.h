// The checker's command line: what to check, against what, and how.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "judge/cases.h"
#include "results.h"
#include "run/run_types.h"

namespace checker {

// Who sees a case on Gradescope (--gradescope-visibility).
enum class GradescopeVisibility { visible, hidden, after_due_date, after_published };

// The name the command line takes for it, which Gradescope's results.json writes too.
const char* visibilityName(GradescopeVisibility visibility);

// A command line the checker cannot act on; what() is the one line that says why.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Settings {
    bool help = false;
    std::string program;               // one program's cases, against command
    std::vector<std::string> command;  // the candidate, or an interpreter and its arguments
    std::string dir;                   // or every program found by name in this directory
    bool all = false;                  // the hardening cases as well as the defined ones
    bool verbose = false;              // every failure in full, also one like an earlier one
    bool onlyFound = false;            // --dir: a program not found there is no failure
    // Only these cases of the program, of either kind, by their row names (product_typed_first);
    // empty: all the cases that `all` asks for.
    std::vector<std::string> cases;
    int random = 0;  // random comparisons per program
    std::optional<std::uint64_t> seed;
    std::string json;
    std::string junit;
    bool sandbox = true;
    std::vector<std::string> allow;  // further folders a sandboxed candidate sees, read-only
    std::string reference;           // our own build of the programs; empty: beside the checker
    unsigned jobs = 0;               // runs at a time; 0: one per core
    std::chrono::seconds timeout{10};
    std::size_t memoryMiB = 1024;  // memory of all of a case's processes together; 0: no limit

    // A class: every folder in this directory is one learner's, checked as --dir checks one.
    std::string classDir;
    std::vector<std::string> merge;  // or: these JSON result files, gathered into one gradebook
    Reveal reveal = Reveal::full;    // what a learner is shown of a failing case
    bool pointsHardening = false;    // the hardening cases and random inputs count points too
    std::string points;              // a CSV of program,case,points that sets cases' points
    // The result files, each empty for none.
    std::string gradebook;
    std::string html;
    std::string gradescope;
    std::string prairielearn;
    std::string tap;
    std::string classroom50;  // Classroom 50's result.json
    bool githubClassroom = false;
    // Gradescope's visibility of each kind of case: defined, hardening, random.
    GradescopeVisibility visibleDefined = GradescopeVisibility::visible;
    GradescopeVisibility visibleHardening = GradescopeVisibility::after_due_date;
    GradescopeVisibility visibleRandom = GradescopeVisibility::visible;
};

// Reads the arguments after the program name. `programs` are the names the checker has
// cases for. Throws UsageError.
Settings parse(const std::vector<std::string>& args, const std::vector<std::string>& programs);

// The usage text for --help; `name` is how the checker was called.
std::string usage(const std::string& name, const std::vector<std::string>& programs);

// The options that a rerun of one case repeats, as words of a command line, in the order of
// --help: those that change how any case runs, and with `random` those that repeat the random
// comparisons (--random, --seed, --reference).
std::vector<std::string> rerunOptions(const Settings& settings, bool random);

// How a candidate runs, as the command line sets it: its limits, its environment and its
// sandbox, with `folder` the learner's (what the sandbox shows of it; empty: none).
runner::Options candidateOptions(const Settings& settings, const std::string& folder = "");

// How a candidate runs one row: as optionsFor sets the row's own input and limits, and with
// room for twice the output the row expects, where that is more than the usual limit.
runner::Options caseOptions(const runner::Case& row, const runner::Options& candidate);

// A candidate command made ready to run from another directory: a path becomes absolute and
// must be an executable file; a bare command name is looked up in PATH as the runs look it up
// (runner::findInPath: an empty entry names no folder); an argument naming an existing file or
// directory (a script) becomes absolute. Throws UsageError.
std::vector<std::string> resolve(const std::vector<std::string>& command);

}  // namespace checker
