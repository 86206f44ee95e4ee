// How the checker reports: one line per case with the whole story under a failure at a
// terminal (the engine's text report, text_report.h), one JSON record per case, and JUnit XML
// for CI systems and grading tools.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cases.h"
#include "runner.h"
#include "text_report.h"
#include "verdict.h"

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

// The outcome's line in the report and, under a failure, its whole description.
std::string caseReport(const Outcome& outcome, bool colour);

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

// One record, on one line.
std::string jsonRecord(const Outcome& outcome);

// A JSON array of records, written as the cases are done.
class JsonFile {
public:
    void open(const std::string& path);  // throws std::runtime_error when it cannot
    void add(const Outcome& outcome);
    void close();  // throws std::runtime_error when the file could not be written
    bool isOpen() const { return out_.is_open(); }

private:
    std::ofstream out_;
    std::string path_;
    bool first_ = true;
};

// ---- JUnit XML ---------------------------------------------------------------------------

// bytes as XML character data (attribute: as an attribute value). XML 1.0 cannot hold
// control bytes, not even as references, nor bytes that are not UTF-8: those are written as
// visible text, \xNN.
std::string xmlText(std::string_view bytes, bool attribute = false);

// One program's <testsuite>, a <testcase> for each outcome added.
class JunitSuite {
public:
    // sandboxed: whether the candidate ran in the sandbox, a property of the suite.
    explicit JunitSuite(std::string program, bool sandboxed = true)
        : program_(std::move(program)), sandboxed_(sandboxed) {}
    void add(const Outcome& outcome);
    std::string text() const;

private:
    std::string program_;
    bool sandboxed_;
    std::string cases_;
    int tests_ = 0;
    int failures_ = 0;
    double seconds_ = 0;
};

// The whole document around the suites, with the numbers of all their cases and failures.
std::string junitDocument(const std::vector<std::string>& suites, int tests, int failures);

}  // namespace checker
