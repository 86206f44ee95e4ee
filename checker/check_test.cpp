// The checker as its users run it: the built console-check against planted-fault candidates
// (checker/tests/), against our own build, and on command lines it cannot act on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "needs_sandbox.h"
#include "options.h"
#include "report.h"
#include "run/executable.h"
#include "run/runner.h"
#include "run_checker.h"
#include "temp_folder.h"

namespace {

// The first line of every report without the sandbox.
constexpr const char* noSandboxLine =
    "no sandbox (--no-sandbox): candidates see the whole file system and the network\n";

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string checkerPath = CHECKER_PATH;
const std::string referenceDir = REFERENCE_DIR;
const std::string candidates = CANDIDATES_DIR;
const std::string sourceDir = SOURCE_DIR;

// The programs the checker knows, in the order it reports them.
const std::vector<std::string> programs = {
    "scoreStats",   "quizAverages",    "answerGrader",  "digitStats",     "twoNumbers",
    "longitudeDms", "coneMeasures",    "polygonArea",   "partialSumList", "arraySearch2D",
    "evenSum2D",    "letterFrequency", "sentenceWords", "palindromeCheck"};

// Runs the checker with the arguments, in a directory of its own holding files.
runner::Result check(const std::vector<std::string>& args,
                     const std::vector<runner::Entry>& files = {}) {
    return checker::testing::runChecker(checkerPath, 4, args, files);
}

// The candidates, copied once into a folder open to every user: without the sandbox, as root,
// a candidate runs as a user of its own, to whom the source tree's folder may be closed.
struct CandidatesCopy : checker::testing::TempFolder {
    CandidatesCopy() : TempFolder("checker-candidates") { copyIn(candidates); }
};

std::string candidate(const std::string& name) {
    static const CandidatesCopy copy;
    return copy.dir() + "/" + name;
}

// The files of these names that a run left in its working directory.
std::vector<runner::Entry> leftBehind(const runner::Result& r,
                                      const std::vector<std::string>& names) {
    std::vector<runner::Entry> found;
    for (const auto& f : r.files) {
        if (std::find(names.begin(), names.end(), f.name) != names.end()) found.push_back(f);
    }
    return found;
}

// Runs a Python script in a directory holding files, as a grading tool reads the results.
runner::Result python(const char* script, const std::vector<runner::Entry>& files) {
    return runner::run({"python3", "-c", script}, "", files);
}

// The report of one case, named by its row (product_typed_first): its line and what is
// printed under it.
std::string block(const std::string& report, const std::string& shownName) {
    std::size_t start = std::string::npos;
    for (const std::string verdict : {"  FAIL  ", "  pass  "}) {
        for (const std::string tail : {"\n", " (hardening)\n"}) {
            const std::size_t at = report.find(verdict + shownName + tail);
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

// The lines of the report that give a case's verdict, in order.
std::vector<std::string> verdictLines(const std::string& report) {
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("  pass  ") || line.starts_with("  FAIL  ")) lines.push_back(line);
    }
    return lines;
}

// Reads out.json and prints a line for each program in the order of its records: its name,
// how many records it has and their kinds. Fails unless every record passed.
const char* const programsOfRecords = R"(
import json
programs = {}
for r in json.load(open("out.json", encoding="utf-8")):
    if r["record"] != "case":
        continue
    assert r["passed"] and r["hint"] == "", (r["program"], r["case"], r["hint"])
    count, kinds = programs.setdefault(r["program"], [0, set()])
    programs[r["program"]][0] = count + 1
    kinds.add(r["kind"])
for name, (count, kinds) in programs.items():
    print(name, count, ",".join(sorted(kinds)))
)";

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
    // Where there is no sandbox, the checker says so before it looks at the candidates.
    if (const std::string why = checker::testing::noSandbox();
        !why.empty() && r.err.starts_with("console-check: no sandbox"))
        GTEST_SKIP() << why;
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
        Unusable{"unknown_case",
                 {"--case", "product_typed_first", "--case", "product_typed_last", "--random", "5",
                  "twoNumbers", "--", "sh", "x"},
                 "twoNumbers has no case named 'product_typed_last'\n"},
        Unusable{"missing_candidate", {"twoNumbers", "a.out"}, "./a.out: no such file"},
        Unusable{"candidate_not_executable",
                 {"twoNumbers", "script.py"},
                 "./script.py: is not executable"},
        Unusable{"candidate_is_a_directory", {"twoNumbers", "empty"}, "./empty: is a directory"},
        Unusable{"missing_interpreter",
                 {"twoNumbers", "--", "no-such-python", "script.py"},
                 "no-such-python: no such command in PATH"},
        Unusable{"no_reference_build",
                 {"--random", "5", "--reference", "empty", "twoNumbers", "--", "sh", "x"},
                 "no build of twoNumbers in empty to compare with"},
        Unusable{"json_file_cannot_be_made",
                 {"--json", "empty/no/x.json", "twoNumbers", "--", "sh", "x"},
                 "empty/no/x.json: cannot create the file"}),
    [](const testing::TestParamInfo<Unusable>& row) { return row.param.name; });

