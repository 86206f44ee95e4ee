// The hint rules stand in one list, rules() below, to be read from the top down: each a group,
// the short name of the mistake, a detector and its wording. Above the list: the tolerances the
// detectors hold to, the detectors, and the words that differ from one language to another;
// below it: how the list is read.
#include "judge/hints.h"

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "judge/escape.h"

namespace runner {

namespace {

// ---- Tolerances ------------------------------------------------------------------------------

// A prompt or a line that the output misses or holds twice is looked for among the pieces of
// at most longestPiece bytes that start at most pieceReach bytes before the first difference.
constexpr std::size_t pieceReach = 400;
constexpr std::size_t longestPiece = 200;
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
// Of what follows the expected end, the hint shows this many bytes.
constexpr std::size_t moreShown = 40;

// ---- What the rules see ----------------------------------------------------------------------

// The run, and the text or the file that a rule looks at.
struct Seen {
    const Case& c;
    const Result& r;
    // A text (stdout, stderr, a file's contents): the expected and the actual text as the
    // faults of form named so far leave them, the texts as they were, and how the program
    // ended for stdout (empty for the other texts).
    std::string_view expected = {};
    std::string_view actual = {};
    std::string_view wholeExpected = {};
    std::string_view wholeActual = {};
    std::string ending = "";
    // A file: the entry expected, the entry found under its name (or none), and the entry of
    // that name before the run (or none). For a file left behind, got alone.
    const Entry* want = nullptr;
    const Entry* got = nullptr;
    const Entry* before = nullptr;
    Language language = Language::unknown;
    // False where the learner may not see the expected output (--reveal kind): the words that
    // name an expected value are then said without it.
    bool showExpected = true;
};

// What a detector found: the words that its rule's wording names as {word}, and for a fault
// of form the two texts with the fault evened out, which the rules after it see.
struct Found {
    std::map<std::string, std::string> words = {};
    std::string evenedExpected = "";
    std::string evenedActual = "";
    // The names of the rules that a hint within this one names (the hint of a text).
    std::vector<std::string> names = {};
};

using Detector = std::function<std::optional<Found>(const Seen&)>;

// A hint and the names of the rules it names.
struct Named {
    std::string text;
    std::vector<std::string> names;
};

Named textHint(const Seen& seen, std::string_view expected, std::string_view actual,
               std::string ending);

// ---- Detectors -------------------------------------------------------------------------------

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A piece of text shown on one line in a hint, quoted.
std::string quote(std::string_view text) { return "\"" + escaped(text) + "\""; }

std::string lineOf(std::string_view text, std::size_t offset) {
    return "line " + std::to_string(positionOf(text, offset).line);
}

// A detector that holds where `holds` does, and names how the run ended as {ending}.
Detector whenRun(bool (*holds)(const Case&, const Result&)) {
    return [holds](const Seen& s) -> std::optional<Found> {
        if (!holds(s.c, s.r)) return std::nullopt;
        return Found{.words = {{"ending", s.r.ending()}}};
    };
}

// A program that a signal ended, one of `signals`, or any signal for none.
Detector crashedBy(std::initializer_list<int> signals) {
    return [wanted = std::vector<int>(signals)](const Seen& s) -> std::optional<Found> {
        if (s.r.signal == 0) return std::nullopt;
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), s.r.signal) == wanted.end())
            return std::nullopt;
        return Found{.words = {{"ending", s.r.ending()}}};
    };
}

// Output on the wrong stream.
std::optional<Found> stdoutTextOnStderr(const Seen& s) {
    if (!(s.c.err.empty() && !s.r.err.empty() && s.c.out.find(s.r.err) != std::string::npos &&
          s.r.out.find(s.r.err) == std::string::npos))
        return std::nullopt;
    return Found{};
}
std::optional<Found> messageOnStdout(const Seen& s) {
    if (!(!s.c.err.empty() && s.r.err.empty() && s.r.out.find(s.c.err) != std::string::npos))
        return std::nullopt;
    return Found{.words = {{"message", quote(s.c.err)}}};
}

// A text: its faults of form.

std::string trimTrailing(std::string_view text, char c) {
    while (!text.empty() && text.back() == c) text.remove_suffix(1);
    return std::string(text);
}

std::optional<Found> carriageReturns(const Seen& s) {
    if (s.expected.find('\r') != std::string_view::npos ||
        s.actual.find("\r\n") == std::string_view::npos)
        return std::nullopt;
    std::string lineFeeds;
    for (std::size_t i = 0; i < s.actual.size(); ++i) {
        if (!(s.actual[i] == '\r' && i + 1 < s.actual.size() && s.actual[i + 1] == '\n'))
            lineFeeds += s.actual[i];
    }
    return Found{.evenedExpected = std::string(s.expected), .evenedActual = lineFeeds};
}

std::size_t finalFeeds(std::string_view text) {
    return text.size() - trimTrailing(text, '\n').size();
}

// The line feeds at the very end: `holds(expected, actual)` for their numbers; the texts are
// evened out to the expected number, which {n} names with the number missing or extra.
Detector finalFeedsDiffer(bool (*holds)(std::size_t expected, std::size_t actual)) {
    return [holds](const Seen& s) -> std::optional<Found> {
        const std::size_t want = finalFeeds(s.expected);
        const std::size_t got = finalFeeds(s.actual);
        if (want == got || !holds(want, got)) return std::nullopt;
        return Found{.words = {{"n", std::to_string(want > got ? want - got : got - want)}},
                     .evenedExpected = std::string(s.expected),
                     .evenedActual = trimTrailing(s.actual, '\n') + std::string(want, '\n')};
    };
}

// How many blanks end each line of text, the last one too, whether a line feed ends it or not.
std::vector<std::size_t> endBlanks(std::string_view text) {
    std::vector<std::size_t> counts;
    std::size_t blanks = 0;
    for (const char c : text) {
        if (c == '\n') {
            counts.push_back(blanks);
            blanks = 0;
        } else {
            blanks = c == ' ' ? blanks + 1 : 0;
        }
    }
    counts.push_back(blanks);
    return counts;
}

// The text without the blanks that stand before a line end or at the end.
std::string withoutEndBlanks(std::string_view text) {
    std::string out;
    std::size_t blanks = 0;
    for (const char c : text) {
        if (c == ' ') {
            ++blanks;
            continue;
        }
        if (c != '\n') out.append(blanks, ' ');
        blanks = 0;
        out += c;
    }
    return out;
}

enum class Blank { extra, missing };

