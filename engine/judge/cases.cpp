/*
 * Assembles the rows of the case tables and prepares them for a run. Tables are put together from
 * groups with defined, hardening and join, and from builders that take what varies between
 * programs and fill in the expected message and set-up. To run a row, whole() first exchanges a
 * light row for its full one, and optionsFor() then carries its set-up into the options. Expected
 * system errors are worded by strerror, so the rows follow the platform they run on.
 */
#include "judge/cases.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace runner {

namespace {

std::vector<Case> withKind(std::vector<Case> rows, Kind kind) {
    // Replaces any kind set before: hardening rows passed through defined() would become defined
    // ones.
    for (Case& c : rows) c.kind = kind;
    return rows;
}

}  // namespace

std::vector<Case> defined(std::vector<Case> rows) {
    return withKind(std::move(rows), Kind::defined);
}
std::vector<Case> hardening(std::vector<Case> rows) {
    return withKind(std::move(rows), Kind::hardening);
}

std::vector<Case> join(std::vector<std::vector<Case>> groups) {
    std::vector<Case> rows;
    for (auto& group : groups) std::move(group.begin(), group.end(), std::back_inserter(rows));
    return rows;
}

// Asks only once: a makeWhole in the row that comes back is not called.
Case whole(Case c) { return c.makeWhole ? c.makeWhole() : c; }

Options optionsFor(const Case& c, Options base) {
    base.stdinKind = c.stdinKind;
    base.keepStdinOpen = c.keepStdinOpen;
    // Without the flag, base keeps its own value; the expected output is the signal that the
    // program has answered.
    if (c.mayWaitAfterAnswering) base.endInputWhenWaitingAfter = c.out;
    base.stdoutKind = c.stdoutKind;
    // Zero means that the row sets no limit, so that of base stays. The file size limit below is
    // copied even when it is zero.
    if (c.addressSpaceLimit != 0) base.addressSpaceLimit = c.addressSpaceLimit;
    base.typeAfter = c.typeAfter;
    base.stdoutSealed = c.stdoutSealed;
    base.fileSizeLimit = c.fileSizeLimit;
    return base;
}

// ---- Rows that several tables share ----------------------------------------------------------

std::vector<Case> quotingRows(
    const std::function<Case(const std::string& token, const std::string& shown)>& row) {
    struct Shape {
        const char* name;
        // A std::string because one token holds a NUL byte, at which a C string would end.
        std::string token;
        bool quoted;
    };
    // Every token ends in something that no number reader takes, so that each program refuses
    // it whatever kind of number it reads.
    const Shape shapes[] = {
        {"twenty_bytes_are_quoted", "1234567890123456789x", true},
        {"twenty_one_bytes_are_not_quoted", "12345678901234567890x", false},
        {"long_token_is_not_quoted", std::string(5000, '7') + "x", false},
        {"control_byte_is_not_echoed", "4\x1b[2J", false},  // a terminal's clear-screen
        {"delete_byte_is_not_echoed",
         "4\x7f"
         "4",
         false},
        // The first and the last printable byte, 0x21 and 0x7e.
        {"exclamation_mark_is_quoted", "4!", true},
        {"tilde_is_quoted", "4~", true},
        {"non_ascii_byte_is_not_echoed", "4\xc2\xb0", false},  // a degree sign in UTF-8
        {"nul_byte_is_part_of_the_token",
         std::string("4\0"
                     "4",
                     3),
         false},
    };
    std::vector<Case> rows;
    for (const Shape& shape : shapes) {
        // For "4!" the second argument is ` ("4!")`. The name and kind that row() may set are
        // replaced below.
        Case c = row(shape.token, shape.quoted ? " (\"" + shape.token + "\")" : "");
        c.name = shape.name;
        c.kind = Kind::hardening;
        rows.push_back(std::move(c));
    }
    return rows;
}

Case outOfMemoryCase(const std::function<Case(const std::string& token)>& row, char digit) {
    // Captures copies, since makeWhole keeps this lambda after the call, when the reference to row
    // may no longer be valid.
    const auto shaped = [row, digit](std::size_t tokenSize) {
        Case c = row(std::string(tokenSize, digit));
        if (c.name.empty()) c.name = "value_beyond_memory";
        // 16 MiB, less than the 24 MiB token alone, so the value can never fit.
        c.addressSpaceLimit = std::size_t{16} << 20;
        c.kind = Kind::hardening;
        return c;
    };
    // Both rows come from the same lambda, so they share the limit and the kind.
    Case c = shaped(0);
    c.makeWhole = [shaped] { return shaped(std::size_t{24} << 20); };
    return c;
}

Case stdoutFullCase(std::string input, std::vector<Entry> files) {
    // The expected stdout stays empty, as a full device keeps nothing.
    return {.name = "stdout_is_full",
            .input = std::move(input),
            .status = 1,
            .files = std::move(files),
            .err = std::string("Error: output: cannot write (") + std::strerror(ENOSPC) + ").\n",
            .kind = Kind::hardening,
            .stdoutKind = Stdout::devFull};
}

Case stdoutSealedCase(std::string input, std::vector<Entry> files) {
    return {.name = "stdout_takes_no_write",
            .input = std::move(input),
            .status = 1,
            .files = std::move(files),
            .err = systemError("output", "write", EPERM) + "\n",
            .kind = Kind::hardening,
            .stdoutSealed = true};
}

Case resetStdinCase(std::string input, const std::string& printedBefore) {
    // Read errors are expected on stdout, after the prompt, whereas the write errors above go to
    // stderr.
    return {.name = "stdin_reset_in_a_token",
            .input = std::move(input),
            .out = printedBefore + systemError("input", "read", ECONNRESET) + "\n",
            .status = 1,
            .kind = Kind::hardening,
            .stdinKind = Stdin::resetSocket};
}

Case terminalCase(std::string input, std::string out, std::string prompt) {
    return {.name = "prompt_is_on_the_terminal_before_the_input",
            .input = std::move(input),
            .out = std::move(out),
            .kind = Kind::defined,
            .hint =
                "The prompt should be on the screen before the program waits for its input: "
                "here stdin and stdout are a terminal, and the input is typed only once the "
                "prompt shows.",
            .hintOnWaiting = true,
            .stdinKind = Stdin::terminal,
            .typeAfter = std::move(prompt)};
}

Case unreadableStdinCase(const std::string& printedBefore) {
    return {.name = "unreadable_stdin",
            .out = printedBefore + systemError("input", "read", EISDIR) + "\n",
            .status = 1,
            .kind = Kind::hardening,
            .stdinKind = Stdin::directory};
}

std::string printed(double value, int decimals) {
    // With no buffer, snprintf only returns the length, without the terminating NUL.
    const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(static_cast<std::size_t>(size), '\0');
    // The extra byte is the string's own terminator, which snprintf overwrites with another NUL.
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    return text;
}

// Ends without a line feed; callers add it.
std::string systemError(const std::string& where, const std::string& doing, int error) {
    return "Error: " + where + ": cannot " + doing + " (" + std::strerror(error) + ").";
}

}  // namespace runner
