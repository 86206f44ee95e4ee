// Programs of a learner's folder in other languages: found by name, run with their
// interpreter or built first in the sandbox, and a JVM started under the default memory limit.
#include "candidates.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "run/executable.h"
#include "run/runner.h"
#include "temp_folder.h"
#include "testing/control_groups_seen.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What our build prints for twoNumbers' case "product typed first" (6 5), and so what each
// candidate below prints whatever its input.
const std::string answer =
    "Enter the product and sum of two numbers :num1= 3.000000, num2= 2.000000";

// A folder open to every user (as root, candidates and builds run as a user of their own),
// removed at the end.
struct OpenFolder : checker::testing::TempFolder {
    OpenFolder() : TempFolder("checker-languages") {}
};

// The tools a test needs: skipped where one is not installed.
std::string missingTool(const std::vector<std::string>& tools) {
    for (const std::string& tool : tools)
        if (runner::findInPath(tool).empty()) return tool + " is not installed";
    return "";
}

runner::Options sandboxed() {
    runner::Options options;
    options.sandbox = true;
    options.unprivileged = true;
    options.minimalEnvironment = true;
    options.memoryLimit = std::size_t{1024} << 20;
    options.processLimit = 128;
    options.timeout = 30s;
    return options;
}

// The system's folders only on PATH (an interpreter under a home directory, pyenv's shim,
// needs --allow in the sandbox), and rustc's wherever it is: its toolchain is shown whole.
class Languages : public testing::Test {
protected:
    void SetUp() override {
        if (std::string why; !runner::sandboxAvailable(&why)) GTEST_SKIP() << "no sandbox: " << why;
        const char* path = std::getenv("PATH");
        saved_ = path != nullptr ? path : "";
        const std::string rustc = runner::findInPath("rustc");
        const std::string system = "/usr/bin:/bin";
        setenv("PATH",
               (rustc.empty() ? system : system + ":" + fs::path(rustc).parent_path().string())
                   .c_str(),
               1);
    }
    void TearDown() override {
        if (!saved_.empty()) setenv("PATH", saved_.c_str(), 1);
    }
    checker::Settings settings(const OpenFolder& folder) const {
        checker::Settings s;
        s.dir = folder.dir();
        return s;
    }
    std::string saved_;
};

struct Found {
    const char* name;
    const char* file;
    std::string text;
    std::vector<std::string> tools;
    std::vector<std::pair<std::string, std::string>> more = {};  // further files beside it
};

void PrintTo(const Found& f, std::ostream* os) { *os << f.name; }

class FoundAndRun : public Languages, public testing::WithParamInterface<Found> {};

TEST_P(FoundAndRun, PrintsWhatItsSourceSays) {
    const Found& row = GetParam();
    if (const std::string why = missingTool(row.tools); !why.empty()) GTEST_SKIP() << why;
    const OpenFolder folder;
    folder.write(row.file, row.text);
    for (const auto& [name, text] : row.more) folder.write(name, text);
    const checker::Candidates candidates(settings(folder));
    const std::vector<checker::Candidate> found = candidates.find({"twoNumbers"});
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(found[0].absent.words(), "") << found[0].buildLog;
    EXPECT_EQ(found[0].file, row.file);
    const runner::Result r = runner::run(found[0].command, "6 5\n", {}, sandboxed());
    EXPECT_EQ(r.out, answer);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.ending(), "exit status 0");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FoundAndRun,
    testing::Values(
        Found{"python", "twoNumbers.py", "print(\"" + answer + "\", end=\"\")\n", {"python3"}},
        Found{
            "javascript", "twoNumbers.js", "process.stdout.write(\"" + answer + "\");\n", {"node"}},
        Found{"shell", "twoNumbers.sh", "printf '%s' '" + answer + "'\n", {"bash"}},
        Found{"c_source",
              "twoNumbers.c",
              "#include <math.h>\n#include <stdio.h>\n"
              "int main(void) { printf(\"" +
                  answer.substr(0, answer.size() - 8) + "%f\", sqrt(4.0)); return 0; }\n",
              {"gcc"}},
        Found{"cpp_source",
              "twoNumbers.cpp",
              "#include <cstdio>\n#include <string>\n"
              "int main() { std::fputs(std::string(\"" +
                  answer + "\").c_str(), stdout); }\n",
              {"g++"}},
        Found{"java_source",
              "TwoNumbers.java",
              "public class TwoNumbers {\n"
              "    public static void main(String[] args) { System.out.print(\"" +
                  answer + "\"); }\n}\n",
              {"javac", "java"}},
        Found{"rust_source",
              "twoNumbers.rs",
              "fn main() { print!(\"" + answer + "\"); }\n",
              {"rustc"}},
        Found{"perl", "twoNumbers.pl", "print \"" + answer + "\";\n", {"perl"}},
        Found{"ruby", "twoNumbers.rb", "print \"" + answer + "\"\n", {"ruby"}},
        Found{"awk", "twoNumbers.awk", "BEGIN { printf \"%s\", \"" + answer + "\" }\n", {"awk"}},
        // As a learner hands it in: a name in other letter case, a folder named after the
        // program that holds its one source, a class in a package, a Makefile.
        Found{"name_in_other_case",
              "twonumbers.py",
              "print(\"" + answer + "\", end=\"\")\n",
              {"python3"}},
        Found{"folder_with_one_source",
              "twoNumbers/main.c",
              "#include <stdio.h>\nint main(void) { fputs(\"" + answer + "\", stdout); }\n",
              {"gcc"},
              {{"twoNumbers/notes.txt", "how I did it\n"}}},
        Found{"java_package",
              "TwoNumbers.java",
              "// week 1\n/* the first exercise */\npackage course.week1 ;\n"
              "public class TwoNumbers {\n"
              "    public static void main(String[] args) { System.out.print(\"" +
                  answer + "\"); }\n}\n",
              {"javac", "java", "jar"}},
        Found{"makefile",
              "Makefile",
              "CFLAGS = -O2\ntwoNumbers: numbers.o\n\t$(CC) -o $@ numbers.o\n",
              {"make", "gcc"},
              {{"numbers.c",
                "#include <stdio.h>\nint main(void) { fputs(\"" + answer + "\", stdout); }\n"}}}),
    [](const testing::TestParamInfo<Found>& row) { return std::string(row.param.name); });