// Blanks at the ends of lines, in texts of as many lines: on the first line whose blanks
// differ, extra ones or missing ones. Both texts are evened out to no blanks at line ends, and
// {where} names the line.
Detector endBlanksDiffer(Blank blank) {
    const bool extra = blank == Blank::extra;
    return [extra](const Seen& s) -> std::optional<Found> {
        const std::vector<std::size_t> want = endBlanks(s.expected);
        const std::vector<std::size_t> got = endBlanks(s.actual);
        if (want.size() != got.size() || want == got) return std::nullopt;
        std::size_t line = 0;
        while (want[line] == got[line]) ++line;
        if ((got[line] > want[line]) != extra) return std::nullopt;
        return Found{.words = {{"where", line + 1 == want.size()
                                             ? "the end"
                                             : "the end of line " + std::to_string(line + 1)}},
                     .evenedExpected = withoutEndBlanks(s.expected),
                     .evenedActual = withoutEndBlanks(s.actual)};
    };
}

// A text: the kind of difference that is left.

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower(c);
    return out;
}

std::string without(std::string_view text, char drop) {
    std::string out;
    for (const char c : text) {
        if (c != drop) out += c;
    }
    return out;
}

std::optional<Found> onlyCaseDiffers(const Seen& s) {
    if (lowered(s.expected) != lowered(s.actual)) return std::nullopt;
    return Found{.words = {{"at", placeOf(s.expected, firstDifference(s.expected, s.actual))}}};
}

// A prompt (text up to a ':' or '?' and its blanks) or a whole line of the expected text,
// starting near the first difference, that the actual text misses (twice false) or holds
// twice. The pieces are tried from the first difference backwards, at each start the prompt
// before the line.
enum class Piece { prompt, line };
enum class Off { missing, twice };
struct PieceFound {
    std::string_view text;
    std::size_t start;
    Piece piece;
};
std::optional<PieceFound> pieceOff(std::string_view expected, std::string_view actual, Off off) {
    const bool twice = off == Off::twice;
    const std::size_t first = firstDifference(expected, actual);
    const std::size_t lowest = first > pieceReach ? first - pieceReach : 0;
    for (std::size_t s = std::min(first, expected.size()) + 1; s-- > lowest;) {
        const bool pieceStart = s == 0 || expected[s - 1] == '\n' || expected[s - 1] == ':' ||
                                expected[s - 1] == '?' ||
                                (s >= 2 && expected[s - 1] == ' ' &&
                                 (expected[s - 2] == ':' || expected[s - 2] == '?'));
        if (!pieceStart) continue;
        const std::size_t lineEnd = std::min(expected.find('\n', s), expected.size());
        std::vector<std::pair<std::size_t, Piece>> ends;
        const std::size_t mark = expected.find_first_of(":?", s);
        if (mark < lineEnd && mark - s < longestPiece) {
            std::size_t t = mark + 1;
            while (t < expected.size() && expected[t] == ' ') ++t;
            ends.emplace_back(t, Piece::prompt);
        }
        if (lineEnd < expected.size() && lineEnd - s < longestPiece)
            ends.emplace_back(lineEnd + 1, Piece::line);
        for (const auto& [t, kind] : ends) {
            const std::string_view piece = expected.substr(s, t - s);
            const bool isOff = twice ? actual.size() == expected.size() + piece.size() &&
                                           actual.substr(0, t) == expected.substr(0, t) &&
                                           actual.substr(t, piece.size()) == piece &&
                                           actual.substr(t + piece.size()) == expected.substr(t)
                                     : t < expected.size() &&
                                           actual.size() + piece.size() == expected.size() &&
                                           actual.substr(0, s) == expected.substr(0, s) &&
                                           actual.substr(s) == expected.substr(t);
            if (isOff) return PieceFound{piece, s, kind};
        }
    }
    return std::nullopt;
}
// The piece missing or printed twice, where it is of the kind asked for; {piece} and {line}
// name it.
Detector pieceDiffers(Piece kind, Off off) {
    return [kind, off](const Seen& s) -> std::optional<Found> {
        const std::optional<PieceFound> piece = pieceOff(s.expected, s.actual, off);
        if (!piece || piece->piece != kind) return std::nullopt;
        return Found{
            .words = {{"piece", quote(piece->text)}, {"line", lineOf(s.expected, piece->start)}}};
    };
}

// Texts alike but for blanks: one blank extra or missing at the first difference, {at}.
Detector blankDiffers(Blank blank) {
    const bool extra = blank == Blank::extra;
    return [extra](const Seen& s) -> std::optional<Found> {
        if (without(s.expected, ' ') != without(s.actual, ' ')) return std::nullopt;
        const std::size_t first = firstDifference(s.expected, s.actual);
        if ((first < s.actual.size() && s.actual[first] == ' ') != extra) return std::nullopt;
        return Found{.words = {{"at", placeOf(s.expected, first)}}};
    };
}

// A number as printed: an optional sign, digits, and an optional point with more digits.
struct Number {
    std::size_t offset;
    std::string_view text;
};

// The numbers of text, and the text around them with each number replaced by one '#'.
// Digits that continue a word ("num1") are part of the word.
std::pair<std::vector<Number>, std::string> numbers(std::string_view text) {
    std::vector<Number> found;
    std::string skeleton;
    for (std::size_t i = 0; i < text.size();) {
        const bool afterWord = i > 0 && (isLetter(text[i - 1]) || isDigit(text[i - 1]) ||
                                         text[i - 1] == '_' || text[i - 1] == '.');
        std::size_t j = i;
        if (!afterWord && (text[j] == '-' || text[j] == '+')) ++j;
        if (afterWord || j >= text.size() || !isDigit(text[j])) {
            skeleton += text[i++];
            continue;
        }
        while (j < text.size() && isDigit(text[j])) ++j;
        if (j + 1 < text.size() && text[j] == '.' && isDigit(text[j + 1])) {
            ++j;
            while (j < text.size() && isDigit(text[j])) ++j;
        }
        found.push_back({i, text.substr(i, j - i)});
        skeleton += '#';
        i = j;
    }
    return {found, skeleton};
}

std::size_t decimalsOf(std::string_view number) {
    const std::size_t point = number.find('.');
    return point == std::string_view::npos ? 0 : number.size() - point - 1;
}

// The first number that differs in two texts that are the same around their numbers.
struct Numbers {
    std::string_view expected, actual;
    std::size_t expectedDecimals, actualDecimals;
    double expectedValue, actualValue;
    std::string line;  // where the expected number stands
};
std::optional<Numbers> firstNumberThatDiffers(std::string_view expected, std::string_view actual) {
    const auto [want, wantSkeleton] = numbers(expected);
    const auto [got, gotSkeleton] = numbers(actual);
    if (wantSkeleton != gotSkeleton || want.size() != got.size()) return std::nullopt;
    for (std::size_t i = 0; i < want.size(); ++i) {
        const std::string_view e = want[i].text;
        const std::string_view a = got[i].text;
        if (e == a) continue;
        return Numbers{.expected = e,
                       .actual = a,
                       .expectedDecimals = decimalsOf(e),
                       .actualDecimals = decimalsOf(a),
                       .expectedValue = std::strtod(std::string(e).c_str(), nullptr),
                       .actualValue = std::strtod(std::string(a).c_str(), nullptr),
                       .line = lineOf(expected, want[i].offset)};
    }
    return std::nullopt;
}

