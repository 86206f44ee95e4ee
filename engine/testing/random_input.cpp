/*
 * Feeds a program mutated copies of valid inputs and describes the first run that breaks the
 * rules, or returns an empty text. One generator, seeded once per check, supplies each choice that
 * the mutation makes, so the same seed and seed inputs give the same sequence of inputs. After
 * each run the ending, the status, stderr and, for status 1, the last line of stdout are examined.
 */
#include "testing/random_input.h"

#include "judge/escape.h"
#include "run/runner.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string_view>

namespace runner {

namespace {

// Values that sit at or beyond the edges of what the programs read.
constexpr std::string_view extremes[] = {
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "99999999999999999999",
    "0",
    "-0",
    "+0",
    "1e400",
    "-1e400",
    "1e-400",
    "nan",
    "-inf",
    "0x1p3",
    "1.5.2",
    "+-3",
    "3,5",
    "12abc",
    "",
    "-",
    "+",
    ".",
    "e5",
};

std::string mutate(const std::vector<std::string>& seeds, std::mt19937_64& rng) {
    // Draws an index from 0 to n - 1. n must be at least 1, since 0 - 1 wraps around; hence the
    // checks for an empty text below and for empty seeds in survivesRandomInput.
    auto pick = [&rng](std::size_t n) {
        return static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, n - 1)(rng));
    };
    std::string s = seeds[pick(seeds.size())];
    // One to four edits, each made on the result of the one before.
    const std::size_t edits = 1 + pick(4);
    for (std::size_t e = 0; e < edits; ++e) {
        // One more than the size, so that an insertion can also fall at the very end.
        const std::size_t at = s.empty() ? 0 : pick(s.size() + 1);
        switch (pick(7)) {
        case 0:  // flip bits of one byte
            if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
            break;
        case 1:  // cut the input short
            s.resize(at);
            break;
        case 2:  // an extreme number as a token of its own
            s.insert(at, " " + std::string(extremes[pick(std::size(extremes))]) + " ");
            break;
        case 3: {  // a long token
            const char fill = "a09-+.e "[pick(8)];
            s.insert(at, std::string(1 + pick(100'000), fill));
            break;
        }
        case 4:  // NUL bytes
            s.insert(at, std::string(1 + pick(3), '\0'));
            break;
        case 5: {  // random junk
            std::string junk(1 + pick(64), '\0');
            for (char& c : junk) c = static_cast<char>(pick(256));
            s.insert(at, junk);
            break;
        }
        default:  // a byte dropped
            if (!s.empty()) s.erase(pick(s.size()), 1);
            break;
        }
    }
    return s;
}

// True when the output ends with an "Error: " message and its line feed. The message may
// follow a prompt on the same line, as it does in a console dialogue.
bool endsWithErrorLine(const std::string& out) {
    if (!out.ends_with('\n')) return false;
    // The search starts before the final line feed, so it finds the feed that ends the previous
    // line: in "a\nError: b\n" (11 bytes) it starts at 9 and finds 1, and the last line starts at
    // 2. A lone "\n" has no such position.
    const std::size_t previous =
        out.size() >= 2 ? out.rfind('\n', out.size() - 2) : std::string::npos;
    const std::size_t start = previous == std::string::npos ? 0 : previous + 1;
    return out.find("Error: ", start) != std::string::npos;
}

std::string tail(const std::string& text, std::size_t n) {
    return text.substr(text.size() > n ? text.size() - n : 0);
}

}  // namespace

std::uint64_t seedOfRandomChecks(std::uint64_t own) {
    const char* chosen = std::getenv("RANDOM_INPUT_SEED");
    // An empty variable counts as unset.
    return chosen != nullptr && *chosen != '\0' ? std::strtoull(chosen, nullptr, 10) : own;
}

std::string survivesRandomInput(const std::string& program, const PropertyCheck& check) {
    if (check.seeds.empty()) return "the check has no seed inputs";
    const std::uint64_t seed = seedOfRandomChecks(check.seed);
    // Made once for all runs: the input of run i depends on the draws of the runs before it, so a
    // failure is repeated by running the check from its start.
    std::mt19937_64 rng(seed);
    for (int i = 0; i < check.runs; ++i) {
        const std::string input = mutate(check.seeds, rng);
        std::vector<Entry> fixtures;
        std::string_view stdinBytes = input;
        if (!check.inputFile.empty()) {
            fixtures.push_back(file(check.inputFile, input));
            stdinBytes = check.stdinForFile;
        }
        const Result r = run(program, stdinBytes, fixtures);
        const bool allowed = std::find(check.allowedStatuses.begin(), check.allowedStatuses.end(),
                                       r.status) != check.allowedStatuses.end();
        // A sanitizer's status fails even where the allowed statuses contain it, and so does
        // anything on stderr.
        const bool ok = !r.timedOut && r.signal == 0 && allowed && r.status != sanitizerStatus &&
                        r.err.empty() && (r.status != 1 || endsWithErrorLine(r.out));
        if (!ok) {
            return "seed " + std::to_string(seed) +
                   " (rerun with RANDOM_INPUT_SEED=" + std::to_string(seed) + "), run " +
                   std::to_string(i) + ": " + r.ending() + "\ninput (" +
                   std::to_string(input.size()) + " bytes): \"" + escaped(input.substr(0, 2000)) +
                   (input.size() > 2000 ? "...\"" : "\"") + "\nstdout tail: \"" +
                   escaped(tail(r.out, 300)) + "\"\nstderr: \"" + escaped(r.err.substr(0, 2000)) +
                   '"';
        }
    }
    return "";
}

}  // namespace runner
