/*
 * Turns the outcome of program runs and text comparisons into non-fatal GoogleTest failures, so a
 * test goes on after one. The checks that start a program do so through run() or
 * survivesRandomInput() and then judge only the result or text that comes back. The printing
 * functions decide how entries and cases appear in the failure messages. No state is kept between
 * calls.
 */
#include "legacy.h"

#include <algorithm>
#include <cstdio>

namespace runner {

void PrintTo(const Entry& entry, std::ostream* os) {
    switch (entry.kind) {
    case Entry::Kind::file: *os << "file " << entry.name << " \"" << escaped(entry.content) << '"'; break;
    case Entry::Kind::directory: *os << "directory " << entry.name; break;
    case Entry::Kind::symlink: *os << "symlink " << entry.name << " -> " << entry.content; break;
    }
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string caseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

void expectCase(const std::string& program, const Case& c, const Options& options) {
    const Result r = run(program, c.input, c.files, options);
    SCOPED_TRACE("stdin: \"" + escaped(c.input) + "\"");
    // Compared as text, so a program that was killed or timed out says so in the failure instead
    // of showing a bare number.
    EXPECT_EQ(r.ending(), "exit status " + std::to_string(c.status));
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    if (c.after) {
        EXPECT_EQ(r.files, *c.after);
    }
}

std::string printed(double value, int decimals) {
    // With a null buffer snprintf only measures: 2.5 with 2 decimals gives 4, for "2.50". The
    // second call passes one byte more, for the terminator.
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", decimals, value)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    return text;
}

void expectSameBytes(const std::string& actual, const std::string& expected, std::string_view what) {
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end()) return;
    const auto at = static_cast<std::size_t>(a - actual.begin());
    // Both excerpts start up to 40 bytes before the difference: at byte 100 they show bytes 60 to
    // 139.
    const std::size_t from = at > 40 ? at - 40 : 0;
    ADD_FAILURE() << what << " differs at byte " << at << " (" << actual.size() << " bytes, "
                  << expected.size() << " expected)\nactual:   \""
                  << escaped(std::string_view(actual).substr(std::min(from, actual.size()), 80))
                  << "\"\nexpected: \""
                  << escaped(std::string_view(expected).substr(std::min(from, expected.size()), 80)) << '"';
}

void expectStdoutFullFails(const std::string& program, std::string_view input,
                           const std::vector<Entry>& fixtures) {
    Options options;
    options.stdoutToDevFull = true;
    const Result r = run(program, input, fixtures, options);
    EXPECT_EQ(r.ending(), "exit status 1");
    EXPECT_TRUE(r.err.starts_with("Error: ")) << r.err;
    EXPECT_TRUE(r.err.ends_with("\n")) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

void expectSurvivesRandomInput(const std::string& program, const PropertyCheck& check) {
    const std::string failure = survivesRandomInput(program, check);
    if (!failure.empty()) ADD_FAILURE() << failure;
}

}  // namespace runner
