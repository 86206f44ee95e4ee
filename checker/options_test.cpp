/*
 * Pins down how a command line becomes Settings and how a candidate command is made ready to run.
 * The Parse tests hand argument lists to parse and read the fields back, while the Refuses table
 * feeds it command lines that must throw and compares the message word for word. The Usage test
 * looks for exact pieces of the help text, so a change of wording or of column shows up here. The
 * Resolve tests call resolve from inside a scratch directory that the fixture makes the current
 * one, because relative paths are what they are about. The current directory and PATH belong to
 * the whole process, so they have to be put back after use.
 */
#include "options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using checker::parse;
using checker::Settings;
using checker::UsageError;

// The program names that parse accepts in these tests. The Usage test also expects them in this
// order on the last line of the help.
const std::vector<std::string> programs = {"scoreStats", "twoNumbers"};

TEST(Parse, OneCandidate) {
    const Settings s = parse({"twoNumbers", "build/a.out"}, programs);
    EXPECT_EQ(s.program, "twoNumbers");
    EXPECT_EQ(s.command, std::vector<std::string>{"build/a.out"});
    EXPECT_TRUE(s.dir.empty());
    EXPECT_FALSE(s.all);
    EXPECT_FALSE(s.verbose);
    EXPECT_EQ(s.random, 0);
    EXPECT_TRUE(s.sandbox);
}

// The "./" matters because resolve looks a bare name up in PATH and would miss a file lying in the
// current directory.
TEST(Parse, ACandidateWithoutSlashIsAFileHere) {
    EXPECT_EQ(parse({"twoNumbers", "a.out"}, programs).command,
              std::vector<std::string>{"./a.out"});
}

// What follows -- belongs to the candidate. The first --all sets s.all, while the second stays in
// the command as its last word.
TEST(Parse, InterpretedCandidateKeepsItsArgumentsAndTheirDashes) {
    const Settings s =
        parse({"--all", "scoreStats", "--", "python3", "-u", "scores.py", "--all"}, programs);
    EXPECT_EQ(s.program, "scoreStats");
    EXPECT_EQ(s.command, (std::vector<std::string>{"python3", "-u", "scores.py", "--all"}));
    EXPECT_TRUE(s.all);
}

TEST(Parse, EveryOptionInBothForms) {
    // The first pass gives an option and its value as two arguments, "--jobs" "3", the second as
    // one, "--jobs=3". Both must end in the same Settings.
    for (const bool equals : {false, true}) {
        std::vector<std::string> args;
        const auto add = [&](const std::string& option, const std::string& value) {
            if (equals) {
                args.push_back(option + "=" + value);
            } else {
                args.push_back(option);
                args.push_back(value);
            }
        };
        add("--dir", "learner");
        add("--random", "100");
        // This is 2^64 - 1, the largest seed that fits. The Refuses table has the number one above
        // it, which must be turned down and not wrap round to 0.
        add("--seed", "18446744073709551615");
        add("--json", "out.json");
        add("--junit", "out.xml");
        add("--reference", "build/release");
        add("--jobs", "3");
        add("--timeout", "2");
        // Zero is a valid value here and means no limit, unlike for --jobs, where the command line
        // refuses it.
        add("--memory", "0");
        // Flags take no value, so they bypass add, whose "=" form would have them refused.
        args.insert(args.end(), {"--no-sandbox", "--all", "--verbose", "--only-found"});
        const Settings s = parse(args, programs);
        EXPECT_EQ(s.dir, "learner");
        EXPECT_EQ(s.random, 100);
        // s.seed is an optional: one that was left unset compares unequal to any number, so this
        // also shows that the seed was set.
        EXPECT_EQ(s.seed, UINT64_MAX);
        EXPECT_EQ(s.json, "out.json");
        EXPECT_EQ(s.junit, "out.xml");
        EXPECT_EQ(s.reference, "build/release");
        EXPECT_EQ(s.jobs, 3u);
        EXPECT_EQ(s.timeout, std::chrono::seconds(2));
        EXPECT_EQ(s.memoryMiB, 0u);
        EXPECT_FALSE(s.sandbox);
        EXPECT_TRUE(s.all);
        EXPECT_TRUE(s.verbose);
        EXPECT_TRUE(s.onlyFound);
    }
}

