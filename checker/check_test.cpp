// The checker as its users run it: the built console-check against planted-fault candidates
// (checker/tests/), against our own build, and on command lines it cannot act on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "report.h"
#include "runner.h"

namespace tables {
#define X(name) runner::Table name();
#include "tables.inc"
#undef X
}  // namespace tables

namespace {

using namespace std::chrono_literals;

const std::string checkerPath = CHECKER_PATH;
const std::string referenceDir = REFERENCE_DIR;
const std::string candidates = CANDIDATES_DIR;

// What the tests need to know of each table. The tables are read one at a time: some rows are
// large, and every test process would hold them all.
struct Known {
    std::string program;
    int defined = 0;  // the cases the checker runs by default
    int all = 0;      // and with --all
    bool random = false;
};

const std::vector<Known>& allTables() {
    static const std::vector<Known> known = [] {
        std::vector<Known> list;
        for (const auto table : {
#define X(name) tables::name,
#include "tables.inc"
#undef X
             }) {
            const runner::Table t = table();
            Known k{.program = t.program, .random = static_cast<bool>(t.random)};
            for (const runner::Case& c : t.cases) {
                if (c.addressSpaceLimit != 0 && runner::sanitized()) continue;  // left out there
                ++k.all;
                if (c.kind == runner::Kind::defined) ++k.defined;
            }
            list.push_back(k);
        }
        return list;
    }();
    return known;
}

const Known& tableOf(const std::string& program) {
    const auto named = [&](const Known& t) { return t.program == program; };
    return *std::find_if(allTables().begin(), allTables().end(), named);
}

// Runs the checker with the arguments, in a directory of its own holding files.
runner::Result check(const std::vector<std::string>& args,
                     const std::vector<runner::Entry>& files = {}) {
    std::vector<std::string> command = {checkerPath, "--jobs", "4"};
    command.insert(command.end(), args.begin(), args.end());
    runner::Options options;
    options.timeout = 300s;
    return runner::run(command, "", files, options);
}

std::string candidate(const std::string& name) { return candidates + "/" + name; }

// The report of one case: its line and what is printed under it.
std::string block(const std::string& report, const std::string& caseName) {
    const std::string mark = "  " + checker::readable(caseName);
    std::size_t start = std::string::npos;
    for (const std::string verdict : {"  FAIL", "  pass"}) {
        for (const std::string tail : {"\n", " (hardening)\n"}) {
            const std::size_t at = report.find(verdict + mark + tail);
            if (at != std::string::npos) start = at;
        }
    }
    if (start == std::string::npos) return "";
    // Up to the next case's line, or the summary line, which starts without a blank.
    std::size_t end = report.find('\n', start) + 1;
    while (end < report.size() && (report[end] == ' ' || report[end] == '\n') &&
           report.compare(end, 6, "  pass") != 0 && report.compare(end, 6, "  FAIL") != 0) {
        end = report.find('\n', end) + 1;
    }
    return report.substr(start, end - start);
}

// ---- What the checker cannot do ---------------------------------------------------------

struct Unusable {
    std::string name;
    std::vector<std::string> args;
    std::string message;  // the start of the one line on stderr, after "console-check: "
};

class CannotCheck : public testing::TestWithParam<Unusable> {};
TEST_P(CannotCheck, EndsWithStatus2AndOneLine) {
    const runner::Result r = check(
        GetParam().args, {runner::file("script.py", "print()\n"), runner::directory("empty")});
    EXPECT_EQ(r.ending(), "exit status 2");
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("console-check: " + GetParam().message)) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CannotCheck,
    testing::Values(
        Unusable{"nothing", {}, "nothing to check"},
        Unusable{"unknown_option", {"--colour"}, "unknown option '--colour'"},
        Unusable{"unknown_program", {"twoNumber", "a.out"}, "no program named 'twoNumber'"},
        Unusable{"missing_candidate", {"twoNumbers", "a.out"}, "./a.out: no such file"},
        Unusable{"candidate_not_executable",
                 {"twoNumbers", "script.py"},
                 "./script.py: is not executable"},
        Unusable{"candidate_is_a_directory", {"twoNumbers", "empty"}, "./empty: is a directory"},
        Unusable{"missing_interpreter",
                 {"twoNumbers", "--", "no-such-python", "script.py"},
                 "no-such-python: no such command in PATH"},
        Unusable{"missing_directory", {"--dir", "nowhere"}, "nowhere: no such directory"},
        Unusable{
            "directory_without_programs", {"--dir", "empty"}, "none of the programs is in empty"},
        Unusable{"no_reference_build",
                 {"--random", "5", "--reference", "empty", "twoNumbers", "--", "sh", "x"},
                 "no build of twoNumbers in empty to compare with"},
        Unusable{"json_file_cannot_be_made",
                 {"--json", "empty/no/x.json", "twoNumbers", "--", "sh", "x"},
                 "empty/no/x.json: cannot create the JSON file"}),
    [](const testing::TestParamInfo<Unusable>& row) { return row.param.name; });