// An executable named after the program wins over a script beside it, and a script over a
// source; what cannot run says why.
TEST_F(Languages, WhatIsFoundFirstAndWhyAProgramIsAbsent) {
    if (const std::string why = missingTool({"gcc", "bash"}); !why.empty()) GTEST_SKIP() << why;
    const OpenFolder folder;
    folder.write("twoNumbers", "#!/bin/sh\necho executable\n");
    fs::permissions(folder.dir() + "/twoNumbers", fs::perms::all);
    folder.write("twoNumbers.sh", "echo script\n");
    folder.write("digitStats.sh", "echo script\n");
    folder.write("digitStats.c", "int main(void) { return 0; }\n");
    folder.write("scoreStats", "not executable\n");
    folder.write("polygonArea.c", "int main(void) { return undeclared; }\n");
    const OpenFolder secret;
    secret.write("secret.h", "int secret = 1;\n");
    folder.write("arraySearch2D.c",
                 "#include \"" + secret.dir() + "/secret.h\"\nint main(void) { return secret; }\n");
    folder.write("letterFrequency.py", "print()\n");

    const checker::Candidates candidates(settings(folder));
    const std::vector<checker::Candidate> found = candidates.find(
        {"twoNumbers", "digitStats", "scoreStats", "polygonArea", "arraySearch2D", "evenSum2D"});
    ASSERT_EQ(found.size(), 6u);
    EXPECT_EQ(found[0].file, "twoNumbers");
    EXPECT_EQ(found[1].file, "digitStats.sh");
    EXPECT_EQ(found[2].absent.words(), "not executable");
    EXPECT_EQ(found[3].absent.words(), "does not build");
    EXPECT_NE(found[3].buildLog.find("error: 'undeclared' undeclared"), std::string::npos)
        << found[3].buildLog;
    EXPECT_TRUE(found[3].buildLog.ends_with("gcc: exit status 1\n")) << found[3].buildLog;
    // The header exists and every user may read it, but the build does not see it.
    EXPECT_EQ(found[4].absent.words(), "does not build");
    EXPECT_NE(found[4].buildLog.find("secret.h: No such file or directory"), std::string::npos)
        << found[4].buildLog;
    EXPECT_EQ(found[5].absent.words(), "missing");

    setenv("PATH", "/nowhere", 1);
    const std::vector<checker::Candidate> noPython = candidates.find({"letterFrequency"});
    EXPECT_EQ(noPython.at(0).absent.words(), "python3 is not installed");
    EXPECT_EQ(noPython.at(0).file, "letterFrequency.py");
}

