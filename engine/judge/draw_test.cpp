// Random inputs with shrinking: Draw, its seeds, and shrink().
#include "judge/draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using runner::Draw;

// The numbers of splitmix64's published sequence for seed 0: a seed names the same inputs on
// every platform, for the tests' RANDOM_INPUT_SEED and the checker's --seed alike.
TEST(Seeds, AreTheSplitmix64SequenceOfTheSeed) {
    const std::uint64_t first = 0xe220a8397b1dcdafu;
    const std::uint64_t second = 0x6e789e6aa1b965f4u;
    EXPECT_EQ(runner::splitmix64(0, 1), first);
    EXPECT_EQ(runner::splitmix64(0, 2), second);
    EXPECT_EQ(runner::inputSeed(0, 0), first);
    EXPECT_EQ(runner::inputSeed(0, 1), second);
    Draw d(0);
    // A range of 2^64 values has a size that wraps to 0, which reduce() takes as no reduction, so
    // the raw sequence shows through count(). The first draw is number 1, since next() counts up
    // before it draws.
    EXPECT_EQ(d.count(0, SIZE_MAX), first);
    EXPECT_EQ(d.count(0, SIZE_MAX), second);
}

TEST(Draw, ChoicesPastTheEndGiveTheSimplestValues) {
    Draw d(std::vector<std::uint64_t>{});
    EXPECT_EQ(d.count(3, 9), 3u);
    EXPECT_EQ(d.integer(-5, 5), 0);
    EXPECT_EQ(d.integer(3, 9), 3);
    EXPECT_EQ(d.integer(-9, -3), -3);
    EXPECT_FALSE(d.oneIn(4));
    EXPECT_EQ(d.pick({"first", "second"}), "first");
    // The length is 2 + 0, and each of the two letters then takes index 0.
    EXPECT_EQ(d.word(2, 5, "xyz"), "xx");
}

TEST(Draw, IntegersMoveAwayFromZeroOneStepAtATime) {
    // The range holds eight values, so the ninth number, 8, is reduced to 0 and gives 0 again. For
    // 5, zero lies at offset 2 and both sides have room for 2 steps, so the offset is 2 + (5 - 2)
    // = 5, which is the value 3.
    Draw d(std::vector<std::uint64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8});
    std::vector<long long> values;
    for (int i = 0; i < 9; ++i) values.push_back(d.integer(-2, 5));
    // Both sides in turn while both have room, then the side that is left.
    EXPECT_EQ(values, (std::vector<long long>{0, 1, -1, 2, -2, 3, 4, 5, 0}));
}

TEST(Draw, TheWholeRangeOfLongLongNeitherOverflowsNorSkipsZero) {
    // Below zero there is one value more than above it. The numbers up to 2^64 - 2 therefore
    // alternate, and only the last one, UINT64_MAX, takes the one-sided branch and lands on
    // LLONG_MIN.
    Draw d(std::vector<std::uint64_t>{0, 1, 2, UINT64_MAX - 2, UINT64_MAX - 1, UINT64_MAX});
    EXPECT_EQ(d.integer(LLONG_MIN, LLONG_MAX), 0);
    EXPECT_EQ(d.integer(LLONG_MIN, LLONG_MAX), 1);
    EXPECT_EQ(d.integer(LLONG_MIN, LLONG_MAX), -1);
    EXPECT_EQ(d.integer(LLONG_MIN, LLONG_MAX), LLONG_MAX);
    EXPECT_EQ(d.integer(LLONG_MIN, LLONG_MAX), LLONG_MIN + 1);
    EXPECT_EQ(d.integer(LLONG_MIN, LLONG_MAX), LLONG_MIN);
}

TEST(Draw, OneInIsTrueForTheLastOfItsNChoices) {
    Draw d(std::vector<std::uint64_t>{3, 2, 7});
    EXPECT_TRUE(d.oneIn(4));
    EXPECT_FALSE(d.oneIn(4));
    EXPECT_TRUE(d.oneIn(4));  // 7 is 3 among 4 choices
}

