#include "legacy.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using runner::Case;

const std::string program = PROGRAM_PATH;
const std::string prompt = "Enter a string of maximum length 80 characters: \n";

// The program reads standard input, and buffers its word lines, in blocks of this many bytes.
constexpr std::size_t block = 1 << 16;

// The whole dialogue for a sentence made of these words.
std::string dialogue(const std::vector<std::string>& words) {
    std::string out = prompt + "\nThe words of the sentence are: \n";
    for (const std::string& word : words) out += word + "\n";
    out += "\nYour sentence has " + std::to_string(words.size()) + " words\n";
    out += "The sentence without punctuation characters is: \n ";
    for (const std::string& word : words) out += word + " ";
    return out + "\n";
}

Case sentence(std::string name, std::string input, const std::vector<std::string>& words) {
    return Case{.name = std::move(name), .input = std::move(input), .out = dialogue(words)};
}

class Sentence : public testing::TestWithParam<Case> {};
TEST_P(Sentence, PrintsWholeDialogue) { runner::expectCase(program, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Lines, Sentence,
    testing::Values(
        Case{.name = "worked_example_with_punctuation",
             .input = "Hello, world! How are you?\n",
             .out = "Enter a string of maximum length 80 characters: \n"
                    "\n"
                    "The words of the sentence are: \n"
                    "Hello\nworld\nHow\nare\nyou\n"
                    "\n"
                    "Your sentence has 5 words\n"
                    "The sentence without punctuation characters is: \n"
                    " Hello world How are you \n"},
        sentence("full_stops_stay_in_words", "It is late. Go home.\n",
                 {"It", "is", "late.", "Go", "home."}),
        sentence("empty_line", "\n", {}),
        sentence("delimiters_only", " ,, ?? !;: \n", {}),
        sentence("single_word", "word\n", {"word"}),
        sentence("runs_of_delimiters_at_both_ends", ";; Hi,,, there!!? :\n", {"Hi", "there"}),
        sentence("every_delimiter_between_words", "a b,c;d:e?f!g\n", {"a", "b", "c", "d", "e", "f", "g"}),
        sentence("tab_is_not_a_delimiter", "one\ttwo three\n", {"one\ttwo", "three"}),
        sentence("apostrophes_hyphens_quotes_and_brackets_stay",
                 "don't re-enter \"now\" (please).\n", {"don't", "re-enter", "\"now\"", "(please)."}),
        sentence("case_is_kept", "ABC abc aBc\n", {"ABC", "abc", "aBc"}),
        sentence("carriage_return_belongs_to_the_last_word", "a b\r\n", {"a", "b\r"}),
        sentence("last_line_without_a_line_feed", "Hello, world", {"Hello", "world"}),
        sentence("only_the_first_line_is_read", "first line\nsecond, line\n", {"first", "line"}),
        sentence("empty_first_line_ends_the_sentence", "\nnot read\n", {}),
        sentence("nul_byte_is_a_character", std::string("a\0b c\0\n", 7),
                 {std::string("a\0b", 3), std::string("c\0", 2)}),
        sentence("longer_than_eighty_characters",
                 "The quick brown fox jumps over the lazy dog; the quick brown fox jumps over the "
                 "lazy dog again!\n",
                 {"The", "quick", "brown", "fox", "jumps", "over", "the", "lazy", "dog", "the",
                  "quick", "brown", "fox", "jumps", "over", "the", "lazy", "dog", "again"})),
    runner::caseName);

TEST(Sentence, EveryOtherByteBelongsToWords) {
    std::string word;
    for (int c = 0; c < 256; ++c) {
        if (std::string_view(" ,;:?!\n").find(static_cast<char>(c)) == std::string_view::npos) {
            word += static_cast<char>(c);
        }
    }
    runner::expectCase(program, sentence("all_bytes", word + "!" + word + "\n", {word, word}));
}

TEST(Input, EndsBeforeTheSentence) {
    runner::expectCase(program, {.name = "empty_input",
                                 .out = prompt + "Error: input: the input ended before the sentence.\n",
                                 .status = 1});
}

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
    const runner::Result r = runner::run(program, input);
    EXPECT_EQ(r.ending(), "exit status 0");
    EXPECT_EQ(r.err, "");
    runner::expectSameBytes(r.out, dialogue(wordsOf(line)));
}

// A line several blocks long whose words and runs of delimiters have stepping lengths, so that
// block ends fall at every offset in a word and in the delimiters, on input and on output.
// A program driven through a pipe that stays open answers once it has its line.
TEST(Input, AnswersWithoutWaitingForTheEndOfInput) {
    runner::Options options;
    options.keepStdinOpen = true;
    options.timeout = std::chrono::seconds(5);
    runner::expectCase(program, {.name = "held_open", .input = "Hello, world! How are you?\n",
                                 .out = dialogue({"Hello", "world", "How", "are", "you"})},
                       options);
}

TEST(LongLine, WordsAndDelimitersAtEveryOffset) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789.'-ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string delimiters = " ,;:?! ,;:?!";
    std::string line;
    for (std::size_t i = 0; line.size() < 6 * block; ++i) {
        line.append(letters, i % 17, 1 + i % 43);
        line.append(delimiters, i % 6, 1 + i % 5);
    }
    expectSentence(line + "\nnext line\n", line);
}

// The line feed at each offset around a block boundary, with more input after it.
TEST(LongLine, LineFeedAroundABlockBoundary) {
    for (const std::size_t length : {block - 2, block - 1, block, block + 1, 2 * block - 1,
                                     2 * block, 2 * block + 1}) {
        SCOPED_TRACE("line of " + std::to_string(length) + " bytes");
        std::string line;
        while (line.size() < length) line += "Hello, world! ";
        line.resize(length);
        expectSentence(line + "\nmore words, not read\n", line);
        expectSentence(line, line);
    }
}

// Words longer than the output buffer are written whole.
TEST(LongLine, WordsLongerThanABlock) {
    const std::string line = std::string(block, 'x') + " y " + std::string(block + 1, 'z') + "!" +
                             std::string(3 * block + 5, 'w');
    expectSentence(line + "\n", line);
}

// A line that does not fit in the memory the program may have ends the run with a message.
TEST(Memory, LineBeyondTheMemoryIsReported) {
    if (runner::sanitized()) GTEST_SKIP() << "the sanitizer reserves a huge address space";
    runner::expectCase(program,
                       {.name = "line_beyond_memory",
                        .input = "Hello, " + std::string(24u << 20, 'a') + "\n",
                        .out = prompt + "Error: input: not enough memory.\n",
                        .status = 1},
                       {.addressSpaceLimit = 16u << 20});
}

TEST(Output, UnwritableStdoutFails) {
    runner::expectStdoutFullFails(program, "Hello, world! How are you?\n");
}

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program, {.seeds = {"Hello, world! How are you?\n", "It is late. Go home.\n",
                            "one\ttwo;;three\n", " ,?! \n"},
                  .allowedStatuses = {0, 1}});
}

}  // namespace
