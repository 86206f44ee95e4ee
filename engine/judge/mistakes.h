// Diagnosis by reproduction: each program has a catalogue of typical mistakes (NAME_mistakes.txt
// beside it), each one built as our own program with that one mistake (NAME_mistakes, whose
// first argument chooses the mistake). A learner's failing case is run against these builds;
// a mistake whose build prints what the learner's program printed, ends as it ended and leaves
// the same files names the mistake in the hint, ranked by how many of the learner's other cases
// it reproduces too.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "judge/cases.h"
#include "run/language.h"
#include "run/run_types.h"

namespace runner {

// One entry of a catalogue.
struct Mistake {
    std::string name;  // short: what a class summary counts
    std::string says;  // what a learner reads
    // The cause and fix in a language's own words, where they differ by language.
    std::vector<std::pair<Language, std::string>> fixes = {};
};
using Catalogue = std::vector<Mistake>;

// True when a run of a mistake build on case c is the learner's run: the same stdout (a
// not-a-number or an infinity spelled as the learner's language spells it, where c allows
// that), the same ending and the same files afterwards. What a program says on stderr is left
// out: it is the language's, not the program's.
bool reproduces(const Case& c, const Result& mistake, const Result& learner);

// One mistake named to explain some of a learner's failing cases.
struct Explanation {
    std::size_t entry = 0;                    // in the catalogue
    std::vector<std::size_t> explained = {};  // the failing cases it reproduces
    std::size_t broken = 0;                   // passing cases whose run it does not reproduce
    // Other entries that explain the same cases and break as many: the runs cannot tell them
    // apart, so each is named beside it.
    std::vector<std::size_t> alike = {};
    bool operator==(const Explanation&) const = default;
};

// The mistakes that explain a learner's failing cases, best first: reproduced[e][c] tells
// whether entry e reproduces the learner's run of case c, failing[c] whether case c failed.
// The first reproduces the most of the learner's cases, failing and passing; each next one
// explains a failing case that none before it explains. An entry that breaks as many passing
// cases as it explains failing ones is never named. The catalogue's order
// decides between equals, which are named together (alike). Empty when no entry reproduces any
// failing case.
std::vector<Explanation> rank(const std::vector<std::vector<bool>>& reproduced,
                              const std::vector<bool>& failing);

// The hint for a failing case that the explanation reproduces, of `failing` failing cases in
// all: the mistake (and those alike) in the catalogue's words, each fix in the language's, and
// how sure it is.
std::string mistakeHint(const Catalogue& catalogue, const Explanation& e, std::size_t failing,
                        Language language);

// The short names of the explanation's mistakes, its own first.
std::vector<std::string> mistakeNames(const Catalogue& catalogue, const Explanation& e);

// The runs of the mistake builds, each made once and kept: a class's learners who fail the
// same case share them. Safe to use from several threads.
class MistakeRuns {
public:
    // program: the mistake build's path; base: the options of a run (its sandbox is not used:
    // the build is ours, run as the reference is).
    MistakeRuns(std::string program, Options base)
        : program_(std::move(program)), base_(std::move(base)) {}
    // The run of entry on case c.
    std::shared_ptr<const Result> of(std::size_t entry, const Case& c);

private:
    std::string program_;
    Options base_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Result>> runs_;
};

// One case of a learner's program: its row and the learner's run of it.
struct LearnerCase {
    const Case* c;
    const Result* actual;
    bool failed;
};

// The explanations of a learner's failures, ranked (see rank), from the runs of the catalogue's
// builds on the learner's cases: every entry on each failing case (where it explains the case
// when it reproduces the learner's run and fails the case itself), and each entry that
// reproduces one of them on the passing cases too, where it reproduces the learner's run when
// it passes the case as well.
std::vector<Explanation> diagnose(const Catalogue& catalogue, MistakeRuns& runs,
                                  const std::vector<LearnerCase>& cases);

}  // namespace runner
