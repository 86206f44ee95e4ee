// The result files of a check, made from its records (results.h): the checker's own JSON and
// the reader that takes it back (for --merge), the gradebook CSV, JUnit XML and TAP 13. The
// grading platforms' formats are in platforms.h. Every function here is pure: records in,
// the file's text out; the caller writes it where it belongs.
#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "results.h"

namespace checker {

// ---- The checker's own JSON ------------------------------------------------------------

// A JSON array with one object per line. Each names its learner ("" for a single check), its
// program and its "record":
//   "case":    one case of a program that was checked, with its command, points, status and
//              the texts the record holds (a text cut short also says its size, "actual_bytes");
//   "program": a program that was not checked ("absent": why, "build_log"), or one that was
//              checked with no case to run, so that every program of the records is there;
//   "learner": a learner whose folder could not be checked at all ("problem"), or who has no
//              program.
// Every object also has the program's "max_score", so that a reader gets the points back; a
// case also says "passed" (true or false) beside its status, for readers that ask only that.
std::string recordsJson(const std::vector<LearnerRecord>& learners);

// The text of a JSON file that recordsJson did not write, or that is not JSON.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The records of recordsJson's text, in the order of their first record (throws FormatError).
// Records that name no learner (a check of one folder) are given the name `unnamed`.
std::vector<LearnerRecord> readJson(std::string_view text, std::string_view unnamed = "");

// The learner that a JSON file of one folder's check stands for: its name without the
// folders and without ".json" ("results/ann.json" is "ann").
std::string learnerOfFile(std::string_view path);

// The learners of several files' records in one list, sorted by name; a learner that appears
// in more than one file has the programs of each (a program checked twice keeps its last).
std::vector<LearnerRecord> mergeRecords(std::vector<std::vector<LearnerRecord>> files);

// ---- The gradebook -----------------------------------------------------------------------

// CSV (RFC 4180: quoted where needed, CRLF line ends): a header, then one row per learner in
// the order of their names: the learner, a column per program with its points (a number in
// every cell, 0 for a program not checked, so that a spreadsheet sums them), the total, the
// points there were to get, and "not checked": the programs that scored 0 because they were
// not there, and why ("scoreStats: missing; twoNumbers: does not build"), or why the whole
// folder was not checked. A program of `programs` that a learner's records lack is "missing".
std::string gradebookCsv(const std::vector<LearnerRecord>& learners,
                         const std::vector<std::string>& programs);

// ---- JUnit XML ---------------------------------------------------------------------------

// What a program printed is cut to this many bytes in system-out and system-err.
inline constexpr std::size_t junitOutputLimit = 16 << 10;

// A <testsuite> per learner and program ("ann/twoNumbers", or "twoNumbers" for a single
// check) with the candidate's command, the learner and the sandbox as properties; a
// <testcase> per case named as its row (classname: the suite's name), with <failure> for a
// wrong output, <error> for a run that crashed, timed out, waited for input or could not start,
// <system-out> and <system-err> with what it printed; a program that was not found is one
// testcase, a <failure> when it was worth points and <skipped> when it was worth none, one
// that does not build an <error> with the compiler's message. The root counts only tests,
// failures and errors, as the schema Jenkins' xunit plugin reads (junit-10.xsd) allows.
std::string junitXml(const std::vector<LearnerRecord>& learners);

// ---- TAP 13 ------------------------------------------------------------------------------

// "TAP version 13" (the version Perl's prove reads; npm's tap-parser reads it too), the plan, a
// test point per case ("ok 3 - ann/twoNumbers/product_typed_first") with a YAML block under each
// that did not pass, its texts double-quoted on one line as TAP::Parser's YAMLish reader takes
// them; a program not found is "ok N - ... # SKIP missing"; one that does not build, or a learner's
// folder that could not be read, is not ok.
std::string tapText(const std::vector<LearnerRecord>& learners);

// ---- The points of cases ---------------------------------------------------------------

// A --points table: program and case to points, in units of 1/scale of a point.
struct PointsTable {
    std::map<std::pair<std::string, std::string>, int> units = {};
    int scale = 1;  // 1, or 10 or 100 where the table holds tenths or hundredths
};

// The table of a CSV of program,case,points as a spreadsheet writes it: a UTF-8 BOM, a header
// row first (one whose points hold no digit), fields in double quotes ("" for a quote),
// empty fields after the third, CRLF or LF line ends; blank lines and lines starting with #
// are left out. Points are from 0 to 1000 with at most two decimals (2, 2.5, 0.25). The scale
// is the smallest that makes every row's points whole. Throws FormatError, naming the line
// and showing its bytes as escapes, a BOM inside it too.
PointsTable readPoints(std::string_view text);

// ---- Shared by the formats ---------------------------------------------------------------

// "0.125": seconds with three decimals, in the C locale whatever the caller's.
std::string secondsText(double seconds);

// "ann/twoNumbers", or "twoNumbers" when the learner has no name.
std::string qualifiedName(const LearnerRecord& learner, const ProgramRecord& program);

// What a failed case tells a learner, as plain text: the hint, the report or the difference
// that the record holds, how the run ended against how it should have ended, and the command
// that checks this case alone. Empty for a passed case.
std::string caseDetail(const CaseRecord& c);

// Why a program was not checked, as a sentence: "twoNumbers was not found (missing)."
std::string absentDetail(const ProgramRecord& p);

// Whether a program that was not checked is the candidate's fault that a grader counts as an
// error (a build that failed) rather than a program that is simply not there.
bool buildFailed(const ProgramRecord& p);

}  // namespace checker