// What a seeded draw records replays to the same values, and stays within the ranges.
TEST(Draw, ASeededDrawReplaysFromItsChoices) {
    auto values = [](Draw& d) {
        std::vector<long long> v;
        for (int i = 0; i < 50; ++i) {
            v.push_back(d.integer(-1000, 1000));
            v.push_back(static_cast<long long>(d.count(1, 3)));
            v.push_back(d.oneIn(3) ? 1 : 0);
            // A word takes one choice for its length and one for each byte, so a replay that read
            // a different length would shift every later value.
            v.push_back(static_cast<long long>(d.word(0, 4, "ab").size()));
        }
        return v;
    };
    Draw seeded(42);
    const std::vector<long long> first = values(seeded);
    Draw again(42);
    EXPECT_EQ(values(again), first);
    Draw replay(seeded.choices());
    // The recorded numbers are already below their range's size, so reducing them a second time
    // leaves them as they are.
    EXPECT_EQ(values(replay), first);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(),
                            [](long long v) { return v >= -1000 && v <= 1000; }));
    Draw other(43);
    EXPECT_NE(values(other), first);
}

TEST(Draw, EmptyRangesAreRefused) {
    Draw d(1);
    EXPECT_THROW(d.count(2, 1), std::invalid_argument);
    EXPECT_THROW(d.integer(2, 1), std::invalid_argument);
    EXPECT_THROW(d.pick({}), std::invalid_argument);
}

// A generator of lists of numbers, and a fault that shows only when a value reaches 500.
std::vector<long long> numbersFrom(Draw& d) {
    // The first choice is the length and each later one a value. From 0 to 1000 a choice k gives
    // the value k itself.
    std::vector<long long> v(d.count(0, 20));
    for (long long& x : v) x = d.integer(0, 1000);
    return v;
}
// Every list of choices can be replayed: missing numbers count as 0 and surplus ones are not read.
// This lets shrink() delete choices anywhere.
bool hasLargeValue(const std::vector<std::uint64_t>& choices) {
    Draw d(choices);
    const auto v = numbersFrom(d);
    return std::any_of(v.begin(), v.end(), [](long long x) { return x >= 500; });
}

TEST(Shrink, ReachesTheSmallestFailingInput) {
    std::vector<std::uint64_t> failing;
    for (std::uint64_t seed = 1; failing.empty(); ++seed) {
        Draw d(seed);
        numbersFrom(d);
        // More than 10 choices means at least 10 values, which leaves shrink() runs to delete.
        if (hasLargeValue(d.choices()) && d.choices().size() > 10) failing = d.choices();
    }
    const auto smallest = runner::shrink(failing, hasLargeValue);
    // Neither number can go: {500} alone means 500 % 21 = 17 values, all 0, and {1} means a single
    // 0. With 499 the fault no longer shows.
    EXPECT_EQ(smallest, (std::vector<std::uint64_t>{1, 500}));
    Draw d(smallest);
    EXPECT_EQ(numbersFrom(d), (std::vector<long long>{500}));
}

TEST(Shrink, IsDeterministicAndKeepsToItsAttempts) {
    const std::vector<std::uint64_t> start = {9, 700, 3, 800, 12, 5, 999, 4, 4, 4};
    int calls = 0;
    auto counting = [&](const std::vector<std::uint64_t>& c) {
        ++calls;
        return hasLargeValue(c);
    };
    const auto once = runner::shrink(start, counting, 10);
    // The third call keeps {9, 700}, and the last three halve the length to 4, 2 and 1, so the
    // attempts end at {1, 700}.
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(hasLargeValue(once));
    EXPECT_LT(once.size(), start.size());
    calls = 0;
    EXPECT_EQ(runner::shrink(start, counting, 10), once);
}

}  // namespace
