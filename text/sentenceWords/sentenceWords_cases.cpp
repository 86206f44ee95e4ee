// sentenceWords' table: the words of the first line typed, their count and the line rebuilt
// from them, and what the program does with input it cannot use.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sentenceWords_cases.h"

namespace tables {

namespace {

const std::string prompt = "Enter a string of maximum length 80 characters: \n";
constexpr std::string_view delimiters = " ,;:?!";

}  // namespace

namespace sentenceWordsCases {

std::string dialogue(const std::vector<std::string>& words) {
    std::string out = prompt + "\nThe words of the sentence are: \n";
    for (const std::string& word : words) out += word + "\n";
    out += "\nYour sentence has " + std::to_string(words.size()) + " words\n";
    out += "The sentence without punctuation characters is: \n ";
    for (const std::string& word : words) out += word + " ";
    return out + "\n";
}

}  // namespace sentenceWordsCases

namespace {

using namespace sentenceWordsCases;
using runner::Case;

Case sentence(std::string name, std::string input, const std::vector<std::string>& words) {
    return {.name = std::move(name), .input = std::move(input), .out = dialogue(words)};
}

// The row with a hint of its own, where the one named from the difference would mislead: the
// hint about a first difference inside `about`, a piece of the expected text.
Case hinted(const std::string& hint, const std::string& about, Case c) {
    c.hint = hint;
    c.hintAbout = about;
    return c;
}

// Every byte but the six delimiters and the line feed, twice, the two separated by '!': a line
// of 249 bytes, NUL among them.
Case everyOtherByte() {
    std::string word;
    for (int c = 0; c < 256; ++c) {
        if (c != '\n' && delimiters.find(static_cast<char>(c)) == std::string_view::npos) {
            word += static_cast<char>(c);
        }
    }
    return sentence("every_other_byte_belongs_to_words", word + "!" + word + "\n", {word, word});
}

// Words of the given lengths made of letters, one delimiter between two of them.
std::vector<std::string> wordsOfLengths(const std::vector<std::size_t>& lengths) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        words.emplace_back(lengths[i], static_cast<char>('a' + i % 26));
    }
    return words;
}

std::string joined(const std::vector<std::string>& words, const std::string& between) {
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : between) + word;
    return line;
}

// A word whose line fills the program's 1 MiB output buffer to its last byte just before the
// count is written: after the prompt, which is written out at once, the heading (33 bytes), the
// word and its line feed, and "\nYour sentence has " (19 bytes) make 1,048,576. The row in the
// table is made whole when it runs.
Case wordFillsTheOutputBuffer() {
    const auto make = [] {
        const std::string word(1'048'523, 'w');
        Case c = sentence("word_fills_the_output_buffer_before_the_count", word + "\n", {word});
        c.kind = runner::Kind::hardening;
        return c;
    };
    return {.name = "word_fills_the_output_buffer_before_the_count", .makeWhole = make};
}

// ---- Random lines ---------------------------------------------------------------------------

// Letters, digits and the punctuation that belongs to words; a tab, too, which separates
// nothing.
constexpr std::string_view wordBytes = "aZx09.'-\"()\t";

std::string delimiterRun(runner::Draw& draw, std::size_t length) {
    std::string run;
    for (std::size_t i = 0; i < length; ++i) run += draw.pick({" ", ",", ";", ":", "?", "!"});
    return run;
}

// One line of at most 80 characters whose rebuilt form (a space, then each word and a space)
// also fits in 80, as the two buffers hold: words between runs of the six delimiters, at the
// start and the end too. Now and then the line has no line end, or a second line follows
// that is never read.
runner::Input randomLine(runner::Draw& draw) {
    constexpr std::size_t limit = 80;
    std::string line = delimiterRun(draw, draw.count(0, 3));
    std::size_t rebuilt = 1;
    const std::size_t words = draw.count(0, 15);
    for (std::size_t i = 0; i < words; ++i) {
        const std::string word = draw.word(1, 12, wordBytes);
        const std::string gap = delimiterRun(draw, draw.count(1, 3));
        if (line.size() + word.size() + gap.size() > limit || rebuilt + word.size() + 1 > limit) {
            break;
        }
        line += word + gap;
        rebuilt += word.size() + 1;
    }
    if (line.size() < limit)
        line += delimiterRun(draw, draw.count(0, std::min<std::size_t>(2, limit - line.size())));
    std::string input = line;
    if (!draw.oneIn(8)) input += "\n";
    if (input.ends_with('\n') && draw.oneIn(5)) input += "Not read, this line.\n";
    return {.stdinBytes = input, .files = {}};
}

}  // namespace