// Each --case adds a row name; blanks, as the text report shows the name, stand for underscores.
TEST(Parse, CasesByTheirRowNames) {
    // The first name is a single argument with blanks in it and comes out as product_typed_first.
    // The second uses the "=" form and already has its underscore.
    const Settings s = parse(
        {"--case", "product typed first", "--case=empty_input", "twoNumbers", "--", "sh", "two.sh"},
        programs);
    EXPECT_EQ(s.cases, (std::vector<std::string>{"product_typed_first", "empty_input"}));
    // Without --case the list stays empty, which stands for no restriction, not for no cases.
    EXPECT_TRUE(parse({"twoNumbers", "a.out"}, programs).cases.empty());
}

TEST(Parse, ClassAndMergeAndWhatTheyWrite) {
    const Settings c = parse({"--class", "week3", "--gradebook", "g.csv", "--reveal", "kind",
                              "--points-hardening", "--gradescope-visibility", "hardening=hidden"},
                             programs);
    EXPECT_EQ(c.classDir, "week3");
    EXPECT_EQ(c.gradebook, "g.csv");
    EXPECT_EQ(c.reveal, checker::Reveal::kind);
    EXPECT_TRUE(c.pointsHardening);
    // The default for hardening cases is after_due_date, so hidden can only come from the option.
    // The next check shows that the other kinds are not touched by it.
    EXPECT_EQ(c.visibleHardening, checker::GradescopeVisibility::hidden);
    EXPECT_EQ(c.visibleDefined, checker::GradescopeVisibility::visible);
    // --merge takes file names up to the next option: two names are gathered, and --gradebook ends
    // the list and keeps its own value.
    const Settings m = parse({"--merge", "a.json", "b.json", "--gradebook", "g.csv"}, programs);
    EXPECT_EQ(m.merge, (std::vector<std::string>{"a.json", "b.json"}));
}

TEST(Parse, HelpNeedsNothingElse) {
    EXPECT_TRUE(parse({"--help"}, programs).help);
    EXPECT_TRUE(parse({"-h"}, programs).help);
    // A request for help wins even over a program name that would be refused without it.
    EXPECT_TRUE(parse({"nonsense", "--help"}, programs).help);
}

// --help lists the options beside their help, each at its column, its further lines under it.
TEST(Usage, ListsTheOptionsEachAtItsColumn) {
    const std::string text = checker::usage("check", programs);
    EXPECT_TRUE(text.starts_with("usage: check [OPTIONS] PROGRAM CANDIDATE\n")) << text;
    EXPECT_TRUE(text.ends_with("learner is graded.\n\nPrograms: scoreStats twoNumbers\n")) << text;
    // A leading line break ties a piece to the start of a line, and the closing one to its end, so
    // the blanks between are checked too. Help starts at column 19 in the general list, which "
    // --gradebook FILE " just reaches, and at column 25 among the result formats. An option too
    // long for its column, such as --points-hardening, is followed by two blanks instead.
    for (
        const std::string lines : {
            "\n\n  --all            also the hardening cases: input the exercise leaves open\n"
            "  --case NAME      only the case NAME, of either kind, as the report names it\n"
            "                   (product_typed_first or \"product typed first\"); repeatable\n",
            "\n  --points-hardening  the hardening cases and random inputs count points too\n",
            "\n  --gradebook FILE a CSV of points per learner and program\n",
            "\n  --gradescope FILE      Gradescope's results.json\n",
            "\n  --github-classroom     the result of a GitHub Classroom grading step, appended as\n"
            "                   result=BASE64 to the file GITHUB_OUTPUT names, or printed\n",
            "\n  --gradescope-visibility KIND=V  Gradescope's visibility of defined, hardening or\n"
            "                   random cases: visible, hidden, after_due_date, after_published\n",
            "\n  --help           this text\n\nExit status: ",
        })
        EXPECT_NE(text.find(lines), std::string::npos) << lines;
    // The options of the synopsis have no line of their own.
    EXPECT_EQ(text.find("\n  --dir DIR"), std::string::npos);
    EXPECT_EQ(text.find("\n  --class DIR"), std::string::npos);
}

// One refused command line. The name becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores.
struct Refused {
    std::string name;
    std::vector<std::string> args;
    std::string message;
};

class Refuses : public testing::TestWithParam<Refused> {};
TEST_P(Refuses, WithOneLineSayingWhy) {
    // FAIL ends the test when parse returns normally. An exception of another type is not caught
    // here, and GoogleTest reports it as a failure of its own.
    try {
        parse(GetParam().args, programs);
        FAIL() << "accepted";
    } catch (const UsageError& e) {
        EXPECT_EQ(e.what(), GetParam().message);
    }
}

