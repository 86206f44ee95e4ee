// What palindromeCheck answers for each word typed, and for input that holds no word.
#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "judge/cases.h"

namespace tables {

runner::Table palindromeCheck();

namespace {

using runner::Case;

const std::string prompt = "Enter a word with no more than 10 character: ";

// A word typed at the prompt: the word read and named in the answer, and what surrounds it.
struct Typed {
    std::string name;
    std::string word;
    bool palindrome;
    std::string before = "";   // typed before the word
    std::string after = "\n";  // typed after it
    std::string hint = "";
};

std::vector<Case> answers(const std::vector<Typed>& typed) {
    std::vector<Case> rows;
    for (const Typed& t : typed) {
        rows.push_back({.name = t.name,
                        .input = t.before + t.word + t.after,
                        .out = prompt + "The word " + t.word +
                               (t.palindrome ? " is a palindrome" : " is not a palindrome"),
                        .hint = t.hint});
    }
    return rows;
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

// A word that fits the 15-byte buffer (14 bytes at most), typed as a user would: now a
// palindrome, now one with a byte changed, with blank lines or blanks before it and, now and
// then, more words after it on its line, which are not read.
runner::Input typedWord(runner::Draw& draw) {
    static const std::string alphabet = "abAB09!~.z";
    const std::size_t length = draw.count(1, 14);
    std::string word = draw.word((length + 1) / 2, (length + 1) / 2, alphabet);
    for (std::size_t i = length / 2; i-- > 0;) word += word[i];
    if (draw.oneIn(2)) {
        const std::size_t at = draw.count(0, length - 1);
        word[at] = alphabet[draw.count(0, alphabet.size() - 1)];
    }
    const std::string before = draw.pick({"", " ", "\n", "\n\n  ", "\t", "\r\n"});
    const std::string after = draw.pick({"\n", "", " ", " car\n", "\tand more words\n"});
    return {.stdinBytes = before + word + after, .files = {}};
}

}  // namespace

runner::Table palindromeCheck() {
    const std::string ended = prompt + "Error: input: the input ended before the word.\n";
    return {
        .program = "palindromeCheck",
        .cases = runner::join({
            runner::defined(answers({
                {"level", "level", true},
                {"racecar", "racecar", true},
                {"hello", "hello", false},
                {"aa", "aa", true},
                {"ab", "ab", false},
                {"abba", "abba", true},
                {"abca_middle_pair_differs", "abca", false},
                {"abcda_outer_pair_only_matches", "abcda", false},
                {"one_character", "x", true},
                {"case_counts", "Anna", false, "", "\n",
                 "Characters are compared exactly: 'A' and 'a' are different characters."},
                {"bytes_are_compared_exactly", "\xc3\xa9\xc3", true},
                {"only_the_first_word_is_read", "race", false, "", " car\n",
                 "The word is read as \"%s\" reads it: it ends at the first blank, and the answer "
                 "names that word alone."},
                {"empty_lines_and_blanks_first", "level", true, "\n\n \t\r\n\v\f  ", "  \n"},
                {"no_line_end_after_the_word", "noon", true, "", ""},
                {"twelve_characters", "abcdeffedcba", true},
                // The longest word that the 15-byte buffer holds.
                {"fourteen_characters", "abcdefggfedcba", true},
            })),
            runner::defined({
                {.name = "answers_before_the_input_ends",
                 .input = "level\n",
                 .out = prompt + "The word level is a palindrome",
                 .hint = "The program should answer as soon as the word is typed: here the input "
                         "stays open, as at a console, and nothing more comes.",
                 .hintOnWaiting = true,
                 .keepStdinOpen = true,
                 .mayWaitAfterAnswering = true},
                runner::terminalCase("level\n", prompt + "The word level is a palindrome", prompt),
            }),
            // Words past the 14 bytes of the word buffer, and NUL bytes in a word.
            runner::hardening(answers({
                {"forty_characters", mirrored(40), true},
                {"forty_characters_broken_in_the_middle", brokenAt(40, 19), false},
                {"long_odd_word", mirrored(100'001), true},
                {"long_word_broken_in_its_middle", brokenAt(100'000, 49'999), false, "", " x\n"},
                {"nul_byte_is_a_character", std::string("a\0a", 3), true},
                {"nul_byte_against_a_letter", std::string("a\0b", 3), false},
            })),
            runner::hardening({
                {.name = "empty_input", .out = ended, .status = 1},
                {.name = "white_space_only", .input = "\n  \t\n\n", .out = ended, .status = 1},
                runner::outOfMemoryCase(
                    [](const std::string& token) {
                        return Case{.name = "word_beyond_memory",
                                    .input = token + "\n",
                                    .out = prompt + "Error: input: not enough memory.\n",
                                    .status = 1};
                    },
                    'a'),
                runner::stdoutFullCase("level\n"),
                {.name = "stdout_closed",
                 .input = "level\n",
                 .status = 1,
                 .err = runner::systemError("output", "write", EBADF) + "\n",
                 .stdoutKind = runner::Stdout::closed},
                runner::unreadableStdinCase(prompt),
            }),
        }),
        .random = typedWord,
    };
}

}  // namespace tables
