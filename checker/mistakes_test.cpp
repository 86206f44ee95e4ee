// The catalogues of mistakes: every entry's build (NAME_mistakes, beside the checker) differs
// from our program on at least one case of the program's table or one random input, so that
// each entry is a mistake the checker can see; and entries that differ are told apart by name.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "judge/cases.h"
#include "judge/draw.h"
#include "judge/mistakes.h"
#include "judge/verdict.h"
#include "run/runner.h"

namespace tables {
#define X(name) runner::Table name();
#include "tables.inc"
#undef X
}  // namespace tables

namespace catalogues {
#define X(name) runner::Catalogue name();
#include "tables.inc"
#undef X
}  // namespace catalogues

namespace {

struct Program {
    std::string name;
    runner::Table (*table)();
    runner::Catalogue (*catalogue)();
};
void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

const std::vector<Program> programs = {
#define X(name) {#name, tables::name, catalogues::name},
#include "tables.inc"
#undef X
};

// Random inputs tried for an entry that every row of the table passes.
constexpr int randomInputs = 200;

// A mistake that makes the program wait shows it within seconds.
runner::Options quick() {
    runner::Options options;
    options.timeout = std::chrono::milliseconds(3000);
    return options;
}

class Catalogue : public testing::TestWithParam<Program> {};

TEST_P(Catalogue, EveryEntryIsAMistakeThatShows) {
    const Program& p = GetParam();
    const runner::Catalogue catalogue = p.catalogue();
    const runner::Table table = p.table();
    const std::string build = std::string(REFERENCE_DIR) + "/" + p.name + "_mistakes";
    const std::string ours = std::string(REFERENCE_DIR) + "/" + p.name;
    ASSERT_FALSE(catalogue.empty());
    std::set<std::string> names;
    for (std::size_t e = 0; e < catalogue.size(); ++e) {
        const runner::Mistake& m = catalogue[e];
        EXPECT_TRUE(names.insert(m.name).second) << "two entries named " << m.name;
        const std::vector<std::string> command = {build, std::to_string(e)};
        bool shows = false;
        for (const runner::Case& row : table.cases) {
            if (row.makeWhole != nullptr) continue;  // the rows too large to build every time
            if (!runner::check(command, row, quick()).passed) {
                shows = true;
                break;
            }
        }
        for (int i = 0; !shows && table.random != nullptr && i < randomInputs; ++i) {
            runner::Draw draw(runner::inputSeed(7, static_cast<std::size_t>(i)));
            const runner::Input input = table.random(draw);
            const runner::Result reference = runner::run(ours, input.stdinBytes, input.files);
            const runner::Case c = runner::fromReference("random", input, reference);
            shows = !runner::check(command, c, quick()).passed;
        }
        EXPECT_TRUE(shows) << p.name << " entry " << e << " (" << m.name
                           << ") passes every case and every random input tried";
    }
}

INSTANTIATE_TEST_SUITE_P(Checker, Catalogue, testing::ValuesIn(programs),
                         [](const testing::TestParamInfo<Program>& row) { return row.param.name; });

// The build runs our program unchanged for no entry: an argument that names none ends it at once.
TEST(CatalogueBuild, AnArgumentThatNamesNoEntryRunsNothing) {
    for (const char* argument : {"", "x", "100000", "-1"}) {
        const runner::Result r =
            runner::run({std::string(REFERENCE_DIR) + "/twoNumbers_mistakes", argument}, "6 5\n");
        EXPECT_EQ(r.ending(), "exit status 125") << argument;
        EXPECT_EQ(r.out, "") << argument;
    }
}

}  // namespace
