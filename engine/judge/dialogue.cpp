#include "judge/dialogue.h"

#include <algorithm>
#include <chrono>

#include "judge/differences.h"
#include "run/runner.h"

namespace runner {

namespace {

// A terminal run types a line at a time, each once the program waits for it: a few tens of
// milliseconds a line, so a case of many lines is shown as its texts instead.
constexpr std::size_t dialogueLines = 40;

// A program that waits on for more input where that cannot be told (a JVM) runs until its
// timeout: the dialogue is worth a few seconds at most.
constexpr std::chrono::milliseconds dialogueTimeout{5000};
// A program found waiting once every line is typed ends its run sooner than a judged run does:
// one ended too soon prints less than the run judged, and its texts are shown instead.
constexpr std::chrono::milliseconds dialogueWaitingQuiet{250};

}  // namespace

std::string dialogueOf(std::string_view out, std::string_view input,
                       const std::vector<std::size_t>& typedAt) {
    std::string text;
    std::size_t shown = 0;  // out[0, shown) is in text
    std::size_t line = 0;   // where the next line of input starts
    for (const std::size_t at : typedAt) {
        if (line >= input.size()) break;
        const std::size_t to = std::clamp(at, shown, out.size());
        text.append(out.substr(shown, to - shown));
        shown = to;
        const std::size_t end = std::min(input.find('\n', line), input.size() - 1) + 1;
        text.append(input.substr(line, end - line));
        line = end;
    }
    text.append(out.substr(shown));
    return text;
}

bool showsDialogue(const Case& c) {
    return (c.stdinKind == Stdin::pipe || c.stdinKind == Stdin::terminal) &&
           c.stdoutKind == Stdout::pipe && !c.stdoutSealed && !c.input.empty() &&
           c.input.back() == '\n' && c.input.size() <= dialogueLimit &&
           static_cast<std::size_t>(std::count(c.input.begin(), c.input.end(), '\n')) <=
               dialogueLines;
}

Options dialogueOptions(const Case& c, Options base) {
    base = optionsFor(c, std::move(base));
    base.stdinKind = Stdin::terminal;
    base.keepStdinOpen = false;
    base.endInputWhenWaitingAfter = std::nullopt;
    base.typeAfter = "";
    base.typeEachLine = true;
    base.timeout = std::min(base.timeout, dialogueTimeout);
    base.waitingQuiet = dialogueWaitingQuiet;
    return base;
}

std::optional<Dialogues> dialoguesOf(const Case& c, const Result& actual, const Result& ours,
                                     const Result& theirs) {
    const std::string expectedOut = expectedStdout(c, actual);
    const auto lines = static_cast<std::size_t>(std::count(c.input.begin(), c.input.end(), '\n'));
    if (expectedOut == actual.out || ours.out != expectedOut || !endedAsExpected(c, ours) ||
        ours.typedAt.size() != lines || theirs.out != actual.out)
        return std::nullopt;
    Dialogues d{.expected = dialogueOf(expectedOut, c.input, ours.typedAt),
                .actual = dialogueOf(theirs.out, c.input, theirs.typedAt)};
    if (d.expected.size() > dialogueLimit || d.actual.size() > dialogueLimit) return std::nullopt;
    return d;
}

std::optional<Dialogues> consoleDialogues(const Case& c, const Result& actual,
                                          const std::vector<std::string>& ours,
                                          const Options& oursOptions,
                                          const std::vector<std::string>& theirs,
                                          const Options& theirsOptions) {
    if (!showsDialogue(c)) return std::nullopt;
    const Result expected = run(ours, c.input, c.files, dialogueOptions(c, oursOptions));
    if (expected.out != expectedStdout(c, actual)) return std::nullopt;
    return dialoguesOf(c, actual, expected,
                       run(theirs, c.input, c.files, dialogueOptions(c, theirsOptions)));
}

}  // namespace runner
