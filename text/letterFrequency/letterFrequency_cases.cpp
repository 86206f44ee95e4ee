// letterFrequency's table: the report it writes to output.txt for the words of input.txt, its
// refusal of a missing input.txt, and what it does with files it cannot use. Every row gives the
// whole directory afterwards.
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "judge/cases.h"

namespace tables {

runner::Table letterFrequency();

namespace {

using runner::Case;
using runner::Entry;

const std::string header = "   word       frequency of a\n";

// A run over input.txt that leaves output.txt holding the header and then lines.
Case report(std::string name, const std::string& input, const std::string& lines) {
    return {.name = std::move(name),
            .files = {runner::file("input.txt", input)},
            .after = std::vector<Entry>{runner::file("input.txt", input),
                                        runner::file("output.txt", header + lines)}};
}

const std::string fourWords =
    "  Aardvark\t\t2\n"
    "    banana\t\t3\n"
    "   banana,\t\t3\n"
    "     hello\t\t0\n";

std::string repeated(const std::string& text, std::size_t times) {
    std::string all;
    for (std::size_t i = 0; i < times; ++i) all += text;
    return all;
}

// An error line on the console and status 1, with the directory afterwards.
Case failure(std::string name, std::vector<Entry> files, std::vector<Entry> after,
             const std::string& line) {
    return {.name = std::move(name),
            .out = line + "\n",
            .status = 1,
            .files = std::move(files),
            .after = std::move(after)};
}

// The Part's own refusal of a missing input.txt: "Error." and status 255, output.txt created
// or emptied all the same.
Case missingInput(std::string name, std::vector<Entry> files, std::vector<Entry> after) {
    return {.name = std::move(name),
            .out = "Error.",
            .status = 255,
            .files = std::move(files),
            .after = std::move(after)};
}

// A run whose output.txt may grow only to 16 bytes (with SIGXFSZ ignored): the report's first
// 16 bytes are written, and the error line names the failed write.
Case fileTooLarge(std::string name, const std::string& input) {
    Case c = failure(
        std::move(name), {runner::file("input.txt", input)},
        {runner::file("input.txt", input), runner::file("output.txt", header.substr(0, 16))},
        runner::systemError("output.txt", "write", EFBIG));
    c.fileSizeLimit = 16;
    return c;
}

// The row with a hint of its own, where the one named from the difference would mislead: the
// hint about a first difference inside `about`, a piece of the expected text.
Case hinted(const std::string& hint, const std::string& about, Case c) {
    c.hint = hint;
    c.hintAbout = about;
    return c;
}

// ---- Random files ---------------------------------------------------------------------------

// Letters a and A first, so that shrinking keeps words of a; the others are neither.
constexpr std::string_view letters = "aAbnrBN.,;!?'-01()";

// A word of at most 30 characters, the most the word buffer holds; now and then exactly 10,
// 11 or 30, the edges of the field and of the buffer.
std::string word(runner::Draw& draw) {
    if (draw.oneIn(6)) {
        const std::size_t length = std::stoul(draw.pick({"10", "11", "30"}));
        return draw.word(length, length, letters);
    }
    return draw.word(1, 30, letters);
}

// input.txt as lines of words between runs of blanks and tabs, or now and then no input.txt
// at all (the refusal); output.txt now and then left from an earlier run, to be emptied.
runner::Input randomFiles(runner::Draw& draw) {
    std::vector<Entry> files;
    if (!draw.oneIn(12)) {
        std::string text;
        const std::size_t lines = draw.count(0, 6);
        for (std::size_t line = 0; line < lines; ++line) {
            if (draw.oneIn(4)) text += draw.pick({" ", "\t", "  "});
            const std::size_t words = draw.count(0, 6);
            for (std::size_t w = 0; w < words; ++w) {
                if (w > 0) text += draw.pick({" ", "\t", "  ", " \t "});
                text += word(draw);
            }
            text += draw.pick({"\n", "\r\n", " \n"});
        }
        if (!text.empty() && draw.oneIn(5)) text.pop_back();  // no line end at the end
        files.push_back(runner::file("input.txt", text));
    }
    if (draw.oneIn(4)) files.push_back(runner::file("output.txt", header + "    banana\t\t3\n"));
    return {.stdinBytes = "", .files = files};
}

}  // namespace

runner::Table letterFrequency() {
    const std::string fullDisk = runner::systemError("output.txt", "write", ENOSPC);
    const std::string longInput = repeated("banana ", std::size_t{1} << 18);
    return {
        .program = "letterFrequency",
        .cases = runner::join({
            runner::defined({
                report("capital_a_punctuation_and_no_letter", "Aardvark banana banana, hello\n",
                       fourWords),
                report("tabs_line_ends_and_runs_of_blanks",
                       "   Aardvark\t\tbanana\n\n\nbanana,  \r\n\v\f hello", fourWords),
                report("only_lower_case_a_counts", "AAAA aaaa \xc3\xa0",
                       "      AAAA\t\t0\n      aaaa\t\t4\n        \xc3\xa0\t\t0\n"),
                report("ten_characters_fill_the_field", "abcdefghi abcdefghij abcdefghijk",
                       " abcdefghi\t\t1\nabcdefghij\t\t1\nabcdefghijk\t\t1\n"),
                report("thirty_characters_fit_the_buffer", "abracadabra-abracadabra-abraca",
                       "abracadabra-abracadabra-abraca\t\t13\n"),
                report("digits_and_punctuation_belong_to_words", "a,a. 1a2 (banana) -",
                       "      a,a.\t\t2\n       1a2\t\t1\n  (banana)\t\t3\n         -\t\t0\n"),
                report("control_and_high_bytes_are_characters",
                       "\x01\x7f\xff"
                       "a",
                       "      \x01\x7f\xff"
                       "a\t\t1\n"),
                report("empty_file", "", ""),
                report("white_space_only", " \n\t\r\n\v\f ", ""),
                Case{.name = "old_output_is_replaced",
                     .files = {runner::file("input.txt", "banana"),
                               runner::file("output.txt", "old report\n")},
                     .after = std::vector<Entry>{runner::file("input.txt", "banana"),
                                                 runner::file("output.txt",
                                                              header + "    banana\t\t3\n")}},
                // A longer old report is emptied, not written over from its start.
                Case{.name = "longer_old_output_is_emptied_first",
                     .files = {runner::file("input.txt", "banana"),
                               runner::file("output.txt", header + fourWords + fourWords)},
                     .after = std::vector<Entry>{runner::file("input.txt", "banana"),
                                                 runner::file("output.txt",
                                                              header + "    banana\t\t3\n")}},
                missingInput("missing_input_empties_old_output",
                             {runner::file("output.txt", header + fourWords)},
                             {runner::file("output.txt", "")}),
                missingInput("missing_input_creates_empty_output", {},
                             {runner::file("output.txt", "")}),
            }),
            // With input.txt missing and output.txt a directory, what the program does is its own
            // choice: this suite reports the missing input, as it does with output.txt usable.
            runner::hardening({
                missingInput("missing_input_comes_before_an_unusable_output",
                             {runner::directory("output.txt")}, {runner::directory("output.txt")}),
            }),
            runner::hardening(
                {
                    hinted("A word longer than the 30 characters of the word buffer is counted and "
                           "written whole: no word is cut or split.",
                           "abracadabra-abracadabra-abracadabra\t",
                           report("words_longer_than_thirty_are_whole",
                                  "abracadabra-abracadabra-abracadabra " + std::string(40, 'a'),
                                  "abracadabra-abracadabra-abracadabra\t\t15\n" +
                                      std::string(40, 'a') + "\t\t40\n")),
                    hinted("A NUL byte is an ordinary character: it stays in its word and is "
                           "written as it is.",
                           std::string("a\0a", 3),
                           report("nul_byte_is_a_character", std::string("a\0a b\0", 6),
                                  std::string("       a\0a\t\t2\n", 14) +
                                      std::string("        b\0\t\t0\n", 14))),
                    failure("output_cannot_be_created",
                            {runner::file("input.txt", "banana"), runner::directory("output.txt")},
                            {runner::file("input.txt", "banana"), runner::directory("output.txt")},
                            runner::systemError("output.txt", "open", EISDIR)),
                    failure("disk_full_at_the_end",
                            {runner::file("input.txt", "banana"),
                             runner::symlink("output.txt", "/dev/full")},
                            {runner::file("input.txt", "banana"),
                             runner::symlink("output.txt", "/dev/full")},
                            fullDisk),
                    // A report larger than any buffer the program keeps.
                    failure("disk_full_while_writing",
                            {runner::file("input.txt", longInput),
                             runner::symlink("output.txt", "/dev/full")},
                            {runner::file("input.txt", longInput),
                             runner::symlink("output.txt", "/dev/full")},
                            fullDisk),
                    // A report larger than any buffer the program keeps, against a limit on
                    // the size of a file (RLIMIT_FSIZE), not a full disk.
                    fileTooLarge("output_past_the_file_size_limit", longInput),
                    failure("input_cannot_be_read", {runner::directory("input.txt")},
                            {runner::directory("input.txt"), runner::file("output.txt", header)},
                            runner::systemError("input.txt", "read", EISDIR)),
                    runner::outOfMemoryCase(
                        [](const std::string& token) {
                            const std::string input = "banana " + token + " x\n";
                            return failure(
                                "word_beyond_memory", {runner::file("input.txt", input)},
                                {runner::file("input.txt", input),
                                 runner::file("output.txt", header + "    banana\t\t3\n")},
                                "Error: input.txt: not enough memory.");
                        },
                        'a'),
                    [] {
                        Case c = runner::stdoutFullCase("");
                        c.after = std::vector<Entry>{runner::file("output.txt", "")};
                        return c;
                    }(),
                    // The report needs no standard output: with none at all, it is written whole.
                    Case{.name = "stdout_closed",
                         .files = {runner::file("input.txt", "Aardvark banana banana, hello\n")},
                         .after =
                             std::vector<Entry>{
                                 runner::file("input.txt", "Aardvark banana banana, hello\n"),
                                 runner::file("output.txt", header + fourWords)},
                         .hint = "With no standard output at all the report is still written, and "
                                 "the run has not failed: the program had nothing to print.",
                         .hintAbout = header + fourWords,
                         .stdoutKind = runner::Stdout::closed},
                }),
        }),
        .random = randomFiles,
    };
}

}  // namespace tables