TEST(Help, PrintsTheUsageAndThePrograms) {
    const runner::Result r = check({"--help"});
    EXPECT_EQ(r.ending(), "exit status 0");
    EXPECT_TRUE(r.out.starts_with("usage: console-check [OPTIONS] PROGRAM CANDIDATE\n")) << r.out;
    for (const auto& t : allTables())
        EXPECT_NE(r.out.find(" " + t.program), std::string::npos) << t.program;
    EXPECT_EQ(r.err, "");
}

// ---- Our own build, through the checker's path ---------------------------------------------

// The number of cases the checker reports for table t.
int casesOf(const Known& t, bool all, bool random) {
    return (all ? t.all : t.defined) + (random && t.random ? 1 : 0);
}

class OwnBuild : public testing::TestWithParam<std::vector<std::string>> {};
TEST_P(OwnBuild, PassesEveryCase) {
    std::vector<std::string> args = GetParam();
    args.insert(args.end(), {"--dir", referenceDir});
    const runner::Result r = check(args);
    EXPECT_EQ(r.ending(), "exit status 0") << r.out << r.err;
    const bool all = std::find(args.begin(), args.end(), "--all") != args.end();
    const bool random = std::find(args.begin(), args.end(), "--random") != args.end();
    for (const auto& t : allTables()) {
        const int n = casesOf(t, all, random);
        EXPECT_NE(r.out.find("\n" + checker::summaryLine(t.program, n, n) + "\n"),
                  std::string::npos)
            << t.program << " in\n"
            << r.out;
    }
    EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
}
INSTANTIATE_TEST_SUITE_P(Checker, OwnBuild,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"--all"},
                                         std::vector<std::string>{"--random", "100"}),
                         [](const testing::TestParamInfo<std::vector<std::string>>& row) {
                             std::string name =
                                 row.param.empty() ? "defined" : row.param.front().substr(2);
                             for (std::size_t i = 1; i < row.param.size(); ++i)
                                 name += "_" + row.param[i];
                             return name;
                         });

TEST(Directory, ChecksEachProgramFoundByNameAndNamesTheOthers) {
    // A learner's directory: a right twoNumbers, and a file by another program's name that
    // cannot be run, where there is another program.
    std::vector<runner::Entry> files = {
        runner::directory("learner"),
        runner::symlink("learner/twoNumbers", candidate("twoNumbers.sh"))};
    std::string unrunnable;
    for (const auto& t : allTables()) {
        if (t.program != "twoNumbers" && unrunnable.empty()) unrunnable = t.program;
    }
    if (!unrunnable.empty()) files.push_back(runner::file("learner/" + unrunnable, "print()\n"));

    const runner::Result r = check({"--dir", "learner"}, files);
    EXPECT_EQ(r.ending(), "exit status 0") << r.out << r.err;
    const int n = casesOf(tableOf("twoNumbers"), false, false);
    EXPECT_NE(r.out.find("\n" + checker::summaryLine("twoNumbers", n, n) + "\n"), std::string::npos)
        << r.out;
    const std::size_t summary = r.out.find("\nsummary\n");
    ASSERT_NE(summary, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  twoNumbers       " + std::to_string(n) + " of " + std::to_string(n) +
                             " cases pass\n",
                         summary),
              std::string::npos)
        << r.out;
    const std::size_t listed = r.out.find("not in learner:");
    const std::string notIn = listed == std::string::npos
                                  ? ""
                                  : r.out.substr(listed, r.out.find('\n', listed) - listed) + " ";
    for (const auto& t : allTables()) {
        if (t.program == "twoNumbers") continue;
        const std::string why = t.program == unrunnable ? "not executable" : "missing";
        std::string name = t.program;
        name.resize(std::max<std::size_t>(name.size(), 16), ' ');
        EXPECT_NE(r.out.find("  " + name + " " + why + "\n", summary), std::string::npos)
            << t.program << r.out;
        EXPECT_NE(notIn.find(" " + t.program + " "), std::string::npos) << notIn;
    }
}

