#include "legacy.h"

#include <string>

namespace {

using runner::Case;

const std::string program = PROGRAM_PATH;
const std::string prompt = "Enter a word with no more than 10 character: ";

Case palindrome(std::string name, std::string input, const std::string& word) {
    return Case{.name = std::move(name), .input = std::move(input),
                .out = prompt + "The word " + word + " is a palindrome"};
}

Case notPalindrome(std::string name, std::string input, const std::string& word) {
    return Case{.name = std::move(name), .input = std::move(input),
                .out = prompt + "The word " + word + " is not a palindrome"};
}

// A palindrome of n bytes: the first half mirrored, with a middle byte when n is odd.
std::string mirrored(std::size_t n) {
    std::string word(n, 'x');
    for (std::size_t i = 0; i < n / 2; ++i) word[i] = word[n - 1 - i] = "abcdefg!~"[i % 9];
    return word;
}

// The palindrome of n bytes with one byte of its first half changed at position at.
std::string brokenAt(std::size_t n, std::size_t at) {
    std::string word = mirrored(n);
    word[at] = 'Z';
    return word;
}

class Answer : public testing::TestWithParam<Case> {};
TEST_P(Answer, PrintsWholeDialogue) { runner::expectCase(program, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Words, Answer,
    testing::Values(
        palindrome("level", "level\n", "level"),
        palindrome("racecar", "racecar\n", "racecar"),
        notPalindrome("hello", "hello\n", "hello"),
        palindrome("aa", "aa\n", "aa"),
        notPalindrome("ab", "ab\n", "ab"),
        palindrome("abba", "abba\n", "abba"),
        notPalindrome("abca_middle_pair_differs", "abca\n", "abca"),
        notPalindrome("abcda_outer_pair_only_matches", "abcda\n", "abcda"),
        palindrome("one_character", "x\n", "x"),
        notPalindrome("case_counts", "Anna\n", "Anna"),
        palindrome("bytes_are_compared_exactly", "\xc3\xa9\xc3\n", "\xc3\xa9\xc3"),
        notPalindrome("only_the_first_word_is_read", "race car\n", "race"),
        palindrome("empty_lines_and_blanks_first", "\n\n \t\r\n\v\f  level  \n", "level"),
        palindrome("no_line_end_after_the_word", "noon", "noon"),
        palindrome("twelve_characters", "abcdeffedcba\n", "abcdeffedcba"),
        palindrome("forty_characters", mirrored(40) + "\n", mirrored(40)),
        notPalindrome("forty_characters_broken_in_the_middle", brokenAt(40, 19) + "\n", brokenAt(40, 19)),
        palindrome("long_odd_word", mirrored(100'001) + "\n", mirrored(100'001)),
        notPalindrome("long_word_broken_in_its_middle", brokenAt(100'000, 49'999) + " x\n",
                      brokenAt(100'000, 49'999)),
        palindrome("nul_byte_is_a_character", std::string("a\0a\n", 4), std::string("a\0a", 3)),
        notPalindrome("nul_byte_against_a_letter", std::string("a\0b\n", 4), std::string("a\0b", 3))),
    runner::caseName);

INSTANTIATE_TEST_SUITE_P(
    NoWord, Answer,
    testing::Values(
        Case{.name = "empty_input",
             .input = "",
             .out = prompt + "Error: input: the input ended before the word.\n",
             .status = 1},
        Case{.name = "white_space_only",
             .input = "\n  \t\n\n",
             .out = prompt + "Error: input: the input ended before the word.\n",
             .status = 1}),
    runner::caseName);

// A word that does not fit in the memory the program may have ends the run with a message.
TEST(Memory, WordBeyondTheMemoryIsReported) {
    if (runner::sanitized()) GTEST_SKIP() << "the sanitizer reserves a huge address space";
    runner::expectCase(program,
                       {.name = "word_beyond_memory",
                        .input = std::string(24u << 20, 'a') + "\n",
                        .out = prompt + "Error: input: not enough memory.\n",
                        .status = 1},
                       {.addressSpaceLimit = 16u << 20});
}

TEST(Output, UnwritableStdoutFails) { runner::expectStdoutFullFails(program, "level\n"); }

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program, {.seeds = {"level\n", "hello\n", "race car\n", "\n\n  abba"},
                  .allowedStatuses = {0, 1}});
}

}  // namespace
