/*
 * Compares the result of a run with what its case expects, names the parts that differ and words a
 * hint at the likely cause. Judging collects the differences first and looks for a hint only when
 * there are some and the case brings none of its own. The search for a hint tries an ending that
 * explains everything, then goes through stdout, exit status, stderr and files. The report is
 * built from the same case and result and compares them again, taking the names of the differences
 * and the hint from the verdict. Nothing is shared between calls, and only check() runs a program.
 */
#include "verdict.h"

#include "escape.h"

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace runner {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Gives the length of the common start. When one text is the beginning of the other this is the
// shorter one's size, which callers test for to tell "stops early" from "differs".
std::size_t mismatchAt(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// Counts line feeds up to the offset; a column is a number of bytes from the line's start, counted
// from 1. A line feed itself still belongs to the line it ends.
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
    // An offset past the end is counted as further columns of the last line.
    if (offset > text.size()) p.column += offset - text.size();
    return p;
}

std::string lineOf(std::string_view text, std::size_t offset) {
    return "line " + std::to_string(positionOf(text, offset).line);
}

std::string at(std::string_view text, std::size_t offset) {
    const Position p = positionOf(text, offset);
    return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
}

// ---- Hints ----------------------------------------------------------------------------------

std::string trimTrailing(std::string_view text, char c) {
    while (!text.empty() && text.back() == c) text.remove_suffix(1);
    return std::string(text);
}

// The text without the blanks that stand before a line end or at the end.
std::string withoutEndBlanks(std::string_view text) {
    std::string out;
    // Blanks are held back until the next character shows what they are: they are written out
    // before anything but a line feed, and dropped before one or at the end. "a  b  \n" becomes "a
    // b\n". Tabs are kept.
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

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower(c);
    return out;
}

// A piece of text shown on one line in a hint, quoted.
std::string quote(std::string_view text) {
    std::string shown = "\"";
    appendEscaped(shown, text, 0, text.size(), false);
    return shown + "\"";
}

// A prompt (text up to a ':' or '?' and its blanks) or a whole line that the actual output
// misses or holds twice, near the first difference.
std::string promptHint(std::string_view expected, std::string_view actual, std::size_t first) {
    // How many bytes before the first difference a piece may start, and how long it may be. Both
    // bound the search and keep the quoted piece readable.
    constexpr std::size_t reach = 400;
    constexpr std::size_t longest = 200;
    const std::size_t lowest = first > reach ? first - reach : 0;
    // Goes back from the first difference, since a missing piece can start before it: for "Name:
    // Next: " against "Next: " the texts share the "N" and part at 1, yet the missing "Name: "
    // starts at 0. The test comes before the decrement, so lowest itself is tried too.
    for (std::size_t s = std::min(first, expected.size()) + 1; s-- > lowest;) {
        // A piece starts where a line or a prompt can: at the start of the text, after a line
        // feed, or after a ':' or '?', with or without one blank between.
        const bool pieceStart = s == 0 || expected[s - 1] == '\n' || expected[s - 1] == ':' ||
                                expected[s - 1] == '?' ||
                                (s >= 2 && expected[s - 1] == ' ' &&
                                 (expected[s - 2] == ':' || expected[s - 2] == '?'));
        if (!pieceStart) continue;
        const std::size_t lineEnd = std::min(expected.find('\n', s), expected.size());
        // Up to two pieces start at s: the prompt, tried first, and the whole line with its line
        // feed.
        std::vector<std::pair<std::size_t, bool>> ends;  // (end, is a prompt)
        const std::size_t mark = expected.find_first_of(":?", s);
        if (mark < lineEnd && mark - s < longest) {
            // The blanks after the mark belong to the prompt, so that what follows lines up once
            // the piece is taken out.
            std::size_t t = mark + 1;
            while (t < expected.size() && expected[t] == ' ') ++t;
            ends.emplace_back(t, true);
        }
        if (lineEnd < expected.size() && lineEnd - s < longest)
            ends.emplace_back(lineEnd + 1, false);
        for (const auto& [t, isPrompt] : ends) {
            const std::string_view piece = expected.substr(s, t - s);
            const std::string what = isPrompt ? "The prompt " : "The line ";
            // Missing means that expected without the piece is exactly actual. A piece that ends
            // the expected text is passed over, so that output which merely stops early is not put
            // down to a prompt. The equal sizes also keep s within actual, where substr would
            // otherwise throw.
            if (t < expected.size() && actual.size() + piece.size() == expected.size() &&
                actual.substr(0, s) == expected.substr(0, s) &&
                actual.substr(s) == expected.substr(t)) {
                return what + quote(piece) + " is missing at " + lineOf(expected, s) +
                       (isPrompt ? ": print it before each read." : ".");
            }
            // Twice means that the piece follows directly on itself in actual and all else is
            // equal. The sizes again keep the offsets below in range.
            if (actual.size() == expected.size() + piece.size() &&
                actual.substr(0, t) == expected.substr(0, t) &&
                actual.substr(t, piece.size()) == piece &&
                actual.substr(t + piece.size()) == expected.substr(t)) {
                return what + quote(piece) + " is printed twice at " + lineOf(expected, s) +
                       (isPrompt ? ": print it once for each read." : ".");
            }
        }
    }
    return "";
}

// A number as printed: an optional sign, digits, and an optional point with more digits.
struct Number {
    std::size_t offset;
    // A view into the text given to numbers(), which must outlive it.
    std::string_view text;
};

// The numbers of text, and the text around them with each number replaced by one '#'.
// Digits that continue a word ("num1") are part of the word.
std::pair<std::vector<Number>, std::string> numbers(std::string_view text) {
    std::vector<Number> found;
    std::string skeleton;
    for (std::size_t i = 0; i < text.size();) {
        // A digit or sign right after a digit starts no number, so the '-' of "5-3" is text and
        // both 5 and 3 are numbers. The point is here for "1.5.2": it gives the number 1.5 and the
        // skeleton "#.2".
        const bool afterWord = i > 0 && (isLetter(text[i - 1]) || isDigit(text[i - 1]) ||
                                         text[i - 1] == '_' || text[i - 1] == '.');
        std::size_t j = i;
        if (!afterWord && (text[j] == '-' || text[j] == '+')) ++j;
        if (afterWord || j >= text.size() || !isDigit(text[j])) {
            skeleton += text[i++];
            continue;
        }
        while (j < text.size() && isDigit(text[j])) ++j;
        // The point is taken only when a digit follows; the full stop of "It is 5." stays in the
        // skeleton.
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

// Counts the characters after the point: 2 for "3.14", 0 for "3".
std::size_t decimalsOf(std::string_view number) {
    const std::size_t point = number.find('.');
    return point == std::string_view::npos ? 0 : number.size() - point - 1;
}

// Speaks only when the texts are alike but for their numbers, and then about the first number that
// is written differently. The checks go from the narrowest cause to the widest: count of decimals,
// rounding, an imprecise constant, a wrong value.
std::string numberHint(std::string_view expected, std::string_view actual) {
    const auto [want, wantSkeleton] = numbers(expected);
    const auto [got, gotSkeleton] = numbers(actual);
    // The counts are compared as well because a '#' in the text itself looks like a number in the
    // skeleton: "#" and "5" have the same one, but 0 and 1 numbers.
    if (wantSkeleton != gotSkeleton || want.size() != got.size()) return "";
    for (std::size_t i = 0; i < want.size(); ++i) {
        const std::string_view e = want[i].text;
        const std::string_view a = got[i].text;
        if (e == a) continue;
        const std::string where = " at " + lineOf(expected, want[i].offset);
        const std::size_t eDecimals = decimalsOf(e);
        const std::size_t aDecimals = decimalsOf(a);
        // Comes before the values: 3.5 where 3.50 is expected is a matter of format, whatever the
        // value.
        if (eDecimals != aDecimals) {
            const std::string decimals = std::to_string(eDecimals);
            return "The number " + std::string(a) + where + " has " + std::to_string(aDecimals) +
                   (aDecimals == 1 ? " decimal" : " decimals") + " where " +
                   (eDecimals == 0   ? "a whole number (no decimals) is expected."
                    : eDecimals == 1 ? "1 is expected (\"%.1f\")."
                                     : decimals + " are expected (\"%." + decimals + "f\").");
        }
        // strtod needs a text that ends with a NUL, which a view into a longer text does not give;
        // hence the copies.
        const double ev = std::strtod(std::string(e).c_str(), nullptr);
        const double av = std::strtod(std::string(a).c_str(), nullptr);
        // One step in the last expected decimal: 0.01 for two decimals.
        const double unit = std::pow(10.0, -static_cast<double>(eDecimals));
        const double gap = std::fabs(ev - av);
        // Rounding is a gap of at most two such steps, or of one part in 10,000. 3.14 against 3.16
        // is two steps; the 1e-9 allows for such decimals not being exact in binary. Whole numbers
        // have only the relative bound, so that 12 and 13 are not taken for a rounding difference.
        if (ev != av && ((eDecimals > 0 && gap <= 2 * unit * (1 + 1e-9)) ||
                         gap <= 1e-4 * std::max(std::fabs(ev), std::fabs(av)))) {
            return "The number " + std::string(a) + where + " differs from " + std::string(e) +
                   " only in its last digits: a rounding difference. Compute in double, in the "
                   "order of the formula, with the full value of any constant such as pi.";
        }
        // Up to one percent. With pi as 3.14 a circle of radius 10 has the area 314.00 instead of
        // 314.16: the gap of 0.16 is over both bounds above (0.02 and about 0.031) but well under
        // 3.14.
        if (gap <= 1e-2 * std::max(std::fabs(ev), std::fabs(av))) {
            return "The number " + std::string(a) + where + " is close to " + std::string(e) +
                   " but not equal: is a constant given with too few digits (pi as 3.14?), or a "
                   "value rounded or cut on the way?";
        }
        return "The number" + where + " is " + std::string(a) + " where " + std::string(e) +
               " is expected: check the computation for this input.";
    }
    return "";
}

// The hint for texts that part without a kind of difference to name.
std::string whereTheyPart(std::string_view expected, std::string_view actual,
                          const std::string& ending) {
    const std::size_t first = mismatchAt(expected, actual);
    // Actual is a beginning of expected. Only stdout comes with an ending, so for the other texts
    // nothing is said about how the program ended.
    if (first == actual.size()) {
        if (ending.empty()) return "The text stops early, at " + at(expected, first) + ".";
        return "The output stops early, at " + at(expected, first) + ": the program ended (" +
               ending + ") before it printed the rest.";
    }
    if (first == expected.size()) {
        // Shows at most 40 bytes of the surplus.
        return "There is more after the expected end: " +
               quote(actual.substr(first, std::min<std::size_t>(40, actual.size() - first))) +
               (actual.size() - first > 40 ? "..." : "") + ".";
    }
    return "The text differs from " + at(expected, first) + " on.";
}

std::size_t finalFeeds(std::string_view text) {
    return text.size() - trimTrailing(text, '\n').size();
}

// The two counts must differ: equal ones would be reported as extra line feeds.
std::string feedHint(std::size_t want, std::size_t got) {
    if (got < want) {
        return want - got == 1
                   ? "The line feed (\\n) at the very end is missing."
                   : std::to_string(want - got) + " line feeds (\\n) are missing at the very end.";
    }
    return std::string(got - want == 1 ? "There is an extra line feed (\\n) at the end"
                                       : "There are " + std::to_string(got - want) +
                                             " extra line feeds (\\n) at the end") +
           (want == 0
                ? ": the expected text ends without one. (puts adds a line feed; printf adds only "
                  "what you write.)"
                : ".");
}

// How many blanks end each line of text, the last one too, whether a line feed ends it or not.
std::vector<std::size_t> endBlanks(std::string_view text) {
    // Gets one entry more than the text has line feeds: "a \nb" gives {1, 0}, and a text that ends
    // with a line feed gets a last entry of 0.
    std::vector<std::size_t> counts;
    std::size_t blanks = 0;
    for (const char c : text) {
        if (c == '\n') {
            counts.push_back(blanks);
            blanks = 0;
        } else {
            // Any other character starts the count again, so only the blanks at the line's end
            // remain.
            blanks = c == ' ' ? blanks + 1 : 0;
        }
    }
    counts.push_back(blanks);
    return counts;
}

// Names the first line whose count differs. The lists must have the same size and differ
// somewhere, or the loop would run past their ends; textHint checks both before the call.
std::string blankHint(const std::vector<std::size_t>& want, const std::vector<std::size_t>& got) {
    std::size_t line = 0;
    while (want[line] == got[line]) ++line;
    // The last entry stands for what follows the last line feed, which is the end of the text
    // rather than of a numbered line.
    const std::string where =
        line + 1 == want.size() ? "the end" : "the end of line " + std::to_string(line + 1);
    return got[line] > want[line] ? "There is an extra blank before " + where + " (shown as \\s)."
                                  : "A blank is missing before " + where + " (shown as \\s).";
}

// The hint for a difference that stands on its own wherever it is, or nothing.
std::string kindOfDifference(std::string_view expected, std::string_view actual) {
    // The texts must differ, since equal ones would pass the first test as a difference of case.
    // That test and the one for blanks ask whether the texts become equal once one feature is
    // taken out. Prompts come before blanks and numbers, so that a whole missing piece is named as
    // such.
    const std::size_t first = mismatchAt(expected, actual);
    if (lowered(expected) == lowered(actual)) {
        return "Only upper and lower case differ, first at " + at(expected, first) +
               ": the text must match letter for letter.";
    }
    if (std::string hint = promptHint(expected, actual, first); !hint.empty()) return hint;
    if (without(expected, ' ') == without(actual, ' ')) {
        // The texts are equal without their blanks, so at the first difference one of them has a
        // blank: if it is actual, the blank is extra ("a  b" for "a b" parts at 2), otherwise it
        // is missing.
        const bool extra = first < actual.size() && actual[first] == ' ';
        return (extra ? "There is an extra blank at " : "A blank is missing at ") +
               at(expected, first) + ".";
    }
    return numberHint(expected, actual);
}

// The hint for a text (stdout, stderr, a file) that differs from the expected one. ending is
// how the program ended, for stdout, and empty for the other texts.
//
// First the faults of form that can stand beside any other: \r\n line ends, the line feeds
// at the end, blanks at line ends. Each one found is noted and evened out. What is left is
// then nothing, or a difference of a kind with a hint of its own, or else one that only the
// place where the texts part can describe.
std::string textHint(std::string_view expected, std::string_view actual,
                     const std::string& ending) {
    std::vector<std::string> hints;
    std::string e(expected);
    std::string a(actual);
    // Skipped when the expected text has a carriage return of its own, since then they are part of
    // what is compared.
    if (e.find('\r') == std::string::npos && a.find("\r\n") != std::string::npos) {
        hints.push_back(
            "Your lines end with \\r\\n (a carriage return, then a line feed); here each "
            "line ends with \\n alone.");
        std::string lineFeeds;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Drops a carriage return only where a line feed follows; a lone one stays and counts
            // as a difference.
            if (!(a[i] == '\r' && i + 1 < a.size() && a[i + 1] == '\n')) lineFeeds += a[i];
        }
        a = lineFeeds;
    }
    if (finalFeeds(e) != finalFeeds(a)) {
        hints.push_back(feedHint(finalFeeds(e), finalFeeds(a)));
        // Gives actual the expected number of final line feeds, so that both texts have the same
        // ending in the steps below.
        a = trimTrailing(a, '\n') + std::string(finalFeeds(e), '\n');
    }
    const auto wantBlanks = endBlanks(e);
    const auto gotBlanks = endBlanks(a);
    // Blanks are compared line by line, which makes sense only when both texts have the same
    // number of lines.
    if (wantBlanks.size() == gotBlanks.size() && wantBlanks != gotBlanks) {
        hints.push_back(blankHint(wantBlanks, gotBlanks));
        e = withoutEndBlanks(e);
        a = withoutEndBlanks(a);
    }
    // If the evened-out texts are equal, the faults noted so far are the whole difference.
    if (e != a) {
        std::string rest = kindOfDifference(e, a);
        // With no kind to name, the faults of form noted so far are dropped and only the place is
        // given. It is taken from the texts as they came, so that it agrees with the first
        // difference shown in the report.
        if (rest.empty()) return whereTheyPart(expected, actual, ending);
        // The main difference goes ahead of the faults of form.
        hints.insert(hints.begin(), rest);
    }
    std::string joined;
    for (const std::string& hint : hints) joined += (joined.empty() ? "" : "\n") + hint;
    return joined;
}

// Adds a likely cause for the signals that have a usual one; for others the ending alone is given.
std::string signalHint(int signal, const std::string& ending) {
    std::string hint = "The program crashed (" + ending + ").";
    switch (signal) {
    case SIGSEGV:
    case SIGBUS:
        return hint +
               " Look for an index past the end of an array, a text longer than its buffer, "
               "or a pointer that points nowhere.";
    case SIGFPE: return hint + " An integer division by zero?";
    case SIGABRT: return hint + " It aborted: a failed check, or memory corrupted earlier?";
    default: return hint;
    }
}

// Assumes that the two differ, which hintFor checks. The expected 255 comes first because there
// the number itself needs explaining: it is what a return of -1 becomes.
std::string statusHint(int want, int got) {
    const std::string w = std::to_string(want);
    const std::string g = std::to_string(got);
    if (want == 255) {
        return "The exit status should be 255, not " + g +
               ": main returns -1 here (a status is one "
               "byte, so -1 becomes 255).";
    }
    if (want == 0) {
        return "The program should end with exit status 0 (return 0 from main), not " + g +
               (got == 255 ? " (return -1)." : ".");
    }
    if (got == 0) {
        return "The exit status should be " + w + ", not 0: here main must return " + w +
               " (or call exit(" + w + ")).";
    }
    return "The exit status should be " + w + ", not " + g + ".";
}

// The pointer leads into the given vector and is valid only while that is unchanged; null means
// that no entry has the name.
const Entry* findEntry(const std::vector<Entry>& entries, const std::string& name) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const Entry& e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}

// got is null when the run left no such entry. Absence, a wrong kind and a cut file are dealt with
// first, as the contents can be compared only after them.
std::string fileHint(const Case& c, const Entry& want, const Entry* got) {
    const Entry* before = findEntry(c.files, want.name);
    if (got == nullptr) {
        return before ? "The program removed " + want.name + "."
                      : "The program did not create " + want.name + ".";
    }
    if (got->kind != want.kind)
        return want.name + " is not of the kind expected (a file, a directory or a link).";
    if (got->cut) {
        return want.name +
               " grew far larger than expected, and only its beginning was read: does a loop "
               "write without end?";
    }
    // With old contents to compare, three ways of opening a file wrongly can be told apart:
    // nothing was changed, the new text was appended, or it was written over the start without
    // emptying the file.
    if (before && before->kind == Entry::Kind::file && !before->content.empty()) {
        const std::string& old = before->content;
        if (got->content == old) {
            return want.name +
                   " still holds what it held before the run: open it with \"w\", which "
                   "empties it, and write to it.";
        }
        if (got->content == old + want.content) {
            return want.name +
                   " still holds its old contents ahead of the new: open it with \"w\", "
                   "not \"a\".";
        }
        // For example old "abcdef" and wanted "xyz" give "xyzdef". The old text must be the longer
        // one, or nothing of it would be left.
        if (old.size() > want.content.size() &&
            got->content == want.content + old.substr(want.content.size())) {
            return want.name +
                   " still ends with the rest of its old contents: open it with \"w\", "
                   "which empties it.";
        }
    }
    // The empty ending makes textHint speak of a text that stops early, not of a program that
    // ended.
    return "In " + want.name + ": " + textHint(want.content, got->content, "");
}

// The status counts only for a run that ended by itself: one stopped for its time or its output,
// or ended by a signal, fails even if its status equals the expected one.
bool endedAsExpected(const Case& c, const Result& r) {
    return !r.timedOut && r.signal == 0 && !r.outputLimitHit && r.status == c.status;
}

// The hint for an ending that explains everything else: a run that did not end by itself,
// that a sanitizer ended, or that never started.
std::string endingHint(const Case& c, const Result& r) {
    // The statuses 86 and 127 are explained this way only when the case expects another one; a
    // program may use them on purpose.
    if (r.status != c.status && r.status == sanitizerStatus) {
        return "The sanitizer found a fault in the program (exit status 86); its report is on stderr.";
    }
    if (r.status != c.status && r.status == 127) {
        return "The program could not be started (exit status 127): stderr says why. In the "
               "checker's sandbox a program sees only the system's folders, itself and its "
               "interpreter: one installed under a home directory (pyenv's, conda's) needs "
               "--allow DIR.";
    }
    if (r.timedOut) {
        return "The program did not finish in time. Is it waiting for input that this case does not "
               "give, or caught in a loop?";
    }
    if (r.outputLimitHit) {
        return "The program printed far more than expected and was stopped: does a loop that prints "
               "never end?";
    }
    if (r.signal != 0) return signalHint(r.signal, r.ending());
    return "";
}

std::string hintFor(const Case& c, const Result& r, bool outDiffers, bool errDiffers) {
    // Such an ending makes the other differences mere consequences, so its hint stands alone.
    if (std::string hint = endingHint(c, r); !hint.empty()) return hint;
    std::vector<std::string> hints;
    bool errExplained = false;
    if (outDiffers) {
        // The text on stderr, where none is expected, is part of the expected stdout and absent
        // from the actual one: it went to the wrong stream. errExplained then keeps the same
        // mistake from being reported again under stderr.
        if (c.err.empty() && !r.err.empty() && c.out.find(r.err) != std::string::npos &&
            r.out.find(r.err) == std::string::npos) {
            hints.push_back(
                "Part of the output went to standard error (stderr), not standard output: "
                "print it with printf or puts.");
            // The reverse: the expected message is not on stderr, which is empty, but within
            // stdout.
            errExplained = true;
        } else if (!c.err.empty() && r.err.empty() && r.out.find(c.err) != std::string::npos) {
            hints.push_back("The message " + quote(c.err) +
                            " belongs on standard error (stderr), not "
                            "standard output.");
            errExplained = true;
        } else {
            hints.push_back(textHint(c.out, r.out, r.ending()));
        }
    }
    // Independent of the texts: a wrong status is added to whatever was said about stdout.
    if (r.status != c.status) hints.push_back(statusHint(c.status, r.status));
    if (errDiffers && !errExplained) {
        if (c.err.empty()) {
            hints.push_back(
                "The program printed to standard error, where nothing is expected here.");
        } else if (r.err.empty()) {
            hints.push_back("The message " + quote(c.err) + " on standard error is missing.");
        } else {
            hints.push_back("On standard error: " + textHint(c.err, r.err, ""));
        }
    }
    // Files are looked at only when the case says what should be there after the run. The first
    // loop finds missing and changed entries, the second those that nobody expects.
    if (c.after) {
        for (const Entry& want : *c.after) {
            const Entry* got = findEntry(r.files, want.name);
            if (got == nullptr || !(*got == want)) hints.push_back(fileHint(c, want, got));
        }
        for (const Entry& got : r.files) {
            if (!findEntry(*c.after, got.name)) {
                hints.push_back("The program left " + escaped(got.name) +
                                " behind, which is not expected.");
            }
        }
    }
    std::string joined;
    for (const std::string& hint : hints) joined += (joined.empty() ? "" : "\n") + hint;
    return joined;
}

// ---- The report -----------------------------------------------------------------------------

struct Style {
    bool on;
    // Wraps the text in a terminal's escape sequences: the code (1 bold, 31 red, 32 green, 33
    // yellow), the text, then a reset. Without colour the text comes back unchanged.
    std::string paint(std::string_view code, const std::string& text) const {
        return on ? "\x1b[" + std::string(code) + "m" + text + "\x1b[0m" : text;
    }
    std::string heading(const std::string& text) const { return paint("1", text); }
};

constexpr std::string_view indent = "    ";

// A text shown with visible(), every line indented; a long one shown by its start and its end.
std::string block(std::string_view text) {
    constexpr std::size_t head = 1500;
    constexpr std::size_t tail = 500;
    if (text.empty()) return std::string(indent) + "(nothing)\n";
    std::string shown;
    // The 100 bytes of slack avoid a cut that saves next to nothing: 2100 bytes are shown whole,
    // and from 2101 on at least 101 are left out.
    if (text.size() <= head + tail + 100) {
        appendEscaped(shown, text, 0, text.size(), true);
    } else {
        appendEscaped(shown, text, 0, head, true);
        // The note starts with a line feed of its own, because the first part may stop in the
        // middle of a line.
        shown += "\n[... " + std::to_string(text.size() - head - tail) + " bytes left out ...]\n";
        appendEscaped(shown, text, text.size() - tail, text.size(), true);
    }
    std::string out;
    std::size_t start = 0;
    // Each line is given the indent and a line feed, including a last line that had none. A line
    // feed at the very end adds no empty line, since start is then at the end of the text.
    while (start < shown.size()) {
        const std::size_t end = std::min(shown.find('\n', start), shown.size());
        out += indent;
        out += shown.substr(start, end - start);
        out += '\n';
        start = end + 1;
    }
    return out;
}

// Where two texts first differ, with both sides around it and a caret under the place.
std::string around(std::string_view expected, std::string_view actual, std::size_t first,
                   const Style& style) {
    constexpr std::size_t before = 30;
    constexpr std::size_t after = 40;
    // Searching from first - 1 keeps a line feed that is itself the first difference from counting
    // as the line's start. At 0 that subtraction would wrap around, hence the separate case.
    const std::size_t lineStart =
        first == 0 ? 0 : expected.rfind('\n', first - 1) + 1;  // npos + 1 == 0
    // Starts at most 30 bytes before the difference, and not before its line.
    const std::size_t from = std::max(lineStart, first > before ? first - before : 0);
    // Both texts hold the same bytes before `first`, so one prefix serves both lines.
    std::string prefix = from > lineStart ? "..." : "";
    appendEscaped(prefix, expected, from, first, false);
    auto rest = [&](std::string_view text) {
        std::string shown;
        if (first >= text.size()) return shown;
        // The line is shown with its line feed, so that a missing or extra one can be seen.
        // Without one, size() - 1 + 1 gives the text's end; the check above excludes a text that
        // has nothing at first.
        const std::size_t lineEnd = std::min(text.find('\n', first), text.size() - 1) + 1;
        const std::size_t to = std::min(lineEnd, first + after);
        appendEscaped(shown, text, first, to, false);
        if (to < lineEnd) shown += "...";
        return shown;
    };
    // 10 is the width of both "expected: " and "actual:   ", which are padded alike. The prefix is
    // measured after escaping, as it is shown, so the caret stands under the first differing byte.
    std::string caret = std::string(indent.size() + 10 + prefix.size(), ' ') + "^";
    if (first == actual.size()) caret += " (the actual text ends here)";
    if (first == expected.size()) caret += " (the expected text ends here)";
    return std::string(indent) + "expected: " + style.paint("32", prefix + rest(expected)) + "\n" +
           std::string(indent) + "actual:   " + style.paint("31", prefix + rest(actual)) + "\n" +
           caret + "\n";
}

// What content means depends on the kind: a link's target, a word for what the entry is, or a
// file's bytes. Only the last are shown as a block.
std::string entryBlock(const Entry& e) {
    switch (e.kind) {
    case Entry::Kind::directory: return std::string(indent) + "(a directory)\n";
    case Entry::Kind::symlink:
        return std::string(indent) + "(a symbolic link to " + escaped(e.content) + ")\n";
    case Entry::Kind::other: return std::string(indent) + "(a " + e.content + ", not a file)\n";
    case Entry::Kind::file: break;
    }
    return block(e.content);
}

// Describes only an unusual stdin; a pipe that is closed after its bytes gets no remark.
std::string stdinDescription(const Case& c) {
    switch (c.stdinKind) {
    case Stdin::closed: return " (no stdin at all: descriptor 0 is closed)";
    case Stdin::directory: return " (stdin is a directory: every read fails)";
    case Stdin::pipe: break;
    }
    return c.keepStdinOpen ? " (stdin stays open after these bytes, as at a console)" : "";
}

}  // namespace