// The first number that differs, where `holds` for it: {got} and {expected} name the two
// numbers, {line} where it stands, {decimals} the actual number's decimals in words and
// {expectedDecimals} the expected number of decimals.
std::map<std::string, std::string> numberWords(const Numbers& n);
Detector numberDiffers(bool (*holds)(const Numbers&)) {
    return [holds](const Seen& s) -> std::optional<Found> {
        const std::optional<Numbers> n = firstNumberThatDiffers(s.expected, s.actual);
        if (!n || !holds(*n)) return std::nullopt;
        return Found{.words = numberWords(*n)};
    };
}

double largerSize(const Numbers& n) {
    return std::max(std::fabs(n.expectedValue), std::fabs(n.actualValue));
}
bool isWhole(double v);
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
// The digits of a printed number, without its sign and point.
std::string digitsOf(std::string_view number) {
    std::string digits;
    for (const char c : number) {
        if (isDigit(c)) digits += c;
    }
    return digits;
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

// A text: where it parts from the expected one, on the whole texts.
// The actual text stops early, {at}; for stdout, {ending} says how the run ended.
std::optional<Found> stopsEarly(const Seen& s) {
    const std::size_t first = firstDifference(s.wholeExpected, s.wholeActual);
    if (first != s.wholeActual.size()) return std::nullopt;
    return Found{.words = {{"at", placeOf(s.wholeExpected, first)}, {"ending", s.ending}}};
}
std::optional<Found> textStopsEarly(const Seen& s) {
    return s.ending.empty() ? stopsEarly(s) : std::nullopt;
}
std::optional<Found> outputStopsEarly(const Seen& s) {
    return s.ending.empty() ? std::nullopt : stopsEarly(s);
}
std::optional<Found> moreAfterTheEnd(const Seen& s) {
    const std::size_t first = firstDifference(s.wholeExpected, s.wholeActual);
    if (first != s.wholeExpected.size()) return std::nullopt;
    const std::string_view more = s.wholeActual.substr(first);
    return Found{.words = {{"more", quote(more.substr(0, moreShown)) +
                                        (more.size() > moreShown ? "..." : "")}}};
}
std::optional<Found> textsPart(const Seen& s) {
    return Found{.words = {{"at", placeOf(s.wholeExpected,
                                          firstDifference(s.wholeExpected, s.wholeActual))}}};
}

// The exit status: {want} the expected one, {got} the actual one.
Detector onStatus(bool (*holds)(int want, int got)) {
    return [holds](const Seen& s) -> std::optional<Found> {
        if (!holds(s.c.status, s.r.status)) return std::nullopt;
        return Found{
            .words = {{"want", std::to_string(s.c.status)}, {"got", std::to_string(s.r.status)}}};
    };
}

// stderr.
std::optional<Found> nothingExpectedOnStderr(const Seen& s) {
    if (!s.c.err.empty()) return std::nullopt;
    return Found{};
}
std::optional<Found> messageMissingOnStderr(const Seen& s) {
    if (!s.r.err.empty()) return std::nullopt;
    return Found{.words = {{"message", quote(s.c.err)}}};
}
std::optional<Found> stderrDiffers(const Seen& s) {
    Named hint = textHint(s, s.c.err, s.r.err, "");
    return Found{.words = {{"hint", std::move(hint.text)}}, .names = std::move(hint.names)};
}

// A file expected after the run, {name}.
Detector onFile(bool (*holds)(const Seen&)) {
    return [holds](const Seen& s) -> std::optional<Found> {
        if (!holds(s)) return std::nullopt;
        return Found{.words = {{"name", s.want->name}}};
    };
}
// The old contents of a file that held some before the run.
const std::string* oldContents(const Seen& s) {
    return s.before != nullptr && s.before->kind == Entry::Kind::file && !s.before->content.empty()
               ? &s.before->content
               : nullptr;
}
std::optional<Found> fileDiffers(const Seen& s) {
    Named hint = textHint(s, s.want->content, s.got->content, "");
    return Found{.words = {{"name", s.want->name}, {"hint", std::move(hint.text)}},
                 .names = std::move(hint.names)};
}
std::optional<Found> leftBehind(const Seen& s) {
    return Found{.words = {{"name", escaped(s.got->name)}}};
}

// ---- Detectors of the mistakes behind a number, a list or a field -------------------------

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

// The texts the program reads: its stdin and the files it is given.
std::vector<std::string_view> inputTexts(const Case& c) {
    std::vector<std::string_view> texts = {c.input};
    for (const Entry& e : c.files) {
        if (e.kind == Entry::Kind::file) texts.push_back(e.content);
    }
    return texts;
}

// The numbers the program reads, as written and as values.
std::vector<std::pair<std::string_view, double>> inputNumbers(const Case& c) {
    std::vector<std::pair<std::string_view, double>> values;
    for (const std::string_view text : inputTexts(c)) {
        for (const Number& n : numbers(text).first)
            values.emplace_back(n.text, std::strtod(std::string(n.text).c_str(), nullptr));
    }
    return values;
}

bool inputHolds(const Case& c, std::string_view bytes) {
    const std::vector<std::string_view> texts = inputTexts(c);
    return std::any_of(texts.begin(), texts.end(), [bytes](std::string_view text) {
        return text.find(bytes) != std::string_view::npos;
    });
}

bool isWhole(double v) { return std::isfinite(v) && v == std::floor(v); }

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

// A sum or an average of the input's numbers, computed from the numbers with their fractions
// cut off: values read as integers.
std::optional<Found> readAsIntegers(const Seen& s) {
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
    if (!fraction) return std::nullopt;
    const double count = static_cast<double>(values.size());
    for (const auto& [whole, cut] :
         {std::pair{sum, cutSum}, std::pair{sum / count, cutSum / count}}) {
        if (printedAs(whole, n->expectedDecimals) == n->expected &&
            printedAs(cut, n->actualDecimals) == n->actual)
            return Found{.words = numberWords(*n)};
    }
    return std::nullopt;
}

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

// The bytes of text that continue a UTF-8 character.
std::size_t continuationBytes(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    }));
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
// output that goes on past the difference, from a run that ended as it should: a run that
// stopped early or ended otherwise has another story, which the other rules tell.
std::optional<Found> boundaryCase(const Seen& s) {
    if (!s.c.boundary || !endedAsExpected(s.c, s.r)) return std::nullopt;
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
    const auto [want, wantSkeleton] = numbers(s.expected);
    const auto [got, gotSkeleton] = numbers(s.actual);
    if (wantSkeleton != gotSkeleton || want.size() != got.size()) return std::nullopt;
    std::size_t i = 0;
    while (i < want.size() && want[i].text == got[i].text) ++i;
    if (i == want.size()) return std::nullopt;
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
enum class Search { rowByRow, swapped };
Detector positionDiffers(Search search) {
    return [search](const Seen& s) -> std::optional<Found> {
        const auto [want, wantSkeleton] = numbers(s.expected);
        const auto [got, gotSkeleton] = numbers(s.actual);
        if (wantSkeleton != gotSkeleton || want.size() != got.size()) return std::nullopt;
        std::size_t i = 0;
        while (i < want.size() && want[i].text == got[i].text) ++i;
        if (i == want.size()) return std::nullopt;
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

// An item missing at the start or the end of a list of numbers on one line, or an extra one
// there: {item} names it, {line} where it stands.
enum class End { start, end };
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

// A field of a line padded with blanks: the word in it and the blanks before and after it.
struct Field {
    std::string_view word;
    std::size_t before, after;
    std::size_t offset;
};
// The words of text (runs of bytes other than blanks, tabs and line feeds; each tab and line
// feed a word of its own) with the blanks around each.
std::vector<Field> fields(std::string_view text) {
    std::vector<Field> out;
    std::size_t blanks = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++blanks;
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        if (text[i] != '\t' && text[i] != '\n') {
            while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\n') ++j;
        }
        if (!out.empty()) out.back().after = blanks;
        out.push_back({text.substr(i, j - i), blanks, 0, i});
        blanks = 0;
        i = j;
    }
    if (!out.empty()) out.back().after = blanks;
    return out;
}

// A word padded otherwise than expected, in texts that are the same without their blanks, with
// a field of at least two blanks in one of them. side: padded on the other side; bytes: padded
// by characters where bytes are counted; width: to another width. {word} and {line} name the
// field, {width} its expected width in bytes, {gotWidth} the actual one.
enum class Padding { side, bytes, width };
Detector paddingDiffers(Padding padding) {
    return [padding](const Seen& s) -> std::optional<Found> {
        if (without(s.expected, ' ') != without(s.actual, ' ')) return std::nullopt;
        const std::vector<Field> want = fields(s.expected);
        const std::vector<Field> got = fields(s.actual);
        if (want.size() != got.size()) return std::nullopt;
        std::size_t i = 0;
        // The first word, not a tab or line feed, whose blanks differ.
        const auto alike = [&want, &got](std::size_t k) {
            return want[k].word == "\t" || want[k].word == "\n" ||
                   (want[k].before == got[k].before && want[k].after == got[k].after);
        };
        while (i < want.size() && alike(i)) ++i;
        if (i == want.size() || want[i].word != got[i].word) return std::nullopt;
        const Field& w = want[i];
        const Field& g = got[i];
        if (std::max(w.before, w.after) < 2) return std::nullopt;
        const std::size_t width = w.word.size() + w.before + w.after;
        const std::size_t gotWidth = g.word.size() + g.before + g.after;
        bool holds = false;
        switch (padding) {
        case Padding::side: holds = w.before == g.after && w.after == g.before; break;
        case Padding::bytes:
            holds = gotWidth > width && gotWidth - width == continuationBytes(w.word) &&
                    (w.before == 0) == (g.before == 0);
            break;
        case Padding::width: holds = gotWidth != width; break;
        }
        if (!holds) return std::nullopt;
        return Found{.words = {{"word", quote(w.word)},
                               {"line", lineOf(s.expected, w.offset)},
                               {"width", std::to_string(width)},
                               {"gotWidth", std::to_string(gotWidth)},
                               {"align", w.before > 0 ? "" : "-"}}};
    };
}

// The input's lines end with \r\n, and the program kept a \r that the expected text does not
// hold: a \r taken for part of a value or a word. The \r are evened out.
std::optional<Found> carriageReturnKept(const Seen& s) {
    if (!inputHolds(s.c, "\r") || s.expected.find('\r') != std::string_view::npos ||
        s.actual.find('\r') == std::string_view::npos)
        return std::nullopt;
    return Found{.evenedExpected = std::string(s.expected),
                 .evenedActual = without(s.actual, '\r')};
}

// The input holds a \r, and the program refused it where the expected run does not refuse.
std::optional<Found> carriageReturnRefused(const Seen& s) {
    if (!inputHolds(s.c, "\r") || s.expected.find("Error") != std::string_view::npos ||
        s.actual.find("Error") == std::string_view::npos)
        return std::nullopt;
    return Found{};
}

// ---- The words of each language ----------------------------------------------------------
//
// The words of a wording that name a language's own ways to print and to end the program: C's
// (and C++'s) in full, and for each other language the words that differ. A word may hold
// {words} of its own ({want}: the expected exit status; {width}, {align}: a field's).

using Words = std::map<std::string, std::string, std::less<>>;

const Words& cWords() {
    static const Words words = {
        {"print", "printf or puts"},
        {"lineFeedAdded", "(puts adds a line feed; printf adds only what you write.)"},
        {"exitZero", "return 0 from main"},
        {"exitMinusOne", " (return -1)"},
        {"exit255", "main returns -1 here (a status is one byte, so -1 becomes 255)."},
        {"exitWant", "main must return {want} (or call exit({want}))."},
        {"realDivision",
         "divide as reals: make one of the two a double, as in (double) sum / count."},
        {"readReal", "read each value as a double (\"%lf\"), not as an int (\"%d\")."},
        {"padLeft", "\"%{align}{width}s\""},
        {"countBytes", "strlen counts bytes"},
        {"roundBinary", "printf(\"%.{expectedDecimals}f\") does so."},
        {"crWhite", "as \"%d\" and \"%s\" skip it"},
    };
    return words;
}

const std::vector<std::pair<Language, Words>>& languageWords() {
    static const std::vector<std::pair<Language, Words>> table = {
        {Language::python,
         {{"print", "print(..., end=\"\") or sys.stdout.write"},
          {"lineFeedAdded",
           "(print adds a line feed; print(..., end=\"\") adds only what you write.)"},
          {"exitZero", "end normally, or sys.exit(0)"},
          {"exitMinusOne", ""},
          {"exit255", "call sys.exit(255) here."},
          {"exitWant", "call sys.exit({want})."},
          {"realDivision", "divide with /, not //, and do not cut the result with int()."},
          {"readReal", "read each value with float(), not int()."},
          {"padLeft", "\"%{align}{width}s\" with the width in bytes"},
          {"countBytes", "len(text.encode()) counts bytes, len(text) characters"},
          {"roundBinary",
           "\"%.{expectedDecimals}f\" % x does so; Decimal's ROUND_HALF_UP and round-half-up "
           "code do not."},
          {"crWhite", "as split() with no argument or strip() drop it"}}},
        {Language::java,
         {{"print", "System.out.print or System.out.printf"},
          {"lineFeedAdded",
           "(System.out.println adds a line feed; System.out.print and printf add only what "
           "you write.)"},
          {"exitZero", "end main normally, or System.exit(0)"},
          {"exitMinusOne", ""},
          {"exit255", "call System.exit(255) here."},
          {"exitWant", "call System.exit({want})."},
          {"realDivision", "divide as doubles: (double) sum / count."},
          {"readReal", "read each value with Double.parseDouble, not Integer.parseInt."},
          {"padLeft", "String.format(\"%{align}{width}s\") with the width in bytes"},
          {"countBytes", "text.getBytes(StandardCharsets.UTF_8).length counts bytes"},
          {"roundBinary",
           "String.format rounds the decimal half up; new BigDecimal(x).setScale("
           "{expectedDecimals}, RoundingMode.HALF_EVEN) rounds the double's own value."},
          {"crWhite", "as trim() and split(\"\\\\s+\") drop it"}}},
        {Language::javascript,
         {{"print", "process.stdout.write"},
          {"lineFeedAdded",
           "(console.log adds a line feed; process.stdout.write adds only what you write.)"},
          {"exitZero", "end normally, or process.exitCode = 0"},
          {"exitMinusOne", ""},
          {"exit255", "set process.exitCode = 255 here."},
          {"exitWant", "set process.exitCode = {want}."},
          {"realDivision", "do not cut the quotient with Math.floor, Math.trunc or | 0."},
          {"readReal", "read each value with parseFloat or Number, not parseInt."},
          {"padLeft", "padStart or padEnd to {width}, counted in bytes"},
          {"countBytes", "Buffer.byteLength(text) counts bytes, text.length UTF-16 units"},
          {"roundBinary",
           "toFixed({expectedDecimals}) takes an exact half up, where C takes it to the even "
           "digit."},
          {"crWhite", "as trim() and split(/\\s+/) drop it"}}},
        {Language::rust,
         {{"print", "print! or println!"},
          {"lineFeedAdded", "(println! adds a line feed; print! adds only what you write.)"},
          {"exitZero", "end main normally, or std::process::exit(0)"},
          {"exitMinusOne", ""},
          {"exit255", "call std::process::exit(255) here."},
          {"exitWant", "call std::process::exit({want})."},
          {"realDivision", "divide as f64: sum as f64 / count as f64."},
          {"readReal", "parse each value as f64, not as an integer."},
          {"padLeft", "format!'s {{:>{width}}} or {{:<{width}}}, counted in bytes"},
          {"countBytes", "text.len() counts bytes, text.chars().count() characters"},
          {"crWhite", "as split_whitespace() drops it"}}},
        {Language::shell,
         {{"print", "printf or echo"},
          {"lineFeedAdded", "(echo adds a line feed; printf and echo -n add only what you write.)"},
          {"exitZero", "exit 0"},
          {"exitMinusOne", ""},
          {"exit255", "end with exit 255 here."},
          {"exitWant", "end with exit {want}."},
          {"realDivision", "$(( )) computes with integers: compute with awk or bc."},
          {"readReal", "compute with awk or bc, whose numbers keep their fractions."},
          {"padLeft", "printf '%{align}{width}s'"},
          {"countBytes", "wc -c counts bytes"},
          {"crWhite", "as a \\r in IFS drops it"}}},
        {Language::awk,
         {{"print", "printf or print"},
          {"lineFeedAdded", "(print adds a line feed; printf adds only what you write.)"},
          {"exitZero", "exit 0"},
          {"exitMinusOne", ""},
          {"exit255", "end with exit 255 here."},
          {"exitWant", "end with exit {want}."},
          {"realDivision", "do not cut the quotient with int()."},
          {"readReal", "do not cut the values with int()."},
          {"padLeft", "printf \"%{align}{width}s\""},
          {"countBytes", "length() may count characters; count bytes"},
          {"crWhite", "as a \\r in FS or RS drops it"}}},
    };
    return table;
}

// The text of a language's word, or nothing where the wording names no such word.
const std::string* languageWord(Language language, std::string_view word) {
    for (const auto& [lang, words] : languageWords()) {
        if (lang != language) continue;
        if (const auto found = words.find(word); found != words.end()) return &found->second;
    }
    const auto found = cWords().find(word);
    return found == cWords().end() ? nullptr : &found->second;
}

// ---- The rules -------------------------------------------------------------------------------
//
// Read from the top down, group by group. Where a rule's detector holds, its wording is the
// hint, each {word} in it replaced by what the detector found or by the candidate's language's
// own word (above). The rule's name is the kind of mistake, the same for every run with it
// (the verdict lists the names of the rules its hint names); a rule that only frames the hint
// of a text has no name of its own.
//
//   ending    How the run ended. The first rule that holds is the whole hint: it explains all
//             the rest.
//   stream    stdout differs because text went to the other stream. The first rule that holds
//             stands for stdout and stderr both; where none does, stdout is a text (below).
//   A text that differs (stdout, stderr, the contents of a file):
//     form    Faults of form that can stand beside any other. Each rule that holds is named,
//             and the rules after it see the texts with that fault evened out.
//     kind    What is left, if anything: the first rule that holds is named first, ahead of
//             the faults of form.
//     place   Where nothing is left or no kind holds: where the whole texts part. The first
//             rule that holds is the whole hint for the text.
//   status    The exit status differs: the first rule that holds.
//   errors    stderr differs, and no stream rule explained it: the first rule that holds.
//   file      A file expected after the run that is not as expected: the first rule that holds
//             (the rules after the first three see a file that is there).
//   left      A file left behind that the case does not expect.
//
// One line is written for each hint, in the order: ending or stdout, status, stderr, files.
// A row's own hint (Case::hint) stands instead where its difference is the one that happened
// (Case::hintAbout), and otherwise follows as "This case is about: ...".

enum class Group { ending, stream, form, kind, place, status, errors, file, left };

struct Rule {
    Group group;
    std::string_view name;
    Detector detect;
    std::string_view wording;
};

// A file expected empty that the program left as it was (tests: it stopped before it opened
// the file), or did not create.
bool leftUnopened(const Seen& s) {
    return s.want->kind == Entry::Kind::file && s.want->content.empty() &&
           (s.got == nullptr ? s.before == nullptr
                             : oldContents(s) != nullptr && s.got->content == *oldContents(s));
}

const std::vector<Rule>& rules() {
    static const std::vector<Rule> list = {
        // ending
        {Group::ending, "sandbox lost",
         whenRun([](const Case&, const Result& r) { return r.sandboxLost; }),
         "The checker lost the sandbox this case ran in (the machine ran short of memory, say): "
         "the case says nothing of the program. Rerun it alone."},
        {Group::ending, "sanitizer report", whenRun([](const Case& c, const Result& r) {
             return r.status != c.status && r.status == sanitizerStatus;
         }),
         "The sanitizer found a fault in the program (exit status 86); its report is on stderr."},
        {Group::ending, "program not started", whenRun([](const Case& c, const Result& r) {
             return r.status != c.status && r.status == 127;
         }),
         "The program could not be started (exit status 127): stderr says why. In the checker's "
         "sandbox a program sees only the system's folders, itself and its interpreter: one "
         "installed under a home directory (pyenv's, conda's) needs --allow DIR."},
        {Group::ending, "waits for more input",
         whenRun([](const Case&, const Result& r) { return r.waitingForInput; }),
         "The program waits for more input than this case gives: it has read all there is and "
         "is still reading. Does it read past the last value it needs (to the end of the "
         "input), or ask for one value too many?"},
        {Group::ending, "out of time",
         whenRun([](const Case&, const Result& r) { return r.timedOut; }),
         "The program did not finish in time. Is it waiting for input that this case does not "
         "give, or caught in a loop?"},
        {Group::ending, "output without end",
         whenRun([](const Case&, const Result& r) { return r.outputLimitHit; }),
         "The program printed far more than expected and was stopped: does a loop that prints "
         "never end?"},
        {Group::ending, "crash: bad memory access", crashedBy({SIGSEGV, SIGBUS}),
         "The program crashed ({ending}). Look for an index past the end of an array, a text "
         "longer than its buffer, or a pointer that points nowhere."},
        {Group::ending, "crash: integer division by zero", crashedBy({SIGFPE}),
         "The program crashed ({ending}). An integer division by zero?"},
        {Group::ending, "crash: abort", crashedBy({SIGABRT}),
         "The program crashed ({ending}). It aborted: a failed check, or memory corrupted "
         "earlier?"},
        {Group::ending, "crash", crashedBy({}), "The program crashed ({ending})."},

        // stream
        {Group::stream, "output on standard error", stdoutTextOnStderr,
         "Part of the output went to standard error (stderr), not standard output: print it "
         "with {print}."},
        {Group::stream, "message on standard output", messageOnStdout,
         "The message {message} belongs on standard error (stderr), not standard output."},

        // form
        {Group::form, "\\r from the input kept", carriageReturnKept,
         "The input's lines end with \\r\\n, and a \\r was kept as part of a value or a word: "
         "treat \\r as white space, {crWhite}."},
        {Group::form, "\\r\\n line ends", carriageReturns,
         "Your lines end with \\r\\n (a carriage return, then a line feed); here each line ends "
         "with \\n alone."},
        {Group::form, "line feed missing at the end",
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return want == got + 1; }),
         "The line feed (\\n) at the very end is missing."},
        {Group::form, "line feeds missing at the end",
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return want > got + 1; }),
         "{n} line feeds (\\n) are missing at the very end."},
        {Group::form, "extra line feed at the end",
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return want == 0 && got == 1; }),
         "There is an extra line feed (\\n) at the end: the expected text ends without one. "
         "{lineFeedAdded}"},
        {Group::form, "extra line feed at the end",
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return got == want + 1; }),
         "There is an extra line feed (\\n) at the end."},
        {Group::form, "extra line feeds at the end",
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return want == 0 && got > 1; }),
         "There are {n} extra line feeds (\\n) at the end: the expected text ends without one. "
         "{lineFeedAdded}"},
        {Group::form, "extra line feeds at the end",
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return got > want + 1; }),
         "There are {n} extra line feeds (\\n) at the end."},
        {Group::form, "extra blank at a line end", endBlanksDiffer(Blank::extra),
         "There is an extra blank before {where} (shown as \\s)."},
        {Group::form, "blank missing at a line end", endBlanksDiffer(Blank::missing),
         "A blank is missing before {where} (shown as \\s)."},

        // kind
        {Group::kind, "upper and lower case", onlyCaseDiffers,
         "Only upper and lower case differ, first at {at}: the text must match letter for "
         "letter."},
        {Group::kind, "prompt missing", pieceDiffers(Piece::prompt, Off::missing),
         "The prompt {piece} is missing at {line}: print it before each read."},
        {Group::kind, "line missing", pieceDiffers(Piece::line, Off::missing),
         "The line {piece} is missing at {line}."},
        {Group::kind, "prompt printed twice", pieceDiffers(Piece::prompt, Off::twice),
         "The prompt {piece} is printed twice at {line}: print it once for each read."},
        {Group::kind, "line printed twice", pieceDiffers(Piece::line, Off::twice),
         "The line {piece} is printed twice at {line}."},
        {Group::kind, "\\r from the input refused", carriageReturnRefused,
         "The input's lines end with \\r\\n here, and the program refused a value with the \\r "
         "in it: treat \\r as white space, {crWhite}."},
        {Group::kind, "padding on the wrong side", paddingDiffers(Padding::side),
         "{word} at {line} is padded on the wrong side: the field of {width} aligns it the "
         "other way ({padLeft})."},
        {Group::kind, "characters counted for bytes", paddingDiffers(Padding::bytes),
         "{word} at {line} is padded to {width} characters where {width} bytes are expected: "
         "it holds letters of more than one byte (UTF-8), and the field counts bytes "
         "({countBytes})."},
        {Group::kind, "wrong field width", paddingDiffers(Padding::width),
         "{word} at {line} fills a field of {gotWidth} where the field is {width} wide "
         "({padLeft})."},
        {Group::kind, "extra blank", blankDiffers(Blank::extra),
         "There is an extra blank at {at}."},
        {Group::kind, "blank missing", blankDiffers(Blank::missing), "A blank is missing at {at}."},
        {Group::kind, "loop bound: last item missing", listItemOff(Off::missing, End::end),
         "The list at {line} misses its last item, {item}: does a loop stop one step early "
         "(< n - 1 where < n is meant)?"},
        {Group::kind, "loop bound: first item missing", listItemOff(Off::missing, End::start),
         "The list at {line} misses its first item, {item}: does a loop start at 1 where it "
         "should start at 0?"},
        {Group::kind, "loop bound: extra item at the end", listItemOff(Off::twice, End::end),
         "The list at {line} has an extra item at its end, {item}: does a loop go one step too "
         "far (<= n where < n is meant)?"},
        {Group::kind, "loop bound: extra item at the start", listItemOff(Off::twice, End::start),
         "The list at {line} has an extra item at its start, {item}: does a loop start one "
         "step early?"},
        {Group::kind, "search row by row", positionDiffers(Search::rowByRow),
         "The position {got} at {line} is where the value first stands row by row; {expected} "
         "is where it first stands column by column: search each column from top to bottom, "
         "the columns from left to right."},
        {Group::kind, "row and column swapped", positionDiffers(Search::swapped),
         "The position {got} at {line} has its row and column swapped: {expected} is "
         "expected."},
        {Group::kind, "values in the wrong order", otherOrder,
         "The numbers at {line} are the expected ones in another order ({got} where {expected} "
         "is expected): are two values swapped, or a list printed backwards?"},
        {Group::kind, "uninitialised variable", valueNeverGiven,
         "The value at {line} is {got} where {expected} is expected: is a variable used before "
         "it is given a value (a sum that does not start at 0)?"},
        {Group::kind, "integer division", numberDiffers(truncatedQuotient),
         "The number {got} at {line} is {expected} with its fraction cut off, as a division "
         "of two integers leaves it: {realDivision}"},
        {Group::kind, "values read as integers", readAsIntegers,
         "The number {got} at {line} is what the input's values give with their fractions cut "
         "off ({expected} with them): {readReal}"},
        {Group::kind, "whole number printed with decimals", numberDiffers([](const Numbers& n) {
             return n.expectedDecimals != n.actualDecimals && n.expectedDecimals == 0;
         }),
         "The number {got} at {line} has {decimals} where a whole number (no decimals) is "
         "expected."},
        {Group::kind, "number of decimals", numberDiffers([](const Numbers& n) {
             return n.expectedDecimals != n.actualDecimals && n.expectedDecimals == 1;
         }),
         "The number {got} at {line} has {decimals} where 1 is expected (\"%.1f\")."},
        {Group::kind, "number of decimals",
         numberDiffers([](const Numbers& n) { return n.expectedDecimals != n.actualDecimals; }),
         "The number {got} at {line} has {decimals} where {expectedDecimals} are expected "
         "(\"%.{expectedDecimals}f\")."},
        {Group::kind, "wrong comparison at a boundary", boundaryCase,
         "This case is a boundary: a value lies exactly on a limit, and the output differs from "
         "{at} on. Check the comparison there: < where <= is meant, or > for >=?"},
        {Group::kind, "characters counted for bytes", charactersCounted,
         "The number {got} at {line} counts characters where {expected} counts bytes: the text "
         "holds letters of more than one byte (UTF-8), and each byte counts ({countBytes})."},
        {Group::kind, "decimal rounded half up", roundedHalfUp,
         "The number {got} at {line} is {half} rounded half up, where {expected} is expected: "
         "{half} has no exact double, and C rounds the double's own value, which lies a little "
         "above or below the half (exactly on it, to the even digit). {roundBinary}"},
        {Group::kind, "sum wrapped at 32 bits", numberDiffers(wrappedAt32Bits),
         "The number {got} at {line} is {expected} wrapped around at 32 bits: compute the sum "
         "in 64 bits (long long)."},
        {Group::kind, "-0 printed as 0", numberDiffers(zeroLostItsSign),
         "The number {got} at {line} is a negative zero printed without its sign: print a zero "
         "that is -0.0 with its minus sign, as C's printf does."},
        {Group::kind, "rounding difference", numberDiffers(roundedOtherwise),
         "The number {got} at {line} differs from {expected} only in its last digits: a rounding "
         "difference. Compute in double, in the order of the formula."},
        {Group::kind, "number close to the expected", numberDiffers(nearTheExpected),
         "The number {got} at {line} is close to {expected} but not equal: is a constant given "
         "with too few digits (pi as 3.14?), or a value rounded or cut on the way?"},
        {Group::kind, "uninitialised variable", numberDiffers(farOff),
         "The number {got} at {line} is far from {expected}: is a variable used before it is "
         "given a value (a sum that does not start at 0)?"},
        {Group::kind, "wrong number", numberDiffers([](const Numbers&) { return true; }),
         "The number at {line} is {got} where {expected} is expected."},

        // place
        {Group::place, "text stops early", textStopsEarly, "The text stops early, at {at}."},
        {Group::place, "output stops early", outputStopsEarly,
         "The output stops early, at {at}: the program ended ({ending}) before it printed the "
         "rest."},
        {Group::place, "more after the end", moreAfterTheEnd,
         "There is more after the expected end: {more}."},
        {Group::place, "text differs", textsPart, "The text differs from {at} on."},

        // status
        {Group::status, "exit status: 255 expected",
         onStatus([](int want, int) { return want == 255; }),
         "The exit status should be 255, not {got}: {exit255}"},
        {Group::status, "exit status: 255 instead of 0",
         onStatus([](int want, int got) { return want == 0 && got == 255; }),
         "The program should end with exit status 0 ({exitZero}), not 255{exitMinusOne}."},
        {Group::status, "exit status: 0 expected",
         onStatus([](int want, int) { return want == 0; }),
         "The program should end with exit status 0 ({exitZero}), not {got}."},
        {Group::status, "exit status: 0 instead of an error",
         onStatus([](int, int got) { return got == 0; }),
         "The exit status should be {want}, not 0: here {exitWant}"},
        {Group::status, "wrong exit status", onStatus([](int, int) { return true; }),
         "The exit status should be {want}, not {got}."},

        // errors
        {Group::errors, "printed to standard error", nothingExpectedOnStderr,
         "The program printed to standard error, where nothing is expected here."},
        {Group::errors, "message missing on standard error", messageMissingOnStderr,
         "The message {message} on standard error is missing."},
        {Group::errors, "", stderrDiffers, "On standard error: {hint}"},

        // file
        {Group::file, "steps in the wrong order", onFile(leftUnopened),
         "{name} should be opened for writing, and so created or emptied, even in this case: "
         "the program stopped before it opened it. Do the steps in the order the description "
         "gives."},
        {Group::file, "file removed",
         onFile([](const Seen& s) { return s.got == nullptr && s.before != nullptr; }),
         "The program removed {name}."},
        {Group::file, "file not created", onFile([](const Seen& s) { return s.got == nullptr; }),
         "The program did not create {name}."},
        {Group::file, "file of the wrong kind",
         onFile([](const Seen& s) { return s.got->kind != s.want->kind; }),
         "{name} is not of the kind expected (a file, a directory or a link)."},
        {Group::file, "file without end", onFile([](const Seen& s) { return s.got->cut; }),
         "{name} grew far larger than expected, and only its beginning was read: does a loop "
         "write without end?"},
        {Group::file, "file not emptied",
         onFile([](const Seen& s) { return oldContents(s) && s.got->content == *oldContents(s); }),
         "{name} still holds what it held before the run: open it with \"w\", which empties it, "
         "and write to it."},
        {Group::file, "file appended to", onFile([](const Seen& s) {
             return oldContents(s) && s.got->content == *oldContents(s) + s.want->content;
         }),
         "{name} still holds its old contents ahead of the new: open it with \"w\", not \"a\"."},
        {Group::file, "file not emptied", onFile([](const Seen& s) {
             const std::string* old = oldContents(s);
             return old && old->size() > s.want->content.size() &&
                    s.got->content == s.want->content + old->substr(s.want->content.size());
         }),
         "{name} still ends with the rest of its old contents: open it with \"w\", which empties "
         "it."},
        {Group::file, "", fileDiffers, "In {name}: {hint}"},

        // left
        {Group::left, "file left behind", leftBehind,
         "The program left {name} behind, which is not expected."},
    };
    return list;
}

