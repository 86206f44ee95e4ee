// The hint rules stand in one list, rules() below, to be read from the top down: each a
// detector and its wording. Above the list: the tolerances the detectors hold to, and the
// detectors; below it: how the list is read.
#include "hints.h"

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "escape.h"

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
// within nearShare of its size.
constexpr double roundingUnits = 2;
constexpr double unitSlack = 1e-9;
constexpr double roundingShare = 1e-4;
constexpr double nearShare = 1e-2;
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
};

// What a detector found: the words that its rule's wording names as {word}, and for a fault
// of form the two texts with the fault evened out, which the rules after it see.
struct Found {
    std::map<std::string, std::string> words = {};
    std::string evenedExpected = "";
    std::string evenedActual = "";
};

using Detector = std::function<std::optional<Found>(const Seen&)>;

std::string textHint(const Seen& seen, std::string_view expected, std::string_view actual,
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
Detector numberDiffers(bool (*holds)(const Numbers&)) {
    return [holds](const Seen& s) -> std::optional<Found> {
        const std::optional<Numbers> n = firstNumberThatDiffers(s.expected, s.actual);
        if (!n || !holds(*n)) return std::nullopt;
        const std::string decimals = std::to_string(n->actualDecimals);
        return Found{
            .words = {{"got", std::string(n->actual)},
                      {"expected", std::string(n->expected)},
                      {"line", n->line},
                      {"decimals", decimals + (n->actualDecimals == 1 ? " decimal" : " decimals")},
                      {"expectedDecimals", std::to_string(n->expectedDecimals)}}};
    };
}

double largerSize(const Numbers& n) {
    return std::max(std::fabs(n.expectedValue), std::fabs(n.actualValue));
}
bool roundedOtherwise(const Numbers& n) {
    const double unit = std::pow(10.0, -static_cast<double>(n.expectedDecimals));
    const double gap = std::fabs(n.expectedValue - n.actualValue);
    return n.expectedValue != n.actualValue &&
           ((n.expectedDecimals > 0 && gap <= roundingUnits * unit * (1 + unitSlack)) ||
            gap <= roundingShare * largerSize(n));
}
bool nearTheExpected(const Numbers& n) {
    return std::fabs(n.expectedValue - n.actualValue) <= nearShare * largerSize(n);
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
    return Found{.words = {{"hint", textHint(s, s.c.err, s.r.err, "")}}};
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
    return Found{.words = {{"name", s.want->name},
                           {"hint", textHint(s, s.want->content, s.got->content, "")}}};
}
std::optional<Found> leftBehind(const Seen& s) {
    return Found{.words = {{"name", escaped(s.got->name)}}};
}

// ---- The rules -------------------------------------------------------------------------------
//
// Read from the top down, group by group. Where a rule's detector holds, its wording is the
// hint, each {word} in it replaced by what the detector found.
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
//             (the rules after the first two see a file that is there).
//   left      A file left behind that the case does not expect.
//
// One line is written for each hint, in the order: ending or stdout, status, stderr, files.

enum class Group { ending, stream, form, kind, place, status, errors, file, left };

struct Rule {
    Group group;
    Detector detect;
    std::string_view wording;
};

const std::vector<Rule>& rules() {
    static const std::vector<Rule> list = {
        // ending
        {Group::ending, whenRun([](const Case& c, const Result& r) {
             return r.status != c.status && r.status == sanitizerStatus;
         }),
         "The sanitizer found a fault in the program (exit status 86); its report is on stderr."},
        {Group::ending, whenRun([](const Case& c, const Result& r) {
             return r.status != c.status && r.status == 127;
         }),
         "The program could not be started (exit status 127): stderr says why. In the checker's "
         "sandbox a program sees only the system's folders, itself and its interpreter: one "
         "installed under a home directory (pyenv's, conda's) needs --allow DIR."},
        {Group::ending, whenRun([](const Case&, const Result& r) { return r.timedOut; }),
         "The program did not finish in time. Is it waiting for input that this case does not "
         "give, or caught in a loop?"},
        {Group::ending, whenRun([](const Case&, const Result& r) { return r.outputLimitHit; }),
         "The program printed far more than expected and was stopped: does a loop that prints "
         "never end?"},
        {Group::ending, crashedBy({SIGSEGV, SIGBUS}),
         "The program crashed ({ending}). Look for an index past the end of an array, a text "
         "longer than its buffer, or a pointer that points nowhere."},
        {Group::ending, crashedBy({SIGFPE}),
         "The program crashed ({ending}). An integer division by zero?"},
        {Group::ending, crashedBy({SIGABRT}),
         "The program crashed ({ending}). It aborted: a failed check, or memory corrupted "
         "earlier?"},
        {Group::ending, crashedBy({}), "The program crashed ({ending})."},

        // stream
        {Group::stream, stdoutTextOnStderr,
         "Part of the output went to standard error (stderr), not standard output: print it "
         "with printf or puts."},
        {Group::stream, messageOnStdout,
         "The message {message} belongs on standard error (stderr), not standard output."},

        // form
        {Group::form, carriageReturns,
         "Your lines end with \\r\\n (a carriage return, then a line feed); here each line ends "
         "with \\n alone."},
        {Group::form,
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return want == got + 1; }),
         "The line feed (\\n) at the very end is missing."},
        {Group::form,
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return want > got + 1; }),
         "{n} line feeds (\\n) are missing at the very end."},
        {Group::form,
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return want == 0 && got == 1; }),
         "There is an extra line feed (\\n) at the end: the expected text ends without one. "
         "(puts adds a line feed; printf adds only what you write.)"},
        {Group::form,
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return got == want + 1; }),
         "There is an extra line feed (\\n) at the end."},
        {Group::form,
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return want == 0 && got > 1; }),
         "There are {n} extra line feeds (\\n) at the end: the expected text ends without one. "
         "(puts adds a line feed; printf adds only what you write.)"},
        {Group::form,
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return got > want + 1; }),
         "There are {n} extra line feeds (\\n) at the end."},
        {Group::form, endBlanksDiffer(Blank::extra),
         "There is an extra blank before {where} (shown as \\s)."},
        {Group::form, endBlanksDiffer(Blank::missing),
         "A blank is missing before {where} (shown as \\s)."},

        // kind
        {Group::kind, onlyCaseDiffers,
         "Only upper and lower case differ, first at {at}: the text must match letter for "
         "letter."},
        {Group::kind, pieceDiffers(Piece::prompt, Off::missing),
         "The prompt {piece} is missing at {line}: print it before each read."},
        {Group::kind, pieceDiffers(Piece::line, Off::missing),
         "The line {piece} is missing at {line}."},
        {Group::kind, pieceDiffers(Piece::prompt, Off::twice),
         "The prompt {piece} is printed twice at {line}: print it once for each read."},
        {Group::kind, pieceDiffers(Piece::line, Off::twice),
         "The line {piece} is printed twice at {line}."},
        {Group::kind, blankDiffers(Blank::extra), "There is an extra blank at {at}."},
        {Group::kind, blankDiffers(Blank::missing), "A blank is missing at {at}."},
        {Group::kind, numberDiffers([](const Numbers& n) {
             return n.expectedDecimals != n.actualDecimals && n.expectedDecimals == 0;
         }),
         "The number {got} at {line} has {decimals} where a whole number (no decimals) is "
         "expected."},
        {Group::kind, numberDiffers([](const Numbers& n) {
             return n.expectedDecimals != n.actualDecimals && n.expectedDecimals == 1;
         }),
         "The number {got} at {line} has {decimals} where 1 is expected (\"%.1f\")."},
        {Group::kind,
         numberDiffers([](const Numbers& n) { return n.expectedDecimals != n.actualDecimals; }),
         "The number {got} at {line} has {decimals} where {expectedDecimals} are expected "
         "(\"%.{expectedDecimals}f\")."},
        {Group::kind, numberDiffers(roundedOtherwise),
         "The number {got} at {line} differs from {expected} only in its last digits: a rounding "
         "difference. Compute in double, in the order of the formula, with the full value of any "
         "constant such as pi."},
        {Group::kind, numberDiffers(nearTheExpected),
         "The number {got} at {line} is close to {expected} but not equal: is a constant given "
         "with too few digits (pi as 3.14?), or a value rounded or cut on the way?"},
        {Group::kind, numberDiffers([](const Numbers&) { return true; }),
         "The number at {line} is {got} where {expected} is expected: check the computation for "
         "this input."},

        // place
        {Group::place, textStopsEarly, "The text stops early, at {at}."},
        {Group::place, outputStopsEarly,
         "The output stops early, at {at}: the program ended ({ending}) before it printed the "
         "rest."},
        {Group::place, moreAfterTheEnd, "There is more after the expected end: {more}."},
        {Group::place, textsPart, "The text differs from {at} on."},

        // status
        {Group::status, onStatus([](int want, int) { return want == 255; }),
         "The exit status should be 255, not {got}: main returns -1 here (a status is one byte, "
         "so -1 becomes 255)."},
        {Group::status, onStatus([](int want, int got) { return want == 0 && got == 255; }),
         "The program should end with exit status 0 (return 0 from main), not 255 (return -1)."},
        {Group::status, onStatus([](int want, int) { return want == 0; }),
         "The program should end with exit status 0 (return 0 from main), not {got}."},
        {Group::status, onStatus([](int, int got) { return got == 0; }),
         "The exit status should be {want}, not 0: here main must return {want} (or call "
         "exit({want}))."},
        {Group::status, onStatus([](int, int) { return true; }),
         "The exit status should be {want}, not {got}."},

        // errors
        {Group::errors, nothingExpectedOnStderr,
         "The program printed to standard error, where nothing is expected here."},
        {Group::errors, messageMissingOnStderr,
         "The message {message} on standard error is missing."},
        {Group::errors, stderrDiffers, "On standard error: {hint}"},

        // file
        {Group::file, onFile([](const Seen& s) { return s.got == nullptr && s.before != nullptr; }),
         "The program removed {name}."},
        {Group::file, onFile([](const Seen& s) { return s.got == nullptr; }),
         "The program did not create {name}."},
        {Group::file, onFile([](const Seen& s) { return s.got->kind != s.want->kind; }),
         "{name} is not of the kind expected (a file, a directory or a link)."},
        {Group::file, onFile([](const Seen& s) { return s.got->cut; }),
         "{name} grew far larger than expected, and only its beginning was read: does a loop "
         "write without end?"},
        {Group::file,
         onFile([](const Seen& s) { return oldContents(s) && s.got->content == *oldContents(s); }),
         "{name} still holds what it held before the run: open it with \"w\", which empties it, "
         "and write to it."},
        {Group::file, onFile([](const Seen& s) {
             return oldContents(s) && s.got->content == *oldContents(s) + s.want->content;
         }),
         "{name} still holds its old contents ahead of the new: open it with \"w\", not \"a\"."},
        {Group::file, onFile([](const Seen& s) {
             const std::string* old = oldContents(s);
             return old && old->size() > s.want->content.size() &&
                    s.got->content == s.want->content + old->substr(s.want->content.size());
         }),
         "{name} still ends with the rest of its old contents: open it with \"w\", which empties "
         "it."},
        {Group::file, fileDiffers, "In {name}: {hint}"},

        // left
        {Group::left, leftBehind, "The program left {name} behind, which is not expected."},
    };
    return list;
}