// Lists the differences in a fixed order: stdout, exit status, stderr, then files. The run passes
// exactly when the list is empty.
Verdict judge(const Case& c, const Result& actual) {
    Verdict v;
    const bool outDiffers = actual.out != c.out;
    const bool errDiffers = actual.err != c.err;
    if (outDiffers) {
        v.differences.push_back("stdout");
        // Set only for stdout; a difference elsewhere leaves the default position.
        v.firstDifference = positionOf(c.out, mismatchAt(c.out, actual.out));
    }
    if (!endedAsExpected(c, actual)) v.differences.push_back("exit status");
    if (errDiffers) v.differences.push_back("stderr");
    if (c.after) {
        std::vector<std::string> names;
        for (const Entry& want : *c.after) {
            const Entry* got = findEntry(actual.files, want.name);
            if (got == nullptr || !(*got == want)) names.push_back(want.name);
        }
        for (const Entry& got : actual.files) {
            if (!findEntry(*c.after, got.name)) names.push_back(escaped(got.name));
        }
        // Sorted together, so that missing, changed and unexpected files come in the order of
        // their names.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) v.differences.push_back("file " + name);
    }
    v.passed = v.differences.empty();
    // A hint written into the case takes the place of the one worked out here.
    if (!v.passed) v.hint = c.hint.empty() ? hintFor(c, actual, outDiffers, errDiffers) : c.hint;
    return v;
}

