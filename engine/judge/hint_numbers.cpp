// The hint rules' detectors of the mistakes behind a number that differs, a list of numbers
// or a position in a grid: a quotient or a value cut to an integer, a rounding, a sum wrapped
// at 32 bits, a variable never given a value, characters counted for bytes, numbers in another
// order, a search in the wrong order, a list one item off.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "judge/differences.h"
#include "judge/hint_rules.h"

namespace runner::hinting {

namespace {

// A number differs from the expected one by rounding when it lies within roundingUnits units
// of the expected number's last decimal (the unit widened by unitSlack, for the doubles in
// which both are read), or within roundingShare of its size; it is near the expected one
// within nearShare of its size and at least its first agreeingDigits significant digits are
// the same.
constexpr double roundingUnits = 2;
constexpr double unitSlack = 1e-9;
constexpr double roundingShare = 1e-4;
constexpr double nearShare = 1e-2;
constexpr std::size_t agreeingDigits = 3;

std::size_t decimalsOf(std::string_view number) {
    const std::size_t point = number.find('.');
    return point == std::string_view::npos ? 0 : number.size() - point - 1;
}

// The numbers of two texts that are the same around their numbers, and the index of the first
// that differs; none where the texts differ elsewhere too, or in no number.
struct Aligned {
    std::vector<Number> want, got;
    std::size_t first;
};
std::optional<Aligned> alignedNumbers(std::string_view expected, std::string_view actual) {
    auto [want, wantSkeleton] = numbers(expected);
    auto [got, gotSkeleton] = numbers(actual);
    if (wantSkeleton != gotSkeleton || want.size() != got.size()) return std::nullopt;
    std::size_t i = 0;
    while (i < want.size() && want[i].text == got[i].text) ++i;
    if (i == want.size()) return std::nullopt;
    return Aligned{.want = std::move(want), .got = std::move(got), .first = i};
}

// The first number that differs in two texts that are the same around their numbers.
std::optional<Numbers> firstNumberThatDiffers(std::string_view expected, std::string_view actual) {
    const std::optional<Aligned> a = alignedNumbers(expected, actual);
    if (!a) return std::nullopt;
    const std::string_view e = a->want[a->first].text;
    const std::string_view g = a->got[a->first].text;
    return Numbers{.expected = e,
                   .actual = g,
                   .expectedDecimals = decimalsOf(e),
                   .actualDecimals = decimalsOf(g),
                   .expectedValue = std::strtod(std::string(e).c_str(), nullptr),
                   .actualValue = std::strtod(std::string(g).c_str(), nullptr),
                   .line = lineOf(expected, a->want[a->first].offset)};
}

std::map<std::string, std::string> numberWords(const Numbers& n) {
    const std::string decimals = std::to_string(n.actualDecimals);
    return {{"got", std::string(n.actual)},
            {"expected", std::string(n.expected)},
            {"line", n.line},
            {"decimals", decimals + (n.actualDecimals == 1 ? " decimal" : " decimals")},
            {"expectedDecimals", std::to_string(n.expectedDecimals)}};
}

std::string printedAs(double value, std::size_t decimals) {
    char text[64];
    const int size = std::snprintf(text, sizeof text, "%.*f", static_cast<int>(decimals), value);
    return size > 0 && static_cast<std::size_t>(size) < sizeof text ? std::string(text) : "";
}

bool isWhole(double v) { return std::isfinite(v) && v == std::floor(v); }

double largerSize(const Numbers& n) {
    return std::max(std::fabs(n.expectedValue), std::fabs(n.actualValue));
}

// The digits of a printed number, without its sign and point.
std::string digitsOf(std::string_view number) {
    std::string digits;
    for (const char c : number) {
        if (isDigit(c)) digits += c;
    }
    return digits;
}

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }

// A number of longer, the first or the last of its line, whose removal with a separator beside
// it leaves shorter: its offset and whether it is the last of its line.
struct Removed {
    std::size_t offset;
    std::string_view text;
    bool last;
};
std::optional<Removed> removedItem(std::string_view longer, std::string_view shorter) {
    if (longer.size() <= shorter.size() || longer.size() > (std::size_t{1} << 16))
        return std::nullopt;
    const std::size_t cut = longer.size() - shorter.size();
    const std::vector<Number> items = numbers(longer).first;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t start = items[i].offset;
        const std::size_t end = start + items[i].text.size();
        const std::size_t lineStart =
            longer.rfind('\n', start) == std::string_view::npos ? 0 : longer.rfind('\n', start) + 1;
        const std::size_t lineEnd = std::min(longer.find('\n', start), longer.size());
        const bool firstOfLine = i == 0 || items[i - 1].offset < lineStart;
        const bool lastOfLine = i + 1 == items.size() || items[i + 1].offset > lineEnd;
        if (!firstOfLine && !lastOfLine) continue;
        // The item with the separators after it, or with those before it.
        std::size_t after = end;
        while (after < lineEnd && isSeparator(longer[after])) ++after;
        std::size_t before = start;
        while (before > lineStart && isSeparator(longer[before - 1])) --before;
        for (const auto& [from, to] : {std::pair{start, after}, std::pair{before, end}}) {
            if (to - from != cut) continue;
            if (longer.substr(0, from) == shorter.substr(0, from) &&
                longer.substr(to) == shorter.substr(from))
                return Removed{start, items[i].text, lastOfLine && !firstOfLine};
        }
    }
    return std::nullopt;
}

}  // namespace