// Numbers are tried just outside their range: 1000001 for --random, 2^64 for --seed, 0 for --jobs.
// "-1" after --random has to be read as its value and not as an option, or the message would be a
// different one. "--dir=" counts as a missing value, just as "--dir" at the end does.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Refuses,
    testing::Values(
        Refused{"nothing", {}, "nothing to check: give PROGRAM CANDIDATE or --dir DIR"},
        Refused{"no_candidate",
                {"twoNumbers"},
                "no candidate for twoNumbers: give CANDIDATE or -- COMMAND ARGS..."},
        Refused{"unknown_program",
                {"twoNumber", "a.out"},
                "no program named 'twoNumber' (--help lists them)"},
        Refused{"too_many_arguments", {"twoNumbers", "a", "b"}, "too many arguments: 'b'"},
        Refused{"no_command_after_dashes", {"twoNumbers", "--"}, "no command after --"},
        Refused{"candidate_and_command",
                {"twoNumbers", "a.out", "--", "sh"},
                "give either CANDIDATE or -- COMMAND, not both"},
        Refused{"dir_and_program",
                {"--dir", "d", "twoNumbers", "a.out"},
                "give either --dir DIR or PROGRAM and its candidate, not both"},
        Refused{"class_and_dir",
                {"--class", "c", "--dir", "d"},
                "give either --class DIR, --dir DIR or PROGRAM and its candidate"},
        Refused{"class_and_one_learners_format",
                {"--class", "c", "--prairielearn", "r.json"},
                "--gradescope, --prairielearn, --classroom50 and --github-classroom grade one "
                "learner: give --dir DIR, or --json FILE per learner"},
        Refused{"reveal_level",
                {"--reveal", "all", "--dir", "d"},
                "--reveal takes one of kind, difference, full, not 'all'"},
        Refused{"visibility_of_a_kind",
                {"--gradescope-visibility", "defined=secret", "--dir", "d"},
                "--gradescope-visibility takes one of visible, hidden, after_due_date, "
                "after_published, not 'secret'"},
        Refused{"merge_without_files",
                {"--merge", "--gradebook", "g.csv"},
                "--merge needs the JSON files to gather"},
        Refused{"merge_without_an_output",
                {"--merge", "a.json"},
                "--merge writes a gradebook or a page: give --gradebook or --html"},
        Refused{"case_with_dir",
                {"--case", "empty_input", "--dir", "d"},
                "--case names a case of one PROGRAM, not of --dir"},
        Refused{"only_found_without_dir",
                {"--only-found", "twoNumbers", "a.out"},
                "--only-found goes with --dir"},
        Refused{
            "verbose_with_a_value", {"--verbose=yes", "--dir", "d"}, "--verbose takes no value"},
        Refused{"case_without_value", {"twoNumbers", "a.out", "--case"}, "--case needs a value"},
        Refused{"dir_without_value", {"--dir"}, "--dir needs a value"},
        Refused{"dir_with_empty_value", {"--dir="}, "--dir needs a value"},
        Refused{"random_not_a_number",
                {"--random", "ten", "--dir", "d"},
                "--random takes a whole number from 0 to 1000000, not 'ten'"},
        Refused{"random_negative",
                {"--random", "-1", "--dir", "d"},
                "--random takes a whole number from 0 to 1000000, not '-1'"},
        Refused{"random_too_large",
                {"--random", "1000001", "--dir", "d"},
                "--random takes a whole number from 0 to 1000000, not '1000001'"},
        Refused{
            "seed_too_large",
            {"--seed", "18446744073709551616", "--dir", "d"},
            "--seed takes a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
        Refused{"no_jobs",
                {"--jobs", "0", "--dir", "d"},
                "--jobs takes a whole number from 1 to 1024, not '0'"},
        Refused{"timeout_not_whole",
                {"--timeout", "1.5", "--dir", "d"},
                "--timeout takes a whole number from 1 to 3600, not '1.5'"},
        Refused{"flag_with_value", {"--all=yes", "--dir", "d"}, "--all takes no value"},
        Refused{"unknown_option", {"--colour", "--dir", "d"}, "unknown option '--colour'"}),
    [](const testing::TestParamInfo<Refused>& row) { return row.param.name; });