// What a link names is taken only where it lies in the folder: a link to another learner's
// program, to a script or a source elsewhere is not run, nor built.
TEST_F(Languages, ALinkOutOfTheFolderIsNotTaken) {
    if (const std::string why = missingTool({"gcc", "python3"}); !why.empty()) GTEST_SKIP() << why;
    const OpenFolder other;
    other.write("twoNumbers", "#!/bin/sh\necho other\n");
    fs::permissions(other.dir() + "/twoNumbers", fs::perms::all);
    other.write("digitStats.py", "print()\n");
    other.write("scoreStats.c", "int main(void) { return 0; }\n");
    const OpenFolder folder;
    folder.write("build/polygonArea", "#!/bin/sh\necho mine\n");
    fs::permissions(folder.dir() + "/build/polygonArea", fs::perms::all);
    fs::create_symlink(other.dir() + "/twoNumbers", folder.path() / "twoNumbers");
    fs::create_symlink(other.dir() + "/digitStats.py", folder.path() / "digitStats.py");
    fs::create_symlink(other.dir() + "/scoreStats.c", folder.path() / "scoreStats.c");
    fs::create_symlink("build/polygonArea", folder.path() / "polygonArea");
    fs::create_symlink(other.path(), folder.path() / "answerGrader");

    const checker::Candidates candidates(settings(folder));
    const std::vector<checker::Candidate> found =
        candidates.find({"twoNumbers", "digitStats", "scoreStats", "polygonArea", "answerGrader"});
    ASSERT_EQ(found.size(), 5u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(found[i].absent.words(), "a link out of the folder") << found[i].file;
        EXPECT_EQ(found[i].command, std::vector<std::string>{}) << found[i].file;
    }
    EXPECT_EQ(found[3].absent.words(), "");
    EXPECT_EQ(found[3].file, "polygonArea");
    EXPECT_EQ(found[4].absent.words(), "a directory");
}

// A source newer than the program beside it is built, and the report's name of what was
// checked says so; an older one is left: the program is what the learner built from it.
TEST_F(Languages, ASourceNewerThanItsProgramIsBuilt) {
    if (const std::string why = missingTool({"gcc"}); !why.empty()) GTEST_SKIP() << why;
    const OpenFolder folder;
    folder.write("twoNumbers", "#!/bin/sh\necho stale\n");
    fs::permissions(folder.dir() + "/twoNumbers", fs::perms::all);
    folder.write("twoNumbers.c",
                 "#include <stdio.h>\nint main(void) { fputs(\"" + answer + "\", stdout); }\n");
    const auto now = fs::file_time_type::clock::now();
    for (const bool newer : {true, false}) {
        SCOPED_TRACE(newer ? "the source is newer" : "the program is newer");
        fs::last_write_time(folder.path() / "twoNumbers", now - 1h);
        fs::last_write_time(folder.path() / "twoNumbers.c", newer ? now : now - 2h);
        const checker::Candidates candidates(settings(folder));
        const checker::Candidate c = candidates.find({"twoNumbers"}).at(0);
        ASSERT_EQ(c.absent.words(), "") << c.buildLog;
        const std::string program = folder.dir() + "/twoNumbers";
        if (newer) {
            EXPECT_EQ(c.file, "twoNumbers.c");
            EXPECT_EQ(c.shown,
                      program + ".c (newer than the twoNumbers beside it, which is left out)");
            EXPECT_EQ(c.handedIn, std::vector<std::string>{program + ".c"});
        } else {
            EXPECT_EQ(c.file, "twoNumbers");
            EXPECT_EQ(c.shown, program);
        }
        const runner::Result r = runner::run(c.command, "6 5\n", {}, sandboxed());
        EXPECT_EQ(r.out, newer ? answer : "stale\n");
    }
}

// A script whose lines end in \r\n is told so under each failing case; one with Unix line
// ends, or a Python script (which reads either), is not.
TEST_F(Languages, AScriptWithWindowsLineEndsGetsAHint) {
    if (const std::string why = missingTool({"bash", "python3"}); !why.empty()) GTEST_SKIP() << why;
    const OpenFolder folder;
    folder.write("twoNumbers.sh", "echo one\r\necho two\r\n");
    folder.write("digitStats", "#!/bin/sh\r\necho one\r\n");
    fs::permissions(folder.dir() + "/digitStats", fs::perms::all);
    folder.write("scoreStats.sh", "echo one\necho two\n");
    folder.write("polygonArea.py", "print(1)\r\n");
    const checker::Candidates candidates(settings(folder));
    const std::vector<checker::Candidate> found =
        candidates.find({"twoNumbers", "digitStats", "scoreStats", "polygonArea"});
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].hint,
              "twoNumbers.sh has Windows line ends (a carriage return before each line feed), "
              "which bash takes as part of each line: save it with Unix line ends (for example "
              "with dos2unix).");
    EXPECT_TRUE(found[1].hint.starts_with("digitStats has Windows line ends")) << found[1].hint;
    EXPECT_EQ(found[2].hint, "");
    EXPECT_EQ(found[3].hint, "");
}

