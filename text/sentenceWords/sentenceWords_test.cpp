#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "sentenceWords_cases.h"
#include "table_test.h"

namespace {

using tables::sentenceWordsCases::dialogue;

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_TESTS(program, tables::sentenceWords);

// The words of line, found independently of the program's tokenizer.
std::vector<std::string> wordsOf(std::string_view line) {
    std::vector<std::string> words;
    std::size_t start = line.find_first_not_of(" ,;:?!");
    while (start != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(" ,;:?!", start), line.size());
        words.emplace_back(line.substr(start, end - start));
        start = line.find_first_not_of(" ,;:?!", end);
    }
    return words;
}

void expectSentence(const std::string& input, std::string_view line) {
    const runner::Result r = runner::run(program, input, {}, {.timeout = std::chrono::seconds(60)});
    EXPECT_EQ(r.ending(), "exit status 0");
    EXPECT_EQ(r.err, "");
    runner::expectSameBytes(r.out, dialogue(wordsOf(line)));
}

// The sizes of the blocks in which the program may read its input and buffer its word lines:
// its own among them.
const std::vector<std::size_t> blockSizes = {4096, 1 << 16, 1 << 20};

// A line six blocks long whose words and runs of delimiters have stepping lengths, so that
// block ends fall at many offsets in a word and in the delimiters, on input and on output.
TEST(LongLine, WordsAndDelimitersAtEveryOffset) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789.'-ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string delimiters = " ,;:?! ,;:?!";
    for (const std::size_t block : blockSizes) {
        SCOPED_TRACE("blocks of " + std::to_string(block) + " bytes");
        std::string line;
        for (std::size_t i = 0; line.size() < 6 * block; ++i) {
            line.append(letters, i % 17, 1 + i % 43);
            line.append(delimiters, i % 6, 1 + i % 5);
        }
        expectSentence(line + "\nnext line\n", line);
    }
}

// The line feed at each offset around a block boundary, with more input after it, and a line
// without a line feed that ends there.
TEST(LongLine, LineFeedAroundABlockBoundary) {
    for (const std::size_t block : blockSizes) {
        for (const std::size_t length :
             {block - 2, block - 1, block, block + 1, 2 * block - 1, 2 * block, 2 * block + 1}) {
            SCOPED_TRACE("line of " + std::to_string(length) + " bytes");
            std::string line;
            while (line.size() < length) line += "Hello, world! ";
            line.resize(length);
            expectSentence(line + "\nmore words, not read\n", line);
            expectSentence(line, line);
        }
    }
}

// Words longer than a block are written whole.
TEST(LongLine, WordsLongerThanABlock) {
    for (const std::size_t block : blockSizes) {
        SCOPED_TRACE("blocks of " + std::to_string(block) + " bytes");
        const std::string line = std::string(block, 'x') + " y " + std::string(block + 1, 'z') +
                                 "!" + std::string(3 * block + 5, 'w');
        expectSentence(line + "\n", line);
    }
}

// Memory grows with the first line, not with what follows it, which is never read: 40 MiB of
// input after a short first line, with 16 MiB of address space. (An address-space limit rather
// than the peak resident memory, which for a child counts the memory of the test process when
// it forks: this one holds the 40 MiB of input.)
TEST(Memory, BoundedByTheFirstLine) {
    if (runner::sanitized()) GTEST_SKIP() << "sanitizer builds reserve a huge address space";
    std::string input = "Hello, world! How are you?\n";
    while (input.size() < (40u << 20)) input += "More lines, never read: words and words.\n";
    const runner::Result r = runner::run(program, input, {}, {.addressSpaceLimit = 16 << 20});
    EXPECT_EQ(r.ending(), "exit status 0");
    EXPECT_EQ(r.out, dialogue({"Hello", "world", "How", "are", "you"}));
    EXPECT_EQ(r.err, "");
}

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program, {.seeds = {"Hello, world! How are you?\n", "It is late. Go home.\n",
                            "one\ttwo;;three\n", " ,?! \n"},
                  .allowedStatuses = {0, 1}});
}

}  // namespace
