#include "legacy.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using runner::Case;
using runner::Entry;

const std::string program = PROGRAM_PATH;
const std::string header = "   word       frequency of a\n";

// The program reads input.txt in blocks of this many bytes.
constexpr std::size_t block = 1 << 16;

// A run of input.txt that leaves output.txt holding the header and then lines.
Case report(std::string name, std::string input, const std::string& lines) {
    return Case{.name = std::move(name),
                .files = {runner::file("input.txt", input)},
                .after = std::vector<Entry>{runner::file("input.txt", input),
                                            runner::file("output.txt", header + lines)}};
}

class Report : public testing::TestWithParam<Case> {};
TEST_P(Report, WritesOutputTxt) { runner::expectCase(program, GetParam()); }

const std::string fourWords =
    "  Aardvark\t\t2\n"
    "    banana\t\t3\n"
    "   banana,\t\t3\n"
    "     hello\t\t0\n";

INSTANTIATE_TEST_SUITE_P(
    Words, Report,
    testing::Values(
        report("capital_a_punctuation_and_no_letter", "Aardvark banana banana, hello\n", fourWords),
        report("tabs_line_ends_and_runs_of_blanks",
               "   Aardvark\t\tbanana\n\n\nbanana,  \r\n\v\f hello", fourWords),
        report("only_lower_case_a_counts", "AAAA aaaa \xc3\xa0", "      AAAA\t\t0\n      aaaa\t\t4\n"
                                                                 "        \xc3\xa0\t\t0\n"),
        report("ten_characters_fill_the_field", "abcdefghi abcdefghij abcdefghijk",
               " abcdefghi\t\t1\nabcdefghij\t\t1\nabcdefghijk\t\t1\n"),
        report("words_longer_than_thirty_are_whole",
               "abracadabra-abracadabra-abracadabra " + std::string(40, 'a'),
               "abracadabra-abracadabra-abracadabra\t\t15\n" + std::string(40, 'a') + "\t\t40\n"),
        report("digits_and_punctuation_belong_to_words", "a,a. 1a2 (banana) -",
               "      a,a.\t\t2\n       1a2\t\t1\n  (banana)\t\t3\n         -\t\t0\n"),
        report("nul_byte_is_a_character", std::string("a\0a b\0", 6),
               std::string("       a\0a\t\t2\n", 14) + std::string("        b\0\t\t0\n", 14)),
        report("control_and_high_bytes_are_characters", "\x01\x7f\xff" "a",
               "      \x01\x7f\xff" "a\t\t1\n"),
        report("empty_file", "", ""),
        report("white_space_only", " \n\t\r\n\v\f ", ""),
        Case{.name = "old_output_is_replaced",
             .files = {runner::file("input.txt", "banana"), runner::file("output.txt", "old report\n")},
             .after = std::vector<Entry>{runner::file("input.txt", "banana"),
                                         runner::file("output.txt", header + "    banana\t\t3\n")}}),
    runner::caseName);

class Failure : public testing::TestWithParam<Case> {};
TEST_P(Failure, IsReported) { runner::expectCase(program, GetParam()); }

std::string repeated(const std::string& text, std::size_t times) {
    std::string all;
    for (std::size_t i = 0; i < times; ++i) all += text;
    return all;
}

const std::string fullDisk = "Error: output.txt: cannot write (No space left on device).\n";

INSTANTIATE_TEST_SUITE_P(
    Files, Failure,
    testing::Values(
        Case{.name = "missing_input_empties_old_output",
             .out = "Error.", .status = 255,
             .files = {runner::file("output.txt", header + fourWords)},
             .after = std::vector<Entry>{runner::file("output.txt", "")}},
        Case{.name = "missing_input_creates_empty_output",
             .out = "Error.", .status = 255,
             .after = std::vector<Entry>{runner::file("output.txt", "")}},
        Case{.name = "missing_input_comes_before_an_unusable_output",
             .out = "Error.", .status = 255,
             .files = {runner::directory("output.txt")},
             .after = std::vector<Entry>{runner::directory("output.txt")}},
        Case{.name = "output_cannot_be_created",
             .out = "Error: output.txt: cannot open (Is a directory).\n", .status = 1,
             .files = {runner::file("input.txt", "banana"), runner::directory("output.txt")},
             .after = std::vector<Entry>{runner::file("input.txt", "banana"),
                                         runner::directory("output.txt")}},
        Case{.name = "disk_full_at_the_end",
             .out = fullDisk, .status = 1,
             .files = {runner::file("input.txt", "banana"), runner::symlink("output.txt", "/dev/full")}},
        Case{.name = "disk_full_while_writing",
             .out = fullDisk, .status = 1,
             .files = {runner::file("input.txt", repeated("banana ", block)),
                       runner::symlink("output.txt", "/dev/full")}},
        Case{.name = "input_cannot_be_read",
             .out = "Error: input.txt: cannot read (Is a directory).\n", .status = 1,
             .files = {runner::directory("input.txt")},
             .after = std::vector<Entry>{runner::directory("input.txt"),
                                         runner::file("output.txt", header)}}),
    runner::caseName);