// ---- Reading the rules -----------------------------------------------------------------------

// The words found that name a piece of the expected output, and how a hint that may not show
// it says them.
const std::map<std::string, std::string>& expectedWords() {
    static const std::map<std::string, std::string> words = {
        {"expected", "the expected value"}, {"item", "an item"}, {"message", "a message"}};
    return words;
}

// The wording with each {word} replaced by what was found, or by the language's own word
// (worded in turn); without the expected values where showExpected is false.
std::string worded(std::string_view wording, const Found& found, Language language,
                   bool showExpected = true) {
    std::string text;
    for (std::size_t i = 0; i < wording.size(); ++i) {
        // "{{" and "}}" stand for a brace itself.
        if (wording[i] == '}' && i + 1 < wording.size() && wording[i + 1] == '}') {
            text += '}';
            ++i;
            continue;
        }
        if (wording[i] != '{') {
            text += wording[i];
            continue;
        }
        if (i + 1 < wording.size() && wording[i + 1] == '{') {
            text += '{';
            ++i;
            continue;
        }
        const std::size_t end = wording.find('}', i);
        if (end == std::string_view::npos)
            throw std::logic_error("hint: no word for " + std::string(wording.substr(i)));
        const std::string name(wording.substr(i + 1, end - i - 1));
        const auto hidden = expectedWords().find(name);
        if (!showExpected && hidden != expectedWords().end()) {
            text += hidden->second;
        } else if (const auto word = found.words.find(name); word != found.words.end()) {
            text += word->second;
        } else if (const std::string* own = languageWord(language, name)) {
            text += worded(*own, found, language, showExpected);
        } else {
            throw std::logic_error("hint: no word for " + std::string(wording.substr(i)));
        }
        i = end;
    }
    return text;
}