TEST(Help, PrintsTheUsageTheOptionsAndThePrograms) {
    const runner::Result r = check({"--help"});
    EXPECT_EQ(r.ending(), "exit status 0");
    EXPECT_TRUE(r.out.starts_with("usage: console-check [OPTIONS] PROGRAM CANDIDATE\n")) << r.out;
    for (const std::string line : {"\n  --case NAME      only the case NAME, of either kind",
                                   "\n  --verbose        every failure in full",
                                   "\n  --only-found     with --dir: end with status 0"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << " in\n" << r.out;
    std::string list = "\nPrograms:";
    for (const auto& program : programs) list += " " + program;
    EXPECT_TRUE(r.out.ends_with(list + "\n")) << r.out;
    EXPECT_EQ(r.err, "");
}

// ---- Setups a candidate must start in ------------------------------------------------------

// The folder with what a setup needs, and the checker's arguments after the case's.
struct Setup {
    std::string name;
    std::vector<std::string> (*make)(const checker::testing::TempFolder& at,
                                     const std::string& script);
    bool asRoot = false;  // a setup that shows only where the sandbox's user is another
};

// A pyenv-like installation in the folder: the system's interpreter copied into a bin/ of its
// own, and a shim that starts it; the shim's folder.
std::string pythonShim(const checker::testing::TempFolder& at) {
    at.write("versions/3/bin/python3", "");
    fs::copy_file(fs::canonical("/usr/bin/python3"), at.path() / "versions/3/bin/python3",
                  fs::copy_options::overwrite_existing);
    at.write("shims/python3", "#!/bin/sh\nexec " + at.dir() + "/versions/3/bin/python3 \"$@\"\n");
    fs::permissions(at.path() / "shims/python3",
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
    return at.dir() + "/shims";
}

// A careful Python twoNumbers, in each setup that once kept it from starting in the sandbox,
// passes every case: an interpreter behind a shim that starts the real one from an installation
// the sandbox does not show by default, named as the interpreter or on a script's #! line
// through env; a candidate (and our build, as a compiled one) in a folder closed to other users (as
// root, whose sandbox runs an unprivileged user), alone or as a learner's folder; a path with ".."
// through a folder the sandbox does not show.
class StartsIn : public testing::TestWithParam<Setup> {};
TEST_P(StartsIn, ASetupAndPassesItsCase) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    if (!runner::isExecutableFile("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
    if (GetParam().asRoot && ::geteuid() != 0) GTEST_SKIP() << "needs root";
    std::ifstream source(sourceDir + "/checker/tests/careful/twoNumbers.py");
    std::stringstream script;
    script << source.rdbuf();
    const checker::testing::TempFolder at("checker-setup");
    std::vector<std::string> args = GetParam().make(at, script.str());
    // A PATH first: the checker's own, through env.
    runner::Result r;
    if (args.front().starts_with("PATH=")) {
        args.insert(args.begin() + 1, {checkerPath, "--jobs", "4"});
        args.insert(args.begin(), "/usr/bin/env");
        runner::Options options;
        options.timeout = 300s;
        r = runner::run(args, "", {}, options);
    } else {
        r = check(args);
    }
    EXPECT_EQ(r.ending(), "exit status 0") << r.out << r.err;
    EXPECT_NE(r.out.find("twoNumbers: 16 of 16 cases pass\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    , StartsIn,
    testing::Values(
        Setup{"pyenv_like_shim",
              [](const checker::testing::TempFolder& at, const std::string& script) {
                  const std::string shims = pythonShim(at);
                  at.write("mine/twoNumbers.py", script);
                  const char* path = std::getenv("PATH");
                  return std::vector<std::string>{
                      "PATH=" + shims + ":" + (path != nullptr ? path : ""), "twoNumbers", "--",
                      "python3", at.dir() + "/mine/twoNumbers.py"};
              }},
        Setup{"script_whose_env_line_finds_a_shim",
              [](const checker::testing::TempFolder& at, const std::string& script) {
                  const std::string shims = pythonShim(at);
                  at.write("mine/twoNumbers", "#!/usr/bin/env python3\n" + script);
                  fs::permissions(at.path() / "mine/twoNumbers",
                                  fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
                  const char* path = std::getenv("PATH");
                  return std::vector<std::string>{
                      "PATH=" + shims + ":" + (path != nullptr ? path : ""), "twoNumbers",
                      at.dir() + "/mine/twoNumbers"};
              }},
        Setup{"closed_program",
              [](const checker::testing::TempFolder& at, const std::string&) {
                  at.write("mine/twoNumbers", "");
                  fs::copy_file(referenceDir + "/twoNumbers", at.path() / "mine/twoNumbers",
                                fs::copy_options::overwrite_existing);
                  fs::permissions(at.path() / "mine/twoNumbers", fs::perms::owner_all);
                  fs::permissions(at.path() / "mine", fs::perms::owner_all);
                  return std::vector<std::string>{"twoNumbers", at.dir() + "/mine/twoNumbers"};
              },
              true},
        Setup{"closed_folder",
              [](const checker::testing::TempFolder& at, const std::string& script) {
                  at.write("mine/twoNumbers.py", script);
                  fs::permissions(at.path() / "mine/twoNumbers.py",
                                  fs::perms::owner_read | fs::perms::owner_write);
                  fs::permissions(at.path() / "mine", fs::perms::owner_all);
                  return std::vector<std::string>{"twoNumbers", "--", "/usr/bin/python3",
                                                  at.dir() + "/mine/twoNumbers.py"};
              },
              true},
        Setup{"closed_learners_folder",
              [](const checker::testing::TempFolder& at, const std::string& script) {
                  at.write("mine/twoNumbers.py", script);
                  fs::permissions(at.path() / "mine/twoNumbers.py",
                                  fs::perms::owner_read | fs::perms::owner_write);
                  fs::permissions(at.path() / "mine", fs::perms::owner_all);
                  // python3 from the system, whatever the caller's PATH puts first.
                  return std::vector<std::string>{"PATH=/usr/bin:/bin", "--only-found", "--dir",
                                                  at.dir() + "/mine"};
              },
              true},
        Setup{"path_through_a_folder_out_of_sight",
              [](const checker::testing::TempFolder& at, const std::string& script) {
                  at.write("tools/notes", "");
                  at.write("mine/twoNumbers.py", script);
                  return std::vector<std::string>{"twoNumbers", "--", "/usr/bin/python3",
                                                  at.dir() + "/tools/../mine/twoNumbers.py"};
              }}),
    [](const testing::TestParamInfo<Setup>& row) { return row.param.name; });

// A candidate that cannot start in the sandbox stops the check before any result is written,
// with one line that names it, the cause and the way out.
TEST(SetupFault, ACandidateThatCannotStartStopsTheCheckBeforeAnyResult) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    const checker::testing::TempFolder at("checker-setup");
    at.write("shims/python3", "#!/bin/sh\nexec " + at.dir() + "/nowhere/python3 \"$@\"\n");
    fs::permissions(at.path() / "shims/python3",
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
    at.write("twoNumbers.py", "print()\n");
    const runner::Result r = check({"--json", "out.json", "twoNumbers", "--",
                                    at.dir() + "/shims/python3", at.dir() + "/twoNumbers.py"});
    EXPECT_EQ(r.ending(), "exit status 2");
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("console-check: twoNumbers cannot start in the sandbox (" +
                                  at.dir() + "/shims/python3: "))
        << r.err;
    EXPECT_NE(r.err.find("--allow DIR"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(leftBehind(r, {"out.json"}), std::vector<runner::Entry>{});
}

// ---- Our own build, through the checker's path ---------------------------------------------

struct OwnRun {
    std::string name;
    std::vector<std::string> options;
    std::string kinds;  // of each program's records: the cases run, and random comparisons
};

class OwnBuild : public testing::TestWithParam<OwnRun> {};
TEST_P(OwnBuild, PassesEveryCase) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    std::vector<std::string> args = GetParam().options;
    args.insert(args.end(), {"--json", "out.json", "--dir", referenceDir});
    const runner::Result r = check(args);
    EXPECT_EQ(r.ending(), "exit status 0") << r.out << r.err;
    EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;

    const runner::Result read = python(programsOfRecords, leftBehind(r, {"out.json"}));
    ASSERT_EQ(read.ending(), "exit status 0") << read.err;
    std::istringstream lines(read.out);
    std::vector<std::string> seen;
    std::string program;
    int cases = 0;
    std::string kinds;
    while (lines >> program >> cases >> kinds) {
        seen.push_back(program);
        // answerGrader reads nothing: there are no random inputs to give it.
        const std::string expected =
            program == "answerGrader" && GetParam().kinds.ends_with(",random") ? "defined"
                                                                               : GetParam().kinds;
        EXPECT_EQ(kinds, expected) << program;
        const std::string summary =
            program + ": " + std::to_string(cases) + " of " + std::to_string(cases) + " cases pass";
        EXPECT_NE(r.out.find("\n" + summary + "\n"), std::string::npos) << summary << " in\n"
                                                                        << r.out;
    }
    EXPECT_EQ(seen, programs) << read.out;
}
INSTANTIATE_TEST_SUITE_P(
    Checker, OwnBuild,
    testing::Values(OwnRun{"defined", {}, "defined"}, OwnRun{"all", {"--all"}, "defined,hardening"},
                    OwnRun{"random_100", {"--random", "100", "--seed", "1"}, "defined,random"}),
    [](const testing::TestParamInfo<OwnRun>& row) { return row.param.name; });

TEST(Directory, ChecksEachProgramFoundByNameAndNamesTheOthers) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    // A learner's directory: a right twoNumbers, and a scoreStats that cannot be run.
    std::ifstream script(candidate("twoNumbers.sh"));
    const std::vector<runner::Entry> files = {
        runner::directory("learner"),
        runner::file("learner/twoNumbers.sh",
                     {std::istreambuf_iterator<char>(script), std::istreambuf_iterator<char>()}),
        runner::file("learner/scoreStats", "print()\n")};
    const runner::Result r = check({"--json", "out.json", "--dir", "learner"}, files);
    // A program that is not there is a failure, unless only the programs found count.
    EXPECT_EQ(r.ending(), "exit status 1") << r.out << r.err;
    const runner::Result found = check({"--only-found", "--dir", "learner"}, files);
    EXPECT_EQ(found.ending(), "exit status 0") << found.out << found.err;
    // The same report, but for the folder each run had of its own.
    EXPECT_EQ(found.out.substr(found.out.find("\n  ")), r.out.substr(r.out.find("\n  ")));

    // Only twoNumbers' cases ran; the JSON file says how many.
    const runner::Result read = python(programsOfRecords, leftBehind(r, {"out.json"}));
    ASSERT_EQ(read.ending(), "exit status 0") << read.err;
    ASSERT_TRUE(read.out.starts_with("twoNumbers ")) << read.out;
    const std::string n = read.out.substr(11, read.out.find(' ', 11) - 11);
    EXPECT_EQ(read.out, "twoNumbers " + n + " defined\n");

    EXPECT_TRUE(r.out.starts_with(
        "not in learner: scoreStats (not executable) quizAverages answerGrader digitStats "
        "longitudeDms coneMeasures polygonArea partialSumList arraySearch2D evenSum2D "
        "letterFrequency sentenceWords palindromeCheck\n"
        "twoNumbers: "))
        << r.out;
    const std::size_t summary = r.out.find("\ntwoNumbers: " + n + " of " + n + " cases pass\n");
    ASSERT_NE(summary, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(r.out.find('\n', summary + 1) + 1),
              "\n"
              "summary\n"
              "  scoreStats       not executable\n"
              "  quizAverages     missing\n"
              "  answerGrader     missing\n"
              "  digitStats       missing\n"
              "  twoNumbers       " +
                  n + " of " + n +
                  " cases pass\n"
                  "  longitudeDms     missing\n"
                  "  coneMeasures     missing\n"
                  "  polygonArea      missing\n"
                  "  partialSumList   missing\n"
                  "  arraySearch2D    missing\n"
                  "  evenSum2D        missing\n"
                  "  letterFrequency  missing\n"
                  "  sentenceWords    missing\n"
                  "  palindromeCheck  missing\n"
                  "all: " +
                  n + " of " + n +
                  " cases pass; not checked: scoreStats, quizAverages, answerGrader, "
                  "digitStats, longitudeDms, coneMeasures, polygonArea, partialSumList, "
                  "arraySearch2D, evenSum2D, letterFrequency, sentenceWords, palindromeCheck\n");
}

// Under --dir, what a report names is what the learner handed in: the header, the JSON's
// command and the page's "Checked:" name the source, and each rerun line checks that source
// with the checker, once the check is over and the programs it built are gone. A script with
// Windows line ends is told so under its failures.
TEST(Directory, RerunLinesNameTheSourceHandedIn) {
    if (runner::findInPath("gcc").empty()) GTEST_SKIP() << "gcc is not installed";
    const checker::testing::TempFolder folder("checker-handed-in");
    folder.write("twoNumbers.c", "#include <stdio.h>\nint main(void) { puts(\"wrong\"); }\n");
    folder.write("digitStats.sh", "echo wrong\r\n");
    const std::string source = folder.dir() + "/twoNumbers.c";
    const runner::Result r = check(
        {"--timeout", "2", "--json", "out.json", "--html", "out.html", "--dir", folder.dir()});
    EXPECT_EQ(r.ending(), "exit status 1") << r.err;
    EXPECT_NE(r.out.find("\ntwoNumbers: " + source + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("console-check-built"), std::string::npos) << r.out;
    const std::string json = leftBehind(r, {"out.json"}).at(0).content;
    EXPECT_NE(json.find("\"command\": \"" + source + "\""), std::string::npos) << json;
    const std::string html = leftBehind(r, {"out.html"}).at(0).content;
    EXPECT_NE(html.find("Checked: <code>" + source + "</code>"), std::string::npos);
    EXPECT_EQ(html.find("console-check-built"), std::string::npos);
    EXPECT_NE(r.out.find("        hint: digitStats.sh has Windows line ends (a carriage return "
                         "before each line feed), which bash takes as part of each line"),
              std::string::npos)
        << r.out;

    const std::string word = "rerun alone: ";
    const std::size_t at = r.out.find(word, r.out.find("\ntwoNumbers: "));
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::string line =
        r.out.substr(at + word.size(), r.out.find('\n', at) - at - word.size());
    const std::string row =
        line.substr(line.find("--case ") + 7, line.find(" twoNumbers ") - line.find("--case ") - 7);
    EXPECT_EQ(line, checkerPath + " --timeout 2 --case " + row + " twoNumbers " + source);
    const runner::Result again = runner::run({"sh", "-c", line}, "", {}, {.timeout = 300s});
    EXPECT_EQ(again.ending(), "exit status 1") << again.err;
    EXPECT_EQ(verdictLines(again.out), std::vector<std::string>{"  FAIL  " + row}) << again.out;
    EXPECT_TRUE(again.out.starts_with("twoNumbers: " + source + "\n")) << again.out;
}

// ---- Planted faults -----------------------------------------------------------------------

// A candidate with one planted fault, the case that shows it and what the report says there.
struct Planted {
    std::string program;  // the candidate is tests/PROGRAM.sh, given the fault as its argument
    std::string fault;
    std::vector<std::string> options;  // of the checker
    std::string row;                   // the one case run
    std::string hint;
};

// Each fault is run on its one case alone, named with --case.
class PlantedFault : public testing::TestWithParam<Planted> {};
TEST_P(PlantedFault, IsReportedWithItsHint) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    const Planted& p = GetParam();
    std::vector<std::string> args = p.options;
    args.insert(args.end(),
                {"--case", p.row, p.program, "--", "sh", candidate(p.program + ".sh"), p.fault});
    const runner::Result r = check(args);
    EXPECT_EQ(r.ending(), "exit status 1") << r.err;
    const std::string report = block(r.out, p.row);
    EXPECT_TRUE(report.starts_with("  FAIL  ")) << p.row << " in\n" << r.out;
    EXPECT_NE(report.find(p.hint), std::string::npos) << report;
    EXPECT_EQ(verdictLines(r.out).size(), 1u) << r.out;
    EXPECT_NE(
        r.out.find("\n" + p.program +
                   ": 0 of 1 cases pass\nmistakes found, most frequent first:\n  1 failure:  "),
        std::string::npos)
        << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Candidates, PlantedFault,
    testing::Values(
        Planted{"twoNumbers",
                "no_prompt",
                {},
                "product_typed_first",
                "The prompt is not printed before the numbers are read."},
        Planted{
            "twoNumbers", "prompt_twice", {}, "product_typed_first", "is printed twice at line 1"},
        Planted{
            "twoNumbers",
            "trailing_newline",
            {},
            "product_typed_first",
            "The result line ends with a line feed; the program's output ends right after the last "
            "digit."},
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
        Planted{"twoNumbers",
                "exit_255",
                {},
                "product_typed_first",
                "The program should end with exit status 0 (exit 0), not 255."},
        Planted{"twoNumbers",
                "hangs",
                {"--timeout", "1"},
                "product_typed_first",
                "The program did not finish in time."},
        Planted{"twoNumbers",
                "reads_to_end",
                {},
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
        Planted{"twoNumbers", "crlf", {}, "empty_input", "Your lines end with \\r\\n"},
        Planted{"twoNumbers",
                "no_final_newline",
                {},
                "empty_input",
                "The line feed (\\n) at the very end is missing."},
        Planted{"twoNumbers",
                "blank_before_newline",
                {},
                "empty_input",
                "There is an extra blank before the end"},
        Planted{"letterFrequency",
                "appends",
                {},
                "old_output_is_replaced",
                "The output file is appended to, so an old output.txt keeps its text"},
        Planted{"letterFrequency",
                "keeps_output",
                {},
                "missing_input_empties_old_output",
                "Without input.txt the program does not create or empty output.txt"},
        Planted{"letterFrequency",
                "keeps_output",
                {},
                "missing_input_creates_empty_output",
                "Without input.txt the program does not create or empty output.txt"},
        Planted{"letterFrequency",
                "returns_1",
                {},
                "missing_input_creates_empty_output",
                "A missing input.txt ends the program with exit status 1; it ends with 255"}),
    [](const testing::TestParamInfo<Planted>& row) {
        std::string name = row.param.program + "_" + row.param.row + "_" + row.param.fault;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(PlantedFault, WithoutAFaultEveryDefinedCasePasses) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    for (const std::string program : {"twoNumbers", "letterFrequency"}) {
        const runner::Result r = check({program, "--", "sh", candidate(program + ".sh")});
        EXPECT_EQ(r.ending(), "exit status 0") << r.out << r.err;
        EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
    }
}

TEST(PlantedFault, TheHardeningCasesAreLeftOutUnlessAsked) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    // The candidate reads "abc" as 0, as awk does: only a hardening case refuses it.
    const runner::Result defined = check({"twoNumbers", "--", "sh", candidate("twoNumbers.sh")});
    EXPECT_EQ(defined.ending(), "exit status 0");
    EXPECT_EQ(defined.out.find("(hardening)"), std::string::npos) << defined.out;
    // --all adds them; here on our own build, which takes no time over the large ones.
    const runner::Result all = check({"--all", "twoNumbers", referenceDir + "/twoNumbers"});
    EXPECT_EQ(all.ending(), "exit status 0") << all.out;
    EXPECT_EQ(block(all.out, "product_is_a_word"), "  pass  product_is_a_word (hardening)\n")
        << all.out;
}

// ---- Short reports -------------------------------------------------------------------------

// One blank too many at the end of the answer: every case with an answer fails alike. The
// first failure is shown in full with the command that reruns it alone, each later one in a
// line of its own, and the legend of escapes once, at the end.
const std::vector<std::string> oneBlankTooMany = {
    "--case",    "product_typed_first", "--case", "zero_discriminant",
    "--case",    "values_on_two_lines", "--case", "empty_input",
    "twoNumbers"};

std::vector<std::string> withCandidate(std::vector<std::string> args, const std::string& fault) {
    args.insert(args.end(), {"--", "sh", candidate("twoNumbers.sh"), fault});
    return args;
}

// The rerun command of a case, as the report gives it for the candidate with that fault.
std::string rerunOf(const std::string& row, const std::string& fault) {
    std::string line = checkerPath + " --case " + row + " twoNumbers --";
    for (const auto& word : checker::resolve({"sh", candidate("twoNumbers.sh"), fault}))
        line += " " + checker::shellWord(word);
    return line;
}

const std::string legend =
    "(\\n is a line feed, \\t a tab, \\r a carriage return, \\0 a NUL byte, \\\\ a backslash, "
    "\\xNN the byte NN in hexadecimal, \\s a blank at the end of a line)\n";

// The full report of twoNumbers' first case with the blank too many, as it stands under the
// case's line: its hint first, both outputs as a console shows them (the input typed behind
// the prompt), then where the stdouts differ.
const std::string firstInFull =
    "  FAIL  product_typed_first\n"
    "        hint: There is an extra blank before the end (shown as \\s).\n"
    "        differs in: stdout\n"
    "        stdin:\n"
    "            6 5\\n\n"
    "        expected at a console, each line of stdin typed once the program waits for it:\n"
    "            Enter the product and sum of two numbers :6 5\\n\n"
    "            num1= 3.000000, num2= 2.000000\n"
    "                                          ^ (the expected text ends here)\n"
    "        actual at a console:\n"
    "            Enter the product and sum of two numbers :6 5\\n\n"
    "            num1= 3.000000, num2= 2.000000\\s\n"
    "                                          ^\n"
    "        first difference in stdout: line 1, column 73\n"
    "            expected: ...num1= 3.000000, num2= 2.000000\n"
    "            actual:   ...num1= 3.000000, num2= 2.000000\\s\n"
    "                                                       ^ (the expected text ends here)\n"
    "        expected ending: exit status 0\n"
    "        actual ending:   exit status 0\n";

// The report's last line, the first failure's hint.
const std::string firstToFix =
    "first to fix: There is an extra blank before the end (shown as \\s). (case "
    "product_typed_first)\n";

TEST(ShortReport, OneMistakeIsShownInFullOnceAndTheLegendAtTheEnd) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    const runner::Result r = check(withCandidate(oneBlankTooMany, "trailing_blank"));
    EXPECT_EQ(r.ending(), "exit status 1") << r.err;
    const std::string header = r.out.substr(0, r.out.find('\n') + 1);
    EXPECT_TRUE(header.starts_with("twoNumbers: ")) << r.out;
    EXPECT_EQ(r.out,
              header + firstInFull +
                  "        rerun alone: " + rerunOf("product_typed_first", "trailing_blank") +
                  "\n"
                  "  FAIL  zero_discriminant: the same difference as product_typed_first; rerun "
                  "alone: " +
                  rerunOf("zero_discriminant", "trailing_blank") +
                  "\n"
                  "  FAIL  values_on_two_lines: the same difference as product_typed_first; rerun "
                  "alone: " +
                  rerunOf("values_on_two_lines", "trailing_blank") +
                  "\n"
                  "  pass  empty_input (hardening)\n"
                  "twoNumbers: 1 of 4 cases pass\n"
                  "mistakes found, most frequent first:\n"
                  "  3 failures: extra blank at a line end (first in product_typed_first)\n" +
                  legend + firstToFix);
}

// With --reveal, a failure shows only what the level lets a learner see: the hint alone, or
// the first difference with both sides around it; never the whole expected output.
TEST(ShortReport, RevealShowsOnlyWhatTheLevelAllows) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    const std::string hint =
        "        hint: There is an extra blank before the end (shown as \\s).\n";
    const std::string rerun =
        "        rerun alone: " + rerunOf("product_typed_first", "trailing_blank") + "\n";
    std::vector<std::string> args = {"--reveal", "kind"};
    args.insert(args.end(), oneBlankTooMany.begin(), oneBlankTooMany.end());
    const runner::Result kind = check(withCandidate(args, "trailing_blank"));
    EXPECT_NE(kind.out.find("  FAIL  product_typed_first\n" + hint + rerun), std::string::npos)
        << kind.out;

    args[1] = "difference";
    const runner::Result difference = check(withCandidate(args, "trailing_blank"));
    EXPECT_NE(difference.out.find(
                  "  FAIL  product_typed_first\n" + hint +
                  "        differs in: stdout\n"
                  "        first difference in stdout: line 1, column 73\n"
                  "            expected: ...num1= 3.000000, num2= 2.000000\n"
                  "            actual:   ...num1= 3.000000, num2= 2.000000\\s\n"
                  "                                                       ^ (the expected text "
                  "ends here)\n"
                  "        expected ending: exit status 0\n"
                  "        actual ending:   exit status 0\n" +
                  rerun),
              std::string::npos)
        << difference.out;
    for (const runner::Result* r : {&kind, &difference}) {
        EXPECT_EQ(r->out.find("expected stdout:"), std::string::npos) << r->out;
        EXPECT_EQ(r->out.find("Enter the product and sum"), std::string::npos) << r->out;
    }
}

TEST(ShortReport, VerboseShowsEveryFailureInFull) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    std::vector<std::string> args = {"--verbose"};
    args.insert(args.end(), oneBlankTooMany.begin(), oneBlankTooMany.end());
    const runner::Result r = check(withCandidate(args, "trailing_blank"));
    EXPECT_EQ(r.ending(), "exit status 1") << r.err;
    EXPECT_EQ(verdictLines(r.out),
              (std::vector<std::string>{"  FAIL  product_typed_first", "  FAIL  zero_discriminant",
                                        "  FAIL  values_on_two_lines",
                                        "  pass  empty_input (hardening)"}))
        << r.out;
    EXPECT_EQ(block(r.out, "product_typed_first"),
              firstInFull + "        rerun alone: " +
                  rerunOf("product_typed_first", "trailing_blank") + "\n");
    for (const std::string row : {"zero_discriminant", "values_on_two_lines"}) {
        const std::string report = block(r.out, row);
        EXPECT_NE(report.find("\n        hint: There is an extra blank before the end"),
                  std::string::npos)
            << report;
        EXPECT_TRUE(
            report.ends_with("\n        rerun alone: " + rerunOf(row, "trailing_blank") + "\n"))
            << report;
    }
    EXPECT_EQ(r.out.find("the same difference as"), std::string::npos) << r.out;
    EXPECT_TRUE(r.out.ends_with("\n" + legend + firstToFix)) << r.out;
    EXPECT_EQ(r.out.find(legend), r.out.size() - legend.size() - firstToFix.size())
        << "the legend once";
}

// The command that a one-line failure gives reruns that case alone, and reports it in full as
// --verbose does.
TEST(ShortReport, TheRerunCommandChecksThatCaseAlone) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    const runner::Result r = check(withCandidate(oneBlankTooMany, "trailing_blank"));
    const std::string word = "rerun alone: ";
    const std::size_t at = r.out.find(word, r.out.find("  FAIL  zero_discriminant"));
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::string line =
        r.out.substr(at + word.size(), r.out.find('\n', at) - at - word.size());
    const runner::Result again = runner::run({"sh", "-c", line}, "", {}, {.timeout = 300s});
    EXPECT_EQ(again.ending(), "exit status 1") << again.err;
    EXPECT_EQ(verdictLines(again.out), std::vector<std::string>{"  FAIL  zero_discriminant"})
        << again.out;
    std::vector<std::string> verbose = {"--verbose"};
    verbose.insert(verbose.end(), oneBlankTooMany.begin(), oneBlankTooMany.end());
    const runner::Result full = check(withCandidate(verbose, "trailing_blank"));
    EXPECT_EQ(block(again.out, "zero_discriminant"), block(full.out, "zero_discriminant"))
        << again.out;
    EXPECT_NE(again.out.find("\ntwoNumbers: 0 of 1 cases pass\n"), std::string::npos) << again.out;
}

// --case takes a row's name in either form, of either kind; the text report, the JSON records
// and the JUnit test cases all hold just those rows, in the order of the table.
const char* const caseNames = R"(
import json, xml.etree.ElementTree as ET
print(*[r["case"] for r in json.load(open("out.json", encoding="utf-8"))])
print(*[c.get("name") for c in ET.parse("out.xml").getroot().iter("testcase")])
)";

TEST(CaseOption, RunsTheNamedCasesAlone) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    const runner::Result r =
        check({"--case", "product_is_a_word", "--case", "values on two lines", "--json", "out.json",
               "--junit", "out.xml", "twoNumbers", "--", "sh", candidate("twoNumbers.sh")});
    EXPECT_EQ(r.ending(), "exit status 1") << r.err;
    EXPECT_EQ(verdictLines(r.out), (std::vector<std::string>{
                                       "  pass  values_on_two_lines",
                                       "  FAIL  product_is_a_word (hardening)",
                                   }))
        << r.out;
    EXPECT_NE(r.out.find("\ntwoNumbers: 1 of 2 cases pass\nmistakes found"), std::string::npos)
        << r.out;
    const runner::Result read = python(caseNames, leftBehind(r, {"out.json", "out.xml"}));
    ASSERT_EQ(read.ending(), "exit status 0") << read.err;
    EXPECT_EQ(read.out,
              "values_on_two_lines product_is_a_word\nvalues_on_two_lines product_is_a_word\n");
}

TEST(Interpreted, APythonCandidateIsRunWithItsScript) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    const runner::Result right =
        check({"twoNumbers", "--", "/usr/bin/python3", candidate("twoNumbers.py")});
    EXPECT_EQ(right.ending(), "exit status 0") << right.out << right.err;
    const runner::Result printed = check({"--case", "product_typed_first", "twoNumbers", "--",
                                          "/usr/bin/python3", candidate("twoNumbers.py"), "print"});
    EXPECT_EQ(printed.ending(), "exit status 1");
    EXPECT_NE(block(printed.out, "product_typed_first")
                  .find("The result line ends with a line feed; the program's output ends right "
                        "after the last digit. Print it with print(..., end=\"\")."),
              std::string::npos)
        << printed.out;
}