// Runs the command on the case's input and files and judges the result. A caller that wants the
// result as well, for describeFailure, passes a pointer; null is allowed.
Verdict check(const std::vector<std::string>& command, const Case& c, const Options& base,
              Result* actual) {
    Result r = run(command, c.input, c.files, optionsFor(c, base));
    Verdict v = judge(c, r);
    // Moved out only after judge has read it.
    if (actual != nullptr) *actual = std::move(r);
    return v;
}

// Goes from what the program was given, through its output, ending and files, to the hint. The
// verdict must come from the same case and result: the comparisons are made again here, while the
// summary line and the hint are copied from it.
std::string describeFailure(const Case& c, const Result& actual, const Verdict& verdict,
                            bool colour) {
    const Style style{colour};
    std::string report;
    std::string differences;
    for (const std::string& d : verdict.differences)
        differences += (differences.empty() ? "" : ", ") + d;
    report += style.heading("differs in: ") + differences + "\n";

    report += style.heading("stdin" + stdinDescription(c) + ":") + "\n";
    // Only a pipe delivers the input's bytes; for a closed stdin or a directory the heading says
    // it all.
    report += c.stdinKind == Stdin::pipe ? block(c.input) : "";
    for (const Entry& e : c.files) {
        report += style.heading("file " + e.name + " before the run:") + "\n" + entryBlock(e);
    }
    if (c.stdoutKind == Stdout::devFull)
        report += style.heading("stdout is /dev/full: every write fails (ENOSPC)") + "\n";
    if (c.stdoutKind == Stdout::closed)
        report += style.heading("stdout is closed: descriptor 1 is not open") + "\n";
    // Zero means that no limit was set. The shift turns bytes into MiB: 268435456 >> 20 is 256.
    if (c.addressSpaceLimit != 0) {
        report += style.heading("memory: the address space is held to " +
                                std::to_string(c.addressSpaceLimit >> 20) + " MiB") +
                  "\n";
    }

    // Shows both texts in full or shortened, then the place where they part. Used for stdout,
    // stderr and files, so that each difference of text looks the same.
    auto compare = [&](const std::string& what, std::string_view expected, std::string_view got) {
        report +=
            style.heading("expected " + what + ":") + "\n" + style.paint("32", block(expected));
        report += style.heading("actual " + what + ":") + "\n" + style.paint("31", block(got));
        const std::size_t first = mismatchAt(expected, got);
        report += style.heading("first difference: " + at(expected, first)) + "\n";
        report += around(expected, got, first, style);
    };
    const bool outDiffers = c.out != actual.out;
    if (outDiffers) {
        compare("stdout", c.out, actual.out);
    } else {
        // Shown even when it is right, as context for the difference that lies elsewhere.
        report += style.heading("stdout (as expected):") + "\n" + block(c.out);
    }

    report += style.heading("expected ending: ") + "exit status " + std::to_string(c.status) + "\n";
    report += style.heading("actual ending:   ") + actual.ending() + "\n";

    if (c.err != actual.err) {
        // An stderr that is empty, as expected, gets no section.
        compare("stderr", c.err, actual.err);
    } else if (!actual.err.empty()) {
        report += style.heading("stderr (as expected):") + "\n" + block(actual.err);
    }

    if (c.after) {
        for (const Entry& want : *c.after) {
            const Entry* got = findEntry(actual.files, want.name);
            // The same test as in judge, so that each expected file named there as differing gets
            // a section here.
            if (got != nullptr && *got == want) continue;
            // Three cases: nothing to compare with, an entry that is not a file on at least one
            // side and so has no text to compare, and two files.
            if (got == nullptr) {
                report += style.heading("expected file " + want.name + " after the run:") + "\n" +
                          style.paint("32", entryBlock(want)) + style.heading("actual: not there") +
                          "\n";
            } else if (got->kind != Entry::Kind::file || want.kind != Entry::Kind::file) {
                report += style.heading("expected " + want.name + ":") + "\n" + entryBlock(want) +
                          style.heading("actual " + want.name + ":") + "\n" + entryBlock(*got);
            } else {
                compare("file " + want.name, want.content, got->content);
            }
        }
        for (const Entry& got : actual.files) {
            if (!findEntry(*c.after, got.name)) {
                report +=
                    style.heading("unexpected file " + escaped(got.name) + " after the run:") +
                    "\n" + entryBlock(got);
            }
        }
    }

    if (!verdict.hint.empty()) {
        std::string hint;
        std::size_t start = 0;
        // The hint can have several lines, one for each finding. The first gets "hint: ", the
        // others six blanks, so that the texts line up.
        while (start < verdict.hint.size()) {
            const std::size_t end = std::min(verdict.hint.find('\n', start), verdict.hint.size());
            hint += std::string(start == 0 ? "hint: " : "      ") +
                    verdict.hint.substr(start, end - start) + "\n";
            start = end + 1;
        }
        report += style.paint("33", hint);
    }
    report += std::string(escapeLegend) + "\n";
    return report;
}

// Makes what a reference program did into the expectation for others. The files it left are set as
// the expected ones even when there are none, so judge then counts any file left behind as a
// difference.
Case fromReference(std::string name, const Input& input, const Result& reference) {
    return {.name = std::move(name),
            .input = input.stdinBytes,
            .out = reference.out,
            .status = reference.status,
            .files = input.files,
            .after = reference.files,
            .err = reference.err};
}

}  // namespace runner