runner::Table sentenceWords() {
    // Eight words of eight letters with ", " between them and "!!" at the end: a line of 80
    // characters rebuilt to 73.
    const std::vector<std::string> eight = wordsOfLengths({8, 8, 8, 8, 8, 8, 8, 8});
    // Ten words of 69 letters in all, one delimiter between two and one at each end: a line of
    // 80 characters, and its rebuilt form of 80 fills the rebuilt buffer.
    const std::vector<std::string> ten = wordsOfLengths({7, 7, 7, 7, 7, 7, 7, 7, 7, 6});
    // The same eight words with "!!" in front: a line of 80 characters whose last is the last
    // letter of a word.
    const std::string endsInAWord = "!!" + joined(eight, ", ");
    // Forty words of one letter with one space between two: a line of 79 characters that
    // rebuilds to 81, one more than the rebuilt buffer holds.
    const std::vector<std::string> forty = wordsOfLengths(std::vector<std::size_t>(40, 1));
    return {
        .program = "sentenceWords",
        .cases = runner::join({
            runner::defined({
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
                sentence("runs_of_delimiters_at_both_ends", ";; Hi,,, there!!? :\n",
                         {"Hi", "there"}),
                sentence("every_delimiter_between_words", "a b,c;d:e?f!g\n",
                         {"a", "b", "c", "d", "e", "f", "g"}),
                sentence("tab_is_not_a_delimiter", "one\ttwo three\n", {"one\ttwo", "three"}),
                sentence("apostrophes_hyphens_quotes_and_brackets_stay",
                         "don't re-enter \"now\" (please).\n",
                         {"don't", "re-enter", "\"now\"", "(please)."}),
                sentence("case_is_kept", "ABC abc aBc\n", {"ABC", "abc", "aBc"}),
                hinted(
                    "The line is read up to its line feed and nothing else is taken off: "
                    "a carriage return before the line feed belongs to the last word.",
                    "b\r",
                    sentence("carriage_return_belongs_to_the_last_word", "a b\r\n", {"a", "b\r"})),
                sentence("last_line_without_a_line_feed", "Hello, world", {"Hello", "world"}),
                sentence("only_the_first_line_is_read", "first line\nsecond, line\n",
                         {"first", "line"}),
                sentence("empty_first_line_ends_the_sentence", "\nnot read\n", {}),
                sentence("eighty_characters", joined(eight, ", ") + "!!\n", eight),
                sentence("eightieth_character_ends_a_word", endsInAWord + "\n", eight),
                sentence("eighty_characters_rebuilt_to_eighty", ":" + joined(ten, " ") + "?\n",
                         ten),
                Case{.name = "answers_without_waiting_for_the_end_of_input",
                     .input = "Hello, world! How are you?\n",
                     .out = dialogue({"Hello", "world", "How", "are", "you"}),
                     .hint = "The program should answer as soon as its line is typed: here the "
                             "input stays open, as at a console, and nothing more comes.",
                     .hintOnWaiting = true,
                     .keepStdinOpen = true,
                     .mayWaitAfterAnswering = true},
                runner::terminalCase("Hello, world! How are you?\n",
                                     dialogue({"Hello", "world", "How", "are", "you"}), prompt),
            }),
            runner::hardening({
                sentence("nul_byte_is_a_character", std::string("a\0b c\0\n", 7),
                         {std::string("a\0b", 3), std::string("c\0", 2)}),
                hinted("A line longer than the 80 characters of the sentence buffer is read and "
                       "split whole: nothing is cut.",
                       "lazy\ndog\nagain\n",
                       sentence(
                           "longer_than_eighty_characters",
                           "The quick brown fox jumps over the lazy dog; the quick brown fox jumps "
                           "over the lazy dog again!\n",
                           {"The", "quick", "brown", "fox", "jumps", "over", "the", "lazy", "dog",
                            "the", "quick", "brown", "fox", "jumps", "over", "the", "lazy", "dog",
                            "again"})),
                everyOtherByte(),
                sentence("rebuilt_longer_than_eighty_characters", joined(forty, " ") + "\n", forty),
                Case{.name = "empty_input",
                     .out = prompt + "Error: input: the input ended before the sentence.\n",
                     .status = 1},
                runner::outOfMemoryCase(
                    [](const std::string& token) {
                        return Case{.name = "line_beyond_memory",
                                    .input = "Hello, " + token + "\n",
                                    .out = prompt + "Error: input: not enough memory.\n",
                                    .status = 1};
                    },
                    'a'),
                wordFillsTheOutputBuffer(),
                runner::stdoutFullCase("Hello, world! How are you?\n"),
                runner::stdoutSealedCase("Hello, world! How are you?\n"),
                runner::unreadableStdinCase(prompt),
            }),
        }),
        .random = randomLine,
    };
}

}  // namespace tables
