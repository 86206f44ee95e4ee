// The hint rules' detectors of a text that differs (stdout, stderr, a file's contents): its
// faults of form (\r\n line ends, line feeds and blanks at the ends), the cause of the
// difference left (upper and lower case, a prompt or a line missing or printed twice, a blank, a
// field padded otherwise, a \r from the input refused), and where the whole texts part.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "judge/differences.h"
#include "judge/hint_rules.h"

namespace runner::hinting {

namespace {

// A prompt or a line that the output misses or holds twice is looked for among the pieces of
// at most longestPiece bytes that start at most pieceReach bytes before the first difference.
constexpr std::size_t pieceReach = 400;
constexpr std::size_t longestPiece = 200;
// Of what follows the expected end, the hint shows this many bytes.
constexpr std::size_t moreShown = 40;

std::string trimTrailing(std::string_view text, char c) {
    while (!text.empty() && text.back() == c) text.remove_suffix(1);
    return std::string(text);
}

std::size_t finalFeeds(std::string_view text) {
    return text.size() - trimTrailing(text, '\n').size();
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

std::string without(std::string_view text, char drop) {
    std::string out;
    for (const char c : text) {
        if (c != drop) out += c;
    }
    return out;
}

// A prompt (text up to a ':' or '?' and its blanks) or a whole line of the expected text,
// starting near the first difference, that the actual text misses (twice false) or holds
// twice. The pieces are tried from the first difference backwards, at each start the prompt
// before the line.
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
        for (const auto& [t, which] : ends) {
            const std::string_view piece = expected.substr(s, t - s);
            const bool isOff = twice ? actual.size() == expected.size() + piece.size() &&
                                           actual.substr(0, t) == expected.substr(0, t) &&
                                           actual.substr(t, piece.size()) == piece &&
                                           actual.substr(t + piece.size()) == expected.substr(t)
                                     : t < expected.size() &&
                                           actual.size() + piece.size() == expected.size() &&
                                           actual.substr(0, s) == expected.substr(0, s) &&
                                           actual.substr(s) == expected.substr(t);
            if (isOff) return PieceFound{piece, s, which};
        }
    }
    return std::nullopt;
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

// The actual text stops early, {at}; for stdout, {ending} says how the run ended.
std::optional<Found> stopsEarly(const Seen& s) {
    const std::size_t first = firstDifference(s.wholeExpected, s.wholeActual);
    if (first != s.wholeActual.size()) return std::nullopt;
    return Found{.words = {{"at", placeOf(s.wholeExpected, first)}, {"ending", s.ending}}};
}

}  // namespace

// A text: its faults of form.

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

// A text: the cause of the difference that is left.

std::optional<Found> onlyCaseDiffers(const Seen& s) {
    if (lowered(s.expected) != lowered(s.actual)) return std::nullopt;
    return Found{.words = {{"at", placeOf(s.expected, firstDifference(s.expected, s.actual))}}};
}

// The piece missing or printed twice, where it is the piece asked for (a prompt or a line); {piece}
// and {line} name it.
Detector pieceDiffers(Piece which, Off off) {
    return [which, off](const Seen& s) -> std::optional<Found> {
        const std::optional<PieceFound> piece = pieceOff(s.expected, s.actual, off);
        if (!piece || piece->piece != which) return std::nullopt;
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

// A word padded otherwise than expected, in texts that are the same without their blanks, with
// a field of at least two blanks in one of them. side: padded on the other side; bytes: padded
// by characters where bytes are counted; width: to another width. {word} and {line} name the
// field, {width} its expected width in bytes, {gotWidth} the actual one.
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

// A text: where it parts from the expected one, on the whole texts.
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

}  // namespace runner::hinting
