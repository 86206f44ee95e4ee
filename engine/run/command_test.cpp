// A command read once: what runs it, a JVM's class path, the #! line's interpreter, the script,
// and the command back as text.
#include "run/command.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using runner::readCommand;

using Words = std::vector<std::string>;

// A JVM's command and what must be read from it. `name` becomes part of the test's name, where
// GoogleTest takes only letters, digits and underscores, and must be unique among the rows.
struct ClassPathRow {
    std::string name;
    Words words;
    Words entries;
    bool byDefault;
};

class ClassPath : public testing::TestWithParam<ClassPathRow> {};

// Only what comes before the main class is the JVM's: what follows is the program's, whatever
// it looks like.
TEST_P(ClassPath, IsWhatTheJvmIsGivenBeforeItsMainClass) {
    const runner::Command c = readCommand(GetParam().words);
    EXPECT_TRUE(c.java);
    EXPECT_EQ(c.classPathEntries(), GetParam().entries);
    // Checked apart from the entries, since no entries does not imply the default: the archive and
    // module rows have none and still expect false.
    EXPECT_EQ(c.defaultClassPath, GetParam().byDefault);
    EXPECT_EQ(c.language, runner::Language::java);
}

// In each_form, the entries of "--class-path=c:d" begin at 13, just past the equals sign, and are
// split at the colon. In archive, the -cp after -jar is not read, because reading stops at -jar.
INSTANTIATE_TEST_SUITE_P(
    Jvm, ClassPath,
    testing::Values(
        ClassPathRow{"none", {"java", "Main"}, {}, true},
        ClassPathRow{
            "cp", {"/usr/bin/java", "-cp", "a:/b/c.jar", "Main"}, {"a", "/b/c.jar"}, false},
        ClassPathRow{"each_form",
                     {"java", "-classpath", "a", "--class-path", "b", "--class-path=c:d", "Main"},
                     {"a", "b", "c", "d"},
                     false},
        ClassPathRow{"after_the_main_class", {"java", "Main", "-cp", "/etc"}, {}, true},
        ClassPathRow{"module_path_is_no_class_path",
                     {"java", "-p", "mods", "-cp", "x", "Main"},
                     {"x"},
                     false},
        ClassPathRow{"archive", {"java", "-jar", "app.jar", "-cp", "x"}, {}, false},
        ClassPathRow{"module", {"java", "--module=app/Main"}, {}, false},
        ClassPathRow{"empty_entries", {"java", "-cp", ":a:", "Main"}, {"", "a", ""}, false}),
    [](const testing::TestParamInfo<ClassPathRow>& row) { return row.param.name; });

TEST(Command, WhatEnvStartsIsWhatRuns) {
    // `started` steps over "-S" at 1 and "LC_ALL=C" at 2 and stops at 3, "node".
    const runner::Command c = readCommand({"/usr/bin/env", "-S", "LC_ALL=C", "node", "t"});
    EXPECT_EQ(c.started, 3u);
    EXPECT_EQ(c.language, runner::Language::javascript);
    EXPECT_FALSE(c.java);
    // Nothing follows env's option, so `started` is the number of words, 2, and there is no word
    // to take a language from.
    EXPECT_EQ(readCommand({"env", "-i"}).started, 2u);
    EXPECT_EQ(readCommand({"env", "-i"}).language, runner::Language::unknown);
    // A JVM started by env is no JVM of the command's own to make ready.
    EXPECT_FALSE(readCommand({"env", "java", "Main"}).java);
    // "twoNumbers.c" is no interpreter's name, so the extension decides.
    EXPECT_EQ(readCommand({"./twoNumbers.c"}).language, runner::Language::c);
    EXPECT_EQ(readCommand({}).language, runner::Language::unknown);
}

// Scripts with each kind of #! line in a scratch folder.
class Scripts : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("command-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string script(const std::string& name, const std::string& text) const {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before its path is handed out. An earlier file of that name is overwritten.
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    fs::path dir_;
};

TEST_F(Scripts, TheInterpreterOfTheHashBangLine) {
    // Each call rewrites the same file "s" and reads it anew, giving path and throughEnv as a pair
    // that compares in one go.
    const auto of = [&](const std::string& text) {
        const runner::Interpreter i = runner::interpreterOf(script("s", text));
        return std::pair{i.path, i.throughEnv};
    };
    EXPECT_EQ(of("#!/bin/sh -e\necho\n"), std::pair(std::string("/bin/sh"), false));
    // The expected path is looked up rather than spelled out, since where sh lies depends on PATH.
    // The last check of this test makes sure that two empty strings were not what matched.
    EXPECT_EQ(of("#! /usr/bin/env sh\n"), std::pair(runner::programPath("sh"), true));
    EXPECT_EQ(of("#!/usr/bin/env -S sh -e\n"), std::pair(runner::programPath("sh"), true));
    EXPECT_EQ(of("#!/usr/bin/env\n"), std::pair(std::string("/usr/bin/env"), true));
    // The empty path is the same as for a file without a #! line; throughEnv tells the two apart.
    EXPECT_EQ(of("#!/usr/bin/env no-such-interpreter-here\n"), std::pair(std::string(), true));
    EXPECT_EQ(of("echo\n"), std::pair(std::string(), false));
    EXPECT_FALSE(runner::programPath("sh").empty());
}

TEST_F(Scripts, TheScriptIsTheFirstAbsolutePathOfAFile) {
    const std::string first = script("a.py", "");
    const std::string second = script("b.py", "");
    // "-u" is not absolute and the folder is no regular file, so both are passed over; the search
    // ends at `first` and never reaches `second`.
    EXPECT_EQ(runner::scriptOf(readCommand({"python3", "-u", dir_.string(), first, second})),
              first);
    // A relative name never counts, and in the next line neither does the program's own word,
    // though it is a file's absolute path.
    EXPECT_EQ(runner::scriptOf(readCommand({"python3", "a.py"})), "");
    EXPECT_EQ(runner::scriptOf(readCommand({first})), "");
}

TEST(CommandText, ShownAsItIsOrAsAShellReadsItBack) {
    // One word for each way of writing: plain, with a blank, with a single quote, and with a byte
    // that does not print.
    const Words words = {"/usr/bin/python3", "/home/ann/two numbers.py", "it's", "\n"};
    EXPECT_EQ(runner::commandText(words, runner::Quoting::none),
              "/usr/bin/python3 /home/ann/two numbers.py it's \n");
    EXPECT_EQ(runner::commandText(words, runner::Quoting::shell),
              "/usr/bin/python3 '/home/ann/two numbers.py' 'it'\\''s' $'\\x0a'");
    EXPECT_EQ(runner::commandText({}, runner::Quoting::shell), "");
}

}  // namespace
