#include "cases.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace runner {

namespace {

// Overwrites whatever kind a row already carries: a row marked hardening that is passed to
// defined() comes out defined.
std::vector<Case> withKind(std::vector<Case> rows, Kind kind) {
    for (Case& c : rows) c.kind = kind;
    return rows;
}

// splitmix64: small, fast and the same on every platform, so a seed names one input everywhere.
std::uint64_t splitmix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

}  // namespace

std::vector<Case> defined(std::vector<Case> rows) {
    return withKind(std::move(rows), Kind::defined);
}
std::vector<Case> hardening(std::vector<Case> rows) {
    return withKind(std::move(rows), Kind::hardening);
}

// The groups are taken by value, so their rows can be moved out instead of copied; empty groups
// add nothing.
std::vector<Case> join(std::vector<std::vector<Case>> groups) {
    std::vector<Case> rows;
    for (auto& group : groups) std::move(group.begin(), group.end(), std::back_inserter(rows));
    return rows;
}

// Expands one step only: a makeWhole set on the row it returns is not called.
Case whole(Case c) { return c.makeWhole ? c.makeWhole() : c; }

Options optionsFor(const Case& c, Options base) {
    base.stdinKind = c.stdinKind;
    base.keepStdinOpen = c.keepStdinOpen;
    base.stdoutKind = c.stdoutKind;
    if (c.addressSpaceLimit != 0) base.addressSpaceLimit = c.addressSpaceLimit;
    return base;
}

// ---- Draw -----------------------------------------------------------------------------------
//
// Each draw turns one number into a value by counting from the simplest value outwards, and a
// seeded draw records the number already reduced to the draw's range. So the recorded list
// says how far from the simplest value each choice lies, and making a number smaller makes
// its value simpler: the property that shrink() relies on.

Draw::Draw(std::uint64_t seed) : state_(seed) {}

Draw::Draw(std::vector<std::uint64_t> choices) : choices_(std::move(choices)), replay_(true) {}

std::uint64_t Draw::next() {
    if (!replay_) return splitmix(state_);
    return used_ < choices_.size() ? choices_[used_++] : 0;
}

namespace {

// The choice's place among `size` values (0 for a size of 2^64, the whole range).
std::uint64_t reduce(std::uint64_t choice, std::uint64_t size) {
    return size == 0 ? choice : choice % size;
}

}  // namespace

std::size_t Draw::count(std::size_t lo, std::size_t hi) {
    if (lo > hi) throw std::invalid_argument("Draw::count: lo > hi");
    const std::uint64_t k = reduce(next(), std::uint64_t{hi - lo} + 1);
    if (!replay_) choices_.push_back(k);
    return lo + static_cast<std::size_t>(k);
}

long long Draw::integer(long long lo, long long hi) {
    if (lo > hi) throw std::invalid_argument("Draw::integer: lo > hi");
    const auto ulo = static_cast<std::uint64_t>(lo);
    const auto uhi = static_cast<std::uint64_t>(hi);
    const std::uint64_t k = reduce(next(), uhi - ulo + 1);
    if (!replay_) choices_.push_back(k);
    // The simplest value z is the one nearest 0; the k-th value alternates above and below z
    // while both sides have room, then goes on along the side that is left. All arithmetic
    // is on offsets from lo, in unsigned numbers, so that no step overflows.
    const std::uint64_t z = lo > 0 ? 0 : hi < 0 ? uhi - ulo : 0 - ulo;
    const std::uint64_t below = z;
    const std::uint64_t above = uhi - ulo - z;
    const std::uint64_t both = std::min(below, above);
    std::uint64_t offset = 0;
    if (k <= 2 * both) {  // no overflow: both is at most half the range
        offset = k % 2 == 1 ? z + (k + 1) / 2 : z - k / 2;
    } else {
        offset = above > below ? z + (k - both) : z - (k - both);
    }
    return static_cast<long long>(ulo + offset);
}

bool Draw::oneIn(unsigned n) {
    const std::uint64_t k = reduce(next(), n == 0 ? 1 : n);
    if (!replay_) choices_.push_back(k);
    return n <= 1 || k == n - 1;
}

std::string Draw::pick(const std::vector<std::string>& choices) {
    if (choices.empty()) throw std::invalid_argument("Draw::pick: no choices");
    return choices[count(0, choices.size() - 1)];
}

std::string Draw::word(std::size_t minLength, std::size_t maxLength, std::string_view alphabet) {
    if (alphabet.empty()) throw std::invalid_argument("Draw::word: empty alphabet");
    std::string w(count(minLength, maxLength), '\0');
    for (char& c : w) c = alphabet[count(0, alphabet.size() - 1)];
    return w;
}

