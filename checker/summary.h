// The summary of a class, made from the learners' records by one function, so that the
// terminal's report and the HTML page say the same: per program and per case how many
// learners pass, and per kind of mistake how many learners made it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "results.h"

namespace checker {

struct ClassSummary {
    struct Case {
        std::string name;
        runner::Kind kind = runner::Kind::defined;
        int passed = 0;  // learners who pass it
        int ran = 0;     // learners whose program ran it
    };
    struct Program {
        std::string program;
        int checked = 0;               // learners whose program was checked
        int whole = 0;                 // of them, those who pass every case
        std::vector<Case> cases = {};  // in the order the records hold them
    };
    // A kind of mistake: a learner counts once for it when it is the main mistake (the first
    // the hint names) of at least one of the learner's failures.
    struct Mistake {
        std::string name;
        int learners = 0;
        // "program: case" and how many failures there had it as their main mistake, most
        // first.
        std::vector<std::pair<std::string, int>> seenIn = {};
    };
    int learners = 0;
    std::vector<Program> programs = {};  // in the order asked for
    std::vector<Mistake> mistakes = {};  // most frequent first; alike ones by their names
};

// The summary of `learners` by `programs`.
ClassSummary summariseClass(const std::vector<const LearnerRecord*>& learners,
                            const std::vector<std::string>& programs);
ClassSummary summariseClass(const std::vector<LearnerRecord>& learners,
                            const std::vector<std::string>& programs);

// The summary as the terminal shows it at the end of a class check.
std::string classSummaryText(const ClassSummary& summary);

}  // namespace checker