// ---- Input that stays open ---------------------------------------------------------------

// Where stdin stays open, a candidate that waits for more input before its answer fails at
// once with that said (well within the 10 s timeout); one that gives its whole answer and then
// reads on passes, as its end of input comes then. In the sandbox and without it.
TEST(KeptOpen, WaitingForMoreInputIsToldAndMayComeAfterTheAnswer) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    for (const bool sandboxed : {true, false}) {
        SCOPED_TRACE(sandboxed ? "in the sandbox" : "without it");
        const auto run = [&](const std::string& fault) {
            std::vector<std::string> args = {
                "--case", "answers_before_the_input_ends", "twoNumbers", "--",
                "sh",     candidate("twoNumbers.sh"),      fault};
            if (!sandboxed) args.insert(args.begin(), "--no-sandbox");
            return check(args);
        };
        const runner::Result before = run("reads_to_end");
        EXPECT_EQ(before.ending(), "exit status 1") << before.err;
        EXPECT_NE(block(before.out, "answers_before_the_input_ends")
                      .find("        actual ending:   waited for more input\n"),
                  std::string::npos)
            << before.out;
        const runner::Result after = run("reads_on_after_answering");
        EXPECT_EQ(after.ending(), "exit status 0") << after.out << after.err;
        EXPECT_TRUE(
            after.out.ends_with("  pass  answers_before_the_input_ends\n"
                                "twoNumbers: 1 of 1 cases pass\n"))
            << after.out;
    }
}

