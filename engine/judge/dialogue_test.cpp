// The dialogue of a console program's run: stdout with each typed line where it was typed.
#include "judge/dialogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "run/runner.h"
#include "testing/made_results.h"

namespace {

using runner::Case;
using runner::exited;
using runner::Result;

// Offsets count bytes of `out` alone, from its start: in "two prompts" "N? " ends at 3 and "A? "
// at 6, whatever was typed between. Each typed line brings its own line feed, so the text after it
// starts a new line although `out` holds none there.
TEST(DialogueOf, PutsEachLineWhereItWasTyped) {
    struct Row {
        const char* what;
        std::string out;
        std::string input;
        std::vector<std::size_t> typedAt;
        std::string dialogue;
    };
    const Row rows[] = {
        {"an answer behind its prompt", "Name? Hello, Ann", "Ann\n", {6}, "Name? Ann\nHello, Ann"},
        {"two prompts", "N? A? hi", "x\ny\n", {3, 6}, "N? x\nA? y\nhi"},
        {"a prompt that is a whole line", "Enter:\nsum=3", "1 2\n", {7}, "Enter:\n1 2\nsum=3"},
        {"typed before the prompt showed", "P:num1=3", "6 5\n", {0}, "6 5\nP:num1=3"},
        {"two lines typed before anything showed", "1+2", "1\n2\n", {0, 0}, "1\n2\n1+2"},
        {"a line never typed is left out", "N? bye", "x\ny\n", {3}, "N? x\nbye"},
        {"nothing typed", "bye", "x\n", {}, "bye"},
        {"typed once all was printed", "N? ", "x\n", {3}, "N? x\n"},
        {"a last line without a line end", "N? A? ", "x\ny", {3, 6}, "N? x\nA? y"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(runner::dialogueOf(row.out, row.input, row.typedAt), row.dialogue) << row.what;
    }
}

// The first case meets every condition, and each change is made to a fresh copy of it, so a false
// answer below comes from that one change.
TEST(ShowsDialogue, OnlyForAFewLinesTypedAtAConsole) {
    const Case typed{.input = "6 5\n", .out = "num1= 3"};
    EXPECT_TRUE(runner::showsDialogue(typed));
    Case terminal = typed;
    terminal.stdinKind = runner::Stdin::terminal;
    terminal.typeAfter = "P:";
    EXPECT_TRUE(runner::showsDialogue(terminal));

    const auto without = [&](void (*change)(Case&)) {
        Case c = typed;
        change(c);
        return runner::showsDialogue(c);
    };
    // The check for an empty input has to come before the look at the last byte, since `back()` on
    // an empty string is undefined.
    EXPECT_FALSE(without([](Case& c) { c.input = ""; }));
    EXPECT_FALSE(without([](Case& c) { c.input = "6 5"; }));  // the end of input ends a read
    EXPECT_FALSE(without([](Case& c) { c.stdinKind = runner::Stdin::file; }));
    EXPECT_FALSE(without([](Case& c) { c.stdinKind = runner::Stdin::resetSocket; }));
    EXPECT_FALSE(without([](Case& c) { c.stdoutKind = runner::Stdout::devFull; }));
    EXPECT_FALSE(without([](Case& c) { c.stdoutSealed = true; }));
    // One line over the 40 allowed. At 2 bytes a line the input is just 82 bytes, far under
    // `dialogueLimit`, so the count of lines decides and not the size.
    EXPECT_FALSE(without([](Case& c) {
        c.input.clear();
        for (int i = 0; i < 41; ++i) c.input += "1\n";
    }));
}

// A made run on a terminal: stdout and where each line was typed.
Result typed(std::string out, std::vector<std::size_t> typedAt, int status = 0) {
    Result r = exited(std::move(out), status);
    // One offset for each line typed; `dialoguesOf` compares their number with the line feeds in
    // the case's input.
    r.typedAt = std::move(typedAt);
    return r;
}

// The case and the judged run differ in the last byte alone, 3 against 2. Offset 2 lies just after
// "P:", so the typed line splits both texts there.
TEST(DialoguesOf, ShowTheJudgedTextsOnly) {
    const Case c{.input = "6 5\n", .out = "P:num1=3"};
    const Result actual = exited("P:num1=2");
    const std::optional<runner::Dialogues> d =
        runner::dialoguesOf(c, actual, typed("P:num1=3", {2}), typed("P:num1=2", {2}));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->expected, "P:6 5\nnum1=3");
    EXPECT_EQ(d->actual, "P:6 5\nnum1=2");

    // A program that waits on after its answer on a terminal shows what it printed there.
    Result waited = typed("P:num1=2", {2}, -1);
    // How the program's terminal run ended is not looked at, just its stdout. The same ending in
    // our build's run gives none, as `oursWaited` shows below.
    waited.waitingForInput = true;
    ASSERT_TRUE(runner::dialoguesOf(c, actual, typed("P:num1=3", {2}), waited).has_value());

    struct Row {
        const char* what;
        Result ours;
        Result theirs;
    };
    // Text and offsets are those of the run accepted above; the status of -1 alone makes
    // `endedAsExpected` false.
    Result oursWaited = typed("P:num1=3", {2}, -1);
    oursWaited.waitingForInput = true;
    const Row none[] = {
        {"the stdouts agree", typed("P:num1=3", {2}), typed("P:num1=3", {2})},
        {"our build printed another text", typed("P:num1=4", {2}), typed("P:num1=2", {2})},
        {"our build did not end as the case expects", typed("P:num1=3", {2}, 1),
         typed("P:num1=2", {2})},
        {"our build waited for more", oursWaited, typed("P:num1=2", {2})},
        {"our build left a line untyped", typed("P:num1=3", {}), typed("P:num1=2", {2})},
        {"the program printed another text on the terminal", typed("P:num1=3", {2}),
         typed("P:", {2})},
        {"too long", typed("P:num1=3", {2}), typed("P:num1=2" + std::string(2000, 'x'), {2})},
    };
    // Each row has to get past the other conditions to reach the one it names.
    for (const Row& row : none) {
        Result judged = actual;
        // Two rows need the judged stdout to be the program's terminal text: "the stdouts agree",
        // and "too long", which would otherwise be turned down for printing other bytes than the
        // judged run. There 2008 bytes of stdout and 4 typed make 2012, over the limit of 2000.
        // The row with "P:" keeps the old text, because that mismatch is its subject.
        if (row.theirs.out.size() > 100 || row.theirs.out == c.out) judged.out = row.theirs.out;
        EXPECT_FALSE(runner::dialoguesOf(c, judged, row.ours, row.theirs).has_value()) << row.what;
    }
}

// Real runs on a terminal: a program whose prompt reaches the screen only after its read shows
// the typed line before the prompt, though its stdout is that of our build but for the answer.
TEST(ConsoleDialogues, ComeFromRunsOnATerminal) {
    const Case c{.input = "Ann\n30\n", .out = "Name? Age? Ann is 30"};
    const std::vector<std::string> ours = {
        "bash", "-c",
        "printf 'Name? '; read -r n; printf 'Age? '; read -r a; printf '%s is %s' "
        "\"$n\" \"$a\""};
    const std::vector<std::string> theirs = {
        "bash", "-c", "read -r n; read -r a; printf 'Name? Age? %s is %s!' \"$n\" \"$a\""};
    // The judged run is separate from the two terminal runs. Its stdout must equal the program's
    // stdout on the terminal byte for byte, or there is no dialogue.
    const Result actual = runner::run(theirs, c.input);
    ASSERT_EQ(actual.out, "Name? Age? Ann is 30!");
    const std::optional<runner::Dialogues> d =
        runner::consoleDialogues(c, actual, ours, {}, theirs, {});
    ASSERT_TRUE(d.has_value());
    // Our build waits after 6 and then 11 bytes of stdout, so each answer lands behind its prompt.
    // The other program reads both lines before it prints, so both are typed at offset 0.
    EXPECT_EQ(d->expected, "Name? Ann\nAge? 30\nAnn is 30");
    EXPECT_EQ(d->actual, "Ann\n30\nName? Age? Ann is 30!");

    // A case that a terminal cannot show, and one our build does not answer as it expects.
    Case file = c;
    // Turned down by `showsDialogue` before either command is run.
    file.stdinKind = runner::Stdin::file;
    EXPECT_FALSE(runner::consoleDialogues(file, actual, ours, {}, theirs, {}).has_value());
    Case other = c;
    // Our build still prints 30, so `consoleDialogues` gives up after the first run and never
    // starts the second.
    other.out = "Name? Age? Ann is 31";
    EXPECT_FALSE(runner::consoleDialogues(other, actual, ours, {}, theirs, {}).has_value());
}

}  // namespace
