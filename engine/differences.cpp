/*
 * Compares what a run left behind with what its case expects, and finds where two texts part.
 * differencesOf gathers the mismatches in a fixed order: output, ending, error output, then files,
 * which fileDifferences pairs by name through findEntry. For a text, the offset that
 * firstDifference returns can be given to placeOf, which words it as a line and column with the
 * help of positionOf.
 */
#include "differences.h"

#include <algorithm>

#include "escape.h"

namespace runner {

std::string Difference::name() const {
    switch (of) {
    case Of::standardOutput: return "stdout";
    case Of::ending: return "exit status";
    case Of::standardError: return "stderr";
    case Of::file: return "file " + file;
    }
    return "";
}

std::vector<Difference> differencesOf(const Case& c, const Result& actual) {
    std::vector<Difference> differences;
    if (actual.out != c.out) differences.push_back({.of = Difference::Of::standardOutput});
    if (!endedAsExpected(c, actual)) differences.push_back({.of = Difference::Of::ending});
    if (actual.err != c.err) differences.push_back({.of = Difference::Of::standardError});
    std::vector<std::string> names;
    // An expected file goes by the name in the case; an extra one has a name the run chose, so it
    // is escaped.
    for (const FileDifference& f : fileDifferences(c, actual))
        names.push_back(f.want != nullptr ? f.want->name : escaped(f.got->name));
    // fileDifferences lists expected files before extra ones; sorting mixes both into one order by
    // name.
    std::sort(names.begin(), names.end());
    for (std::string& name : names)
        differences.push_back({.of = Difference::Of::file, .file = std::move(name)});
    return differences;
}

// The status alone is not enough: a run that was timed out, ended by a signal or stopped at the
// output limit fails even where the status matches.
bool endedAsExpected(const Case& c, const Result& actual) {
    return !actual.timedOut && actual.signal == 0 && !actual.outputLimitHit &&
           actual.status == c.status;
}

// A case without after makes no demand on files. A null got marks a missing file, a null want an
// extra one; the pointers lead into c and actual, which must outlive the result.
std::vector<FileDifference> fileDifferences(const Case& c, const Result& actual) {
    std::vector<FileDifference> differing;
    if (!c.after) return differing;
    for (const Entry& want : *c.after) {
        const Entry* got = findEntry(actual.files, want.name);
        if (got == nullptr || !(*got == want)) differing.push_back({&want, got});
    }
    for (const Entry& got : actual.files) {
        if (findEntry(*c.after, got.name) == nullptr) differing.push_back({nullptr, &got});
    }
    return differing;
}

const Entry* findEntry(const std::vector<Entry>& entries, const std::string& name) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const Entry& e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}

// Where one text begins the other, this is the shorter length: "abc" and "abcd" give 3. Equal
// texts give their full length.
std::size_t firstDifference(std::string_view expected, std::string_view actual) {
    const std::size_t n = std::min(expected.size(), actual.size());
    std::size_t i = 0;
    while (i < n && expected[i] == actual[i]) ++i;
    return i;
}

Position positionOf(std::string_view text, std::size_t offset) {
    Position p{.offset = offset};
    const std::size_t end = std::min(offset, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    // An offset past the end counts on along the last line: in "ab\ncd", 5 bytes long, offset 7
    // gives column 3 + 2 = 5.
    if (offset > text.size()) p.column += offset - text.size();
    return p;
}

std::string placeOf(std::string_view text, std::size_t offset) {
    const Position p = positionOf(text, offset);
    return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
}

}  // namespace runner
