// How the checker reports at a terminal: one line per case, with the whole story under the
// first failure of each kind (the engine's text report, text_report.h) and the kinds of
// mistake at the end; and the escapers of JSON and XML text that the result files
// (formats.h, platforms.h) share.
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
#include "run/runner.h"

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

// "defined", "hardening" or "random".
const char* kindName(runner::Kind kind);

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

// The kind of a failure: failures of one program with the same kind show the same mistake.
// Made of the differences and the kinds of mistake that the verdict names, or, where it
// names none, of its hint without the numbers of its lines and columns.
std::string kindOf(const runner::Verdict& verdict);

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
    // diagnosed mistake explains the most failures, else of the first failure reported;
    // nothing when every case passed.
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
    std::size_t firstToFixReproduced_ = 0;            // the failures its mistake explains
};

// "scoreStats: 12 of 14 cases pass"
std::string summaryLine(const std::string& program, int passed, int total);

// One program's line in the table at the end of a directory check.
struct Total {
    std::string program;
    std::string missing;  // why the program was not checked, or empty
    int passed = 0;
    int cases = 0;
};
std::string summaryTable(const std::vector<Total>& totals, bool colour);

// ---- JSON ----------------------------------------------------------------------------------

// bytes as a JSON string. Valid UTF-8 is kept; a byte that is not part of it becomes the
// code point U+DC00 + byte (a lone surrogate, as Python's surrogateescape reads it back), so
// that no two different outputs are written alike.
std::string jsonString(std::string_view bytes);

// ---- JUnit XML ---------------------------------------------------------------------------

// bytes as XML character data (attribute: as an attribute value). XML 1.0 cannot hold
// control bytes, not even as references, nor bytes that are not UTF-8: those are written as
// visible text, \xNN.
std::string xmlText(std::string_view bytes, bool attribute = false);

}  // namespace checker