// ---- Planted faults -----------------------------------------------------------------------

// A candidate with one planted fault, the case that shows it and what the report says there.
struct Planted {
    std::string program;  // the candidate is tests/PROGRAM.sh, given the fault as its argument
    std::string fault;
    std::vector<std::string> options;  // of the checker
    std::string row;
    std::string hint;
};

bool hasTable(const std::string& program) {
    return std::any_of(allTables().begin(), allTables().end(),
                       [&](const auto& t) { return t.program == program; });
}

class PlantedFault : public testing::TestWithParam<Planted> {};
TEST_P(PlantedFault, IsReportedWithItsHint) {
    const Planted& p = GetParam();
    if (!hasTable(p.program)) GTEST_SKIP() << p.program << " has no table of cases yet";
    std::vector<std::string> args = p.options;
    args.insert(args.end(), {p.program, "--", "sh", candidate(p.program + ".sh"), p.fault});
    const runner::Result r = check(args);
    EXPECT_EQ(r.ending(), "exit status 1") << r.err;
    const std::string report = block(r.out, p.row);
    EXPECT_TRUE(report.starts_with("  FAIL")) << p.row << " in\n" << r.out;
    EXPECT_NE(report.find(p.hint), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Candidates, PlantedFault,
    testing::Values(
        Planted{"twoNumbers",
                "no_prompt",
                {},
                "product_typed_first",
                "The prompt \"Enter the product and sum of two numbers :\" is missing at line 1"},
        Planted{
            "twoNumbers", "prompt_twice", {}, "product_typed_first", "is printed twice at line 1"},
        Planted{
            "twoNumbers",
            "trailing_newline",
            {},
            "product_typed_first",
            "There is an extra line feed (\\n) at the end: the expected text ends without one."},
        Planted{
            "twoNumbers", "trailing_blank", {}, "product_typed_first", "There is an extra blank"},
        Planted{"twoNumbers",
                "upper_case",
                {},
                "product_typed_first",
                "Only upper and lower case differ"},
        Planted{"twoNumbers",
                "two_decimals",
                {},
                "product_typed_first",
                "has 2 decimals where 6 are expected"},
        Planted{"twoNumbers",
                "truncates",
                {},
                "irrational_roots",
                "differs from 0.719224 only in its last digits"},
        Planted{"twoNumbers",
                "stops_early",
                {},
                "product_typed_first",
                ": the program ended (exit status 1) before it printed the rest."},
        Planted{
            "twoNumbers",
            "exit_255",
            {},
            "product_typed_first",
            "The program should end with exit status 0 (return 0 from main), not 255 (return -1)."},
        Planted{"twoNumbers",
                "hangs",
                {"--timeout", "1"},
                "product_typed_first",
                "The program did not finish in time."},
        Planted{"twoNumbers",
                "reads_to_end",
                {"--timeout", "1"},
                "answers_before_the_input_ends",
                "The program should answer as soon as both numbers are typed"},
        Planted{"twoNumbers",
                "crashes",
                {},
                "product_typed_first",
                "The program crashed (killed by signal 11"},
        Planted{"twoNumbers",
                "stderr",
                {},
                "product_typed_first",
                "Part of the output went to standard error (stderr)"},
        Planted{"twoNumbers",
                "floods",
                {},
                "product_typed_first",
                "The program printed far more than expected and was stopped"},
        // The end of the input is the one hardening case that the candidate handles, with the
        // suite's own message: its line end shows these faults.
        Planted{"twoNumbers", "crlf", {"--all"}, "empty_input", "Your lines end with \\r\\n"},
        Planted{"twoNumbers",
                "no_final_newline",
                {"--all"},
                "empty_input",
                "The line feed (\\n) at the very end is missing."},
        Planted{"twoNumbers",
                "blank_before_newline",
                {"--all"},
                "empty_input",
                "There is an extra blank before the end"},
        Planted{"letterFrequency",
                "appends",
                {},
                "old_output_is_replaced",
                "output.txt still holds its old contents ahead of the new"},
        Planted{"letterFrequency",
                "keeps_output",
                {},
                "missing_input_empties_old_output",
                "output.txt still holds what it held before the run"},
        Planted{"letterFrequency",
                "keeps_output",
                {},
                "missing_input_creates_empty_output",
                "The program did not create output.txt."},
        Planted{"letterFrequency",
                "returns_1",
                {},
                "missing_input_creates_empty_output",
                "The exit status should be 255, not 1: main returns -1 here"}),
    [](const testing::TestParamInfo<Planted>& row) {
        return row.param.program + "_" + row.param.row + "_" + row.param.fault;
    });

TEST(PlantedFault, WithoutAFaultEveryDefinedCasePasses) {
    for (const std::string program : {"twoNumbers", "letterFrequency"}) {
        if (!hasTable(program)) continue;
        const runner::Result r = check({program, "--", "sh", candidate(program + ".sh")});
        EXPECT_EQ(r.ending(), "exit status 0") << r.out << r.err;
        EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
    }
}

TEST(PlantedFault, TheHardeningCasesAreLeftOutUnlessAsked) {
    // The candidate reads "abc" as 0, as awk does: only a hardening case refuses it.
    const runner::Result defined = check({"twoNumbers", "--", "sh", candidate("twoNumbers.sh")});
    EXPECT_EQ(defined.ending(), "exit status 0");
    EXPECT_EQ(block(defined.out, "product_is_a_word"), "");
    const runner::Result all =
        check({"--all", "twoNumbers", "--", "sh", candidate("twoNumbers.sh")});
    EXPECT_EQ(all.ending(), "exit status 1");
    EXPECT_TRUE(
        block(all.out, "product_is_a_word").starts_with("  FAIL  product is a word (hardening)\n"))
        << all.out;
}

TEST(Interpreted, APythonCandidateIsRunWithItsScript) {
    const runner::Result right = check({"twoNumbers", "--", "python3", candidate("twoNumbers.py")});
    EXPECT_EQ(right.ending(), "exit status 0") << right.out << right.err;
    const runner::Result printed =
        check({"twoNumbers", "--", "python3", candidate("twoNumbers.py"), "print"});
    EXPECT_EQ(printed.ending(), "exit status 1");
    EXPECT_NE(block(printed.out, "product_typed_first").find("There is an extra line feed"),
              std::string::npos)
        << printed.out;
}

// ---- JSON and JUnit -----------------------------------------------------------------------

// Reads both files as a grading tool would, checks every record's fields and that both files
// tell the same story, and prints the number of records, of failures, and the last bytes of
// the first record's stdout.
const char* const readResults = R"(
import json, sys, xml.etree.ElementTree as ET
records = json.load(open("out.json", encoding="utf-8"))
for r in records:
    missing = {"program", "case", "kind", "passed", "input", "expected", "actual", "hint"} - r.keys()
    assert not missing, missing
    assert r["kind"] in ("defined", "hardening", "random"), r["kind"]
    assert (r["hint"] == "") == r["passed"], r
suites = ET.parse("out.xml").getroot()
cases = suites.findall("./testsuite/testcase")
assert len(cases) == len(records) == int(suites.get("tests")), (len(cases), len(records))
for r, c in zip(records, cases):
    assert c.get("name") == r["case"] and c.get("classname") == r["program"] + "." + r["kind"]
    failure = c.find("failure")
    assert (failure is None) == r["passed"], r["case"]
    if failure is not None:
        assert failure.get("message") == r["hint"], (failure.get("message"), r["hint"])
print(len(records), sum(not r["passed"] for r in records), ascii(records[0]["actual"][-3:]))
)";

