#include "table_test.h"

#include <algorithm>

namespace runner {

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

void PrintTo(const Entry& entry, std::ostream* os) {
    switch (entry.kind) {
    case Entry::Kind::file: *os << "file " << entry.name << " \"" << escaped(entry.content) << '"'; break;
    case Entry::Kind::directory: *os << "directory " << entry.name; break;
    case Entry::Kind::symlink: *os << "symlink " << entry.name << " -> " << entry.content; break;
    }
}

std::string caseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

void expectCase(const std::string& program, const Case& c) {
    if (c.addressSpaceLimit != 0 && sanitized()) {
        GTEST_SKIP() << "the sanitizer build reserves a huge address space at start, so an "
                        "address-space limit says nothing about the program";
    }
    Result actual;
    const Verdict verdict = check({program}, c, {}, &actual);
    if (!verdict.passed) ADD_FAILURE() << "case " << c.name << "\n" << describeFailure(c, actual, verdict);
}

void expectSameBytes(const std::string& actual, const std::string& expected, std::string_view what) {
    if (actual == expected) return;
    const Case c{.name = std::string(what), .out = expected};
    Result r;
    r.out = actual;
    r.status = 0;
    const Verdict verdict = judge(c, r);
    const auto first = verdict.firstDifference;
    const std::size_t from = first.offset > 40 ? first.offset - 40 : 0;
    auto part = [&](const std::string& text) {
        return visible(std::string_view(text).substr(std::min(from, text.size()), 80));
    };
    ADD_FAILURE() << what << " differs at byte " << first.offset << " (line " << first.line << ", column "
                  << first.column << "; " << actual.size() << " bytes, " << expected.size()
                  << " expected)\nexpected, from byte " << from << ":\n"
                  << part(expected) << "\nactual, from byte " << from << ":\n"
                  << part(actual) << "\nhint: " << verdict.hint;
}

void expectSurvivesRandomInput(const std::string& program, const PropertyCheck& check) {
    const std::string failure = survivesRandomInput(program, check);
    if (!failure.empty()) ADD_FAILURE() << failure;
}

}  // namespace runner