// ---- shrink ---------------------------------------------------------------------------------
//
// The passes of Hypothesis's shrinker cut down to their core: delete runs of choices (a run
// often stands for one value or one line of the input), then make single choices smaller,
// each by zeroing it or by a binary search for the smallest value that still fails. Every
// kept change makes the list shorter or a number smaller, so the passes end; they repeat
// until a whole round changes nothing or the attempts are used up.

std::vector<std::uint64_t> shrink(
    std::vector<std::uint64_t> choices,
    const std::function<bool(const std::vector<std::uint64_t>&)>& fails, int attempts) {
    int calls = 0;
    auto keeps = [&](const std::vector<std::uint64_t>& candidate) {
        if (calls >= attempts) return false;
        ++calls;
        if (!fails(candidate)) return false;
        choices = candidate;
        return true;
    };
    bool changed = true;
    while (changed && calls < attempts) {
        changed = false;
        for (const std::size_t run :
             {std::size_t{8}, std::size_t{4}, std::size_t{2}, std::size_t{1}}) {
            for (std::size_t i = 0; i + run <= choices.size() && calls < attempts;) {
                std::vector<std::uint64_t> candidate = choices;
                candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i),
                                candidate.begin() + static_cast<std::ptrdiff_t>(i + run));
                if (keeps(candidate)) {
                    changed = true;
                } else {
                    ++i;
                }
            }
        }
        for (std::size_t i = 0; i < choices.size() && calls < attempts; ++i) {
            if (choices[i] == 0) continue;
            std::vector<std::uint64_t> candidate = choices;
            candidate[i] = 0;
            if (keeps(candidate)) {
                changed = true;
                continue;
            }
            // 0 passes and choices[i] fails: look for the smallest failing value between.
            std::uint64_t passing = 0;
            std::uint64_t failing = choices[i];
            while (failing - passing > 1 && calls < attempts) {
                candidate[i] = passing + (failing - passing) / 2;
                if (keeps(candidate)) {
                    failing = candidate[i];
                    changed = true;
                } else {
                    passing = candidate[i];
                }
            }
        }
    }
    return choices;
}

// ---- Rows that several tables share ----------------------------------------------------------

std::vector<Case> quotingRows(
    const std::function<Case(const std::string& token, const std::string& shown)>& row) {
    struct Shape {
        const char* name;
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
        {"non_ascii_byte_is_not_echoed", "4\xc2\xb0", false},  // a degree sign in UTF-8
        {"nul_byte_is_part_of_the_token",
         std::string("4\0"
                     "4",
                     3),
         false},
    };
    std::vector<Case> rows;
    for (const Shape& shape : shapes) {
        Case c = row(shape.token, shape.quoted ? " (\"" + shape.token + "\")" : "");
        c.name = shape.name;
        c.kind = Kind::hardening;
        rows.push_back(std::move(c));
    }
    return rows;
}

Case outOfMemoryCase(const std::function<Case(const std::string& token)>& row, char digit) {
    // Captures by copy, because makeWhole keeps this lambda and calls it long after the parameters
    // are gone.
    const auto shaped = [row, digit](std::size_t tokenSize) {
        Case c = row(std::string(tokenSize, digit));
        if (c.name.empty()) c.name = "value_beyond_memory";
        c.addressSpaceLimit = std::size_t{16} << 20;
        c.kind = Kind::hardening;
        return c;
    };
    // row() runs now with an empty token and again at each makeWhole() call, so it must give the
    // same set-up both times. The full token of 25165824 bytes cannot fit in an address space of
    // 16777216.
    Case c = shaped(0);
    c.makeWhole = [shaped] { return shaped(std::size_t{24} << 20); };
    return c;
}

Case stdoutFullCase(std::string input, std::vector<Entry> files) {
    // The expected stdout stays empty, as nothing can arrive there.
    return {.name = "stdout_is_full",
            .input = std::move(input),
            .status = 1,
            .files = std::move(files),
            .err = std::string("Error: output: cannot write (") + std::strerror(ENOSPC) + ").\n",
            .kind = Kind::hardening,
            .stdoutKind = Stdout::devFull};
}

Case unreadableStdinCase(const std::string& printedBefore) {
    return {.name = "unreadable_stdin",
            .out = printedBefore + systemError("input", "read", EISDIR) + "\n",
            .status = 1,
            .kind = Kind::hardening,
            .stdinKind = Stdin::directory};
}

// Measures first, then prints: 2.0 / 3.0 with 6 decimals gives size 8 and "0.666667". The second
// call is given size() + 1 because snprintf also writes a terminator, which lands on the string's
// own.
std::string printed(double value, int decimals) {
    const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(static_cast<std::size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    return text;
}

// Ends without a newline, so callers that expect a whole line add it. The error number is passed
// in, not taken from errno.
std::string systemError(const std::string& where, const std::string& doing, int error) {
    return "Error: " + where + ": cannot " + doing + " (" + std::strerror(error) + ").";
}

}  // namespace runner
