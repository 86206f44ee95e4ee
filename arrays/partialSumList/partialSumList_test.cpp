#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "partialSumList_cases.h"
#include "table_test.h"
#include "testing/block_layout.h"

namespace {

using tables::partialSumListCases::dialogue;
using tables::partialSumListCases::prompts;

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_TESTS(program, tables::partialSumList);

// Long elements, each 20 bytes.
std::string longToken(std::size_t k) {
    static const std::vector<std::string> forms = {"+0000000002147483647", "-0000000002147483648",
                                                   "00000000000000000042", "-0000000000000000001"};
    return forms[k % forms.size()];
}

// Fillers of 16 bytes from -1000 to 1000, so that a layout for a large block holds few
// elements.
std::string filler(std::size_t i) {
    const int value = static_cast<int>(i % 2001) - 1000;
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text = value < 0 ? "-" : "+";
    return text.append(15 - digits.size(), '0') + digits;
}

// For each block size, an input several blocks long in which a block boundary falls b bytes
// into a 20-byte element, for every b from 0 (just before it) to 20 (just after it), plus one
// boundary inside a run of white space; short elements fill the gaps. The expected output is
// computed here from the same tokens.
// stdin is a file, so that each of the program's reads gets a whole block of 64 KiB: the
// boundaries of the layout for 64 KiB are where its reads end, and so are those of the layout
// for 1 MiB and every sixteenth of the layout for 4 KiB.
TEST(BlockBoundaries, TokensStraddlingEveryOffsetAreReadWhole) {
    for (const std::size_t blockSize :
         {std::size_t{4096}, std::size_t{1} << 16, std::size_t{1} << 20}) {
        SCOPED_TRACE("blocks of " + std::to_string(blockSize) + " bytes");
        const std::size_t header = 11;  // the size, zero-padded to ten digits, and a line end
        runner::BlockLayout layout = runner::straddlingLayout(header, blockSize, longToken, filler);
        layout.add("123");
        std::vector<long long> elements;
        for (const std::string& token : layout.tokens) {
            elements.push_back(std::strtoll(token.c_str(), nullptr, 10));
        }

        char size[16];
        std::snprintf(size, sizeof size, "%010zu\n", elements.size());
        const std::string input = size + layout.body;
        ASSERT_GT(input.size(), (longToken(0).size() + 2) * blockSize);

        const runner::Result r =
            runner::run(program, input, {},
                        {.timeout = std::chrono::seconds(60), .stdinKind = runner::Stdin::file});
        EXPECT_EQ(r.ending(), "exit status 0");
        runner::expectSameBytes(r.out, dialogue(elements));
        EXPECT_EQ(r.err, "");
    }
}

// A size typed by the user does not size the arrays by itself: with 64 MiB of address space, a
// size of two thousand million and three elements end as the input ends. (The ceiling is an
// address-space limit, not the peak resident memory: a child's peak counts the memory of the
// test process when it forks.)
TEST(Memory, HugeSizeUsesMemoryOnlyForTheElementsTyped) {
    if (runner::sanitized()) GTEST_SKIP() << "sanitizer builds reserve a huge address space";
    const runner::Result r =
        runner::run(program, "2000000000 1 2 3", {}, {.addressSpaceLimit = 64 << 20});
    EXPECT_EQ(r.ending(), "exit status 1");
    EXPECT_EQ(r.out, prompts(4) + "Error: input: the input ended before element 4.\n");
    EXPECT_EQ(r.err, "");
}

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program, {.seeds = {"4\n3\n-1\n4\n10\n", "0\n", "2\n2147483647\n1\n", "-5\n",
                            "6 +1 -2 007 -2147483648 2147483647 0\n"}});
}

}  // namespace
