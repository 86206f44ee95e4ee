#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "judge/escape.h"
#include "polygonArea_cases.h"
#include "table_test.h"
#include "testing/block_layout.h"

namespace {

using tables::polygonAreaCases::Corners;
using tables::polygonAreaCases::dialogue;
using tables::polygonAreaCases::prompts;

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_TESTS(program, tables::polygonArea);

// Long coordinates, each 20 bytes, in the decimal, hexadecimal, plus-signed and exponent
// forms (the last three are the ones strtod reads for a fast reader).
std::string longToken(std::size_t k) {
    static const std::vector<std::string> forms = {"-1234.56789012345678", "0x1.921fb54442d18p+1",
                                                   "+987.654321098765432", "6.02214076000000e-03"};
    return forms[k % forms.size()];
}

// Fillers of 16 bytes, so that a layout for a large block holds few corners.
std::string filler(std::size_t i) {
    std::string text = std::to_string(i % 997) + ".5";
    return text + std::string(16 - text.size(), '0');
}

// For each block size, an input several blocks long in which a block boundary falls b bytes
// into a 20-byte coordinate, for every b from 0 (just before it) to 20 (just after it), plus
// one boundary inside a run of white space; short coordinates fill the gaps. The expected
// output is computed here from the same tokens.
// stdin is a file, so that each of the program's reads gets a whole block of 64 KiB: the
// boundaries of the layout for 64 KiB are where its reads end, and so are those of the layout
// for 1 MiB and every sixteenth of the layout for 4 KiB.
TEST(BlockBoundaries, TokensStraddlingEveryOffsetAreReadWhole) {
    for (const std::size_t blockSize :
         {std::size_t{4096}, std::size_t{1} << 16, std::size_t{1} << 20}) {
        SCOPED_TRACE("blocks of " + std::to_string(blockSize) + " bytes");
        const std::size_t header = 11;  // the count, zero-padded to ten digits, and a line end
        runner::BlockLayout layout = runner::straddlingLayout(header, blockSize, longToken, filler);
        layout.add("-7.25");
        if (layout.tokens.size() % 2 != 0) layout.add("42");
        const std::vector<std::string>& tokens = layout.tokens;

        Corners corners;
        for (std::size_t i = 0; i < tokens.size(); i += 2) {
            corners.emplace_back(std::strtod(tokens[i].c_str(), nullptr),
                                 std::strtod(tokens[i + 1].c_str(), nullptr));
        }
        char count[16];
        std::snprintf(count, sizeof count, "%010zu\n", corners.size());
        const std::string input = count + layout.body;
        ASSERT_GT(input.size(), (longToken(0).size() + 2) * blockSize);

        const runner::Result r =
            runner::run(program, input, {},
                        {.timeout = std::chrono::seconds(60), .stdinKind = runner::Stdin::file});
        EXPECT_EQ(r.ending(), "exit status 0");
        runner::expectSameBytes(r.out, dialogue(corners));
        EXPECT_EQ(r.err, "");
    }
}

// A count typed by the user does not size the arrays by itself: with 64 MiB of address space,
// a count of two thousand million and three corners end as the input ends. (The ceiling is an
// address-space limit, not the peak resident memory: a child's peak counts the memory of the
// test process when it forks.)
TEST(Memory, HugeCountUsesMemoryOnlyForTheCornersTyped) {
    if (runner::sanitized()) GTEST_SKIP() << "sanitizer builds reserve a huge address space";
    const runner::Result r =
        runner::run(program, "2000000000 0 0 4 0 0 3", {}, {.addressSpaceLimit = 64 << 20});
    EXPECT_EQ(r.ending(), "exit status 1");
    EXPECT_EQ(r.out,
              prompts(4) + "Error: input: the input ended before the x coordinate of corner 4.\n");
    EXPECT_EQ(r.err, "");
}

// Memory that runs out while the arrays grow, corner by corner: where it runs out depends on
// the allocator, so the test checks the shape of the output rather than its bytes.
TEST(Memory, RunningOutEndsWithAnErrorLine) {
    if (runner::sanitized()) GTEST_SKIP() << "sanitizer builds reserve a huge address space";
    std::string input = "2000000000\n";
    for (int i = 0; i < 1'000'000; ++i) input += "1 2\n";
    const runner::Result r = runner::run(program, input, {}, {.addressSpaceLimit = 16 << 20});
    const std::string message = "Error: input: not enough memory.\n";
    EXPECT_EQ(r.ending(), "exit status 1");
    EXPECT_EQ(r.err, "");
    ASSERT_TRUE(r.out.ends_with(message))
        << runner::escaped(r.out.substr(r.out.size() > 200 ? r.out.size() - 200 : 0));
    // Whatever was prompted for before memory ran out stands in full before the message.
    const std::string before = r.out.substr(0, r.out.size() - message.size());
    const std::size_t last = before.rfind('#');
    ASSERT_NE(last, std::string::npos);
    const int corners = std::atoi(before.c_str() + last + 1);
    EXPECT_GT(corners, 1000);
    EXPECT_LT(corners, 1'000'000);
    EXPECT_TRUE(before == prompts(corners)) << "prompts up to corner " << corners;
}

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program, {.seeds = {"3\n0 0\n4 0\n0 3\n", "4\n2 1\n5 1\n5 3\n2 3\n", "2\n",
                            "5 -1e3 0x1p3 inf nan 1 2 3 4 5 6 +7 -8\n"},
                  .allowedStatuses = {0, 1, 255}});
}

}  // namespace