// ---- JSON and JUnit -----------------------------------------------------------------------

// Reads both files as a grading tool would, checks every record's fields and that both files
// tell the same story, and prints the number of records, of failures, and the last bytes of
// the first record's stdout.
const char* const readResults = R"(
import json, sys, xml.etree.ElementTree as ET
records = [r for r in json.load(open("out.json", encoding="utf-8")) if r["record"] == "case"]
for r in records:
    missing = {"program", "case", "kind", "passed", "input", "expected", "actual", "hint"} - r.keys()
    assert not missing, missing
    assert r["kind"] in ("defined", "hardening", "random"), r["kind"]
    assert (r["hint"] == "") == r["passed"], r
suites = ET.parse("out.xml").getroot()
cases = suites.findall("./testsuite/testcase")
assert len(cases) == len(records) == int(suites.get("tests")), (len(cases), len(records))
for r, c in zip(records, cases):
    assert c.get("name") == r["case"] and c.get("classname") == r["program"], c.attrib
    failure = c.find("failure") if c.find("failure") is not None else c.find("error")
    assert (failure is None) == r["passed"], r["case"]
    if failure is not None:
        assert failure.get("message") == r["hint"], (failure.get("message"), r["hint"])
print(len(records), sum(not r["passed"] for r in records), ascii(records[0]["actual"][-3:]))
)";

