// In what a run differs from its case, and where.
#include "judge/differences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using runner::Entry;

TEST(FileDifferences, ExpectedFilesInTheCasesOrderThenWhatWasLeftBehind) {
    const runner::Case c{.after = std::vector<Entry>{runner::file("z.txt", "z"),
                                                     runner::file("a.txt", "a"),
                                                     runner::file("same.txt", "s")}};
    runner::Result r;
    r.status = 0;
    r.files = {runner::file("b.log", ""), runner::file("same.txt", "s"),
               runner::file("z.txt", "other"), runner::file("c.log", "")};
    const std::vector<runner::FileDifference> differing = runner::fileDifferences(c, r);
    std::vector<std::string> seen;
    for (const auto& [want, got] : differing) {
        seen.push_back((want ? want->name : "-") + " / " + (got ? got->name : "-"));
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"z.txt / z.txt", "a.txt / -", "- / b.log", "- / c.log"}));
    // The differences name them in the order of their names.
    std::vector<std::string> names;
    for (const runner::Difference& d : runner::differencesOf(c, r)) names.push_back(d.name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"file a.txt", "file b.log", "file c.log", "file z.txt"}));
    // A case that does not look at the files sees no difference in them.
    EXPECT_TRUE(runner::fileDifferences({}, r).empty());
}

TEST(NonFiniteSpellings, AnyLanguagesSpellingOfTheSameNumberIsAccepted) {
    struct Row {
        std::string expected;
        std::string actual;
        std::string heldTo;  // expectedStdout
    };
    const std::vector<Row> rows = {
        // Each language's spelling of the same number.
        {"a= -nan, b= -nan", "a= nan, b= NaN", "a= nan, b= NaN"},
        {"-nan", "-NaN", "-NaN"},
        {"x = inf m", "x = Infinity m", "x = Infinity m"},
        {"-inf\n", "-Infinity\n", "-Infinity\n"},
        {"+inf", "INF", "INF"},
        {"inf, -inf", "Infinity, -Infinity", "Infinity, -Infinity"},
        // Other numbers: the infinities' signs count, a not-a-number is no infinity.
        {"inf", "-inf", "inf"},
        {"-inf", "Infinity", "-inf"},
        {"nan", "inf", "nan"},
        {"inf", "0.000000", "inf"},
        // Not numbers: inside a word, cut short, or with more after them.
        {"banana", "baNaNa", "banana"},
        {"nan", "nanx", "nan"},
        {"nan", "nan_", "nan"},
        {"inf", "infinit", "inf"},
        {"1.nan", "1.NaN", "1.nan"},
        // A real difference after an accepted spelling is found where it is.
        {"= -nan \n", "= nan\n", "= nan \n"},
        {"-nan, -nan", "nan, nan, nan", "nan, nan"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected + " / " + row.actual);
        const runner::Case c{.out = row.expected, .anyNonFiniteSpelling = true};
        runner::Result r;
        r.status = 0;
        r.out = row.actual;
        EXPECT_EQ(runner::expectedStdout(c, r), row.heldTo);
        EXPECT_EQ(runner::differencesOf(c, r).empty(), row.heldTo == row.actual);
    }
    // A row that does not set it holds the run to its own bytes.
    runner::Result r;
    r.status = 0;
    r.out = "nan";
    const runner::Case strict{.out = "-nan"};
    EXPECT_EQ(runner::expectedStdout(strict, r), "-nan");
    EXPECT_EQ(runner::differencesOf(strict, r),
              std::vector<runner::Difference>{{.of = runner::Difference::Of::standardOutput}});
}

TEST(Position, CountsLinesAndColumnsAndGoesOnPastTheEnd) {
    EXPECT_EQ(runner::firstDifference("abc\ndef", "abc\ndXf"), 5u);
    EXPECT_EQ(runner::firstDifference("ab", "abc"), 2u);
    EXPECT_EQ(runner::placeOf("abc\ndef", 5), "line 2, column 2");
    const runner::Position past = runner::positionOf("ab\n", 5);
    EXPECT_EQ(past.line, 2u);
    EXPECT_EQ(past.column, 3u);
}

}  // namespace