// The first number that differs, where `holds` for it: {got} and {expected} name the two
// numbers, {line} where it stands, {decimals} the actual number's decimals in words and
// {expectedDecimals} the expected number of decimals.
Detector numberDiffers(bool (*holds)(const Numbers&)) {
    return [holds](const Seen& s) -> std::optional<Found> {
        const std::optional<Numbers> n = firstNumberThatDiffers(s.expected, s.actual);
        if (!n || !holds(*n)) return std::nullopt;
        return Found{.words = numberWords(*n)};
    };
}

// Reals printed to the same decimals, a unit or so of the last one apart: not whole numbers (an
// ID, a count, a value clamped to the integer range), and not a whole number where a fraction
// is expected (an absolute value or a division taken in integers cuts, it does not round).
bool roundedOtherwise(const Numbers& n) {
    const double unit = std::pow(10.0, -static_cast<double>(n.expectedDecimals));
    const double gap = std::fabs(n.expectedValue - n.actualValue);
    return n.expectedValue != n.actualValue && n.expectedDecimals > 0 &&
           n.actualDecimals == n.expectedDecimals &&
           !(isWhole(n.actualValue) && !isWhole(n.expectedValue)) &&
           (gap <= roundingUnits * unit * (1 + unitSlack) || gap <= roundingShare * largerSize(n));
}
// A real, not a whole number, whose leading digits agree with the expected one's, at least
// agreeingDigits of them, but not the last few: what a constant with too few digits, or a value
// rounded on the way, gives.
bool nearTheExpected(const Numbers& n) {
    if (n.expectedDecimals == 0 || n.actualDecimals != n.expectedDecimals ||
        isWhole(n.expectedValue) || (n.expectedValue < 0) != (n.actualValue < 0))
        return false;
    const std::string e = digitsOf(n.expected);
    const std::string a = digitsOf(n.actual);
    if (e.size() != a.size()) return false;
    std::size_t zeros = 0;
    while (zeros < e.size() && e[zeros] == '0' && a[zeros] == '0') ++zeros;
    std::size_t same = zeros;
    while (same < e.size() && e[same] == a[same]) ++same;
    return same - zeros >= agreeingDigits &&
           std::fabs(n.expectedValue - n.actualValue) <= nearShare * largerSize(n);
}
// A zero printed without the minus sign that the expected negative zero has.
bool zeroLostItsSign(const Numbers& n) {
    return n.expected.starts_with('-') && n.expectedValue == 0 && n.actual == n.expected.substr(1);
}

// The expected number with its fraction cut off, or floored, as a division of two integers
// leaves it: 78 or 78.0 for 78.5.
bool truncatedQuotient(const Numbers& n) {
    const double e = n.expectedValue;
    const double a = n.actualValue;
    if (!std::isfinite(e) || !isWhole(a) || isWhole(e)) return false;
    if (a != std::trunc(e) && a != std::floor(e)) return false;
    const double unit = std::pow(10.0, -static_cast<double>(n.expectedDecimals));
    return std::fabs(e - a) > roundingUnits * unit * (1 + unitSlack);
}

