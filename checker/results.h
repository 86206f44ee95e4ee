// What a check found: how each case went (Outcome), and the records kept of it for the
// reports and result files written once it is over (the text, the JSON, JUnit, TAP, the
// grading platforms' formats, the HTML page and the gradebook): per learner, per program, per
// case. Every text in a record is already cut to what the files show, and holds only what the
// chosen Reveal level lets a learner see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "judge/cases.h"
#include "judge/dialogue.h"
#include "judge/verdict.h"
#include "run/run_types.h"

namespace checker {

// How one case went: the case as it was run (its kind says whether it is a random input),
// what the candidate did, and the verdict.
struct Outcome {
    std::string program = "";
    std::shared_ptr<const runner::Case> c = nullptr;
    runner::Result actual = {};
    runner::Verdict verdict = {};
    double seconds = 0;
    bool sandboxed = true;  // the candidate ran in the sandbox
    // A failure of a console program: both outputs as a console shows them (dialogue.h), where
    // the case allows it.
    std::optional<runner::Dialogues> dialogues = std::nullopt;
    // Random comparisons: the seed, how many inputs were compared, and which of them (counted
    // from 1) was the first to differ, or 0 when all agreed.
    std::uint64_t seed = 0;
    int runs = 0;
    int differing = 0;
};

// A case's kind as the records name it: "defined", "hardening" or "random"; and back, or
// nothing for a name that is none of them.
const char* kindName(runner::Kind kind);
std::optional<runner::Kind> kindNamed(std::string_view name);

// How much a learner is shown of a failing case.
enum class Reveal {
    kind,        // the case's name and the hint
    difference,  // and the first difference, with both sides around it
    full,        // and the whole report: input, expected and actual output, endings, files
};

// "kind", "difference", "full", as --reveal takes them; and back, or nothing for a name that
// is none of them.
const char* revealName(Reveal reveal);
std::optional<Reveal> revealNamed(std::string_view name);

// How a case ended, as the result formats tell them apart.
enum class CaseStatus {
    passed,
    failed,  // it ran to its end and its output, status or files differ
    error,   // it crashed, timed out, waited for more input, printed or used too much, or
             // could not be started (status 127)
};

// "passed", "failed", "error"; and back, or nothing for a name that is none of them.
const char* statusName(CaseStatus status);
std::optional<CaseStatus> statusNamed(std::string_view name);

// Texts in a record are cut at this many bytes (on a character boundary); the record says
// when a text was cut.
inline constexpr std::size_t shownLimit = 4 << 10;

// A text as a record holds it: at most shownLimit bytes of it.
struct Shown {
    std::string text = "";
    std::size_t size = 0;  // the whole text's size in bytes
    bool cut() const { return size > text.size(); }
};
Shown shown(std::string_view text);

// Points are whole numbers of a unit: 1 point, or a tenth or a hundredth of one where --points
// gives fractions (the learner's pointsScale is then 10 or 100); 25 units of a scale of 10 are
// 2.5 points. The arithmetic stays exact, and a file that takes fractions shows them.
inline constexpr int pointsScales[] = {1, 10, 100};

// "2.5", "3", "0.25": units of 1/scale of a point as a decimal number, in the C locale.
std::string pointsNumber(long long units, int scale);

// One case.
struct CaseRecord {
    std::string name = "";  // the row's name, as --case takes it: product_typed_first
    runner::Kind kind = runner::Kind::defined;
    int points = 1;       // what it is worth, in units of the learner's pointsScale
    bool counted = true;  // whether its points count toward the score
    CaseStatus status = CaseStatus::passed;
    double seconds = 0;
    std::string hint = "";                   // empty when it passed
    std::vector<std::string> mistakes = {};  // the kinds of mistake the hint names, main first
    std::string ending = "";                 // how the run ended: "exit status 1", "timed out"
    std::string expectedEnding = "";         // "exit status 0"
    std::string rerun = "";                  // the command line that checks this case alone
    // Reveal::difference and full, for a failed case: where the first difference lies
    // ("stdout, line 2, column 5") and the text report of the difference (text_report.h).
    std::string where = "";
    std::string difference = "";
    // Reveal::full: the whole text report of the failure, and the texts themselves (for
    // a random input also its stdin). An empty stdin or stdout is an empty text.
    std::string report = "";
    Shown input = {};
    Shown expectedOut = {};
    Shown actualOut = {};
    Shown expectedErr = {};
    Shown actualErr = {};
    // A failure of a console program, where its case allows it: both outputs as a console
    // shows them, the typed lines in them (dialogue.h); empty otherwise.
    Shown expectedDialogue = {};
    Shown actualDialogue = {};
    // Reveal::full: the files the program found in its working directory (a file program's
    // input), by name.
    std::vector<std::pair<std::string, Shown>> inputFiles = {};
    // Random comparisons: the seed, the inputs compared and the first that differed (from 1).
    std::uint64_t seed = 0;
    int runs = 0;
    int differing = 0;

