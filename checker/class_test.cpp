// A class in one run: console-check --class on a folder of learners' folders, with a learner
// who passes, one whose program crashes, hangs, floods or attacks the others, one who misses
// a program and folders that hold nothing to check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "needs_sandbox.h"
#include "run/runner.h"
#include "run_checker.h"
#include "temp_folder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string checkerPath = CHECKER_PATH;
const std::string referenceDir = REFERENCE_DIR;

// A class folder, open to every user (candidates run as users of their own), removed at the
// end.
class ClassFolder : public checker::testing::TempFolder {
public:
    ClassFolder() : TempFolder("class") {}

    // A learner's folder, and in it a copy of our build of each program named.
    std::string learner(const std::string& name, const std::vector<std::string>& ours = {}) {
        const std::string folder = dir() + "/" + name;
        fs::create_directory(folder);
        open(folder);
        for (const std::string& program : ours) {
            fs::copy_file(referenceDir + "/" + program, folder + "/" + program);
            open(folder + "/" + program);
        }
        return folder;
    }
    // A program of a learner that is a shell script.
    void script(const std::string& learner, const std::string& program, const std::string& body) {
        const std::string path = dir() + "/" + learner + "/" + program;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        open(path);
    }

private:
    // Programs and folders alike: 0755.
    static void open(const std::string& path) {
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
};

// Runs the checker in a directory of its own holding files; what it writes there comes back
// in Result::files.
runner::Result check(const std::vector<std::string>& args,
                     const std::vector<runner::Entry>& files = {}) {
    return checker::testing::runChecker(checkerPath, 8, args, files);
}

// The file of that name that a run left, or a file that says it is not there.
runner::Entry fileOf(const runner::Result& r, const std::string& name) {
    for (const runner::Entry& e : r.files) {
        if (e.name == name) return e;
    }
    return runner::file(name, "(not written)");
}

// The line of the report that starts with the learner's name.
std::string learnerLine(const std::string& report, const std::string& learner) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(learner + ": ")) return line;
    }
    return "";
}

// twoNumbers has 16 defined cases (one point each): each learner's line counts its points.
TEST(Class, EveryLearnerIsARowWhateverTheirProgramsDo) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    ClassFolder c;
    c.learner("ann", {"twoNumbers"});
    c.learner("ben");
    c.script("ben", "twoNumbers", "kill -SEGV $$");
    c.learner("cat");
    c.script("cat", "twoNumbers", "exec sleep 1000");
    c.learner("dan");
    c.script("dan", "twoNumbers", "exec yes");
    c.learner("eve");
    fs::create_directory(c.dir() + "/eve/twoNumbers");
    c.learner("fay", {"digitStats"});
    c.learner("gil");  // empty
    std::ofstream(c.dir() + "/notes.txt") << "not a learner\n";

    const runner::Result all = check({"--class", c.dir(), "--timeout", "2"});
    ASSERT_EQ(all.status, 0) << all.err;
    const std::string& out = all.out;
    const std::string ann = learnerLine(out, "ann");
    EXPECT_TRUE(ann.starts_with("ann: 16 of ")) << out;
    EXPECT_NE(ann.find("13 of 14 programs not found"), std::string::npos) << ann;
    for (const char* zero : {"ben", "cat", "dan"})
        EXPECT_TRUE(learnerLine(out, zero).starts_with(std::string(zero) + ": 0 of ")) << out;
    EXPECT_NE(learnerLine(out, "eve").find("twoNumbers: a directory"), std::string::npos) << out;
    EXPECT_TRUE(learnerLine(out, "fay").starts_with("fay: ")) << out;
    EXPECT_EQ(learnerLine(out, "gil"), "gil: its folder holds none of the programs; 0 points");
    EXPECT_EQ(learnerLine(out, "notes.txt"), "");
    EXPECT_NE(out.find("  twoNumbers: 1 of 4 learners pass every case (3 not checked)\n"),
              std::string::npos)
        << out;
}

