// In what a run differs from its case, and where.
#include "differences.h"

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

TEST(Position, CountsLinesAndColumnsAndGoesOnPastTheEnd) {
    EXPECT_EQ(runner::firstDifference("abc\ndef", "abc\ndXf"), 5u);
    EXPECT_EQ(runner::firstDifference("ab", "abc"), 2u);
    EXPECT_EQ(runner::placeOf("abc\ndef", 5), "line 2, column 2");
    const runner::Position past = runner::positionOf("ab\n", 5);
    EXPECT_EQ(past.line, 2u);
    EXPECT_EQ(past.column, 3u);
}

}  // namespace