// ---- Reading the rules -----------------------------------------------------------------------

// The wording with each {word} replaced by what was found.
std::string worded(std::string_view wording, const Found& found) {
    std::string text;
    for (std::size_t i = 0; i < wording.size(); ++i) {
        if (wording[i] != '{') {
            text += wording[i];
            continue;
        }
        const std::size_t end = wording.find('}', i);
        const auto word = found.words.find(std::string(wording.substr(i + 1, end - i - 1)));
        if (end == std::string_view::npos || word == found.words.end())
            throw std::logic_error("hint: no word for " + std::string(wording.substr(i)));
        text += word->second;
        i = end;
    }
    return text;
}

// The hint of the group's first rule that holds, or nothing.
std::optional<std::string> firstHint(Group group, const Seen& seen) {
    for (const Rule& rule : rules()) {
        if (rule.group != group) continue;
        if (const std::optional<Found> found = rule.detect(seen))
            return worded(rule.wording, *found);
    }
    return std::nullopt;
}

std::string joined(const std::vector<std::string>& hints) {
    std::string text;
    for (const std::string& hint : hints) text += (text.empty() ? "" : "\n") + hint;
    return text;
}

// The hint for a text that differs from the expected one, seen in the run of `seen`.
std::string textHint(const Seen& seen, std::string_view expected, std::string_view actual,
                     std::string ending) {
    Seen text = seen;
    text.wholeExpected = expected;
    text.wholeActual = actual;
    text.ending = std::move(ending);
    std::string e(expected);
    std::string a(actual);
    std::vector<std::string> hints;
    for (const Rule& rule : rules()) {
        if (rule.group != Group::form) continue;
        text.expected = e;
        text.actual = a;
        if (std::optional<Found> found = rule.detect(text)) {
            hints.push_back(worded(rule.wording, *found));
            e = std::move(found->evenedExpected);
            a = std::move(found->evenedActual);
        }
    }
    if (e != a) {
        text.expected = e;
        text.actual = a;
        const std::optional<std::string> kind = firstHint(Group::kind, text);
        if (!kind) return firstHint(Group::place, text).value();
        hints.insert(hints.begin(), *kind);
    }
    return joined(hints);
}