TEST(Results, JsonAndJunitHoldEveryCaseAndAgree) {
    // The candidate prints a NUL, an escape and a byte that is not UTF-8 after its answer; the
    // hardening cases give it NUL and control bytes on stdin.
    const runner::Result r =
        check({"--all", "--random", "20", "--json", "out.json", "--junit", "out.xml", "twoNumbers",
               "--", "sh", candidate("twoNumbers.sh"), "raw_bytes"});
    ASSERT_EQ(r.ending(), "exit status 1") << r.err;
    std::vector<runner::Entry> written;
    for (const auto& f : r.files) {
        if (f.name == "out.json" || f.name == "out.xml") written.push_back(f);
    }
    ASSERT_EQ(written.size(), 2u);
    const runner::Result read = runner::run({"python3", "-c", readResults}, "", written);
    ASSERT_EQ(read.ending(), "exit status 0") << read.err;
    long failed = 0;
    for (std::size_t at = r.out.find("  FAIL  "); at != std::string::npos;
         at = r.out.find("  FAIL  ", at + 1)) {
        ++failed;
    }
    EXPECT_GT(failed, 0);
    EXPECT_EQ(read.out, std::to_string(casesOf(tableOf("twoNumbers"), true, true)) + " " +
                            std::to_string(failed) + " " + R"('\x00\x1b\udcff')" + "\n");
}

