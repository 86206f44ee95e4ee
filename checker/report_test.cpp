/*
 * Pins the text of the terminal report to the letter: expected strings hold whole lines with their
 * blanks and line feeds, so a change of wording or indentation shows up here. Most tests start
 * from one failed outcome, judged for real, or from a variant whose verdict is set by hand so that
 * hint and mistakes can be chosen. These outcomes go through the functions for one case, for the
 * rerun command and for the key of alike failures, and then through a TextReport. That class
 * remembers earlier outcomes, so the order of the add calls decides which failure is told in full.
 */
#include "report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "judge/escape.h"
#include "judge/style.h"
#include "run/executable.h"

namespace {

using checker::Outcome;

TEST(Report, ReadableNames) {
    EXPECT_EQ(checker::readable("product_typed_first"), "product typed first");
    EXPECT_EQ(checker::readable("x"), "x");
}

// An empty NO_COLOR counts like one that is not set, so looking for a null pointer alone would not
// do.
TEST(Report, ColourOnlyOnATerminalWithoutNoColor) {
    EXPECT_TRUE(checker::useColour(true, nullptr));
    EXPECT_TRUE(checker::useColour(true, ""));
    EXPECT_FALSE(checker::useColour(true, "1"));
    EXPECT_FALSE(checker::useColour(false, nullptr));
}

TEST(Report, SummaryLine) {
    EXPECT_EQ(checker::summaryLine("scoreStats", 12, 14), "scoreStats: 12 of 14 cases pass");
}

// A failed defined case: the candidate forgot the prompt.
Outcome failed() {
    // The outcome points to a const case, so a test that needs another row copies the case,
    // changes the copy and points c at the copy.
    const auto c = std::make_shared<const runner::Case>(runner::Case{
        .name = "product_typed_first", .input = "6 5\n", .out = "Prompt :num1= 3", .status = 0});
    // Only the text before "num1=" is missing and the status is the expected 0, so the failure
    // lies in stdout alone.
    runner::Result actual;
    actual.out = "num1= 3";
    actual.status = 0;
    Outcome o{.program = "twoNumbers", .c = c, .actual = actual};
    // The judge itself words the hint, which is why the tests below compare with o.verdict.hint
    // and not with fixed words.
    o.verdict = runner::judge(*c, actual);
    return o;
}

TEST(Report, APassIsOneLine) {
    Outcome o = failed();
    // A fresh verdict drops the hint and the differences of the failure, so the pass carries
    // nothing left over.
    o.verdict = runner::Verdict{};
    o.verdict.passed = true;
    EXPECT_EQ(checker::caseReport(o, false), "  pass  product_typed_first\n");
    // The kind is named after the row only when it is not the ordinary one: the defined case above
    // has no suffix, its hardening copy has one.
    runner::Case hardening = *o.c;
    hardening.kind = runner::Kind::hardening;
    o.c = std::make_shared<const runner::Case>(hardening);
    EXPECT_EQ(checker::caseReport(o, false), "  pass  product_typed_first (hardening)\n");
}

TEST(Report, AFailureShowsTheWholeDescriptionIndented) {
    const Outcome o = failed();
    // Stops the test if the judge let the case pass, since all that follows compares a failure's
    // text.
    ASSERT_FALSE(o.verdict.passed);
    const std::string report = checker::caseReport(o, false);
    // The hint first, right under the failure's line, then the texts that show it.
    runner::Verdict withoutHint = o.verdict;
    // caseReport puts the hint on top itself, so the expected description is made from a verdict
    // with an empty hint; the hint is then expected once, in its place above the texts.
    withoutHint.hint.clear();
    EXPECT_EQ(report, "  FAIL  product_typed_first\n        hint: " + o.verdict.hint + "\n" +
                          runner::indented(runner::describeFailure(*o.c, o.actual, withoutHint),
                                           "        "));
    EXPECT_NE(report.find(o.verdict.hint), std::string::npos) << report;
    EXPECT_EQ(report.find(runner::escapeLegend), std::string::npos) << "the legend is for the end";
    EXPECT_EQ(report.find('\033'), std::string::npos) << "colour without a terminal";
    // The escape codes enclose the word FAIL alone (1;31 is bold red, 0 resets), so the blanks
    // before it and the row's name stay plain and the columns line up as without colour.
    const std::string coloured = checker::caseReport(o, true);
    EXPECT_TRUE(coloured.starts_with("  \033[1;31mFAIL\033[0m  product_typed_first\n")) << coloured;
}

// ---- Short reports ----

struct Quoted {
    std::string word;
    std::string shown;
};
// Each word is checked twice: against the spelling written down in the table, and by letting bash
// read that spelling back.
class Shell : public testing::TestWithParam<Quoted> {};
TEST_P(Shell, WordReadsBackAsItWas) {
    const std::string quoted = checker::shellWord(GetParam().word);
    EXPECT_EQ(quoted, GetParam().shown);
    // Without bash in PATH the test ends here as passed, with only the spelling checked.
    if (runner::findInPath("bash").empty()) return;
    // The quoted word is pasted into the script as it stands, so bash has to undo the quoting.
    // printf %s adds no line feed, so the output must equal the word byte for byte, and the empty
    // word must print nothing.
    const runner::Result r = runner::run({"bash", "-c", "printf %s " + quoted}, "");
    EXPECT_EQ(r.out, GetParam().word) << r.err;
}
// Inside single quotes a shell has no escapes, so the quote in it's closes them, adds \' and opens
// them again. One byte that is not printable moves the whole word into $'...', where a quote and a
// backslash each take a backslash before them; the row with the title has both.
INSTANTIATE_TEST_SUITE_P(
    Words, Shell,
    testing::Values(Quoted{"/usr/bin/python3", "/usr/bin/python3"}, Quoted{"--case", "--case"},
                    Quoted{"a=b,c:d@e%f+g", "a=b,c:d@e%f+g"}, Quoted{"", "''"},
                    Quoted{"my file.py", "'my file.py'"}, Quoted{"it's", R"('it'\''s')"},
                    Quoted{"$HOME", "'$HOME'"}, Quoted{"a*b;c", "'a*b;c'"},
                    Quoted{"x\ny", R"($'x\x0ay')"},
                    Quoted{"\033]0;title\a it's \\", R"($'\x1b]0;title\x07 it\'s \\')"},
                    Quoted{"Jos\xc3\xa9", R"($'Jos\xc3\xa9')"}));

// A failure of twoNumbers' case row whose stdout differs; the verdict is made by hand.
Outcome failure(const std::string& row, std::string hint, std::vector<std::string> mistakes = {}) {
    // Input and output stay those of failed(), so the input's line feed is still there to be shown
    // as an escape in a full report.
    Outcome o = failed();
    runner::Case c = *o.c;
    c.name = row;
    o.c = std::make_shared<const runner::Case>(c);
    o.verdict = runner::Verdict{};
    // Every outcome made here differs in stdout alone, so that part of the key is the same for all
    // and only hint and mistakes tell their kinds apart.
    o.verdict.differences = {{.of = runner::Difference::Of::standardOutput}};
    o.verdict.hint = std::move(hint);
    o.verdict.mistakes = std::move(mistakes);
    return o;
}

TEST(Rerun, NamesTheCaseTheProgramAndTheCandidateAsTheyRan) {
    checker::Settings s;
    const Outcome o = failed();
    // With default settings no option but --case appears, and a command that is one path stands
    // directly after the program.
    EXPECT_EQ(checker::rerunCommand(s, "./check", o, {"/home/ann/a.out"}),
              "./check --case product_typed_first twoNumbers /home/ann/a.out");
    // An interpreter and its script are two words, so they follow -- as a command; the blank in
    // the script's name makes that word alone need quotes.
    EXPECT_EQ(
        checker::rerunCommand(s, "./check", o, {"/usr/bin/python3", "/home/ann/two numbers.py"}),
        "./check --case product_typed_first twoNumbers -- /usr/bin/python3 "
        "'/home/ann/two numbers.py'");
    // A command found in PATH is not a file here: it goes after --.
    EXPECT_EQ(checker::rerunCommand(s, "check", o, {"learner"}),
              "check --case product_typed_first twoNumbers -- learner");

    // The options that change how a case runs go with it; the others do not.
    s.sandbox = false;
    s.allow = {"/opt/jdk"};
    s.timeout = std::chrono::seconds(3);
    // Zero is a value of its own and must come out as --memory 0, not be dropped as if the option
    // had not been given.
    s.memoryMiB = 0;
    s.jobs = 2;
    s.json = "out.json";
    s.all = true;
    EXPECT_EQ(checker::rerunCommand(s, "/usr/local/bin/console-check", o, {"/home/ann/a.out"}),
              "/usr/local/bin/console-check --no-sandbox --allow /opt/jdk --timeout 3 --memory 0 "
              "--case product_typed_first twoNumbers /home/ann/a.out");
}

// The command names no --case: the row random_input stands for a series of comparisons, which the
// count and the seed bring back.
TEST(Rerun, OfARandomInputRepeatsTheComparisonsWithTheirSeed) {
    checker::Settings s;
    s.random = 100;
    s.reference = "build/release";
    Outcome o = failure("random_input", "differs");
    runner::Case c = *o.c;
    c.kind = runner::Kind::random;
    o.c = std::make_shared<const runner::Case>(c);
    // The seed is set on the outcome and nowhere in the settings, so the 42 in the command can
    // only come from here.
    o.seed = 42;
    o.runs = 100;
    o.differing = 5;
    EXPECT_EQ(
        checker::rerunCommand(s, "./check", o, {"/home/ann/a.out"}),
        "./check --random 100 --seed 42 --reference build/release twoNumbers /home/ann/a.out");
}

// Failures are alike when they differ in the same texts with the same kinds of mistake;
// without kinds, when their hints differ only in the lines and columns they name.
TEST(Report, FailuresAlike) {
    // The key is built from the verdict alone, so one row name serves for all of these.
    const auto kind = [](std::string hint, std::vector<std::string> mistakes = {}) {
        return checker::alikeKey(failure("x", std::move(hint), std::move(mistakes)).verdict);
    };
    // Both hints become "line N, column N on." before they are compared.
    EXPECT_EQ(kind("The text differs from line 2, column 5 on."),
              kind("The text differs from line 14, column 1 on."));
    // The 2 and the 3 follow "has " and not "line " or "column ", so they stay in the key and keep
    // the hints apart.
    EXPECT_NE(kind("The number 3.00 has 2 decimals."), kind("The number 3.00 has 3 decimals."));
    // Once a verdict names mistakes its hint no longer counts, however it is worded.
    EXPECT_EQ(kind("one wording", {"line feed missing at the end"}),
              kind("another wording", {"line feed missing at the end"}));
    // The whole list of mistakes is compared: sharing one of them is not enough to be alike.
    EXPECT_NE(kind("same", {"line feed missing at the end"}),
              kind("same", {"line feed missing at the end", "extra blank"}));
    Outcome ending = failure("x", "The text differs from line 2, column 5 on.");
    // A second difference lengthens the key's first part, so the same hint no longer makes the
    // failures alike.
    ending.verdict.differences.push_back({.of = runner::Difference::Of::ending});
    EXPECT_NE(checker::alikeKey(ending.verdict),
              kind("The text differs from line 2, column 5 on."));
}

TEST(TextReport, ShowsTheFirstFailureOfAKindInFullAndTheOthersInALine) {
    checker::TextReport report(checker::Settings{}, "./check", false);
    const std::vector<std::string> command = {"/home/ann/a.out"};
    const Outcome first = failure("product_typed_first", "There is an extra blank at line 1.");
    // The first of its kind: the case's report, then the rerun line indented by the same eight
    // blanks as the description.
    EXPECT_EQ(report.add(first, command),
              checker::caseReport(first, false) +
                  "        rerun alone: ./check --case product_typed_first twoNumbers "
                  "/home/ann/a.out\n");
    EXPECT_TRUE(report.escapeShown()) << "stdin shows 6 5\\n";

    // A pass between the failures leaves the remembered kinds and the counts as they are.
    Outcome pass = first;
    pass.verdict = runner::Verdict{};
    pass.verdict.passed = true;
    EXPECT_EQ(report.add(pass, command), "  pass  product_typed_first\n");

    EXPECT_EQ(report.add(failure("all_zero", "There is an extra blank at line 3."), command),
              "  FAIL  all_zero: the same difference as product_typed_first; rerun alone: ./check "
              "--case all_zero twoNumbers /home/ann/a.out\n");
    const Outcome other = failure("zero_product", "The prompt is missing.");
    EXPECT_EQ(report.add(other, command),
              checker::caseReport(other, false) +
                  "        rerun alone: ./check --case zero_product twoNumbers /home/ann/a.out\n");
    // Another kind was reported in between, and still this one is matched to product_typed_first:
    // all earlier kinds are remembered, not just the last.
    EXPECT_EQ(
        report.add(failure("negative_product", "There is an extra blank at line 2."), command),
        "  FAIL  negative_product: the same difference as product_typed_first; rerun alone: "
        "./check --case negative_product twoNumbers /home/ann/a.out\n");

    EXPECT_EQ(report.end(),
              "mistakes found, most frequent first:\n"
              "  3 failures: There is an extra blank at line 1. (first in product_typed_first)\n"
              "  1 failure:  The prompt is missing. (first in zero_product)\n" +
                  std::string(runner::escapeLegend) + "\n");
}

TEST(TextReport, CountsEachKindOfMistakeTheVerdictsName) {
    checker::Settings s;
    s.verbose = true;
    checker::TextReport report(s, "./check", false);
    const std::vector<std::string> command = {"/home/ann/a.out"};
    // Row b names two mistakes and counts for both: integer division in a, b and d makes 3, wrong
    // loop bound in b and c makes 2, so the counts add up to 5 from 4 failures.
    for (const auto& [row, mistakes] :
         std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"a", {"integer division"}},
             {"b", {"wrong loop bound", "integer division"}},
             {"c", {"wrong loop bound"}},
             {"d", {"integer division"}}}) {
        const Outcome o = failure(row, "hint of " + row, mistakes);
        // --verbose: every failure in full.
        EXPECT_TRUE(report.add(o, command).starts_with(checker::caseReport(o, false)));
    }
    EXPECT_EQ(report.end(),
              "mistakes found, most frequent first:\n"
              "  3 failures: integer division (first in a)\n"
              "  2 failures: wrong loop bound (first in b)\n" +
                  std::string(runner::escapeLegend) + "\n");
}

