// What a check found, kept for the result files written once it is over (the JSON, JUnit,
// TAP, the grading platforms' formats, the HTML page and the gradebook): per learner, per
// program, per case. Every text in it is already cut to what the files show, and holds only
// what the chosen Reveal level lets a learner see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "judge/cases.h"
#include "report.h"

namespace checker {

// How much a learner is shown of a failing case.
enum class Reveal {
    kind,        // the case's name and the hint
    difference,  // and the first difference, with both sides around it
    full,        // and the whole report: input, expected and actual output, endings, files
};

// How a case ended, as the result formats tell them apart.
enum class CaseStatus {
    passed,
    failed,  // it ran to its end and its output, status or files differ
    error,   // it crashed, timed out, waited for more input, printed or used too much, or
             // could not be started (status 127)
};

// "passed", "failed", "error".
const char* statusName(CaseStatus status);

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

// One program of a learner.
struct ProgramRecord {
    std::string program = "";
    // The candidate's command line as run (words joined by blanks); empty when not found.
    std::string command = "";
    // Why the program was not checked: "missing", "not executable", "a directory", "does not
    // build", "python3 is not installed", ...; empty when it was.
    std::string absent = "";
    std::string buildLog = "";  // what the compiler said, when the build failed
    int maxScore = 0;           // the points of its counted cases, whether it ran or not
    std::vector<CaseRecord> cases = {};

    int score() const;
    bool checked() const { return absent.empty(); }
};

// One learner: one folder of programs (--dir, --class), or one program with its command.
struct LearnerRecord {
    std::string learner = "";  // the folder's name under --class; empty otherwise
    // Why the folder could not be checked at all ("cannot be read", "holds none of the
    // programs"), or empty.
    std::string problem = "";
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