TEST(Results, JsonAndJunitHoldEveryCaseAndAgree) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    // The candidate prints a NUL, an escape and a byte that is not UTF-8 after its answer; the
    // two hardening cases give it control bytes and a NUL on stdin. Every record fails.
    const runner::Result r = check(
        {"--case", "product_typed_first", "--case", "control_byte_is_not_echoed", "--case",
         "nul_byte_is_part_of_the_token", "--random", "20", "--seed", "1", "--json", "out.json",
         "--junit", "out.xml", "twoNumbers", "--", "sh", candidate("twoNumbers.sh"), "raw_bytes"});
    ASSERT_EQ(r.ending(), "exit status 1") << r.err;
    EXPECT_EQ(verdictLines(r.out).size(), 4u) << r.out;
    EXPECT_NE(r.out.find("\ntwoNumbers: 0 of 4 cases pass\n"), std::string::npos) << r.out;
    const std::vector<runner::Entry> written = leftBehind(r, {"out.json", "out.xml"});
    ASSERT_EQ(written.size(), 2u);
    const runner::Result read = python(readResults, written);
    ASSERT_EQ(read.ending(), "exit status 0") << read.err;
    EXPECT_EQ(read.out, std::string("4 4 ") + R"('\x00\x1b\udcff')" + "\n");
}