// The line that ends the report names the failure that tells the most: a reproduced mistake
// by the failures it explains, then a hint that names a cause, then the first failure.
TEST(TextReport, FirstToFixIsTheFailureWhoseHintTellsTheMost) {
    struct Row {
        std::string name;
        std::vector<std::string> mistakes;
        std::size_t reproduced;
    };
    // Each call feeds a new report, so no weight is left over from the rows of another.
    const auto lastLine = [](const std::vector<Row>& rows) {
        checker::TextReport report(checker::Settings{}, "./check", false);
        for (const Row& row : rows) {
            Outcome o = failure(row.name, "hint of " + row.name, row.mistakes);
            // Set after failure() has put in its fresh verdict, which would otherwise wipe it.
            o.verdict.reproduced = row.reproduced;
            report.add(o, {"/home/ann/a.out"});
        }
        return report.firstToFix();
    };
    const Row place{"a", {"text differs"}, 0};
    const Row cause{"b", {"waits for more input"}, 0};
    const Row laterCause{"c", {"integer division"}, 0};
    const Row matched{"d", {"the sum starts at 1"}, 2};
    EXPECT_EQ(lastLine({place}), "first to fix: hint of a (case a)\n");
    // b and c both name a cause; on a tie the one reported earlier stays. a came first but tells
    // only where the texts part.
    EXPECT_EQ(lastLine({place, cause, laterCause}), "first to fix: hint of b (case b)\n");
    // d is added last and still wins, so a later failure replaces the line when its hint weighs
    // more.
    EXPECT_EQ(lastLine({place, cause, matched}), "first to fix: hint of d (case d)\n");
    EXPECT_EQ(lastLine({}), "");
}