namespace {

// Whether the run printed one of the input's values that has a fraction, fraction and all: it
// read its values as reals then, whatever it did with them afterwards.
bool printsAFractionOfTheInput(const Seen& s,
                               const std::vector<std::pair<std::string_view, double>>& values) {
    const auto [printed, spelled] = numbers(s.wholeActual);
    for (const Number& number : printed) {
        char* end = nullptr;
        const std::string text(number.text);
        const double value = std::strtod(text.c_str(), &end);
        if (end != text.c_str() + text.size() || isWhole(value)) continue;
        for (const auto& [input, inputValue] : values) {
            if (!isWhole(inputValue) && value == inputValue) return true;
        }
    }
    return false;
}

// A sum or an average that is what the input's values give with their fractions cut off.
// inTheSum: the run prints a value with its fraction, so it read the values as reals and the
// cut is in the sum; otherwise the values were read as integers.
std::optional<Found> fractionsCutOff(const Seen& s, bool inTheSum) {
    const std::optional<Numbers> n = firstNumberThatDiffers(s.expected, s.actual);
    if (!n) return std::nullopt;
    const auto values = inputNumbers(s.c);
    double sum = 0;
    double cutSum = 0;
    bool fraction = false;
    for (const auto& [text, value] : values) {
        if (!std::isfinite(value)) return std::nullopt;
        sum += value;
        cutSum += std::trunc(value);
        fraction = fraction || !isWhole(value);
    }
    if (!fraction || printsAFractionOfTheInput(s, values) != inTheSum) return std::nullopt;
    const double count = static_cast<double>(values.size());
    for (const auto& [exact, cut] :
         {std::pair{sum, cutSum}, std::pair{sum / count, cutSum / count}}) {
        if (printedAs(exact, n->expectedDecimals) == n->expected &&
            printedAs(cut, n->actualDecimals) == n->actual)
            return Found{.words = numberWords(*n)};
    }
    return std::nullopt;
}

}  // namespace

// A sum or an average of the input's numbers, computed from the numbers with their fractions
// cut off: values read as integers, or added into an integer.
std::optional<Found> readAsIntegers(const Seen& s) { return fractionsCutOff(s, false); }

std::optional<Found> summedAsIntegers(const Seen& s) { return fractionsCutOff(s, true); }

// One unit off in the last decimal, where the value lies exactly halfway in decimal: a number
// of the input, or their sum or average. C's printf rounds the double's own value, which lies a
// little above or below the half (or on it, and then to the even digit); a decimal rounding
// takes the half up. {half} is the value, {input} what it is.
std::optional<Found> roundedHalfUp(const Seen& s) {
    const std::optional<Numbers> n = firstNumberThatDiffers(s.expected, s.actual);
    if (!n || n->expectedDecimals != n->actualDecimals) return std::nullopt;
    const double unit = std::pow(10.0, -static_cast<double>(n->expectedDecimals));
    const double slack = unit * 1e-6;
    if (std::fabs(std::fabs(n->actualValue - n->expectedValue) - unit) > slack) return std::nullopt;
    const double half = (n->actualValue + n->expectedValue) / 2;
    const auto values = inputNumbers(s.c);
    double sum = 0;
    for (const auto& [text, value] : values) {
        if (std::fabs(value - half) <= slack) {
            Found found{.words = numberWords(*n)};
            found.words["half"] = std::string(text);
            return found;
        }
        sum += value;
    }
    for (const double derived :
         {sum, values.empty() ? 0.0 : sum / static_cast<double>(values.size())}) {
        if (!values.empty() && std::fabs(derived - half) <= slack) {
            Found found{.words = numberWords(*n)};
            found.words["half"] = printedAs(half, n->expectedDecimals + 1);
            return found;
        }
    }
    return std::nullopt;
}

// A whole number past the range of a 32-bit int, printed as the int it wraps to.
bool wrappedAt32Bits(const Numbers& n) {
    if (n.expectedDecimals != 0 || n.actualDecimals != 0) return false;
    const long long e = std::strtoll(std::string(n.expected).c_str(), nullptr, 10);
    const long long a = std::strtoll(std::string(n.actual).c_str(), nullptr, 10);
    if (e >= INT32_MIN && e <= INT32_MAX) return false;
    return a == static_cast<long long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(e)));
}