// ---- Random comparisons -------------------------------------------------------------------

TEST(Random, ACorrectCandidateAgreesWithOurBuildOnEveryInput) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    const runner::Result r = check(
        {"--random", "200", "--seed", "1", "twoNumbers", "--", "sh", candidate("twoNumbers.sh")});
    EXPECT_EQ(r.ending(), "exit status 0") << r.out;
    EXPECT_NE(r.out.find("\n  pass  200 random inputs agree with our build (seed 1)\n"),
              std::string::npos)
        << r.out;
}

// Prints the stdin of the random record and whether a number in it is longer than 7 bytes.
const char* const shrunkInput = R"(
import json
[r] = [r for r in json.load(open("out.json")) if r["record"] == "case" and r["kind"] == "random"]
print(len(r["input"]), max(len(t) for t in r["input"].split()) > 7, r["passed"])
)";

// The candidate keeps only 7 bytes of a longer number, as a fixed buffer would: no number of
// the fixed cases is that long, but random inputs have them. About one input in twelve holds
// a number that the cut changes (8.5% of a million drawn), so 300 inputs all miss it with a
// chance below 1e-11 whatever the seed. This seed's first 100 inputs hold none.
TEST(Random, FindsAndShrinksADifferenceThatTheCasesMiss) {
    // Our own script needs no sandbox, and shrinking takes hundreds of runs.
    const std::vector<std::string> cutter = {
        "--no-sandbox", "twoNumbers", "--", "sh", candidate("twoNumbers.sh"), "short_buffer"};
    EXPECT_EQ(check(cutter).ending(), "exit status 0");

    const std::vector<std::string> random = {"--random", "300", "--seed", "844819365"};
    std::vector<std::string> args = random;
    args.insert(args.end(), {"--json", "out.json"});
    args.insert(args.end(), cutter.begin(), cutter.end());
    const runner::Result r = check(args);
    EXPECT_EQ(r.ending(), "exit status 1") << r.err;
    EXPECT_TRUE(r.out.starts_with(std::string(noSandboxLine) +
                                  "random inputs: seed 844819365 (--seed 844819365 repeats them)"))
        << r.out;
    EXPECT_NE(r.out.find("  FAIL  random input "), std::string::npos) << r.out;

    // Shrunk to one short number past the buffer and little else.
    const auto json = std::find_if(r.files.begin(), r.files.end(),
                                   [](const auto& f) { return f.name == "out.json"; });
    ASSERT_NE(json, r.files.end());
    const runner::Result read = runner::run({"python3", "-c", shrunkInput}, "", {*json});
    ASSERT_EQ(read.ending(), "exit status 0") << read.err;
    const std::size_t size = std::stoul(read.out);
    EXPECT_LE(size, 16u) << read.out;
    EXPECT_EQ(read.out.substr(read.out.find(' ')), " True False\n");

    // The seed repeats the run: the same inputs, the same one differing first, shrunk alike.
    std::vector<std::string> again = random;
    again.insert(again.end(), cutter.begin(), cutter.end());
    EXPECT_EQ(check(again).out, r.out);
}

