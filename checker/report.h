// How the checker reports at a terminal: one line per case, with the whole story under the
// first failure of each kind (the engine's text report, text_report.h) and the kinds of
// mistake at the end.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "judge/cases.h"
#include "judge/dialogue.h"
#include "judge/text_report.h"
#include "judge/verdict.h"
#include "options.h"
#include "results.h"
#include "run/runner.h"

namespace checker {

// Colour only on a terminal, and never when NO_COLOR is set to anything but the empty text
// (no-color.org).
bool useColour(bool terminal, const char* noColor);

// "product typed first" for the row named product_typed_first.
std::string readable(std::string_view name);

// The outcome's line in the report, with the row's name as --case takes it, and, under a
// failure, its whole description (without the legend of escapes).
std::string caseReport(const Outcome& outcome, bool colour);

// A word as a shell reads it back: as it is when it holds only characters that a shell leaves
// alone, else in single quotes; a word with a byte that is not printable ASCII (a control
// byte, a line feed, UTF-8) in $'...' quotes, that byte as \xNN (bash, zsh and ksh read it).
std::string shellWord(std::string_view word);

// The command line that checks the outcome's case alone, as the checker was called: checker
// (how it was called, "./check"), the options that change how a case runs, --case and the
// row's name, the program and command, the candidate as it ran. For random inputs, the
// comparisons again with the same seed, after the program's other cases.
std::string rerunCommand(const Settings& settings, const std::string& checker,
                         const Outcome& outcome, const std::vector<std::string>& command);

// The text report, as the outcomes come in: the first failure of each kind in full, and
// under it the command that reruns its case alone; a later failure of the same kind in one
// line that names the case it is like (with verbose, every failure in full). At the end, the
// kinds of mistake found, most frequent first, and the legend of escapes when a failure showed
// one.
class TextReport {
public:
    // checker: how the checker was called, for the rerun commands.
    TextReport(Settings settings, std::string checker, bool colour)
        : settings_(std::move(settings)), checker_(std::move(checker)), colour_(colour) {}
    // The outcome's text; command: the candidate's command as it ran.
    std::string add(const Outcome& outcome, const std::vector<std::string>& command);
    // The kinds of mistake found and the legend, or nothing when every case passed.
    std::string end() const;
    // "first to fix: HINT (case NAME)", the report's last line: the hint of the failure whose
    // reproduced mistake explains the most failures, else of the first failure whose hint
    // names a cause rather than only where the texts part, else of the first failure
    // reported; nothing when every case passed.
    std::string firstToFix() const;
    bool escapeShown() const { return escapeShown_; }

private:
    struct Mistake {
        std::string key;    // what failures of this kind of mistake have in common
        std::string name;   // as the summary names it
        std::string first;  // the case it was found in first
        int failures = 0;
    };
    Settings settings_;
    std::string checker_;
    bool colour_;
    bool escapeShown_ = false;
    std::map<std::string, std::string> firstOfKind_;  // program and kind: the case shown in full
    std::vector<Mistake> mistakes_;                   // in the order they were found
    std::string firstToFix_;                          // the line that ends the report
    std::size_t firstToFixWeight_ = 0;  // how much its hint says (see fixWeight in report.cpp)
};

// "scoreStats: 12 of 14 cases pass"
std::string summaryLine(const std::string& program, int passed, int total);

// The table at the end of a directory check: a line per program, with how many of its cases
// pass or why it was not checked, and the cases of all.
std::string summaryTable(const std::vector<ProgramRecord>& programs, bool colour);

}  // namespace checker