// A scratch directory with an executable, a plain file and a directory in it.
class Resolve : public testing::Test {
protected:
    // The process id and the test's name keep directories apart when several test processes run at
    // once.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("checker-resolve-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "sub");
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before its permissions change.
        std::ofstream(dir_ / "prog") << "#!/bin/sh\n";
        // Gives prog its execute permission. script.py is left without one, and
        // RefusesWhatCannotRun depends on that difference.
        std::filesystem::permissions(dir_ / "prog", std::filesystem::perms::owner_all);
        std::ofstream(dir_ / "script.py") << "print()\n";
        // Has to be read before the next line changes it, since TearDown returns there.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        // Leaves the directory before deleting it. Otherwise the process would stand in a
        // directory that no longer exists, and the next SetUp could not read its current path.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    // Turns both outcomes into text, so that one comparison covers them: a command that resolve
    // takes gives "accepted", which matches no expected message.
    static std::string refusal(const std::vector<std::string>& command) {
        try {
            checker::resolve(command);
        } catch (const UsageError& e) {
            return e.what();
        }
        return "accepted";
    }

    // The current directory while a test runs, and the prefix of the absolute paths the tests
    // expect.
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

TEST_F(Resolve, PathsBecomeAbsoluteAndCommandsAreFoundInPath) {
    EXPECT_EQ(checker::resolve({"./prog"}), std::vector<std::string>{(dir_ / "prog").string()});
    // One argument of each sort: an option and a name that matches nothing stay as they are, while
    // an existing file and an existing directory become absolute.
    const auto interpreted = checker::resolve({"sh", "-e", "script.py", "not-a-file", "sub"});
    ASSERT_EQ(interpreted.size(), 5u);
    // Where sh lies differs between systems, so just the shape of its path is checked.
    EXPECT_TRUE(interpreted[0].starts_with("/") && interpreted[0].ends_with("/sh"))
        << interpreted[0];
    EXPECT_EQ(interpreted[1], "-e");
    EXPECT_EQ(interpreted[2], (dir_ / "script.py").string());
    EXPECT_EQ(interpreted[3], "not-a-file");
    EXPECT_EQ(interpreted[4], (dir_ / "sub").string());
}

// A JVM's class path is taken from the caller's directory, as the JVM there would take it:
// each entry, or the current directory when none is given, before the main class only.
TEST_F(Resolve, ClassPathOfAJvmIsTakenFromTheCallersDirectory) {
    // The copy keeps the execute permission, without which resolve would refuse it. The file name
    // is what matters: the same file called prog gets no class path added.
    std::filesystem::copy_file(dir_ / "prog", dir_ / "java");
    const std::string d = dir_.string(), java = d + "/java";
    struct Row {
        std::vector<std::string> command, resolved;
    };
    const std::vector<Row> rows = {
        {{"./java", "Main"}, {java, "-cp", d, "Main"}},
        {{"./java", "-cp", ".", "Main"}, {java, "-cp", d, "Main"}},
        {{"./java", "-Xss1m", "-classpath", "classes:lib/*::/opt/x.jar", "Main", "-cp", "y"},
         {java, "-Xss1m", "-classpath", d + "/classes:" + d + "/lib/*::/opt/x.jar", "Main", "-cp",
          "y"}},
        {{"./java", "--class-path=sub", "Main"}, {java, "--class-path=" + d + "/sub", "Main"}},
        {{"./java", "-jar", "x.jar"}, {java, "-jar", "x.jar"}},
        {{"./java", "script.py"}, {java, "-cp", d, d + "/script.py"}},
    };
    for (const Row& row : rows) EXPECT_EQ(checker::resolve(row.command), row.resolved);
}

TEST_F(Resolve, RefusesWhatCannotRun) {
    EXPECT_EQ(refusal({"./missing"}), "./missing: no such file");
    EXPECT_EQ(refusal({"./script.py"}),
              "./script.py: is not executable (chmod +x, or name its interpreter after --)");
    // Directories normally carry execute permission too, so a test of that permission alone would
    // let this one through.
    EXPECT_EQ(refusal({"./sub"}), "./sub: is a directory, not a program");
    EXPECT_EQ(refusal({"no-such-command-here"}), "no-such-command-here: no such command in PATH");
}

// An empty entry of PATH names no folder, as for the runs: the current directory's prog is
// not taken for the command prog.
TEST_F(Resolve, AnEmptyEntryOfPathIsNotTheCurrentDirectory) {
    const char* const path = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = path != nullptr ? path : "";
    // Puts two empty entries in front of the usual ones. A shell would read them as the current
    // directory, where an executable prog is waiting to be found.
    setenv("PATH", ("::" + saved).c_str(), 1);
    const std::string refused = refusal({"prog"});
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(refused, "prog: no such command in PATH");
}

}  // namespace