// ---- Random comparisons -------------------------------------------------------------------

TEST(Random, ACorrectCandidateAgreesWithOurBuildOnEveryInput) {
    const runner::Result r =
        check({"--random", "200", "twoNumbers", "--", "sh", candidate("twoNumbers.sh")});
    EXPECT_EQ(r.ending(), "exit status 0") << r.out;
    EXPECT_NE(r.out.find("  pass  200 random inputs agree with our build (seed "),
              std::string::npos)
        << r.out;
}

// Prints the stdin of the random record and whether a number in it is longer than 7 bytes.
const char* const shrunkInput = R"(
import json
[r] = [r for r in json.load(open("out.json")) if r["kind"] == "random"]
print(len(r["input"]), max(len(t) for t in r["input"].split()) > 7, r["passed"])
)";

// The candidate keeps only 7 bytes of a longer number, as a fixed buffer would: no number of
// the fixed cases is that long, but random inputs have them.
TEST(Random, FindsAndShrinksADifferenceThatTheCasesMiss) {
    // Our own script needs no sandbox, and shrinking takes hundreds of runs.
    const std::vector<std::string> cutter = {
        "--no-sandbox", "twoNumbers", "--", "sh", candidate("twoNumbers.sh"), "short_buffer"};
    EXPECT_EQ(check(cutter).ending(), "exit status 0");

    std::vector<std::string> args = {"--random", "100", "--json", "out.json"};
    args.insert(args.end(), cutter.begin(), cutter.end());
    const runner::Result r = check(args);
    EXPECT_EQ(r.ending(), "exit status 1") << r.err;
    const std::size_t failure = r.out.find("  FAIL  random input ");
    ASSERT_NE(failure, std::string::npos) << r.out;
    const std::string line = r.out.substr(failure, r.out.find('\n', failure) - failure);

    // Shrunk to one short number past the buffer and little else.
    const auto json = std::find_if(r.files.begin(), r.files.end(),
                                   [](const auto& f) { return f.name == "out.json"; });
    ASSERT_NE(json, r.files.end());
    const runner::Result read = runner::run({"python3", "-c", shrunkInput}, "", {*json});
    ASSERT_EQ(read.ending(), "exit status 0") << read.err;
    const std::size_t size = std::stoul(read.out);
    EXPECT_LE(size, 16u) << read.out;
    EXPECT_EQ(read.out.substr(read.out.find(' ')), " True False\n");

    // The seed printed at the start repeats the run: the same input differs first.
    const std::string seedLine = "random inputs: seed ";
    ASSERT_TRUE(r.out.starts_with(seedLine)) << r.out;
    const std::string seed =
        r.out.substr(seedLine.size(), r.out.find(' ', seedLine.size()) - seedLine.size());
    std::vector<std::string> again = {"--random", "100", "--seed", seed};
    again.insert(again.end(), cutter.begin(), cutter.end());
    const runner::Result repeated = check(again);
    EXPECT_NE(repeated.out.find(line + "\n"), std::string::npos) << line << " in\n" << repeated.out;
}

// Every input hangs, the shrinking tries among them: a few timeouts end the search, not
// hundreds (the run would outlast check()'s own timeout).
TEST(Random, ACandidateThatHangsEndsTheShrinkingSoon) {
    const runner::Result r = check({"--timeout", "1", "--random", "3", "twoNumbers", "--", "sh",
                                    candidate("twoNumbers.sh"), "hangs"});
    EXPECT_EQ(r.ending(), "exit status 1");
    const std::size_t failure = r.out.find("  FAIL  random input 1 of 3 differs from our build");
    ASSERT_NE(failure, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("The program did not finish in time.", failure), std::string::npos)
        << r.out;
}

}  // namespace