Named named(const Rule& rule, const Found& found, const Seen& seen) {
    Named n{.text = worded(rule.wording, found, seen.language, seen.showExpected), .names = {}};
    // "where the expected value is expected" reads better as what it means.
    for (std::size_t at;
         (at = n.text.find("where the expected value is expected")) != std::string::npos;)
        n.text.replace(at, 36, "where another value is expected");
    if (!rule.name.empty()) n.names.emplace_back(rule.name);
    n.names.insert(n.names.end(), found.names.begin(), found.names.end());
    return n;
}

// The hint of the group's first rule that holds, or nothing.
std::optional<Named> firstHint(Group group, const Seen& seen) {
    for (const Rule& rule : rules()) {
        if (rule.group != group) continue;
        if (const std::optional<Found> found = rule.detect(seen)) return named(rule, *found, seen);
    }
    return std::nullopt;
}

void append(Named& to, Named more) {
    to.text += (to.text.empty() ? "" : "\n") + more.text;
    to.names.insert(to.names.end(), more.names.begin(), more.names.end());
}

// The hint for a text that differs from the expected one, seen in the run of `seen`.
Named textHint(const Seen& seen, std::string_view expected, std::string_view actual,
               std::string ending) {
    Seen text = seen;
    text.wholeExpected = expected;
    text.wholeActual = actual;
    text.ending = std::move(ending);
    std::string e(expected);
    std::string a(actual);
    std::vector<Named> hints;
    for (const Rule& rule : rules()) {
        if (rule.group != Group::form) continue;
        text.expected = e;
        text.actual = a;
        if (std::optional<Found> found = rule.detect(text)) {
            hints.push_back(named(rule, *found, seen));
            e = std::move(found->evenedExpected);
            a = std::move(found->evenedActual);
        }
    }
    if (e != a) {
        text.expected = e;
        text.actual = a;
        std::optional<Named> kind = firstHint(Group::kind, text);
        if (!kind) return firstHint(Group::place, text).value();
        hints.insert(hints.begin(), std::move(*kind));
    }
    Named all;
    for (Named& hint : hints) append(all, std::move(hint));
    return all;
}