// A number far from the expected one, as a variable that was never given a value leaves it.
bool farOff(const Numbers& n) {
    if (!std::isfinite(n.expectedValue) || !std::isfinite(n.actualValue)) return false;
    return std::fabs(n.actualValue - n.expectedValue) >=
           1000 * std::max(1.0, std::fabs(n.expectedValue));
}

// A count smaller than the expected one by the bytes that continue UTF-8 characters, in the
// expected line or in the input: characters counted where bytes are.
std::optional<Found> charactersCounted(const Seen& s) {
    const std::optional<Numbers> n = firstNumberThatDiffers(s.expected, s.actual);
    if (!n || n->expectedDecimals != 0 || n->actualDecimals != 0 ||
        n->expectedValue <= n->actualValue)
        return std::nullopt;
    const auto gap = static_cast<std::size_t>(n->expectedValue - n->actualValue);
    const std::size_t at = static_cast<std::size_t>(n->expected.data() - s.expected.data());
    const std::size_t lineStart = s.expected.rfind('\n', at) + 1;
    const std::size_t lineEnd = std::min(s.expected.find('\n', at), s.expected.size());
    bool fits = continuationBytes(s.expected.substr(lineStart, lineEnd - lineStart)) == gap;
    for (const std::string_view text : inputTexts(s.c))
        fits = fits || continuationBytes(text) == gap;
    if (!fits) return std::nullopt;
    return Found{.words = numberWords(*n)};
}

// The row says that it is a boundary case, and a number or the run's course differs in an
// output that goes on past the difference, from a run that ended by itself: a run that was
// killed or crashed has another story, which the other rules tell. Its exit status may differ:
// a value refused on the limit sends the run down the refusal's path, to another ending.
std::optional<Found> boundaryCase(const Seen& s) {
    if (!s.c.boundary || s.r.timedOut || s.r.signal != 0 || s.r.outputLimitHit ||
        s.r.waitingForInput || s.r.sandboxLost)
        return std::nullopt;
    const std::size_t first = firstDifference(s.expected, s.actual);
    if (first >= s.actual.size() || first >= s.expected.size()) return std::nullopt;
    return Found{.words = {{"at", placeOf(s.expected, firstDifference(s.expected, s.actual))}}};
}

// Where the expected text holds a number, the actual one holds the word that a variable never
// given a value prints in some languages (NaN, undefined, None, null). {got} and {expected}
// name the two, {line} where.
std::optional<Found> valueNeverGiven(const Seen& s) {
    const std::size_t first = firstDifference(s.expected, s.actual);
    std::size_t at = std::min(first, s.actual.size());
    while (at > 0 && isLetter(s.actual[at - 1])) --at;
    if (at >= s.expected.size() || !(isDigit(s.expected[at]) || s.expected[at] == '-'))
        return std::nullopt;
    for (const std::string_view word : {"NaN", "undefined", "None", "null"}) {
        if (s.actual.substr(at, word.size()) != word) continue;
        std::size_t end = at + 1;
        while (end < s.expected.size() && (isDigit(s.expected[end]) || s.expected[end] == '.'))
            ++end;
        return Found{.words = {{"got", std::string(word)},
                               {"expected", std::string(s.expected.substr(at, end - at))},
                               {"line", lineOf(s.expected, at)}}};
    }
    return std::nullopt;
}

// The numbers of the line on which the first number that differs stands are the expected ones
// in another order. {got} and {expected} name the first that differs, {line} where.
std::optional<Found> otherOrder(const Seen& s) {
    const std::optional<Aligned> aligned = alignedNumbers(s.expected, s.actual);
    if (!aligned) return std::nullopt;
    const auto& [want, got, i] = *aligned;
    // The numbers of that line: the texts are alike around their numbers, so the actual
    // numbers of the line have the same indices.
    const std::size_t lineStart = s.expected.rfind('\n', want[i].offset);
    const std::size_t lineEnd = s.expected.find('\n', want[i].offset);
    std::size_t from = i;
    while (from > 0 && (lineStart == std::string_view::npos || want[from - 1].offset > lineStart))
        --from;
    std::size_t to = i + 1;
    while (to < want.size() && want[to].offset < lineEnd) ++to;
    std::vector<std::string_view> wanted;
    std::vector<std::string_view> found;
    for (std::size_t j = from; j < to; ++j) {
        wanted.push_back(want[j].text);
        found.push_back(got[j].text);
    }
    std::sort(wanted.begin(), wanted.end());
    std::sort(found.begin(), found.end());
    if (wanted != found) return std::nullopt;
    return Found{.words = {{"got", std::string(got[i].text)},
                           {"expected", std::string(want[i].text)},
                           {"line", lineOf(s.expected, want[i].offset)}}};
}

