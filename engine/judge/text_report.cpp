/*
 * Builds the words that tell how a run differs from its case: a full report, a short one with just
 * the differences, and a phrase that names the first place. All three hold stdout to what
 * expectedStdout gives for this run, find the first differing byte with firstDifference and name
 * it with placeOf. The block helpers return indented text that ends in a line feed, so a report
 * grows by plain appending, in reading order. Colour is a flag carried in Style, and nothing is
 * kept between calls.
 */
#include "judge/text_report.h"

#include <algorithm>
#include <string_view>

#include "judge/dialogue.h"
#include "judge/differences.h"
#include "judge/escape.h"
#include "judge/style.h"

namespace runner {

namespace {

// The report's colours, on or off.
struct Style {
    bool on;
    // This member hides the free function of the same name, so the call needs runner:: to reach
    // the one with three parameters.
    std::string paint(Colour colour, std::string_view text) const {
        return runner::paint(colour, text, on);
    }
    std::string heading(std::string_view text) const { return paint(Colour::heading, text); }
};

// around() counts this width to place its caret, so the caret follows a change here.
constexpr std::string_view indent = "    ";

// A text shown with visible(), every line indented; a long one shown by its start and its end.
std::string block(std::string_view text) {
    constexpr std::size_t head = 1500;
    constexpr std::size_t tail = 500;
    // indented() gives nothing for an empty text, so without this line a heading would stand with
    // no body under it.
    if (text.empty()) return std::string(indent) + "(nothing)\n";
    std::string shown;
    // The extra 100 keeps the notice from replacing just a few bytes: a text of 2100 bytes is
    // shown whole, one of 2101 loses 101. Sizes are those of the text itself, not of its escaped
    // form.
    if (text.size() <= head + tail + 100) {
        appendEscaped(shown, text, 0, text.size(), true);
    } else {
        appendEscaped(shown, text, 0, head, true);
        shown += "\n[... " + std::to_string(text.size() - head - tail) + " bytes left out ...]\n";
        appendEscaped(shown, text, text.size() - tail, text.size(), true);
    }
    return indented(shown, indent);
}

// Where two texts first differ, with both sides around it and a caret under the place.
std::string around(std::string_view expected, std::string_view actual, std::size_t first,
                   const Style& style) {
    constexpr std::size_t before = 30;
    constexpr std::size_t after = 40;
    // The search starts one before `first`, so a line feed at `first` itself ends this line and
    // does not start the next. At 0 that subtraction would wrap round, hence the test.
    const std::size_t lineStart =
        first == 0 ? 0 : expected.rfind('\n', first - 1) + 1;  // npos + 1 == 0
    // Shows at most 30 bytes before the difference and none of an earlier line. With lineStart 10
    // and first 50, from is 20 and the prefix opens with an ellipsis.
    const std::size_t from = std::max(lineStart, first > before ? first - before : 0);
    // Both texts hold the same bytes before `first`, so one prefix serves both lines.
    std::string prefix = from > lineStart ? "..." : "";
    appendEscaped(prefix, expected, from, first, false);
    auto rest = [&](std::string_view text) {
        std::string shown;
        if (first >= text.size()) return shown;
        // The line's own line feed belongs to the range. Where there is none, npos becomes the
        // last index and lineEnd the size; the return above keeps size() - 1 from wrapping on an
        // empty text.
        const std::size_t lineEnd = std::min(text.find('\n', first), text.size() - 1) + 1;
        // With first 100 and lineEnd 200 the text stops at 140 and an ellipsis tells that the line
        // goes on.
        const std::size_t to = std::min(lineEnd, first + after);
        appendEscaped(shown, text, first, to, false);
        if (to < lineEnd) shown += "...";
        return shown;
    };
    // The 10 is the width of both labels, "expected: " and "actual:   ", and must change with
    // them. The prefix is counted as escaped, since that is what stands on the line.
    std::string caret = std::string(indent.size() + 10 + prefix.size(), ' ') + "^";
    // With "ab" against "abc" and first at 2, just the side of size 2 is said to end; its line
    // shows nothing after the prefix.
    if (first == actual.size()) caret += " (the actual text ends here)";
    if (first == expected.size()) caret += " (the expected text ends here)";
    return std::string(indent) +
           "expected: " + style.paint(Colour::expected, prefix + rest(expected)) + "\n" +
           std::string(indent) + "actual:   " + style.paint(Colour::actual, prefix + rest(actual)) +
           "\n" + caret + "\n";
}

// A dialogue shown as block() shows a text, with a caret under `first`, where it first differs
// from the other side's; side: "expected" or "actual".
std::string dialogueBlock(std::string_view text, std::size_t first, std::string_view side) {
    if (text.empty()) return std::string(indent) + "(nothing)\n";
    const std::size_t lineStart = first == 0 ? 0 : text.rfind('\n', first - 1) + 1;
    // The text is shown in three parts, the lines before, the line that holds `first` and the
    // lines after, so that the caret can go straight under its line.
    const std::size_t lineEnd =
        first >= text.size() ? text.size() : std::min(text.find('\n', first), text.size() - 1) + 1;
    std::string shown;
    appendEscaped(shown, text, 0, lineStart, true);
    std::string line;
    appendEscaped(line, text, lineStart, first, false);
    // Taken between the two calls, while line holds just the escaped text before `first`: an
    // escape wider than its byte still leaves the caret under the right place.
    const std::size_t column = line.size();
    appendEscaped(line, text, first, lineEnd, false);
    // The line is empty when `first` is the end of a text whose last byte is a line feed; the
    // caret then stands alone at the left.
    if (!line.empty()) shown += line + "\n";
    shown += std::string(column, ' ') + "^";
    if (first >= text.size()) shown += " (the " + std::string(side) + " text ends here)";
    shown += "\n";
    appendEscaped(shown, text, lineEnd, text.size(), true);
    return indented(shown, indent);
}

// For a symbolic link the content is its target, and for the kind `other` it is the word for what
// the entry is; a plain file's content goes through block().
std::string entryBlock(const Entry& e) {
    switch (e.kind) {
    case Entry::Kind::directory: return std::string(indent) + "(a directory)\n";
    case Entry::Kind::symlink:
        return std::string(indent) + "(a symbolic link to " + escaped(e.content) + ")\n";
    case Entry::Kind::other: return std::string(indent) + "(a " + e.content + ", not a file)\n";
    case Entry::Kind::file: break;
    }
    return block(e.content);
}

// The result follows the word "stdin" in a heading, so each description starts with a space.
std::string stdinDescription(const Case& c) {
    switch (c.stdinKind) {
    case Stdin::closed: return " (no stdin at all: descriptor 0 is closed)";
    case Stdin::directory: return " (stdin is a directory: every read fails)";
    case Stdin::file: return " (stdin is a file of these bytes: each read gets all it asks for)";
    case Stdin::resetSocket:
        return " (stdin is a socket reset after these bytes: the next read fails)";
    case Stdin::terminal:
        return " (stdin and stdout are a terminal: these bytes are typed " +
               (c.typeAfter.empty() ? std::string("at once")
                                    : "once stdout shows \"" + escaped(c.typeAfter) + "\"") +
               ", and the input never ends)";
    // A pipe goes on to the test of keepStdinOpen; the kinds above have returned by then, so the
    // flag adds nothing to their words.
    case Stdin::pipe: break;
    }
    return c.keepStdinOpen ? " (stdin stays open after these bytes, as at a console)" : "";
}

// The first difference of each text that differs, with both sides around it.
std::string aroundEach(const Case& c, const Result& actual, const Style& style) {
    std::string report;
    const auto at = [&](const std::string& what, std::string_view expected, std::string_view got) {
        const std::size_t first = firstDifference(expected, got);
        report += style.heading("first difference in " + what + ": " + placeOf(expected, first)) +
                  "\n" + around(expected, got, first, style);
    };
    // The string declared here lives to the end of the if statement, so the views that at() takes
    // of it stay valid.
    if (const std::string out = expectedStdout(c, actual); out != actual.out)
        at("stdout", out, actual.out);
    if (c.err != actual.err) at("stderr", c.err, actual.err);
    // A file that is there on one side alone, or is not a plain file on both, has no two contents
    // to compare and is passed over.
    for (const auto& [want, got] : fileDifferences(c, actual)) {
        if (want != nullptr && got != nullptr && want->kind == Entry::Kind::file &&
            got->kind == Entry::Kind::file)
            at("file " + want->name, want->content, got->content);
    }
    return report;
}

}  // namespace

// Leaves out the input and the full texts. Both endings are given even when they agree.
std::string describeDifference(const Case& c, const Result& actual, const Verdict& verdict,
                               bool colour) {
    const Style style{colour};
    std::string differences;
    for (const Difference& d : verdict.differences)
        differences += (differences.empty() ? "" : ", ") + d.name();
    std::string report = style.heading("differs in: ") + differences + "\n";
    report += aroundEach(c, actual, style);
    // This heading and the next are both 17 characters wide, so the two endings stand in one
    // column.
    report += style.heading("expected ending: ") + "exit status " + std::to_string(c.status) + "\n";
    report += style.heading("actual ending:   ") + actual.ending() + "\n";
    if (!verdict.hint.empty())
        report += style.paint(Colour::hint, indented(verdict.hint, "hint: ", "      "));
    return report;
}

// Tells of the first entry in verdict.differences alone, so their order decides what is named.
// front() needs the test for an empty list.
std::string whereItDiffers(const Case& c, const Result& actual, const Verdict& verdict) {
    if (verdict.differences.empty()) return "";
    const Difference& d = verdict.differences.front();
    const auto in = [&](std::string_view expected, std::string_view got) {
        return d.name() + ", " + placeOf(expected, firstDifference(expected, got));
    };
    switch (d.of) {
    case Difference::Of::standardOutput: return in(expectedStdout(c, actual), actual.out);
    case Difference::Of::standardError: return in(c.err, actual.err);
    case Difference::Of::ending: return d.name();
    case Difference::Of::file: {
        // The first file difference stands for all of them. Without two plain files to compare
        // there is no place to give, and the name is the whole answer.
        const std::vector<FileDifference> files = fileDifferences(c, actual);
        if (!files.empty() && files.front().want != nullptr && files.front().got != nullptr &&
            files.front().want->kind == Entry::Kind::file &&
            files.front().got->kind == Entry::Kind::file)
            return in(files.front().want->content, files.front().got->content);
        return d.name();
    }
    }
    // Each case above returns, so this serves just a value that matches none of them.
    return d.name();
}

// Follows the course of a run: what differs, the input and its limits, stdout, the ending, stderr,
// the files left behind, then the hint. dialogues may be null, and stdout is then compared as
// plain text; escapes may be null when the caller has no use for it.
std::string describeFailure(const Case& c, const Result& actual, const Verdict& verdict,
                            bool colour, bool* escapes, const Dialogues* dialogues) {
    const Style style{colour};
    std::string report;
    std::string differences;
    for (const Difference& d : verdict.differences)
        differences += (differences.empty() ? "" : ", ") + d.name();
    report += style.heading("differs in: ") + differences + "\n";

    report += style.heading("stdin" + stdinDescription(c) + ":") + "\n";
    // For these two kinds the heading above says all there is to say; for the others an empty
    // input shows as (nothing).
    report += c.stdinKind == Stdin::closed || c.stdinKind == Stdin::directory ? "" : block(c.input);
    for (const Entry& e : c.files) {
        report += style.heading("file " + e.name + " before the run:") + "\n" + entryBlock(e);
    }
    if (c.stdoutKind == Stdout::devFull)
        report += style.heading("stdout is /dev/full: every write fails (ENOSPC)") + "\n";
    if (c.stdoutKind == Stdout::closed)
        report += style.heading("stdout is closed: descriptor 1 is not open") + "\n";
    if (c.stdoutSealed)
        report += style.heading("stdout is sealed: every write fails (EPERM)") + "\n";
    // Zero means that the case sets no limit, here and for the address space below.
    if (c.fileSizeLimit != 0) {
        report += style.heading("files: a write past " + std::to_string(c.fileSizeLimit) +
                                " bytes fails (EFBIG)") +
                  "\n";
    }
    // The shift turns bytes into whole MiB and drops the rest: 268435456 is told as 256, one byte
    // less as 255.
    if (c.addressSpaceLimit != 0) {
        report += style.heading("memory: the address space is held to " +
                                std::to_string(c.addressSpaceLimit >> 20) + " MiB") +
                  "\n";
    }

    // The closing part, around(), matters most for long texts: the difference may lie in the
    // middle that block() leaves out.
    auto compare = [&](const std::string& what, std::string_view expected, std::string_view got) {
        report += style.heading("expected " + what + ":") + "\n" +
                  style.paint(Colour::expected, block(expected));
        report +=
            style.heading("actual " + what + ":") + "\n" + style.paint(Colour::actual, block(got));
        const std::size_t first = firstDifference(expected, got);
        report += style.heading("first difference: " + placeOf(expected, first)) + "\n";
        report += around(expected, got, first, style);
    };
    // Held to the stdout the run must print, a non-finite number spelled as the run spells it
    // where the case leaves the spelling free.
    const std::string expectedOut = expectedStdout(c, actual);
    // When stdout agrees, the dialogues are not used even if given: a case that fails on stderr,
    // ending or files alone shows its stdout as plain text.
    if (expectedOut != actual.out && dialogues != nullptr) {
        // Both outputs as a console shows them, the input typed where each program took it.
        const std::size_t first = firstDifference(dialogues->expected, dialogues->actual);
        report +=
            style.heading(
                "expected at a console, each line of stdin typed once the "
                "program waits for it:") +
            "\n" +
            style.paint(Colour::expected, dialogueBlock(dialogues->expected, first, "expected"));
        report += style.heading("actual at a console:") + "\n" +
                  style.paint(Colour::actual, dialogueBlock(dialogues->actual, first, "actual"));
        // A position in a dialogue counts the typed input too, so the place in stdout is worked
        // out afresh from the two outputs.
        const std::size_t at = firstDifference(expectedOut, actual.out);
        report += style.heading("first difference in stdout: " + placeOf(expectedOut, at)) + "\n";
        report += around(expectedOut, actual.out, at, style);
    } else if (expectedOut != actual.out) {
        compare("stdout", expectedOut, actual.out);
    } else {
        report += style.heading("stdout (as expected):") + "\n" + block(expectedOut);
    }

    report += style.heading("expected ending: ") + "exit status " + std::to_string(c.status) + "\n";
    report += style.heading("actual ending:   ") + actual.ending() + "\n";

    // Where stderr agrees it is shown if it holds something; an empty one gets no heading at all.
    if (c.err != actual.err) {
        compare("stderr", c.err, actual.err);
    } else if (!actual.err.empty()) {
        report += style.heading("stderr (as expected):") + "\n" + block(actual.err);
    }

    for (const auto& [want, got] : fileDifferences(c, actual)) {
        // A null marks the side on which the file is not there. Both null tests must come before
        // the test of kinds, which reads through both pointers.
        if (want == nullptr) {
            // This name comes from the run, not from the case, so it is escaped to keep odd bytes
            // out of the heading.
            report += style.heading("unexpected file " + escaped(got->name) + " after the run:") +
                      "\n" + entryBlock(*got);
        } else if (got == nullptr) {
            report += style.heading("expected file " + want->name + " after the run:") + "\n" +
                      style.paint(Colour::expected, entryBlock(*want)) +
                      style.heading("actual: not there") + "\n";
        } else if (got->kind != Entry::Kind::file || want->kind != Entry::Kind::file) {
            // With something other than a plain file on either side there are no bytes to set
            // against each other, so both entries are just described.
            report += style.heading("expected " + want->name + ":") + "\n" + entryBlock(*want) +
                      style.heading("actual " + want->name + ":") + "\n" + entryBlock(*got);
        } else {
            compare("file " + want->name, want->content, got->content);
        }
    }

    // indented() already ends the hint with a line feed; its later lines get six spaces, the width
    // of "hint: ".
    if (!verdict.hint.empty())
        report += style.paint(Colour::hint, indented(verdict.hint, "hint: ", "      "));
    // The report's own words hold no backslash: every one in it starts an escape.
    if (escapes != nullptr) *escapes = report.find('\\') != std::string::npos;
    return report;
}

}  // namespace runner