bool has(const std::vector<Difference>& differences, Difference::Of of) {
    return std::any_of(differences.begin(), differences.end(),
                       [of](const Difference& d) { return d.of == of; });
}

// Whether the first difference of actual from expected lies inside the first piece of
// expected.
bool differsInside(std::string_view expected, std::string_view actual, std::string_view piece) {
    const std::size_t at = expected.find(piece);
    if (piece.empty() || at == std::string_view::npos || expected == actual) return false;
    const std::size_t first = firstDifference(expected, actual);
    return first >= at && first < at + piece.size();
}

// Whether the row's own hint is about the difference that happened: the run that did not end
// by itself, or a first difference inside the row's piece of stdout or of an expected file
// (one that is missing counting as empty), in a run that ended by itself.
bool ownHintHolds(const Case& c, const Result& r, bool endingExplains) {
    // On a terminal, a row about the prompt that must show before the input is not about a
    // run whose prompt did show and that then waited all the same (for the end of its input,
    // which a terminal never gives).
    if (c.hintOnWaiting)
        return (r.timedOut || r.waitingForInput) &&
               !(c.stdinKind == Stdin::terminal && !c.typeAfter.empty() &&
                 r.out.find(c.typeAfter) != std::string::npos);
    if (endingExplains) return false;
    if (differsInside(c.out, r.out, c.hintAbout)) return true;
    for (const FileDifference& f : fileDifferences(c, r)) {
        if (f.want == nullptr || f.want->kind != Entry::Kind::file) continue;
        if (differsInside(f.want->content, f.got != nullptr ? f.got->content : "", c.hintAbout))
            return true;
    }
    return false;
}