// Every input hangs, the shrinking tries among them: a few timeouts end the search, not
// hundreds (the run would outlast check()'s own timeout).
TEST(Random, ACandidateThatHangsEndsTheShrinkingSoon) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    const runner::Result r = check({"--verbose", "--timeout", "1", "--random", "3", "--seed", "1",
                                    "twoNumbers", "--", "sh", candidate("twoNumbers.sh"), "hangs"});
    EXPECT_EQ(r.ending(), "exit status 1");
    const std::size_t failure = r.out.find("  FAIL  random input 1 of 3 differs from our build");
    ASSERT_NE(failure, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("The program did not finish in time.", failure), std::string::npos)
        << r.out;
}

// ---- Into a pipe ---------------------------------------------------------------------------

// Every case of the candidate prints far more than expected, and its report shows a part of
// that: hundreds of kilobytes, more than a pipe holds, so the checker is still writing when
// head has its line and goes. The checker then ends quietly, as a Unix tool ends when its
// reader goes (killed by SIGPIPE: status 141), and no directory of its runs is left behind.
TEST(Pipe, AReportWhoseReaderGoesEndsQuietlyWithThePipesStatus) {
    const char* const script = R"(mkdir runs
TMPDIR=$PWD/runs "$@" | head -n 1
echo "status ${PIPESTATUS[0]}"
ls -A runs
)";
    const runner::Result r =
        runner::run({"bash", "-c", script, "bash", checkerPath, "--no-sandbox", "--jobs", "4",
                     "--random", "20", "--seed", "1", "--reference", referenceDir, "twoNumbers",
                     "--", "sh", candidate("twoNumbers.sh"), "floods"},
                    "", {}, runner::Options{.timeout = 300s});
    EXPECT_EQ(r.ending(), "exit status 0");
    EXPECT_EQ(r.out, std::string(noSandboxLine) + "status 141\n");
    EXPECT_EQ(r.err, "");
}