TEST(TextReport, EndsWithNothingWhenEveryCasePassedAndNoLegendWithoutAnEscape) {
    checker::TextReport report(checker::Settings{}, "./check", false);
    Outcome pass = failed();
    pass.verdict = runner::Verdict{};
    pass.verdict.passed = true;
    // The case's input holds a line feed, but a pass shows no texts, so no legend is due.
    report.add(pass, {"/home/ann/a.out"});
    EXPECT_EQ(report.end(), "");

    // A case without input whose outputs hold no byte to escape.
    Outcome plain = failure("plain", "The text differs from line 1, column 1 on.");
    runner::Case c = *plain.c;
    // The input "6 5\n" is the only text of the case with a byte to escape; emptying it is what
    // keeps the legend away.
    c.input = "";
    c.out = "abc";
    plain.c = std::make_shared<const runner::Case>(c);
    plain.actual.out = "abd";
    report.add(plain, {"/home/ann/a.out"});
    EXPECT_FALSE(report.escapeShown());
    EXPECT_EQ(report.end(),
              "mistakes found, most frequent first:\n"
              "  1 failure:  The text differs from line 1, column 1 on. (first in plain)\n");
}

TEST(Report, SummaryTableNamesWhatWasNotChecked) {
    checker::ProgramRecord two{.program = "twoNumbers"};
    // New records count as passed, so marking one of the 14 as failed leaves 13.
    two.cases.resize(14);
    two.cases[3].status = checker::CaseStatus::failed;
    const std::string table = checker::summaryTable(
        {{.program = "scoreStats", .notChecked = checker::NotChecked::named("missing")}, two},
        false);
    // A program that was not checked adds no cases to the total; it is named at the end of the
    // line instead.
    EXPECT_EQ(table,
              "summary\n"
              "  scoreStats       missing\n"
              "  twoNumbers       13 of 14 cases pass\n"
              "all: 13 of 14 cases pass; not checked: scoreStats\n");
}

}  // namespace
