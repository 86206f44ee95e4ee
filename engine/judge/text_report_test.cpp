// The text report of a failed case, on hand-made results.
#include "judge/text_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "judge/escape.h"
#include "judge/verdict.h"

#include "testing/made_results.h"

namespace {

using runner::Case;
using runner::Entry;
using runner::exited;
using runner::Result;

TEST(DescribeFailure, ShowsTheInputBothOutputsTheDifferenceTheEndingsAndTheHint) {
    const Case c{.name = "decimals",
                 .input = "6 5\n",
                 .out = "num1= 3.000000\n",
                 .files = {runner::file("scores.txt", "70 80\n")}};
    const Result r = exited("num1= 3.00 \n", 1, "oops\n");
    bool escapes = false;
    EXPECT_EQ(runner::describeFailure(c, r, runner::judge(c, r), false, &escapes),
              "differs in: stdout, exit status, stderr\n"
              "stdin:\n"
              "    6 5\\n\n"
              "file scores.txt before the run:\n"
              "    70 80\\n\n"
              "expected stdout:\n"
              "    num1= 3.000000\\n\n"
              "actual stdout:\n"
              "    num1= 3.00\\s\\n\n"
              "first difference: line 1, column 11\n"
              "    expected: num1= 3.000000\\n\n"
              "    actual:   num1= 3.00\\s\\n\n"
              "                        ^\n"
              "expected ending: exit status 0\n"
              "actual ending:   exit status 1\n"
              "expected stderr:\n"
              "    (nothing)\n"
              "actual stderr:\n"
              "    oops\\n\n"
              "first difference: line 1, column 1\n"
              "    expected: \n"
              "    actual:   oops\\n\n"
              "              ^ (the expected text ends here)\n"
              "hint: The number 3.00 at line 1 has 2 decimals where 6 are expected (\"%.6f\").\n"
              "      There is an extra blank before the end of line 1 (shown as \\s).\n"
              "      The program should end with exit status 0 (return 0 from main), not 1.\n"
              "      The program printed to standard error, where nothing is expected here.\n");
    EXPECT_TRUE(escapes);
}

// A console program's failure shows both outputs as a console shows them, the typed lines where
// each program took them, with carets where the dialogues first differ, and then where the
// stdouts do: here the program read both lines before its first prompt reached the screen.
TEST(DescribeFailure, ShowsBothDialoguesAtAConsoleWithTheirFirstDifference) {
    const Case c{.name = "ages", .input = "Ann\n30\n", .out = "Name? Age? Ann is 30"};
    const Result r = exited("Name? Age? Ann is 3");
    const runner::Dialogues d{.expected = "Name? Ann\nAge? 30\nAnn is 30",
                              .actual = "Ann\n30\nName? Age? Ann is 3"};
    EXPECT_EQ(runner::describeFailure(c, r, runner::judge(c, r), false, nullptr, &d),
              "differs in: stdout\n"
              "stdin:\n"
              "    Ann\\n\n"
              "    30\\n\n"
              "expected at a console, each line of stdin typed once the program waits for it:\n"
              "    Name? Ann\\n\n"
              "    ^\n"
              "    Age? 30\\n\n"
              "    Ann is 30\n"
              "actual at a console:\n"
              "    Ann\\n\n"
              "    ^\n"
              "    30\\n\n"
              "    Name? Age? Ann is 3\n"
              "first difference in stdout: line 1, column 20\n"
              "    expected: Name? Age? Ann is 30\n"
              "    actual:   Name? Age? Ann is 3\n"
              "                                 ^ (the actual text ends here)\n"
              "expected ending: exit status 0\n"
              "actual ending:   exit status 0\n"
              "hint: " +
                  runner::judge(c, r).hint + "\n");

    // The dialogues agree up to the end of one: the caret stands behind its last line.
    const runner::Dialogues ended{.expected = "Name? Ann\nAge? 30\nAnn is 30",
                                  .actual = "Name? Ann\nAge? 30\nAnn is 3"};
    const std::string report =
        runner::describeFailure(c, r, runner::judge(c, r), false, nullptr, &ended);
    EXPECT_NE(report.find("actual at a console:\n"
                          "    Name? Ann\\n\n"
                          "    Age? 30\\n\n"
                          "    Ann is 3\n"
                          "            ^ (the actual text ends here)\n"
                          "first difference in stdout"),
              std::string::npos)
        << report;
}

// What the escapes mean is told once at the end of the whole report, and only when one of
// the failures showed one.
TEST(DescribeFailure, SaysWhetherItShowsAnEscape) {
    const Case plain{.out = "a"};
    const Result other = exited("b");
    bool escapes = true;
    const std::string report =
        runner::describeFailure(plain, other, runner::judge(plain, other), false, &escapes);
    EXPECT_FALSE(escapes) << report;
    EXPECT_EQ(report.find('\\'), std::string::npos) << report;

    const Case blank{.out = "a\n"};
    const Result blankAtTheEnd = exited("a \n");
    runner::describeFailure(blank, blankAtTheEnd, runner::judge(blank, blankAtTheEnd), false,
                            &escapes);
    EXPECT_TRUE(escapes);
}

// In colour: each part's name in bold, what is expected in green, what the program did in
// red, the hint in yellow; the bytes within are the same.
TEST(DescribeFailure, InColourMarksThePartsAndBothSides) {
    const Case c{.input = "6 5\n", .out = "a\n"};
    const Result r = exited("b\n");
    const std::string report = runner::describeFailure(c, r, runner::judge(c, r), true);
    for (const std::string part :
         {"\x1b[1mdiffers in: \x1b[0mstdout\n", "\x1b[1mstdin:\x1b[0m\n    6 5\\n\n",
          "\x1b[1mexpected stdout:\x1b[0m\n\x1b[32m    a\\n\n\x1b[0m",
          "\x1b[1mactual stdout:\x1b[0m\n\x1b[31m    b\\n\n\x1b[0m",
          "    expected: \x1b[32ma\\n\x1b[0m\n    actual:   \x1b[31mb\\n\x1b[0m\n",
          "\x1b[33mhint: The text differs from line 1, column 1 on.\n\x1b[0m"}) {
        EXPECT_NE(report.find(part), std::string::npos) << runner::escaped(part) << "\n"
                                                        << runner::escaped(report);
    }
}

// A name the program chose is shown by the one escaper, as every other byte of its making.
TEST(DescribeFailure, NamesOfTheProgramsMakingAreEscapedAsTheOutputIs) {
    const Case c{.after = std::vector<Entry>{}};
    const Result r = exited("", 0, "", {runner::symlink("log\r ", "\x1b[2J ")});
    const runner::Verdict v = runner::judge(c, r);
    const std::string report = runner::describeFailure(c, r, v);
    for (const std::string part :
         {"differs in: file log\\r\\s\n", "unexpected file log\\r\\s after the run:\n",
          "    (a symbolic link to \\x1b[2J\\s)\n",
          "hint: The program left log\\r\\s behind, which is not expected.\n"}) {
        EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report;
    }
}

TEST(DescribeFailure, ShowsALongInputByItsStartAndEnd) {
    const Case c{.input = std::string(1 << 20, '7') + " 5\n", .out = "Error.\n", .status = 1};
    const Result r = exited("Error!\n", 1);
    const std::string report = runner::describeFailure(c, r, runner::judge(c, r));
    EXPECT_LT(report.size(), 10'000u);
    EXPECT_NE(report.find("bytes left out"), std::string::npos);
    EXPECT_NE(report.find("7 5\\n"), std::string::npos);
}

TEST(DescribeFailure, ShowsTheContextOfADifferenceDeepInALongLine) {
    const std::string head(100, 'a');
    const Case c{.out = head + "XYZ" + std::string(100, 'b')};
    const Result r = exited(head + "XQZ" + std::string(100, 'b'));
    const std::string report = runner::describeFailure(c, r, runner::judge(c, r));
    EXPECT_NE(report.find("    expected: ..." + std::string(29, 'a') + "XYZ"), std::string::npos)
        << report;
    EXPECT_NE(report.find("    actual:   ..." + std::string(29, 'a') + "XQZ"), std::string::npos)
        << report;
}

}  // namespace