// The hint named from the differences, and whether the ending explains it all.
std::pair<Named, bool> computedHint(const Case& c, const Result& actual,
                                    const std::vector<Difference>& differences, Language language,
                                    bool showExpected) {
    const Seen run{.c = c, .r = actual, .language = language, .showExpected = showExpected};
    if (std::optional<Named> ending = firstHint(Group::ending, run)) return {*ending, true};
    Named hints;
    bool errExplained = false;
    if (has(differences, Difference::Of::standardOutput)) {
        if (std::optional<Named> stream = firstHint(Group::stream, run)) {
            append(hints, std::move(*stream));
            errExplained = true;
        } else {
            append(hints, textHint(run, expectedStdout(c, actual), actual.out, actual.ending()));
        }
    }
    if (actual.status != c.status) append(hints, firstHint(Group::status, run).value());
    if (has(differences, Difference::Of::standardError) && !errExplained)
        append(hints, firstHint(Group::errors, run).value());
    for (const FileDifference& f : fileDifferences(c, actual)) {
        Seen seenFile = run;
        seenFile.want = f.want;
        seenFile.got = f.got;
        if (f.want != nullptr) seenFile.before = findEntry(c.files, f.want->name);
        append(hints, firstHint(f.want != nullptr ? Group::file : Group::left, seenFile).value());
    }
    return {hints, false};
}

}  // namespace

Hint hintFor(const Case& c, const Result& actual, const std::vector<Difference>& differences,
             Language language, bool showExpected) {
    auto [computed, endingExplains] = computedHint(c, actual, differences, language, showExpected);
    Hint hint{.text = std::move(computed.text), .mistakes = std::move(computed.names)};
    if (c.hint.empty()) return hint;
    if (ownHintHolds(c, actual, endingExplains)) {
        hint.text = c.hint;
    } else {
        hint.text += "\nThis case is about: " + c.hint;
    }
    return hint;
}

}  // namespace runner
