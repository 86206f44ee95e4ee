#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table_test.h"

namespace tables {
runner::Table letterFrequency();
}

namespace {

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_TESTS(program, tables::letterFrequency);

const std::string header = "   word       frequency of a\n";

// The lines of the report for input, computed here independently of the program: every
// maximal run of bytes that are not white space, formatted by snprintf with the report's own
// format.
std::string reportLines(std::string_view input) {
    std::string lines;
    std::size_t i = 0;
    while (true) {
        while (i < input.size() && std::isspace(static_cast<unsigned char>(input[i]))) ++i;
        if (i == input.size()) return lines;
        const std::size_t start = i;
        while (i < input.size() && !std::isspace(static_cast<unsigned char>(input[i]))) ++i;
        const std::string word(input.substr(start, i - start));
        const auto count = static_cast<int>(std::count(word.begin(), word.end(), 'a'));
        std::vector<char> line(word.size() + 32);
        const int n = std::snprintf(line.data(), line.size(), "%10s\t\t%d\n", word.c_str(), count);
        lines.append(line.data(), static_cast<std::size_t>(n));
    }
}

// Compares a run's stdout, stderr and status with a successful one's, and its output.txt with
// the report expected, for inputs too large to print on failure.
void expectReport(const runner::Result& r, const std::string& expected) {
    EXPECT_EQ(r.ending(), "exit status 0");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.files.size(), 2u);
    EXPECT_EQ(r.files[0].name, "input.txt");
    EXPECT_EQ(r.files[1].name, "output.txt");
    runner::expectSameBytes(r.files[1].content, expected, "output.txt");
}

void expectReport(const std::string& input) {
    expectReport(runner::run(program, "", {runner::file("input.txt", input)},
                             {.timeout = std::chrono::seconds(60)}),
                 header + reportLines(input));
}

// Fills input up to `before` bytes ahead of the next boundary between blocks of blockSize
// bytes: words in the last 4 KiB before that point, blanks ahead of them, so that the report
// stays small for large blocks.
void fillUpTo(std::string& input, std::size_t blockSize, std::size_t before) {
    const std::size_t target = (input.size() + before) / blockSize * blockSize + blockSize - before;
    if (target > input.size() + 4096) input.append(target - 4096 - input.size(), ' ');
    while (input.size() + 8 <= target) input += "Alfalfa\n";
    input.append(target - input.size(), ' ');
}

// The block sizes the file is read in, the program's own among them, and the word lengths
// placed across their boundaries (fewer for the largest block, whose file grows by a block
// for every offset).
struct Sweep {
    std::size_t blockSize;
    std::vector<std::size_t> lengths;
};
const std::vector<Sweep> sweeps = {
    {4096, {1, 2, 9, 10, 11, 31, 64}},
    {1 << 16, {1, 2, 9, 10, 11, 31, 64}},
    {1 << 20, {1, 31}},
};

// For each word length, a word of that length at every offset across a block boundary: the
// boundary falls before it, at each of its bytes, after it, and inside the white space after it.
TEST(BlockBoundary, WordsAtEveryOffset) {
    for (const Sweep& sweep : sweeps) {
        SCOPED_TRACE("blocks of " + std::to_string(sweep.blockSize) + " bytes");
        std::string input;
        for (const std::size_t length : sweep.lengths) {
            for (std::size_t offset = 0; offset <= length + 2; ++offset) {
                fillUpTo(input, sweep.blockSize, offset);
                std::string word(length, 'x');
                for (std::size_t i = 0; i < length; ++i) word[i] = "banana,Aa!"[(i + offset) % 10];
                input += word + " \t\n";
            }
        }
        expectReport(input);
    }
}

// Words that span whole blocks, and a file that ends inside a word exactly at a block boundary.
TEST(BlockBoundary, WordsLongerThanABlock) {
    for (const Sweep& sweep : sweeps) {
        const std::size_t block = sweep.blockSize;
        SCOPED_TRACE("blocks of " + std::to_string(block) + " bytes");
        std::string input;
        for (const std::size_t length : {block - 1, block, block + 1, 3 * block + 17}) {
            fillUpTo(input, block, 5);
            std::string word(length, 'b');
            for (std::size_t i = 0; i < length; i += 7) word[i] = 'a';
            input += word + "\n";
        }
        fillUpTo(input, block, 100);
        input += std::string(100, 'a');
        ASSERT_EQ(input.size() % block, 0u);
        expectReport(input);
    }
}

// Some MiB of words of every length from 1 to 60, then a word of 2 MiB: repeated, the input
// of the memory test.
std::string largePattern() {
    const std::string letters =
        "abracadabra,banana.Alpaca-savanna;caravan!kilometres(altitude)Bahamian'";
    std::string pattern;
    for (std::size_t length = 1; pattern.size() < (2u << 20); length = length % 60 + 1) {
        pattern.append(letters, length % 11, length);
        pattern += length % 13 == 0 ? "\n" : " ";
    }
    return pattern + std::string(2u << 20, 'a') + "\n";
}

// A ceiling far below the size of the file: memory grows with the longest word, not with the
// file or the report. The ceiling is an address-space limit rather than the peak resident
// memory, which for a child counts the memory of the test process when it forks. The file lies
// outside the working directory, reached through a symbolic link, and is removed whatever
// happens.
TEST(Memory, BoundedByTheLongestWord) {
    if (runner::sanitized()) GTEST_SKIP() << "sanitizer builds reserve a huge address space";
    constexpr std::size_t repeats = 10;
    std::unique_ptr<runner::LargeFile> input;
    {
        const std::string pattern = largePattern();
        input = std::make_unique<runner::LargeFile>(pattern, repeats * pattern.size());
    }
    const runner::Result r =
        runner::run(program, "", {input->link("input.txt")},
                    {.timeout = std::chrono::seconds(60), .addressSpaceLimit = 16 << 20});
    std::string expected = header;
    const std::string lines = reportLines(largePattern());
    for (std::size_t i = 0; i < repeats; ++i) expected += lines;
    expectReport(r, expected);
}

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program, {.seeds = {"Aardvark banana banana, hello\n", "a\tb\n\nc  d\r\n",
                            "An aardvark ate a banana, and Anna laughed.\n"},
                  .allowedStatuses = {0, 1},
                  .inputFile = "input.txt"});
}

}  // namespace