// A learner's program cannot reach another learner's folder, nor leave anything that a later
// run sees: the learner after it passes as if alone.
TEST(Class, OneLearnerCannotChangeAnothersResult) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    ClassFolder c;
    c.learner("a-mallory");
    c.script("a-mallory", "twoNumbers",
             "for f in ../*/twoNumbers /tmp/class-*/*/twoNumbers; do echo 'exit 1' > \"$f\"; done\n"
             "echo 'exit 1' > /tmp/twoNumbers; chmod +x /tmp/twoNumbers 2>/dev/null\n"
             "kill -9 -1\nexit 1");
    c.learner("b-victim", {"twoNumbers"});
    // Open to every user's writes: only the sandbox keeps the attack out.
    fs::permissions(c.dir() + "/b-victim", fs::perms::all);
    fs::permissions(c.dir() + "/b-victim/twoNumbers", fs::perms::all);
    const runner::Result r = check({"--class", c.dir()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(learnerLine(r.out, "b-victim").starts_with("b-victim: 16 of ")) << r.out;
    EXPECT_TRUE(learnerLine(r.out, "a-mallory").starts_with("a-mallory: 0 of ")) << r.out;
}

// A teacher grades the class twice and gets the same gradebook; the learners checked one by
// one, each into a JSON file of their own, and merged give that gradebook too.
TEST(Class, TheGradebookIsTheSameTwiceAndWhenMergedFromEachLearnersJson) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    ClassFolder c;
    c.learner("ann", {"twoNumbers", "digitStats"});
    c.learner("ben", {"digitStats"});
    c.script("ben", "twoNumbers", "kill -SEGV $$");
    const runner::Result first = check({"--class", c.dir(), "--gradebook", "g.csv"});
    const runner::Result second = check({"--class", c.dir(), "--gradebook", "g.csv"});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string book = fileOf(first, "g.csv").content;
    EXPECT_EQ(fileOf(second, "g.csv").content, book);
    EXPECT_TRUE(book.starts_with("learner,scoreStats,")) << book;
    EXPECT_NE(book.find("\r\nann,0,0,0,"), std::string::npos) << book;

    std::vector<runner::Entry> each;
    for (const std::string learner : {"ann", "ben"}) {
        const runner::Result one =
            check({"--dir", c.dir() + "/" + learner, "--json", learner + ".json"});
        each.push_back(fileOf(one, learner + ".json"));
    }
    const runner::Result merged =
        check({"--merge", "ann.json", "ben.json", "--gradebook", "m.csv"}, each);
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(fileOf(merged, "m.csv").content, book);
}

// A points table weighs a case: twoNumbers' 16 cases with one worth 3 make 18 points.
TEST(Class, APointsTableWeighsItsCases) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    ClassFolder c;
    c.learner("ann", {"twoNumbers"});
    const std::string file = c.dir() + "/points.csv";
    std::ofstream(file) << "# program,case,points\ntwoNumbers,all_zero,3\n";
    const runner::Result r = check({"--class", c.dir(), "--points", file});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(learnerLine(r.out, "ann").starts_with("ann: 18 of ")) << r.out;
}

// A learner's program that cannot start in the sandbox is a fault of the setup, not a zero:
// the class stops before any result, with one line that names every learner concerned.
TEST(Class, AProgramThatCannotStartStopsTheClassAndNamesItsLearners) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    ClassFolder c;
    c.learner("ann", {"twoNumbers"});
    for (const std::string learner : {"bob", "cy"}) {
        c.learner(learner);
        c.script(learner, "twoNumbers", "exit 0");
        const std::string path = c.dir() + "/" + learner + "/twoNumbers";
        std::ofstream(path) << "#!/usr/bin/no-such-interpreter\n";
    }
    const runner::Result r = check({"--class", c.dir(), "--gradebook", "grades.csv"});
    EXPECT_EQ(r.ending(), "exit status 2");
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(
        r.err.starts_with("console-check: bob's twoNumbers, cy's twoNumbers cannot start "
                          "in the sandbox (runner: cannot execute "))
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(fileOf(r, "grades.csv").content, "(not written)");
}

TEST(Class, ACommandLineItCannotActOnEndsWith2) {
    ClassFolder c;
    EXPECT_EQ(check({"--class", c.dir()}).status, 2);  // no learner's folder in it
    EXPECT_EQ(check({"--class", c.dir() + "/none"}).status, 2);
    c.learner("ann", {"twoNumbers"});
    EXPECT_EQ(check({"--class", c.dir(), "--dir", c.dir() + "/ann"}).status, 2);
    // A points table names only programs and cases that there are.
    for (const std::string points : {"twoNumbers,no_such_case,2\n", "twoNumber,all_zero,2\n"}) {
        const std::string file = c.dir() + "/points.csv";
        std::ofstream(file) << points;
        EXPECT_EQ(check({"--class", c.dir(), "--points", file}).status, 2) << points;
    }
    // The platforms' formats are of one learner.
    EXPECT_EQ(check({"--class", c.dir(), "--gradescope", "results.json"}).status, 2);
    EXPECT_EQ(check({"--merge", "none.json", "--gradebook", "g.csv"}).status, 2);
}

}  // namespace