// The report computed here, independently of the program: every maximal run of bytes that
// are not white space, formatted by snprintf with the report's own format.
std::string expectedReport(std::string_view input) {
    std::string lines = header;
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
// the report computed for input, for inputs too large to print on failure.
void expectReport(const runner::Result& r, std::string_view input) {
    EXPECT_EQ(r.ending(), "exit status 0");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.files.size(), 2u);
    EXPECT_EQ(r.files[0].name, "input.txt");
    EXPECT_EQ(r.files[1].name, "output.txt");
    runner::expectSameBytes(r.files[1].content, expectedReport(input), "output.txt");
}

void expectReport(const std::string& input) {
    expectReport(runner::run(program, "", {runner::file("input.txt", input)}), input);
}

// Fills input with words and white space up to `before` bytes ahead of the next block boundary.
void fillUpTo(std::string& input, std::size_t before) {
    const std::size_t target = (input.size() + before) / block * block + block - before;
    while (input.size() + 8 <= target) input += "Alfalfa\n";
    input.append(target - input.size(), ' ');
}

// For each word length, a word of that length at every offset across a block boundary: the
// boundary falls before it, at each of its bytes, after it, and inside the white space after it.
TEST(BlockBoundary, WordsAtEveryOffset) {
    std::string input;
    for (const std::size_t length : {1u, 2u, 9u, 10u, 11u, 31u, 64u}) {
        for (std::size_t offset = 0; offset <= length + 2; ++offset) {
            fillUpTo(input, offset);
            std::string word(length, 'x');
            for (std::size_t i = 0; i < length; ++i) word[i] = "banana,Aa!"[(i + offset) % 10];
            input += word + " \t\n";
        }
    }
    expectReport(input);
}

// Words that span whole blocks, and a file that ends inside a word exactly at a block boundary.
TEST(BlockBoundary, WordsLongerThanABlock) {
    std::string input;
    for (const std::size_t length : {block - 1, block, block + 1, 3 * block + 17}) {
        fillUpTo(input, 5);
        std::string word(length, 'b');
        for (std::size_t i = 0; i < length; i += 7) word[i] = 'a';
        input += word + "\n";
    }
    fillUpTo(input, 100);
    input += std::string(100, 'a');
    ASSERT_EQ(input.size() % block, 0u);
    expectReport(input);
}

// Some tens of MiB of words, one of them 2 MiB long.
std::string largeInput() {
    const std::string letters =
        "abracadabra,banana.Alpaca-savanna;caravan!kilometres(altitude)Bahamian'";
    std::string input;
    std::size_t length = 1;
    bool longWord = false;
    while (input.size() < (40u << 20)) {
        input.append(letters, length % 11, length);
        input += length % 13 == 0 ? "\n" : " ";
        length = length % 60 + 1;
        if (!longWord && input.size() > (20u << 20)) {
            input += std::string(2u << 20, 'a') + "\n";
            longWord = true;
        }
    }
    return input;
}

// A ceiling far below the size of the file: memory grows with the longest word, not with the
// file or the report. The peak memory of the program also counts what the test process held
// when it started the program, so the file lies outside the working directory, reached through
// a symbolic link, and the test holds none of it, nor memory freed by earlier tests, meanwhile.
TEST(Memory, BoundedByTheLongestWord) {
    if (runner::sanitized()) GTEST_SKIP() << "the sanitizer's own memory says nothing here";
    namespace fs = std::filesystem;
    const fs::path path = fs::temp_directory_path() /
                          ("letterFrequency-input-" + std::to_string(::getpid()) + ".txt");
    {
        const std::string input = largeInput();
        std::ofstream file(path, std::ios::binary);
        file.write(input.data(), static_cast<std::streamsize>(input.size()));
        file.close();
        if (!file) {
            fs::remove(path);
            FAIL() << "cannot write " << path;
        }
    }
    malloc_trim(0);  // hands the heap that earlier tests freed back to the system
    const runner::Result r = runner::run(program, "", {runner::symlink("input.txt", path.string())},
                                         {.timeout = std::chrono::seconds(60)});
    fs::remove(path);
    EXPECT_LT(r.maxRssKiB, 16 * 1024);
    expectReport(r, largeInput());
}

// A word that does not fit in the memory the program may have ends the run with a message; the
// report keeps the words before it.
TEST(Memory, WordBeyondTheMemoryIsReported) {
    if (runner::sanitized()) GTEST_SKIP() << "the sanitizer reserves a huge address space";
    const std::string input = "banana " + std::string(24u << 20, 'a') + " x\n";
    runner::expectCase(program,
                       {.name = "word_beyond_memory",
                        .out = "Error: input.txt: not enough memory.\n",
                        .status = 1,
                        .files = {runner::file("input.txt", input)},
                        .after = std::vector<Entry>{runner::file("input.txt", input),
                                                    runner::file("output.txt", header + "    banana\t\t3\n")}},
                       {.addressSpaceLimit = 16u << 20});
}

TEST(Output, UnwritableStdoutFails) { runner::expectStdoutFullFails(program, ""); }

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program, {.seeds = {"Aardvark banana banana, hello\n", "a\tb\n\nc  d\r\n",
                            "An aardvark ate a banana, and Anna laughed.\n"},
                  .allowedStatuses = {0, 1},
                  .inputFile = "input.txt"});
}

}  // namespace
