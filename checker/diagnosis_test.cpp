// Beginners' programs with one mistake each (checker/tests/beginners/), in several languages,
// run through the built console-check: the first hint names the mistake in its catalogue's
// words, because our program with that one mistake prints what the beginner's prints. A careful
// program gets no such diagnosis.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "judge/mistakes.h"
#include "run/runner.h"
#include "run_checker.h"
#include "temp_folder.h"

namespace catalogues {
// The list in tables.inc is read twice with a different X each time. Here each name becomes the
// declaration of a function without arguments that returns that program's catalogue. The functions
// are declared inside namespace catalogues, so their definitions must be in that namespace too, or
// the link fails. X is undefined after each use so that the next definition does not clash.
#define X(name) runner::Catalogue name();
#include "tables.inc"
#undef X
}  // namespace catalogues

namespace {

using checker::testing::cCompiler;
using checker::testing::firstHint;

using namespace std::chrono_literals;

// The second reading of the list pairs the name as text with the address of the function declared
// above, so that a program added to tables.inc appears in both places. Only addresses are stored;
// a catalogue is produced when says calls through the pointer.
const std::vector<std::pair<std::string, runner::Catalogue (*)()>> catalogueOf = {
#define X(name) {#name, catalogues::name},
#include "tables.inc"
#undef X
};

// The words of a program's entry, as its hint begins.
std::string says(const std::string& program, const std::string& mistake) {
    // A linear search by exact name. When the program is found but has no such mistake, the loop
    // runs on and ends at the empty string below.
    for (const auto& [name, catalogue] : catalogueOf) {
        if (name != program) continue;
        for (const runner::Mistake& m : catalogue()) {
            // Returns a std::string of its own, so the words outlive the catalogue that this loop
            // holds.
            if (m.name == mistake) return m.says;
        }
    }
    // An unknown program and an unknown mistake both end here; the caller has to tell an empty
    // answer from real words.
    return "";
}

// The beginners' programs, copied once into a folder open to every user, the C ones built.
struct Beginners : checker::testing::TempFolder {
    // The base class is constructed first, so the folder exists by the time copyIn fills it.
    Beginners() : TempFolder("beginners") { copyIn(std::string(CANDIDATES_DIR) + "/beginners"); }
};

std::string beginnersDir() {
    // Made on the first call and kept until the process ends, so that the tests of one process
    // share the copies and the executables built beside them.
    static const Beginners copy;
    return copy.dir();
}

// The command that runs a beginner's file, built first where it is C; empty where its
// interpreter or compiler is missing.
std::vector<std::string> commandFor(const std::string& file) {
    const std::string path = beginnersDir() + "/" + file;
    // The extension keeps its dot, and it alone decides how a file is run. Whatever matches none
    // of the four tests below is taken for C.
    const std::string extension = std::filesystem::path(file).extension();
    const auto there = [](const std::string& p) { return std::filesystem::exists(p); };
    if (extension == ".py")
        return there("/usr/bin/python3") ? std::vector<std::string>{"/usr/bin/python3", path}
                                         : std::vector<std::string>{};
    if (extension == ".js")
        return there("/usr/bin/node") ? std::vector<std::string>{"/usr/bin/node", path}
                                      : std::vector<std::string>{};
    if (extension == ".sh") return {"/bin/sh", path};
    if (extension == ".awk") return {"/usr/bin/awk", "-f", path};
    const std::string compiler = cCompiler();
    if (compiler.empty()) return {};
    // Cuts the two characters of ".c": scoreStats_ge.c is built as scoreStats_ge in the same
    // folder. A longer extension would be cut in the wrong place, so a new language needs a branch
    // of its own above.
    const std::string built = path.substr(0, path.size() - 2);
    // An executable left by an earlier call is used again instead of being rebuilt.
    if (!there(built)) {
        // -w silences the warnings that a beginner's mistake may cause. -lm stands after the
        // source because a linker may resolve libraries in the order given.
        const runner::Result r =
            runner::run({compiler, "-std=c99", "-w", "-o", built, path, "-lm"}, "");
        // A build that fails gives an empty command, as a missing compiler does, and the test is
        // then skipped.
        if (r.status != 0) return {};
    }
    return {built};
}

struct Beginner {
    std::string file;     // in checker/tests/beginners
    std::string program;  // the exercise
    // Compared with an entry's name, not with the words shown to the learner, and it has to match
    // exactly.
    std::string mistake;  // the catalogue entry that the first hint names
};
// GoogleTest finds this overload by argument type and shows the file name in its messages instead
// of the bytes of the struct.
void PrintTo(const Beginner& b, std::ostream* os) { *os << b.file; }

// The instantiation prefix makes this suite Checker/Diagnosis, while the plain tests further down
// belong to Diagnosis; a test filter has to name both to run them all.
class Diagnosis : public testing::TestWithParam<Beginner> {};
TEST_P(Diagnosis, TheFirstHintNamesTheMistake) {
    const Beginner& b = GetParam();
    const std::string words = says(b.program, b.mistake);
    // Every string starts with an empty one, so without this check a misspelt row would pass the
    // comparison of the first hint below.
    ASSERT_FALSE(words.empty()) << b.program << " has no entry named " << b.mistake;
    const std::vector<std::string> command = commandFor(b.file);
    if (command.empty()) GTEST_SKIP() << "no interpreter or compiler for " << b.file;
    std::vector<std::string> args = {CHECKER_PATH, "--timeout", "3", b.program, "--"};
    args.insert(args.end(), command.begin(), command.end());
    runner::Options options;
    // Bounds the whole run of the checker, which may start the beginner's program many times; the
    // 3 seconds in args are the checker's own limit for the program.
    options.timeout = 300s;
    const runner::Result r = runner::run(args, "", {}, options);
    // Status 1 is what a run with failed cases ends with. The checker ends with 2 on a command
    // line it cannot act on, so such a run stops here.
    ASSERT_EQ(r.ending(), "exit status 1") << r.out << r.err;
    const std::string hint = firstHint(r.out);
    EXPECT_TRUE(hint.starts_with(words)) << "first hint: " << hint << "\nexpected: " << words;
    EXPECT_NE(hint.find("The program prints exactly what ours prints"), std::string::npos) << hint;
    // The line feed in front ties the match to the start of a line; the summary has to name the
    // same mistake as the first hint.
    EXPECT_NE(r.out.find("\nfirst to fix: " + words), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Checker, Diagnosis,
    testing::Values(
        Beginner{"scoreStats_ge.c", "scoreStats",
                 "a grade equal to the average counted as above it"},
        Beginner{"scoreStats_floor.js", "scoreStats", "integer division"},
        Beginner{"scoreStats_print.py", "scoreStats", "line feed at the end"},
        Beginner{"scoreStats_float.c", "scoreStats", "grades in float"},
        Beginner{"scoreStats_tofixed.js", "scoreStats", "ties rounded up"},
        Beginner{"quizAverages_total.py", "quizAverages", "sum not reset between students"},
        Beginner{"quizAverages_decimals.c", "quizAverages", "two decimals"},
        Beginner{"quizAverages_tab.awk", "quizAverages", "one tab between the columns"},
        Beginner{"answerGrader_zero.py", "answerGrader", "students numbered from 0"},
        Beginner{"answerGrader_points.c", "answerGrader", "points per answer 1, not 5"},
        Beginner{"answerGrader_tabs.js", "answerGrader", "one tab too few before the grade"},
        Beginner{"digitStats_product.py", "digitStats", "product starts at 0"},
        Beginner{"digitStats_ten.c", "digitStats", "10 refused"},
        Beginner{"digitStats_once.js", "digitStats", "prompt not repeated after a refusal"},
        Beginner{"twoNumbers_order.py", "twoNumbers", "sum read before the product"},
        Beginner{"twoNumbers_newline.c", "twoNumbers", "line feed at the end"},
        Beginner{"twoNumbers_tofixed.js", "twoNumbers", "-0 printed as 0"},
        Beginner{"longitudeDms_range.py", "longitudeDms", "180 refused"},
        Beginner{"longitudeDms_typo.c", "longitudeDms", "a corrected typo"},
        Beginner{"longitudeDms_round.sh", "longitudeDms", "minutes rounded"},
        Beginner{"coneMeasures_mathpi.py", "coneMeasures", "pi from the library"},
        Beginner{"coneMeasures_side.c", "coneMeasures", "area without the base"},
        Beginner{"coneMeasures_third.c", "coneMeasures", "volume divided by 3 as integers"},
        Beginner{"polygonArea_abs.c", "polygonArea", "abs for fabs"},
        Beginner{"polygonArea_index.py", "polygonArea", "corners numbered from 0"},
        Beginner{"polygonArea_exit.py", "polygonArea", "refusal ends with status 1"},
        Beginner{"partialSumList_blank.py", "partialSumList", "one blank after each sum"},
        Beginner{"partialSumList_typo.c", "partialSumList", "a corrected typo"},
        Beginner{"arraySearch2D_rows.py", "arraySearch2D", "searched row by row"},
        Beginner{"arraySearch2D_one.c", "arraySearch2D", "rows and columns numbered from 1"},
        Beginner{"arraySearch2D_break.js", "arraySearch2D", "break leaves the inner loop only"},
        Beginner{"evenSum2D_odd.c", "evenSum2D", "negative odd elements counted as even"},
        Beginner{"evenSum2D_log.js", "evenSum2D", "line feed at the end"},
        Beginner{"evenSum2D_spelling.py", "evenSum2D", "a corrected typo"},
        Beginner{"letterFrequency_append.py", "letterFrequency", "output file appended to"},
        Beginner{"letterFrequency_capital.c", "letterFrequency", "capital A counted too"},
        Beginner{"letterFrequency_tab.awk", "letterFrequency", "one tab before the count"},
        Beginner{"sentenceWords_stop.py", "sentenceWords", "full stop taken as a delimiter"},
        Beginner{"sentenceWords_spaces.c", "sentenceWords", "words counted as blanks plus one"},
        Beginner{"sentenceWords_trim.js", "sentenceWords", "carriage return taken off"},
        Beginner{"sentenceWords_line80.c", "sentenceWords", "line cut to 79 characters"},
        Beginner{"palindromeCheck_lower.py", "palindromeCheck", "letter case ignored"},
        Beginner{"palindromeCheck_word10.c", "palindromeCheck", "word cut to 9 characters"},
        Beginner{"palindromeCheck_word14.c", "palindromeCheck", "word cut to 13 characters"},
        Beginner{"palindromeCheck_log.js", "palindromeCheck", "line feed at the end"}),
    [](const testing::TestParamInfo<Beginner>& row) {
        // GoogleTest accepts only letters, digits and underscores in these names, and no
        // duplicates. The dot becomes an underscore, so scoreStats_ge.c gives the test name
        // scoreStats_ge_c.
        std::string name = row.param.file;
        for (char& c : name) {
            if (c == '.') c = '_';
        }
        return name;
    });

// At --reveal kind no hint names an expected value: not the catalogue's, and not a rule's for a
// failure that no entry reproduces (here a program that prints 78.0 where 78.5 is expected, the
// catalogue's entries turned off by a reference folder without them).
TEST(Diagnosis, AtRevealKindNoHintNamesAnExpectedValue) {
    if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 is not installed";
    checker::testing::TempFolder bare("no-mistake-builds");
    const std::string script = std::string(CANDIDATES_DIR) + "/learners/scoreStats.py";
    for (const bool withCatalogue : {true, false}) {
        std::vector<std::string> args = {CHECKER_PATH, "--reveal", "kind"};
        // The folder is empty, so no build with a mistake is found in it and the hint has to come
        // from a rule.
        if (!withCatalogue) args.insert(args.end(), {"--reference", bare.dir()});
        args.insert(args.end(), {"--case", "fractional_grade", "scoreStats", "--",
                                 "/usr/bin/python3", script, "int_division"});
        runner::Options options;
        options.timeout = 120s;
        const runner::Result r = runner::run(args, "", {}, options);
        EXPECT_EQ(r.ending(), "exit status 1") << r.out << r.err;
        // Without a hint in the output, the absence of 78.5 checked next would prove nothing.
        EXPECT_NE(r.out.find("hint: "), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("78.5"), std::string::npos) << r.out;
        // Both sides are truth values: with the catalogue the sentence must be there (false ==
        // false), without it the sentence must be missing (true == true). This shows that the two
        // passes really take different paths.
        EXPECT_EQ(r.out.find("The program prints exactly what ours prints") == std::string::npos,
                  !withCatalogue)
            << r.out;
    }
}

// Careful programs, which fail only hardening cases where the exercise leaves the choice open
// (stderr's words, a closed stdout), get no diagnosis: no mistake of the catalogue is named.
TEST(Diagnosis, ACarefulProgramGetsNone) {
    if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 is not installed";
    checker::testing::TempFolder copy("careful-diagnosis");
    copy.copyIn(std::string(CANDIDATES_DIR) + "/careful");
    for (const std::string program : {"scoreStats", "twoNumbers", "polygonArea"}) {
        runner::Options options;
        options.timeout = 300s;
        const runner::Result r =
            runner::run({CHECKER_PATH, "--all", "--timeout", "3", program, "--", "/usr/bin/python3",
                         copy.dir() + "/" + program + ".py"},
                        "", {}, options);
        // Shows that the checker got as far as its tally; a run that broke off early would also
        // lack the sentence looked for next. The exit status is not checked, since a careful
        // program may fail some cases.
        EXPECT_NE(r.out.find(" cases pass\n"), std::string::npos) << r.out << r.err;
        EXPECT_EQ(r.out.find("The program prints exactly what ours prints"), std::string::npos)
            << r.out;
    }
}

}  // namespace
