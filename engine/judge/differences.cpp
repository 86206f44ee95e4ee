/*
 * Compares a finished run with what its case expects and tells where texts part. `differencesOf`
 * gathers the verdict from stdout, the ending, stderr and the files left behind, in that order; an
 * empty list means the run passed. Where a case allows any spelling of non-finite numbers, the
 * expected stdout first takes over the run's spellings, so that plain byte comparison works
 * afterwards. File differences point into the case and the result they were made from, so both
 * must outlive them. Offsets into a text become lines and columns counted in bytes.
 */
#include "judge/differences.h"

#include <algorithm>

#include "judge/escape.h"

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

namespace {

// Spelled out as ASCII ranges, so the locale plays no part and a byte above 0x7f, negative where
// char is signed, is simply no word byte.
bool isWordByte(char b) {
    return (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_';
}

// Only `text` is folded to lower case, so `word` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char b =
            text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (b != word[i]) return false;
    }
    return true;
}

// A non-finite number as one spelling shows it.
struct NonFinite {
    // Counts the sign too: "-inf" has size 4 and value -1.
    std::size_t size = 0;  // 0: there is none
    int value = 0;         // 0 for a not-a-number, 1 and -1 for the infinities
};

// The non-finite number that starts at text[at], if one does.
NonFinite nonFiniteAt(std::string_view text, std::size_t at) {
    // A number cannot start inside a word, so the "nan" in "banana" is passed over.
    if (at > 0 && (isWordByte(text[at - 1]) || text[at - 1] == '.')) return {};
    std::size_t i = at;
    int sign = 1;
    // The sign counts for infinities only: "-nan" and "nan" both get value 0 and so match each
    // other.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) sign = text[i++] == '-' ? -1 : 1;
    const std::string_view rest = text.substr(i);
    const auto ending = [&](std::size_t size, int value) {
        const std::size_t end = i + size;
        // A word byte behind the spelling makes it part of a longer word, as in "info" or "nano".
        if (end < text.size() && isWordByte(text[end])) return NonFinite{};
        return NonFinite{.size = end - at, .value = value};
    };
    if (startsWithNoCase(rest, "nan")) return ending(3, 0);
    // Tried before "inf", which fails on "infinity" because an 'i' follows its three letters.
    if (startsWithNoCase(rest, "infinity")) {
        const NonFinite infinity = ending(8, sign);
        if (infinity.size != 0) return infinity;
    }
    if (startsWithNoCase(rest, "inf")) return ending(3, sign);
    return {};
}

// expected with the spellings of actual where the two differ only in how a non-finite number
// is spelled, up to the first byte in which they differ otherwise.
std::string respelled(std::string_view expected, std::string_view actual) {
    // With expected "x=nan y=1" and actual "x=-NaN y=2" the result is "x=-NaN y=1": the spelling
    // is taken over, and the first difference left is the real one, 1 against 2.
    std::string text;
    text.reserve(actual.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < expected.size()) {
        const NonFinite want = nonFiniteAt(expected, i);
        if (want.size != 0) {
            const NonFinite got = j < actual.size() ? nonFiniteAt(actual, j) : NonFinite{};
            // Equal values are required, so "inf" never takes the spelling of "-inf"; the bytes
            // are then compared as they stand.
            if (got.size != 0 && got.value == want.value) {
                text += actual.substr(j, got.size);
                i += want.size;
                j += got.size;
                continue;
            }
        }
        if (j >= actual.size() || expected[i] != actual[j]) break;
        text += expected[i++];
        ++j;
    }
    // What is left of `expected` is kept unchanged. Extra bytes at the end of `actual` are not
    // added, so the two texts still differ.
    text += expected.substr(i);
    return text;
}

}  // namespace

std::string expectedStdout(const Case& c, const Result& actual) {
    return c.anyNonFiniteSpelling ? respelled(c.out, actual.out) : c.out;
}

std::vector<Difference> differencesOf(const Case& c, const Result& actual) {
    std::vector<Difference> differences;
    const bool outDiffers =
        c.anyNonFiniteSpelling ? respelled(c.out, actual.out) != actual.out : actual.out != c.out;
    if (outDiffers) differences.push_back({.of = Difference::Of::standardOutput});
    if (!endedAsExpected(c, actual)) differences.push_back({.of = Difference::Of::ending});
    if (actual.err != c.err) differences.push_back({.of = Difference::Of::standardError});
    std::vector<std::string> names;
    // A file the case does not expect was named by the program, so its name is escaped. Sorting
    // makes the order independent of how the entries were listed.
    for (const FileDifference& f : fileDifferences(c, actual))
        names.push_back(f.want != nullptr ? f.want->name : escaped(f.got->name));
    std::sort(names.begin(), names.end());
    for (std::string& name : names)
        differences.push_back({.of = Difference::Of::file, .file = std::move(name)});
    return differences;
}

// A matching status is not enough: a timeout, a signal or a reached output limit fails the run
// whatever its status.
bool endedAsExpected(const Case& c, const Result& actual) {
    return !actual.timedOut && actual.signal == 0 && !actual.outputLimitHit &&
           actual.status == c.status;
}

std::vector<FileDifference> fileDifferences(const Case& c, const Result& actual) {
    std::vector<FileDifference> differing;
    // Without `after` the files are not judged at all; an `after` that is set but empty makes
    // every file found a difference.
    if (!c.after) return differing;
    for (const Entry& want : *c.after) {
        const Entry* got = findEntry(actual.files, want.name);
        if (got == nullptr || !(*got == want)) differing.push_back({&want, got});
    }
    // The first loop finds missing and changed files, this one the files nobody expected, which
    // have no `want`.
    for (const Entry& got : actual.files) {
        if (findEntry(*c.after, got.name) == nullptr) differing.push_back({nullptr, &got});
    }
    return differing;
}

// The pointer leads into `entries` and holds only as long as that vector is neither changed nor
// destroyed.
const Entry* findEntry(const std::vector<Entry>& entries, const std::string& name) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const Entry& e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}

// Where one text is the start of the other, this is the shorter one's size; for equal texts it is
// their common size.
std::size_t firstDifference(std::string_view expected, std::string_view actual) {
    const std::size_t n = std::min(expected.size(), actual.size());
    std::size_t i = 0;
    while (i < n && expected[i] == actual[i]) ++i;
    return i;
}

// In "ab\ncd" offset 4 is the 'd': the line feed sets the column back to 1 and the 'c' moves it to
// 2.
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
    // An offset past the end counts on along the last line: offset 7 in the 5 bytes of "ab\ncd"
    // gives column 3 + 2 = 5.
    if (offset > text.size()) p.column += offset - text.size();
    return p;
}

std::string placeOf(std::string_view text, std::size_t offset) {
    const Position p = positionOf(text, offset);
    return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
}

}  // namespace runner