    bool passed() const { return status == CaseStatus::passed; }
    int score() const { return passed() && counted ? points : 0; }
};

// What makes failures of one program alike, so that a report shows the first of them in full
// and names the others after it: what differs (`differs`), and the kinds of mistake that the
// hint names or, where it names none, the hint without the numbers of its lines and columns
// (withoutPlaces): a difference at another line of the output is the same difference.
std::string alikeKey(std::string_view differs, const std::vector<std::string>& mistakes,
                     std::string_view hint);
// Of a verdict: what differs is the names of its differences ("stdout, exit status").
std::string alikeKey(const runner::Verdict& verdict);
// Of a record: what differs is how the case ended (its status) and what differs first.
std::string alikeKey(const CaseRecord& c);

// The text with each number that follows "line" or "column" as N.
std::string withoutPlaces(std::string_view text);

// Why a program, or a learner's whole folder, was not checked; its state is `checked` when it
// was. The states that the reports tell apart have names of their own; any other reason is
// the words that say it ("not executable", "python3 is not installed", for a folder "cannot be
// read (Permission denied)").
struct NotChecked {
    enum class State {
        checked,
        missing,           // the folder holds no candidate for the program
        doesNotBuild,      // its source does not compile (the record holds what the compiler said)
        folderNotChecked,  // the learner's folder could not be checked at all
        other,             // `reason` says why
    };
    State state = State::checked;
    std::string reason = "";  // State::other: the words that say why

    NotChecked() = default;
    explicit NotChecked(State s, std::string why = "") : state(s), reason(std::move(why)) {}

    // The words every report and result file writes: "missing", "does not build", "not
    // checked", the reason, or nothing when it was checked.
    std::string words() const;
    bool checked() const { return state == State::checked; }
    // The state that words name (as words() writes it, the candidate finder gives it, a
    // record file holds it): no words are `checked`, words that name no state are `other`.
    static NotChecked named(std::string_view words);
};

// The name of a state ("missing", "does not build", "not checked"), or nothing for `checked`
// and `other`.
const char* stateName(NotChecked::State state);

// One program of a learner.
struct ProgramRecord {
    std::string program = "";
    // The candidate's command line as run (words joined by blanks); empty when not found.
    std::string command = "";
    NotChecked notChecked = {};
    std::string buildLog = "";  // what the compiler said, when the build failed
    int maxScore = 0;           // the points of its counted cases, whether it ran or not
    std::vector<CaseRecord> cases = {};

    int score() const;
    bool checked() const { return notChecked.checked(); }
};

// One learner: one folder of programs (--dir, --class), or one program with its command.
struct LearnerRecord {
    std::string learner = "";  // the folder's name under --class; empty otherwise
    // Why the folder could not be checked at all ("cannot be read", "holds none of the
    // programs"): a reason of its own (NotChecked::State::other), or checked.
    NotChecked notChecked = {};
    bool sandboxed = true;
    int pointsScale = 1;                       // a point is this many units of points (1, 10, 100)
    std::uint64_t seed = 0;                    // of the random comparisons, when there were any
    std::vector<ProgramRecord> programs = {};  // in the suite's order, those not found too

    int score() const;
    int maxScore() const;
    double seconds() const;
};

// The record of an outcome, showing what `reveal` allows. counted: whether its points count
// toward the score. rerun: the command line that checks this case alone.
CaseRecord recordOf(const Outcome& outcome, Reveal reveal, bool counted, std::string rerun);

}  // namespace checker
