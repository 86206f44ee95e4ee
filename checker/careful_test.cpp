// Careful programs in Python, Java and JavaScript (checker/tests/careful/), written from the
// programs' descriptions, pass every defined case of the programs that print not-a-numbers,
// infinities or huge reals, though they spell these as their language does ("nan", "NaN",
// "Infinity"), and agree with our build on random inputs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "needs_sandbox.h"
#include "run/runner.h"

namespace {

using namespace std::chrono_literals;

// Runs the built checker as a child process, once for each pairing of three programs with three
// languages, and judges it by its exit status and the text of its report. The tests share one
// temporary copy of the candidates, made when a test first calls copy() and removed when the
// process ends. Making it also compiles the Java sources, whichever language asks first. A test
// skips itself before touching the copy if the sandbox or its language's tools are missing.
const std::string checkerPath = CHECKER_PATH;
const std::string careful = std::string(CANDIDATES_DIR) + "/careful";

bool executable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

// Opens every entry under dir to every user: without the sandbox, as root, a candidate runs
// as a user of its own.
void openToAll(const std::filesystem::path& dir) {
    using std::filesystem::perms;
    // The iterator below visits what is under dir but not dir itself, which mkdtemp makes for its
    // owner alone, so dir is opened here.
    std::filesystem::permissions(
        dir, perms::group_read | perms::group_exec | perms::others_read | perms::others_exec,
        std::filesystem::perm_options::add);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        // Folders need the execute bit to be passed through; files get read only, as an
        // interpreter or the JVM reads them. The add option keeps the owner's bits.
        std::filesystem::permissions(
            entry.path(),
            entry.is_directory()
                ? perms::group_read | perms::group_exec | perms::others_read | perms::others_exec
                : perms::group_read | perms::others_read,
            std::filesystem::perm_options::add);
    }
}

// The careful programs copied into a temporary folder open to every user, the Java ones
// compiled there into classes/ (empty when javac is missing or fails).
class Copy {
public:
    Copy() {
        // mkdtemp writes the chosen name over the X's, so it needs a mutable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "careful-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        dir_ = pattern;
        // Without the recursive option this copies the files directly in the folder, not those in
        // subfolders.
        std::filesystem::copy(careful, dir_);
        if (executable("/usr/bin/javac")) {
            std::filesystem::create_directory(classes());
            std::vector<std::string> command = {"/usr/bin/javac", "-d", classes()};
            for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
                if (entry.path().extension() == ".java") command.push_back(entry.path());
            }
            runner::Options options;
            options.timeout = 120s;
            const runner::Result built = runner::run(command, "", {}, options);
            // A failed compilation is kept as text, not thrown, so the Python and JavaScript tests
            // can still run; the Java tests assert that it is empty.
            javacError_ =
                built.ending() == "exit status 0" ? "" : built.ending() + "\n" + built.err;
        }
        // Must come last, so that the class files javac has just written are opened too.
        openToAll(dir_);
    }
    ~Copy() {
        // The overload taking an error code reports failure without throwing, which would end the
        // process in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    std::string classes() const { return dir_ + "/classes"; }
    const std::string& javacError() const { return javacError_; }

private:
    std::string dir_;
    std::string javacError_;
};

const Copy& copy() {
    static const Copy c;
    return c;
}

struct Careful {
    std::string program;
    std::string language;  // "python", "java" or "javascript"
    std::string file;      // the script, or the Java class
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Careful.
void PrintTo(const Careful& c, std::ostream* os) { *os << c.program << " in " << c.language; }

std::string nameOf(const testing::TestParamInfo<Careful>& info) {
    return info.param.program + "_" + info.param.language;
}

class CarefulProgram : public testing::TestWithParam<Careful> {};

TEST_P(CarefulProgram, PassesEveryDefinedCaseAndAgreesOnRandomInputs) {
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    const Careful& p = GetParam();
    // The count 30 and the seed appear again in the report line expected below; change them
    // together.
    std::vector<std::string> command = {checkerPath, "--jobs", "4",       "--random",
                                        "30",        "--seed", "20261221"};
    if (p.language == "python") {
        if (!executable("/usr/bin/python3")) GTEST_SKIP() << "/usr/bin/python3 is not installed";
        command.insert(command.end(), {p.program, "--", "/usr/bin/python3", copy().path(p.file)});
    } else if (p.language == "javascript") {
        if (!executable("/usr/bin/node")) GTEST_SKIP() << "/usr/bin/node is not installed";
        command.insert(command.end(), {p.program, "--", "/usr/bin/node", copy().path(p.file)});
    } else {
        if (!executable("/usr/bin/javac") || !executable("/usr/bin/java"))
            GTEST_SKIP() << "/usr/bin/javac or /usr/bin/java is not installed";
        ASSERT_EQ(copy().javacError(), "");
        // For Java, file is a class name, not a path, so the folder of classes is passed both to
        // the checker and to the JVM.
        command.insert(command.end(), {"--allow", copy().classes(), p.program, "--",
                                       "/usr/bin/java", "-cp", copy().classes(), p.file});
    }
    runner::Options options;
    options.timeout = 300s;
    const runner::Result r = runner::run(command, "", {}, options);
    EXPECT_EQ(r.ending(), "exit status 0") << r.out << r.err;
    EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  pass  30 random inputs agree with our build (seed 20261221)\n"),
              std::string::npos)
        << r.out;
    // The summary line: "NAME: N of N cases pass", every case.
    const std::size_t line = r.out.rfind("\n" + p.program + ": ");
    // rfind takes the last such line, as the report's header may also begin with the program's
    // name.
    ASSERT_NE(line, std::string::npos) << r.out;
    // The 3 skips the line feed, the colon and the blank: for "\ntwoNumbers: 16 of 16" that is 10
    // + 3 characters, leaving "16 of 16".
    std::istringstream summary(r.out.substr(line + p.program.size() + 3));
    // The starting values differ so that an unreadable summary fails: if the first read finds no
    // number, passed becomes 0 and cases stays -2.
    int passed = -1;
    int cases = -2;
    std::string of;
    summary >> passed >> of >> cases;
    EXPECT_EQ(passed, cases) << r.out;
    // Nothing may follow the summary line; a report with failures goes on to list the mistakes
    // found.
    EXPECT_TRUE(r.out.ends_with(" cases pass\n")) << r.out;
}

INSTANTIATE_TEST_SUITE_P(, CarefulProgram,
                         testing::Values(Careful{"scoreStats", "python", "scoreStats.py"},
                                         Careful{"scoreStats", "java", "ScoreStats"},
                                         Careful{"scoreStats", "javascript", "scoreStats.js"},
                                         Careful{"twoNumbers", "python", "twoNumbers.py"},
                                         Careful{"twoNumbers", "java", "TwoNumbers"},
                                         Careful{"twoNumbers", "javascript", "twoNumbers.js"},
                                         Careful{"polygonArea", "python", "polygonArea.py"},
                                         Careful{"polygonArea", "java", "PolygonArea"},
                                         Careful{"polygonArea", "javascript", "polygonArea.js"}),
                         nameOf);

}  // namespace