bool has(const std::vector<Difference>& differences, Difference::Of of) {
    return std::any_of(differences.begin(), differences.end(),
                       [of](const Difference& d) { return d.of == of; });
}

}  // namespace

std::string hintFor(const Case& c, const Result& actual,
                    const std::vector<Difference>& differences) {
    const Seen run{.c = c, .r = actual};
    if (std::optional<std::string> ending = firstHint(Group::ending, run)) return *ending;
    std::vector<std::string> hints;
    bool errExplained = false;
    if (has(differences, Difference::Of::standardOutput)) {
        if (std::optional<std::string> stream = firstHint(Group::stream, run)) {
            hints.push_back(*stream);
            errExplained = true;
        } else {
            hints.push_back(textHint(run, c.out, actual.out, actual.ending()));
        }
    }
    if (actual.status != c.status) hints.push_back(firstHint(Group::status, run).value());
    if (has(differences, Difference::Of::standardError) && !errExplained)
        hints.push_back(firstHint(Group::errors, run).value());
    for (const FileDifference& f : fileDifferences(c, actual)) {
        Seen seenFile = run;
        seenFile.want = f.want;
        seenFile.got = f.got;
        if (f.want != nullptr) seenFile.before = findEntry(c.files, f.want->name);
        hints.push_back(firstHint(f.want != nullptr ? Group::file : Group::left, seenFile).value());
    }
    return joined(hints);
}

}  // namespace runner