// ---- ./check and ./run ---------------------------------------------------------------------

// Calls started side by side in a fresh copy of the sources, as in a fresh clone: they take
// turns to configure and build its build folder, then every one of them runs.
TEST(Wrappers, CallsSideBySideOnAFreshBuildFolderAllSucceed) {
    struct Removed {
        fs::path path;
        ~Removed() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    const Removed scratch{fs::temp_directory_path() /
                          ("checker-wrappers-" + std::to_string(::getpid()))};
    const fs::path& copy = scratch.path;
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const auto& entry : fs::directory_iterator(sourceDir)) {
        const std::string name = entry.path().filename().string();
        if (name == "build" || name == ".git") continue;
        fs::copy(entry.path(), copy / name,
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    const std::string check = (copy / "check").string();
    const std::string run = (copy / "run").string();
    const std::string help =
        runner::run({"bash", "-c", "exec -a check \"$0\" --help", checkerPath}, "").out;
    ASSERT_TRUE(help.starts_with("usage: check ")) << help;

    struct Call {
        std::vector<std::string> command;
        std::string input;
        std::string out;
    };
    std::vector<Call> calls(6, {{"bash", check, "--help"}, "", help});
    calls.insert(calls.end(), 2,
                 {{"bash", run, "twoNumbers"},
                  "6 5\n",
                  "Enter the product and sum of two numbers :num1= 3.000000, num2= 2.000000"});
    // The first call to get the lock builds all the checker needs, on however few processors.
    const runner::Options slow{.timeout = 3600s};
    std::vector<std::future<runner::Result>> results;
    for (const Call& c : calls) {
        results.push_back(std::async(
            std::launch::async, [&c, &slow] { return runner::run(c.command, c.input, {}, slow); }));
    }
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const runner::Result r = results[i].get();
        EXPECT_EQ(r.ending(), "exit status 0") << calls[i].command[1] << "\n" << r.err;
        EXPECT_EQ(r.out, calls[i].out);
        EXPECT_EQ(r.err, "");
    }

    // Configuring writes build.ninja anew: a call that finds the build up to date leaves it.
    const fs::path ninja = copy / "build" / "release" / "build.ninja";
    const auto configured = fs::last_write_time(ninja);
    const runner::Result again = runner::run({"bash", check, "--help"}, "", {}, slow);
    EXPECT_EQ(again.ending(), "exit status 0") << again.err;
    EXPECT_EQ(again.out, help);
    EXPECT_EQ(fs::last_write_time(ninja), configured);
}

}  // namespace