// A position in a grid, found by a search in the wrong order: the input is the grid, one row
// after the other, and then the value searched; the expected text names where the value first
// stands column by column, the actual one where it first stands row by row (by: rows), or the
// expected position with row and column swapped (by: swapped).
Detector positionDiffers(Search search) {
    return [search](const Seen& s) -> std::optional<Found> {
        const std::optional<Aligned> aligned = alignedNumbers(s.expected, s.actual);
        if (!aligned) return std::nullopt;
        const auto& [want, got, i] = *aligned;
        // The pair (row, column) that holds the first number that differs.
        const std::size_t first =
            i + 1 < want.size() && want[i + 1].text != got[i + 1].text ? i : (i > 0 ? i - 1 : i);
        if (first + 1 >= want.size()) return std::nullopt;
        const auto value = [](std::string_view t) {
            return std::strtoll(std::string(t).c_str(), nullptr, 10);
        };
        const long long er = value(want[first].text);
        const long long ec = value(want[first + 1].text);
        const long long ar = value(got[first].text);
        const long long ac = value(got[first + 1].text);
        Found found{.words = {{"got", "(" + std::string(got[first].text) + ", " +
                                          std::string(got[first + 1].text) + ")"},
                              {"expected", "(" + std::string(want[first].text) + ", " +
                                               std::string(want[first + 1].text) + ")"},
                              {"line", lineOf(s.expected, want[first].offset)}}};
        // Whole numbers on a line that names a row.
        const std::size_t lineStart = s.expected.rfind('\n', want[first].offset);
        const std::size_t lineEnd = s.expected.find('\n', want[first].offset);
        const std::string line = lowered(s.expected.substr(
            lineStart == std::string_view::npos ? 0 : lineStart,
            lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart));
        if (line.find("row") == std::string::npos ||
            decimalsOf(want[first].text) + decimalsOf(want[first + 1].text) != 0)
            return std::nullopt;
        if (search == Search::swapped) {
            if (er != ec && ar == ec && ac == er) return found;
            return std::nullopt;
        }
        std::vector<long long> grid;
        for (const auto& [text, v] : inputNumbers(s.c)) {
            if (!isWhole(v)) return std::nullopt;
            grid.push_back(static_cast<long long>(v));
        }
        if (grid.size() < 5) return std::nullopt;
        const long long wanted = grid.back();
        grid.pop_back();
        const auto cells = static_cast<long long>(grid.size());
        for (long long columns = 2; columns < cells; ++columns) {
            if (cells % columns != 0) continue;
            const long long rows = cells / columns;
            std::optional<std::pair<long long, long long>> byColumns;
            std::optional<std::pair<long long, long long>> byRows;
            for (long long c = 0; c < columns && !byColumns; ++c) {
                for (long long r = 0; r < rows && !byColumns; ++r) {
                    if (grid[static_cast<std::size_t>(r * columns + c)] == wanted)
                        byColumns = {r, c};
                }
            }
            for (long long k = 0; k < cells && !byRows; ++k) {
                if (grid[static_cast<std::size_t>(k)] == wanted)
                    byRows = {k / columns, k % columns};
            }
            if (byColumns == std::pair{er, ec} && byRows == std::pair{ar, ac}) return found;
        }
        return std::nullopt;
    };
}

// An item missing at the start or the end of a list of numbers on one line, or an extra one
// there: {item} names it, {line} where it stands.
Detector listItemOff(Off off, End at) {
    return [off, at](const Seen& s) -> std::optional<Found> {
        const bool missing = off == Off::missing;
        const std::string_view longer = missing ? s.expected : s.actual;
        const std::optional<Removed> item = removedItem(longer, missing ? s.actual : s.expected);
        if (!item || item->last != (at == End::end)) return std::nullopt;
        return Found{
            .words = {{"item", std::string(item->text)}, {"line", lineOf(longer, item->offset)}}};
    };
}

}  // namespace runner::hinting
