#include "judge/mistakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using runner::Explanation;

// One row of the ranking: which entries reproduce which cases, which cases failed, and the
// explanations named, best first.
struct Ranking {
    std::string name;
    std::vector<std::vector<bool>> reproduced;  // [entry][case]
    std::vector<bool> failing;
    std::vector<Explanation> named;
};
void PrintTo(const Ranking& r, std::ostream* os) { *os << r.name; }

class Rank : public testing::TestWithParam<Ranking> {};
TEST_P(Rank, NamesTheEntriesThatExplainTheFailures) {
    const Ranking& r = GetParam();
    EXPECT_EQ(runner::rank(r.reproduced, r.failing), r.named);
}

// Cases 0 and 1 fail, 2 and 3 pass, in most rows.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, Rank,
    testing::Values(
        Ranking{"nothing_failed", {{true, true}}, {false, false}, {}},
        Ranking{"none_explains", {{false, false, true, true}}, {true, true, false, false}, {}},
        // The entry that explains every failure and breaks no pass comes first, and alone:
        // nothing is left for the others to explain.
        Ranking{"one_explains_all",
                {{true, false, true, true}, {true, true, true, true}, {false, true, true, true}},
                {true, true, false, false},
                {{.entry = 1, .explained = {0, 1}, .broken = 0}}},
        // Two that each explain one failure are both named, the one that reproduces more of
        // the learner's cases first.
        Ranking{"two_explain_parts",
                {{false, true, true, true}, {true, false, true, true}, {false, false, true, true}},
                {true, true, false, false},
                {{.entry = 0, .explained = {1}, .broken = 0},
                 {.entry = 1, .explained = {0}, .broken = 0}}},
        // Of two that explain as much, the one that breaks fewer passing cases.
        Ranking{"fewer_broken_first",
                {{true, true, false, false}, {true, true, true, false}},
                {true, true, false, false},
                {{.entry = 1, .explained = {0, 1}, .broken = 1}}},
        // The one that reproduces more of the learner's cases wins over one that explains more
        // failures but breaks passes; the other still names what is left.
        Ranking{"most_reproduced_first",
                {{true, true, false, true, true}, {true, true, true, false, false}},
                {true, true, true, false, false},
                {{.entry = 0, .explained = {0, 1}, .broken = 0},
                 {.entry = 1, .explained = {0, 1, 2}, .broken = 2}}},
        // One that breaks as many passing cases as it explains failing ones is a coincidence.
        Ranking{"coincidence_not_named",
                {{true, true, false, false}, {true, false, false, true}},
                {true, true, false, false},
                {}},
        // Entries that the runs cannot tell apart are named together, the first in the
        // catalogue leading.
        Ranking{"alike_named_together",
                {{false, false, true, true}, {true, true, true, false}, {true, true, true, false}},
                {true, true, false, false},
                {{.entry = 1, .explained = {0, 1}, .broken = 1, .alike = {2}}}}),
    [](const testing::TestParamInfo<Ranking>& row) { return row.param.name; });

const runner::Catalogue catalogue = {
    {.name = "a", .says = "Mistake A.", .fixes = {{runner::Language::python, "Fix A in Python."}}},
    {.name = "b", .says = "Mistake B."},
};

TEST(MistakeHint, SaysHowSureItIsInTheLearnersLanguage) {
    EXPECT_EQ(runner::mistakeHint(catalogue, {.entry = 0, .explained = {0, 3, 4}}, 3,
                                  runner::Language::python),
              "Mistake A. Fix A in Python.\nThe program prints exactly what ours prints with "
              "this one mistake, in all 3 failing cases.");
    EXPECT_EQ(runner::mistakeHint(catalogue, {.entry = 0, .explained = {1}}, 1,
                                  runner::Language::javascript),
              "Mistake A.\nThe program prints exactly what ours prints with this one mistake, in "
              "the failing case.");
    EXPECT_EQ(runner::mistakeHint(catalogue, {.entry = 1, .explained = {1, 2}, .broken = 1}, 5,
                                  runner::Language::python),
              "Mistake B.\nThe program prints exactly what ours prints with this one mistake, in "
              "2 of the 5 failing cases, though ours with it would also fail 1 case that this "
              "program passes.");
    const Explanation both{.entry = 1, .explained = {0}, .alike = {0}};
    EXPECT_EQ(runner::mistakeHint(catalogue, both, 1, runner::Language::python),
              "Mistake B.\nOr: Mistake A. Fix A in Python.\nThe program prints exactly what ours "
              "prints with any one of these mistakes, in the failing case.");
    EXPECT_EQ(runner::mistakeNames(catalogue, both), (std::vector<std::string>{"b", "a"}));
}

// A learner's run is reproduced by the same stdout, ending and files; stderr is the language's.
TEST(Reproduces, TheSameOutputEndingAndFiles) {
    const runner::Case c{.name = "c", .out = "x = nan\n", .anyNonFiniteSpelling = true};
    runner::Result mistake;
    mistake.out = "x = -nan\n";
    mistake.status = 0;
    runner::Result learner;
    learner.out = "x = NaN\n";
    learner.err = "Traceback\n";
    learner.status = 0;
    EXPECT_TRUE(runner::reproduces(c, mistake, learner));
    learner.status = 1;
    EXPECT_FALSE(runner::reproduces(c, mistake, learner));
    learner.status = 0;
    learner.files = {runner::file("output.txt", "")};
    EXPECT_FALSE(runner::reproduces(c, mistake, learner));
    learner.files.clear();
    learner.out = "x = NaN \n";
    EXPECT_FALSE(runner::reproduces(c, mistake, learner));
    runner::Case exact = c;
    exact.anyNonFiniteSpelling = false;
    learner.out = "x = NaN\n";
    EXPECT_FALSE(runner::reproduces(exact, mistake, learner));
}

}  // namespace