// A JVM under the default memory limit, with and without the sandbox, and class paths and
// scripts named relative to the caller's directory, as the checker's user types them.
TEST_F(Languages, JavaStartsAndRelativePathsAreTheCallersThroughTheChecker) {
    if (const std::string why = missingTool({"javac", "java"}); !why.empty()) GTEST_SKIP() << why;
    const OpenFolder folder;
    const std::string dir = folder.dir();
    folder.write("TwoNumbers.java",
                 "public class TwoNumbers {\n"
                 "    public static void main(String[] args) {\n"
                 "        System.out.print(\"" +
                     answer +
                     "\");\n"
                     "    }\n}\n");
    folder.write("sub/x.py", "print(\"" + answer + "\", end=\"\")\n");
    for (const std::string& into : {dir, dir + "/classes"}) {
        const runner::Result built =
            runner::run({"javac", "-d", into, dir + "/TwoNumbers.java"}, "");
        ASSERT_EQ(built.ending(), "exit status 0") << built.err;
    }
    struct Row {
        std::vector<std::string> args;
        std::string shown;  // the command as the report's first line names it
    };
    const std::string java = runner::findInPath("java");
    const std::vector<Row> rows = {
        {{"--", "java", "TwoNumbers"}, java + " -cp " + dir + " TwoNumbers"},
        {{"--no-sandbox", "--", "java", "TwoNumbers"}, java + " -cp " + dir + " TwoNumbers"},
        {{"--", "java", "-cp", ".", "TwoNumbers"}, java + " -cp " + dir + " TwoNumbers"},
        {{"--", "java", "-cp", "classes:lib/x.jar", "TwoNumbers"},
         java + " -cp " + dir + "/classes:" + dir + "/lib/x.jar TwoNumbers"},
        {{"--", "/usr/bin/python3", "sub/x.py"}, "/usr/bin/python3 " + dir + "/sub/x.py"},
    };
    for (const Row& row : rows) {
        std::string line = "cd '" + dir +
                           "' && exec '" CHECKER_PATH
                           "' --jobs 1 --case product_typed_first twoNumbers";
        for (const std::string& arg : row.args) line += " '" + arg + "'";
        runner::Options options;
        options.timeout = 120s;
        const runner::Result r = runner::run({"/bin/sh", "-c", line}, "", {}, options);
        const std::string first = row.args[0] == "--no-sandbox"
                                      ? "no sandbox (--no-sandbox): candidates see the whole "
                                        "file system and the network\n"
                                      : "";
        EXPECT_EQ(r.out, first + "twoNumbers: " + row.shown +
                             "\n  pass  product_typed_first\ntwoNumbers: 1 of 1 cases pass\n")
            << line;
        EXPECT_EQ(r.ending(), "exit status 0") << r.err;
    }
}

// Stopped by a signal while a program it built runs, the checker removes what it built: the
// objects that would remove it are never destroyed on that way out.
TEST_F(Languages, ABuildIsRemovedWhenTheCheckerIsInterrupted) {
    if (const std::string why = missingTool({"gcc"}); !why.empty()) GTEST_SKIP() << why;
    const OpenFolder folder;
    folder.write("twoNumbers.c", "#include <unistd.h>\nint main(void) { for (;;) pause(); }\n");
    const checker::testing::TempFolder tmp("checker-interrupted");
    const auto built = [&] {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(tmp.path()))
            found.push_back(entry.path().filename().string());
        return found;
    };
    const pid_t checker = ::fork();
    ASSERT_GE(checker, 0);
    if (checker == 0) {
        ::setenv("TMPDIR", tmp.dir().c_str(), 1);
        const std::string dir = folder.dir();
        ::execl(CHECKER_PATH, CHECKER_PATH, "--timeout", "60", "--dir", dir.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Until the program is built and runs a case (a process of the built folder's), or the
    // checker has ended, however long either takes on a slow machine.
    const auto running = [&] {
        std::error_code ec;
        for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
            std::string words;
            try {
                std::ifstream in(it->path() / "cmdline", std::ios::binary);
                words.assign(std::istreambuf_iterator<char>(in), {});
            } catch (const std::exception&) {
                continue;  // it ended while being read
            }
            if (words.find(tmp.dir()) != std::string::npos &&
                words.find("twoNumbers") != std::string::npos)
                return true;
        }
        return false;
    };
    int status = 0;
    bool ended = false;
    while (!ended && !running()) {
        ended = ::waitpid(checker, &status, WNOHANG) == checker;
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_FALSE(ended) << "the checker ended before its case ran: " << status;
    EXPECT_EQ(built().size(), 1u);
    ::kill(checker, SIGINT);
    ASSERT_EQ(::waitpid(checker, &status, 0), checker);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << status;
    EXPECT_EQ(built(), std::vector<std::string>{});
    // Nor a control group of its jails, some of which were still starting.
    EXPECT_EQ(runner::testing::controlGroupsNamedFor(checker), std::vector<std::string>{});
}

}  // namespace
