#include "judge/verdict.h"

#include <utility>

#include "judge/hints.h"
#include "run/runner.h"

namespace runner {

Verdict judge(const Case& c, const Result& actual, Language language, bool showExpected) {
    Verdict v;
    v.differences = differencesOf(c, actual);
    v.passed = v.differences.empty();
    if (v.passed) return v;
    // Where stdout first differs from what the run is held to: with a non-finite number's
    // spelling left free, a "NaN" for a "nan" is no difference.
    if (v.differences.front().of == Difference::Of::standardOutput) {
        const std::string expected = expectedStdout(c, actual);
        v.firstDifference = positionOf(expected, firstDifference(expected, actual.out));
    }
    Hint hint = hintFor(c, actual, v.differences, language, showExpected);
    v.hint = std::move(hint.text);
    v.mistakes = std::move(hint.mistakes);
    return v;
}

Verdict check(const std::vector<std::string>& command, const Case& c, const Options& base,
              Result* actual) {
    Result r = run(command, c.input, c.files, optionsFor(c, base));
    Verdict v = judge(c, r, languageOf(command));
    if (actual != nullptr) *actual = std::move(r);
    return v;
}

// How our build spells a not-a-number or an infinity is this platform's choice, not one that
// the candidate has to share.
Case fromReference(std::string name, const Input& input, const Result& reference) {
    return {.name = std::move(name),
            .input = input.stdinBytes,
            .out = reference.out,
            .status = reference.status,
            .files = input.files,
            .after = reference.files,
            .err = reference.err,
            .anyNonFiniteSpelling = true,
            .kind = Kind::random};
}

}  // namespace runner
