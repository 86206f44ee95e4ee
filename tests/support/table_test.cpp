/*
 * Turns the runner's and the judge's results into GoogleTest failures. A table row goes through
 * check(), and a failed verdict becomes the report; two texts already in memory go straight to
 * judge() without a program run. Random inputs are drawn from the table's generator, run, and
 * shrunk at the first unclean run. Failures are added without aborting, so the calling test
 * carries on after them.
 */
#include "table_test.h"

#include "judge/escape.h"

#include <algorithm>
#include <cstdlib>

namespace runner {

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

void PrintTo(const Entry& entry, std::ostream* os) {
    switch (entry.kind) {
    case Entry::Kind::file:
        *os << "file " << entry.name << " \"" << escaped(entry.content) << '"';
        break;
    case Entry::Kind::directory: *os << "directory " << entry.name; break;
    case Entry::Kind::symlink: *os << "symlink " << entry.name << " -> " << entry.content; break;
    case Entry::Kind::other: *os << "other " << entry.name << " (" << entry.content << ")"; break;
    }
}

std::vector<const Case*> rowsOf(const Table& table) {
    std::vector<const Case*> rows;
    // The loop variable must stay a reference: the pointers lead into table.cases, so the table
    // has to outlive them and keep its rows unchanged.
    for (const Case& c : table.cases) rows.push_back(&c);
    return rows;
}
std::string rowName(const testing::TestParamInfo<const Case*>& info) { return info.param->name; }
// Without this overload GoogleTest would print the parameter as an address.
void PrintTo(const Case* c, std::ostream* os) { *os << c->name; }

void expectCase(const std::string& program, const Case& c) {
    // Tested before makeWhole, so a skipped row is never built. GTEST_SKIP also returns from this
    // function.
    if (c.addressSpaceLimit != 0 && sanitized()) {
        GTEST_SKIP() << "the sanitizer build reserves a huge address space at start, so an "
                        "address-space limit says nothing about the program";
    }
    // The built case passes through this function again, so its own address-space limit is
    // honoured too.
    if (c.makeWhole) return expectCase(program, c.makeWhole());
    Result actual;
    const Verdict verdict = check({program}, c, {}, &actual);
    if (!verdict.passed) {
        ADD_FAILURE() << "case " << c.name << "\n"
                      << describeFailure(c, actual, verdict) << escapeLegend << "\n";
    }
}

void expectSameBytes(const std::string& actual, const std::string& expected,
                     std::string_view what) {
    if (actual == expected) return;
    const Case c{.name = std::string(what), .out = expected};
    Result r;
    r.out = actual;
    r.status = 0;
    const Verdict verdict = judge(c, r);
    const auto first = verdict.firstDifference;
    // Starts 40 bytes before the difference, or at 0 where the unsigned subtraction would wrap:
    // offset 100 shows bytes 60 to 139, offset 3 starts at 0.
    const std::size_t from = first.offset > 40 ? first.offset - 40 : 0;
    auto part = [&](const std::string& text) {
        return visible(std::string_view(text).substr(std::min(from, text.size()), 80));
    };
    ADD_FAILURE() << what << " differs at byte " << first.offset << " (line " << first.line
                  << ", column " << first.column << "; " << actual.size() << " bytes, "
                  << expected.size() << " expected)\nexpected, from byte " << from << ":\n"
                  << part(expected) << "\nactual, from byte " << from << ":\n"
                  << part(actual) << "\nhint: " << verdict.hint;
}

void expectSurvivesRandomInput(const std::string& program, const PropertyCheck& check) {
    const std::string failure = survivesRandomInput(program, check);
    if (!failure.empty()) ADD_FAILURE() << failure;
}

namespace {

// What is wrong with the run of a valid input, or nothing.
std::string unclean(const Result& r) {
    // The order picks the most telling reason: a sanitizer report also writes to stderr, so its
    // status is tested first. Another nonzero status with an empty stderr counts as clean.
    if (r.timedOut || r.signal != 0 || r.outputLimitHit) return r.ending();
    if (r.status == sanitizerStatus) return "a sanitizer report";
    if (!r.err.empty()) return "a message on stderr";
    return "";
}

}  // namespace

void expectCleanRandomRuns(const std::string& program, const Table& table, int runs) {
    if (!table.random) {
        ADD_FAILURE() << table.program << "'s table has no random inputs to run";
        return;
    }
    const std::uint64_t seed = seedOfRandomChecks(defaultTestSeed);
    auto runOf = [&](Draw& d) {
        const Input input = table.random(d);
        return std::pair{input, run(program, input.stdinBytes, input.files)};
    };
    for (int i = 0; i < runs; ++i) {
        // A generator of its own for each index makes input i independent of the runs before it.
        Draw draw(inputSeed(seed, static_cast<std::size_t>(i)));
        if (unclean(runOf(draw).second).empty()) continue;
        // Each attempt replays a list of choices and runs the program again. Any unclean ending
        // keeps a candidate, so the shrunk input may fail differently from the drawn one.
        const auto smallest =
            shrink(draw.choices(), [&](const std::vector<std::uint64_t>& choices) {
                Draw replay(choices);
                return !unclean(runOf(replay).second).empty();
            });
        // Shrinking yields only choices, so one more run supplies the input and result shown.
        Draw replay(smallest);
        const auto [input, result] = runOf(replay);
        std::string files;
        for (const Entry& e : input.files)
            files += "file " + e.name + ":\n" + visible(e.content) + "\n";
        ADD_FAILURE() << "random input " << i + 1 << " of " << runs << " of seed " << seed
                      << " (rerun with RANDOM_INPUT_SEED=" << seed << ") ends with "
                      << unclean(result) << "; shrunk, its stdin is:\n"
                      << visible(input.stdinBytes) << "\n"
                      << files << "ending: " << result.ending() << "\nstdout:\n"
                      << visible(result.out) << "\nstderr:\n"
                      << visible(result.err);
        return;
    }
}

}  // namespace runner
