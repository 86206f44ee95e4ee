/*
 * Turns check records into complete HTML pages, one for a single learner or one for a whole class,
 * returned as strings. Both pages are built from the same chain: learnerBody calls programHtml for
 * a program, which calls caseHtml for a failure, which lays out inputs and outputs in columns. A
 * flag called brief, set for the class page, shortens what this chain writes. Helpers insert the
 * HTML they are given as it is, so text from the records has to be escaped exactly once on the
 * way, by htmlText for names and messages or by appendShown for program output. Links work because
 * ids are rebuilt from positions in the same lists, so the loops that write links and the loops
 * that write ids must count alike.
 */
#include "html.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "encode.h"
#include "line_diff.h"
#include "summary.h"

namespace checker {

namespace {

// One character of a text: a UTF-8 sequence, or a single byte that is not part of one.
struct Unit {
    // A view, not a copy: the text it was cut from must outlive the Unit.
    std::string_view bytes;
    bool utf8 = true;
    std::uint32_t code = 0;  // the code point, or the byte
};

// Gives one Unit for each piece that charactersOf returns, in the same order; sides() relies on
// this when it uses marks computed from charactersOf as indexes into units. A piece must not be
// empty, since its first byte is read.
std::vector<Unit> unitsOf(std::string_view text) {
    std::vector<Unit> units;
    for (const std::string_view c : charactersOf(text)) {
        // The cast keeps a byte such as 0xE9 from turning negative before it is widened. This
        // first byte is the starting value for a piece that utf8Length does not accept.
        std::uint32_t code = static_cast<unsigned char>(c[0]);
        const bool utf8 = utf8Length(c, &code) > 0;
        units.push_back({c, utf8, code});
    }
    return units;
}

// Upper case, padded with zeros to at least `digits` places, never cut to them: hex(0xA, 2) is 0A
// and hex(0xE0001, 4) is E0001. A 32-bit value needs eight digits at most, so the buffer suffices
// for the widths of 2 and 4 used here.
std::string hex(std::uint32_t value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, static_cast<unsigned>(value));
    return buffer;
}

// A character that takes no room or looks like a blank: C1 controls, no-break and other
// spaces, soft hyphen, zero-width and direction marks, line and paragraph separators, the
// byte order mark.
bool invisible(std::uint32_t c) {
    // Expects a code point, not a stray byte: a lone byte 0x90 would also test true, so glyphOf
    // deals with bytes that are not UTF-8 first. Controls below 0x20 and 0x7F are left out because
    // glyphOf handles them before it asks here.
    return (c >= 0x80 && c <= 0xA0) || c == 0xAD || c == 0x034F || c == 0x061C || c == 0x115F ||
           c == 0x1160 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 ||
           c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
           (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE007F);
}

// Quotes are escaped as well as the angle brackets and the ampersand, so the result fits inside a
// quoted attribute as well as in running text.
void appendEscapedAscii(std::string& out, char c) {
    switch (c) {
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '&': out += "&amp;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&#39;"; break;
    default: out += c;
    }
}

// A control byte written out in ASCII, which every font can show (the control pictures of
// U+2400 are missing from many): \0, \r, \xNN.
std::string controlEscape(std::uint32_t byte) {
    // Only NUL and carriage return have short forms; the rest take two hexadecimal digits, so 0x1B
    // becomes \x1B.
    if (byte == 0) return "\\0";
    if (byte == '\r') return "\\r";
    return "\\x" + hex(byte, 2);
}

// How a unit of program output shows: its glyph and the glyph's title, or nothing for a
// character shown as itself.
struct Glyph {
    // Both strings go into the page without escaping, the title even inside an attribute, so they
    // may hold only text free of HTML's special characters. glyphOf keeps to this with fixed words
    // and hexadecimal digits.
    std::string shown;
    std::string title;
    bool boxed = false;  // a byte or code point written out, framed apart from the text
};

bool glyphOf(const Unit& u, Glyph& g) {
    // Tested first because code is then a raw byte, not a code point: a stray byte 0xA0 must show
    // as \xA0, not as the no-break space U+00A0.
    if (!u.utf8) {
        g = {"\\x" + hex(u.code, 2), "byte 0x" + hex(u.code, 2) + ", not UTF-8", true};
        return true;
    }
    switch (u.code) {
    case ' ': g = {"\xC2\xB7", "blank"}; return true;
    case '\t': g = {"\xE2\x86\x92", "tab"}; return true;
    case '\n': g = {"\xE2\x86\xB5", "line feed"}; return true;
    case '\r': g = {"\\r", "carriage return", true}; return true;
    case 0: g = {"\\0", "NUL byte", true}; return true;
    default: break;
    }
    // Tab, line feed, carriage return and NUL have already returned from the switch, so this
    // catches the remaining ASCII controls and DEL.
    if (u.code < 0x20 || u.code == 0x7F) {
        g = {controlEscape(u.code), "control byte 0x" + hex(u.code, 2), true};
        return true;
    }
    if (invisible(u.code)) {
        // Four digits are the least, not the most: U+00A0 is padded, while U+E0001 keeps its five
        // digits.
        g = {"U+" + hex(u.code, 4), "invisible character U+" + hex(u.code, 4), true};
        return true;
    }
    return false;
}

// Only a single byte can be one of HTML's special characters, so longer sequences are copied
// unchanged. Callers must have dealt with control bytes and bytes that are not UTF-8 before, since
// this would put them into the page raw.
void appendUnit(std::string& out, const Unit& u) {
    if (u.bytes.size() == 1) {
        appendEscapedAscii(out, u.bytes[0]);
    } else {
        out += u.bytes;
    }
}

// Shows units of program output, marking those with marked[i] set. Glyphs of the
// same kind next to each other share one <span>, marked characters next to each other one
// <mark>.
void appendShown(std::string& out, const std::vector<Unit>& units,
                 const std::vector<bool>& marked) {
    // Together with openGlyph this tracks which tags are open. A span is opened only inside the
    // mark, never around it, so the span always has to close first.
    bool inMark = false;
    std::string openGlyph;  // the title of the open glyph <span>, or empty
    const auto closeGlyph = [&] {
        if (!openGlyph.empty()) out += "</span>";
        openGlyph.clear();
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        // The marks may be fewer than the units, or none, as when htmlBytes passes an empty
        // vector; units past their end count as unmarked.
        const bool mark = i < marked.size() && marked[i];
        Glyph g;
        const bool hasGlyph = glyphOf(units[i], g);
        if (mark != inMark) {
            // The open span ends before the mark starts or stops, or the tags would overlap
            // instead of nesting. A run of blanks that is marked only in its second half therefore
            // becomes two spans.
            closeGlyph();
            out += mark ? "<mark>" : "</mark>";
            inMark = mark;
        }
        if (!hasGlyph) {
            closeGlyph();
            appendUnit(out, units[i]);
            continue;
        }
        // Three blanks in a row have the same title and share one span holding three dots. A boxed
        // glyph starts its own span even after an equal one, so that two NUL bytes show as two
        // frames, not as one.
        if (g.boxed || openGlyph != g.title) {
            closeGlyph();
            out += g.boxed ? "<span class=\"g b\" title=\"" : "<span class=\"g\" title=\"";
            out += g.title;
            out += "\">";
            openGlyph = g.title;
        }
        out += g.shown;
        if (g.boxed) closeGlyph();
        if (units[i].code == '\n' && units[i].utf8) {
            // The line break itself, after the glyph, outside the span and the mark so that
            // the next line starts clean.
            closeGlyph();
            // With a, a line feed and b marked, the first mark holds a and the line feed's glyph,
            // then comes the real line break, and b opens a second mark because inMark is reset
            // here.
            if (inMark) out += "</mark>";
            inMark = false;
            out += '\n';
        }
    }
    closeGlyph();
    if (inMark) out += "</mark>";
}

// Fixed notation, rounded to `decimals` places; snprintf cuts what would not fit in the buffer.
// The decimal sign is that of the current C locale, and the bar width in passRates needs a point,
// because CSS accepts no comma there.
std::string number(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Zero takes the plural: 0 cases, 1 case, 2 cases.
std::string plural(long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// How much of a program passed, as a class for its colour and a mark that says the same
// without colour.
struct Standing {
    // One or more class names from the style sheet, separated by blanks, ready to go into a class
    // attribute.
    const char* css;
    const char* mark;
    const char* words;
};

// The order of the tests matters. A program that was not checked is settled before its points are
// looked at, and a maximum of 0 gives "full" even at score 0, because that test precedes the one
// for zero. So 0 of 0 is full, 0 of 5 none and 3 of 5 part. Points alone decide, not the number of
// cases passed.
Standing standingOf(int score, int maxScore, bool checked) {
    // Carries two classes: "absent" stands after "none" in the style sheet, so its grey background
    // wins over the red.
    if (!checked) return {"none absent", "\xE2\x9C\x97", "not checked"};
    if (score >= maxScore) return {"full", "\xE2\x9C\x93", "all passed"};
    if (score == 0) return {"none", "\xE2\x9C\x97", "none passed"};
    return {"part", "\xC2\xBD", "some passed"};
}

// Points as the records count them, in units of 1/scale of a point (fractional --points).
std::string pointsOf(long units, int scale) {
    // The singular is for exactly one whole point: with a scale of 4, 4 units are one point, while
    // 2 or 6 units take the plural.
    return pointsNumber(units, scale) + (units == scale ? " point" : " points");
}

// Score and maximum must both be in units of the same scale. The word follows the maximum, so 0 of
// 1 still ends in "point".
std::string pointsText(int score, int maxScore, int scale) {
    return pointsNumber(score, scale) + " of " + pointsOf(maxScore, scale);
}

// The class names are repeated by hand in the code below, so a rename has to be made in both
// places. The order of the colour rules counts where an element has two of them. The rule pre-wrap
// for pre is what makes the plain line feeds written by appendShown break lines while long lines
// still wrap.
constexpr std::string_view style = R"(
:root{color-scheme:light}
*{box-sizing:border-box}
body{font:1rem/1.45 system-ui,sans-serif;color:#1b1b1b;background:#fff;margin:0 auto;
 padding:.75rem;max-width:72rem;overflow-wrap:anywhere}
h1{font-size:1.5rem}h2{font-size:1.3rem;margin-top:2rem}h3{font-size:1.15rem}
.ph{font-size:1.15rem}.ch{font-size:1rem;margin:.2rem 0}.dh{margin:.2rem 0;font-size:.9rem}
pre,code{font-family:ui-monospace,"DejaVu Sans Mono",monospace;font-size:.9rem}
pre{white-space:pre-wrap;overflow-wrap:anywhere;background:#f5f5f5;border:1px solid #c8c8c8;
 padding:.4rem .5rem;margin:.2rem 0 .6rem;max-height:40rem;overflow:auto}
code{background:#f0f0f0;padding:0 .2em}
.scroll{overflow-x:auto;max-width:100%}
table{border-collapse:collapse;margin:.4rem 0;overflow-wrap:normal}
th,td{border:1px solid #b5b5b5;padding:.25rem .5rem;text-align:left;vertical-align:top}
th{background:#eee}
td.n{text-align:right;white-space:nowrap}
table.class tbody th{position:sticky;left:0}
.full{background:#cdebd3}.part{background:#fbe8a6}.none{background:#f5cccc}.absent{background:#e2e2e2}
.mark{font-weight:bold}
.g{color:#555}
.g.b{color:#222;border:1px solid #8a8a8a;border-radius:.2em;padding:0 .1em;font-size:.85em}
mark{background:#ffd24a;color:#000;text-decoration:underline wavy #a00000;text-underline-offset:.2em}
.sides{display:grid;grid-template-columns:repeat(auto-fit,minmax(min(100%,18rem),1fr));gap:.6rem}
.empty{font-style:italic;color:#555}
.program{border-top:2px solid #888;margin-top:1.5rem}
.case{border-left:.35rem solid #b3261e;padding:.1rem 0 .1rem .7rem;margin:1rem 0}
.case.uncounted{border-left-color:#888}
.hint{background:#eef3fb;border:1px solid #9db3d8;padding:.3rem .5rem}
.bar{display:inline-block;height:.7rem;background:#4a6fa5;vertical-align:middle}
.learner{border:1px solid #aaa;margin:.6rem 0;padding:.2rem .6rem}
.learner>summary{font-weight:bold;padding:.3rem 0}
.learner>summary h3{display:inline;font-size:1rem;margin:0}
summary{cursor:pointer}
.legend{font-size:.9rem;color:#333;border-top:1px solid #bbb;margin-top:2rem;padding-top:.5rem}
)";

// Opens the learner's folded report that the address names (the class table's links), also
// when the page is opened at such an address.
constexpr std::string_view script = R"(
function openNamed(){var id=decodeURIComponent(location.hash.slice(1));
var e=id&&document.getElementById(id);if(e&&e.tagName==='DETAILS'){e.open=true;e.scrollIntoView();}}
addEventListener('hashchange',openNamed);openNamed();
)";

// Repeats the glyphs and frames that glyphOf and appendShown produce, as fixed text; a new or
// changed glyph there needs the same change here.
constexpr std::string_view legend =
    "<p class=\"legend\">In program output, <span class=\"g\">\xC2\xB7</span> is a blank, "
    "<span class=\"g\">\xE2\x86\x92</span> a tab, <span class=\"g\">\xE2\x86\xB5</span> a line "
    "feed, <span class=\"g b\">\\r</span> a carriage return, <span class=\"g b\">\\0</span> a "
    "NUL byte, <span class=\"g b\">\\xNN</span> another "
    "control byte or a byte that is not UTF-8 (NN in hexadecimal), <span class=\"g "
    "b\">U+NNNN</span> an invisible character; <mark>marked</mark> characters are those in "
    "which the expected and the actual output differ.</p>\n";

// Takes the title as plain text and escapes it here, but the body as finished HTML. A caller that
// shows the title in the body too must therefore escape it for that place itself.
std::string document(const std::string& title, const std::string& body, bool withScript) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>" +
        htmlText(title) + "</title>\n<style>" + std::string(style) + "</style>\n</head>\n<body>\n";
    page += body;
    page += legend;
    // Comes after the body because the script calls openNamed at once, and the element named by
    // the address must exist by then.
    if (withScript) page += "<script>" + std::string(script) + "</script>\n";
    page += "</body>\n</html>\n";
    return page;
}

// An HTML parser drops a line feed that directly follows the opening tag. Output from appendShown
// is not affected, since it writes the glyph before the line feed.
std::string pre(const std::string& shownHtml) { return "<pre>" + shownHtml + "</pre>\n"; }

// A heading at `level` (1 to 6) of the class css, which sets its look whatever its level.
std::string heading(int level, const char* css, const std::string& inner) {
    // Levels grow by one with each nesting: the class page starts programs at 4, which puts cases
    // at 5 and the columns at 6, the deepest HTML has. Clamping keeps a deeper nesting from
    // writing a tag that does not exist.
    const std::string h = "h" + std::to_string(std::clamp(level, 1, 6));
    return "<" + h + " class=\"" + css + "\">" + inner + "</" + h + ">";
}

// Empty when nothing was cut, so callers append it without asking. Otherwise it compares the bytes
// kept with the original size: 1024 bytes kept of 5000 read "the first 1024 of 5000 bytes".
std::string cutNote(const Shown& s) {
    if (!s.cut()) return "";
    return "<p class=\"empty\">(the first " + std::to_string(s.text.size()) + " of " +
           std::to_string(s.size) + " bytes)</p>\n";
}

// One side of a comparison: a heading and the text with its differing characters marked.
std::string side(int level, const std::string& title, const Shown& s,
                 const std::vector<Unit>& units, const std::vector<bool>& marked,
                 const char* which) {
    std::string out =
        "<div class=\"side " + std::string(which) + "\">" + heading(level, "dh", title);
    // Both conditions are needed: an empty text whose size is not 0 was cut down to nothing, and
    // takes the other branch so that the note on the cut appears instead of "(nothing)".
    if (s.text.empty() && s.size == 0) {
        out += "<pre><span class=\"empty\">(nothing)</span></pre>\n";
    } else {
        std::string shownHtml;
        appendShown(shownHtml, units, marked);
        out += pre(shownHtml) + cutNote(s);
    }
    return out + "</div>\n";
}

// Shows two texts in columns with their differences marked. Units and marks come from the same
// split of the same text, so index i means the same character in both; splitting one of them in
// another way would shift the marks. `what` goes into the headings unescaped.
std::string sides(int level, const std::string& what, const Shown& expected, const Shown& actual) {
    const std::vector<Unit> a = unitsOf(expected.text), b = unitsOf(actual.text);
    const auto [markA, markB] =
        differingCharacters(charactersOf(expected.text), charactersOf(actual.text));
    return "<div class=\"sides\">\n" +
           side(level, "expected " + what, expected, a, markA, "expected") +
           side(level, "actual " + what, actual, b, markB, "actual") + "</div>\n";
}

// A text the program was given (its stdin, an input file), unmarked.
std::string given(int level, const std::string& title, const Shown& s, const char* which) {
    // The title is taken as HTML, so a file name has to be escaped by the caller.
    std::string out =
        "<div class=\"side " + std::string(which) + "\">" + heading(level, "dh", title);
    if (s.size == 0) return out + "<pre><span class=\"empty\">(nothing)</span></pre>\n</div>\n";
    return out + pre(htmlBytes(s.text)) + cutNote(s) + "</div>\n";
}

// A failure alike to an earlier one of the same program, in one line: its texts would show
// the same mistake again.
std::string sameCaseHtml(const CaseRecord& c, const std::string& id, const std::string& first,
                         const std::string& firstId, int level, int scale) {
    // A status other than error reads "failed", so this is meant for cases that did not pass;
    // programHtml sorts the passed ones out before.
    const char* status = c.status == CaseStatus::error ? "error" : "failed";
    // The article has its own id although it only refers to another. firstId must be the id under
    // which the first failure was written on the same page, or the link leads nowhere.
    return "<article class=\"case " + std::string(status) + (c.counted ? "" : " uncounted") +
           " same\" id=\"" + id + "\">\n" +
           heading(level, "ch",
                   "<span class=\"mark\">\xE2\x9C\x97</span> " + htmlText(c.name) + " <small>(" +
                       kindName(c.kind) + ", " + status + ", " +
                       (c.counted ? pointsOf(c.points, scale) : std::string("not counted")) +
                       ")</small>") +
           "\n<p>The same difference as <a href=\"#" + firstId + "\">" + htmlText(first) +
           "</a>.</p>\n" +
           (c.rerun.empty() ? ""
                            : "<p>Rerun this case: <code class=\"rerun\">" + htmlText(c.rerun) +
                                  "</code></p>\n") +
           "</article>\n";
}

// In the class page a text shows its first lines only: enough to see what a program printed,
// without the page growing by every learner's flood of output.
constexpr std::size_t briefBytes = 1024;
// Works together with briefBytes: whichever limit is reached first ends the text.
constexpr std::size_t briefLines = 24;

// The text's first `keep` bytes at least, then as far as briefLines lines and briefBytes bytes
// go.
Shown cutShort(const Shown& s, std::size_t keep = 0) {
    // Both limits give way to `keep`. For lines of 10 bytes, keep 0 stops after 24 lines at byte
    // 240, keep 50 stops there too, and keep 500 goes on to byte 500. A single line of 5000 bytes
    // stops at 1024. The line feed that reaches the limit is still included, and size stays that
    // of the original so that cutNote can tell how much is left out.
    std::size_t cut = 0;
    for (std::size_t lines = 0;
         cut < s.text.size() && (cut < keep || (cut < briefBytes && lines < briefLines));)
        lines += s.text[cut++] == '\n';
    // On a character boundary, so that no half character is left behind.
    return {.text = s.text.substr(0, characterCut(s.text, cut)), .size = s.size};
}

// Both sides of a comparison cut short, each through the line where they first differ at least.
std::pair<Shown, Shown> cutShort(const Shown& expected, const Shown& actual) {
    const std::string &a = expected.text, &b = actual.text;
    // The length of the common start. std::mismatch is bounded only by its first range, so that
    // range is limited to the shorter text to avoid reading past the end of b. When one text is
    // the start of the other, the result is the shorter length.
    const std::size_t same = static_cast<std::size_t>(
        std::mismatch(a.begin(), a.begin() + static_cast<long>(std::min(a.size(), b.size())),
                      b.begin())
            .first -
        a.begin());
    // The number of bytes through the end of the line holding the first difference. If the second
    // lines are "ab" and "ac" after a first line "x", the texts differ at index 3, the line feed
    // is at 4 and 5 bytes are kept. Without a line feed from there on, the whole text is kept.
    const auto lineEnd = [&](const std::string& text) {
        const std::size_t end = text.find('\n', same);
        return end == std::string::npos ? text.size() : end + 1;
    };
    // The difference stays in view however far down it is, even where that takes more than the
    // brief limits.
    return {cutShort(expected, lineEnd(a)), cutShort(actual, lineEnd(b))};
}

// A failure in full. brief (the class page): its texts cut short and without the text report;
// alike: the line that names the failures alike to it, or nothing.
std::string caseHtml(const CaseRecord& c, const std::string& id, int level, bool brief,
                     const std::string& alike, int scale) {
    const char* status = c.status == CaseStatus::error ? "error" : "failed";
    std::string out = "<article class=\"case " + std::string(status) +
                      (c.counted ? "" : " uncounted") + "\" id=\"" + id + "\">\n";
    out += heading(level, "ch",
                   "<span class=\"mark\">\xE2\x9C\x97</span> " + htmlText(c.name) + " <small>(" +
                       kindName(c.kind) + ", " + status + ", " +
                       (c.counted ? pointsOf(c.points, scale) : std::string("not counted")) +
                       ")</small>") +
           "\n";
    // A random case with no runs recorded gets no such line, as the counts would say nothing.
    if (c.kind == runner::Kind::random && c.runs > 0) {
        out += "<p>Random input " + std::to_string(c.differing) + " of " + std::to_string(c.runs) +
               " (seed " + std::to_string(c.seed) +
               ") differs from our build; the smallest input found that still differs:</p>\n";
    }
    if (!c.hint.empty()) {
        out += "<p class=\"hint\"><strong>Hint:</strong> " + htmlText(c.hint) + "</p>\n";
    }
    // The expected ending is shown only beside an actual one; alone it prints nothing.
    if (!c.ending.empty()) {
        out += "<p>Ended: " + htmlText(c.ending);
        if (!c.expectedEnding.empty()) out += "; expected: " + htmlText(c.expectedEnding);
        out += "</p>\n";
    }
    if (!c.where.empty()) {
        out += "<p>First difference: " + htmlText(c.where) + "</p>\n";
    }
    // A report decides the form: with one, inputs and outputs are laid out in columns; without
    // one, only the short difference text appears, if there is any.
    if (!c.report.empty()) {
        // The whole record: the input (stdin beside the files given) and both outputs.
        const auto cut = [&](const Shown& text) { return brief ? cutShort(text) : text; };
        // Expected and actual are cut as a pair, since cutting each by itself could drop the very
        // line where they differ. Marks are then computed on the cut texts, so in brief,
        // differences beyond the cut are not looked for.
        const auto compared = [&](const char* what, const Shown& expected, const Shown& actual) {
            if (!brief) return sides(level + 1, what, expected, actual);
            const auto [e, a] = cutShort(expected, actual);
            return sides(level + 1, what, e, a);
        };
        out += "<div class=\"sides\">\n" + given(level + 1, "stdin", cut(c.input), "stdin");
        for (const auto& [name, text] : c.inputFiles)
            out += given(level + 1, "input file " + htmlText(name), cut(text), "file");
        // A console program's outputs as a console shows them, where the record has them.
        out += "</div>\n" + (c.actualDialogue.size != 0
                                 ? compared("at a console", c.expectedDialogue, c.actualDialogue)
                                 : compared("stdout", c.expectedOut, c.actualOut));
        // Shown when either side has something, so that missing output is reported as well as
        // unexpected output. The size is tested, not the text, which may have been cut.
        if (c.expectedErr.size != 0 || c.actualErr.size != 0) {
            out += compared("stderr", c.expectedErr, c.actualErr);
        }
        if (!brief) {
            out += "<details class=\"report\"><summary>The text report (with the files)</summary>" +
                   pre(htmlText(c.report)) + "</details>\n";
        }
    } else if (!c.difference.empty()) {
        out += pre(htmlText(c.difference));
    }
    if (!c.rerun.empty()) {
        out += "<p>Rerun this case: <code class=\"rerun\">" + htmlText(c.rerun) + "</code></p>\n";
    }
    // `alike` is finished HTML and goes inside the article, so that it belongs to this failure.
    return out + alike + "</article>\n";
}

// A program's part of a learner's report, its heading at `level`. brief (the class page):
// the passed cases counted, not listed; the failures alike to an earlier one named in one line
// under it; the texts cut short (caseHtml).
std::string programHtml(const ProgramRecord& p, const std::string& id, int level, bool brief,
                        int scale) {
    const Standing s = standingOf(p.score(), p.maxScore, p.checked());
    std::string out =
        "<section class=\"program\" id=\"" + id + "\">\n" +
        heading(level, "ph",
                htmlText(p.program) + " <span class=\"" + s.css + "\"><span class=\"mark\">" +
                    s.mark + "</span> " + pointsText(p.score(), p.maxScore, scale) + "</span>") +
        "\n";
    // Ends the section early: no cases are listed for a program that was not checked, and the
    // build log is shown only here.
    if (!p.checked()) {
        out += "<p>Not checked: " + htmlText(p.notChecked.words()) + ".</p>\n";
        if (!p.buildLog.empty())
            out += heading(level + 1, "dh", "Build log") + pre(htmlText(p.buildLog));
        return out + "</section>\n";
    }
    if (!p.command.empty()) out += "<p>Checked: <code>" + htmlText(p.command) + "</code></p>\n";
    // The failures alike (alikeKey) together, in the order of their first.
    std::vector<const CaseRecord*> passed;
    // One entry per distinct alikeKey, holding the indexes into p.cases of the failures that share
    // it. The first index stands for the group and is the one shown in full; kindOf finds the
    // entry for a key.
    std::vector<std::vector<std::size_t>> kinds;
    std::map<std::string, std::size_t> kindOf;
    for (std::size_t i = 0; i < p.cases.size(); ++i) {
        if (p.cases[i].passed()) {
            passed.push_back(&p.cases[i]);
            continue;
        }
        // kinds.size() is the index the new group will get, so the group has to be appended right
        // after a successful insertion. For a known key the stored index stays. Failures 0, 2 and
        // 5 with keys A, B and A give the groups {0, 5} and {2}.
        const auto [at, isNew] = kindOf.try_emplace(alikeKey(p.cases[i]), kinds.size());
        if (isNew) kinds.emplace_back();
        kinds[at->second].push_back(i);
    }
    // Counts from 1 over the whole case list, passed cases included, so a case keeps its number
    // whichever others fail. The third case of program p1 is p1-c3.
    const auto caseId = [&](std::size_t i) { return id + "-c" + std::to_string(i + 1); };
    // One slot per case, so the groups can be worked through one by one while the page still
    // follows the order of p.cases. Slots of passed cases stay empty, and in brief also those of
    // failures that are only named under the first.
    std::vector<std::string> shown(p.cases.size());
    for (const std::vector<std::size_t>& kind : kinds) {
        const CaseRecord& first = p.cases[kind.front()];
        std::string alike;
        // The count leaves out the first failure, which is the one being shown: a group of three
        // reads "2 more cases".
        if (brief && kind.size() > 1) {
            alike = "<p class=\"alike\">The same difference in " +
                    plural(static_cast<long>(kind.size() - 1), "more case", "more cases") + ": ";
            for (std::size_t k = 1; k < kind.size(); ++k)
                alike += (k > 1 ? ", " : "") + htmlText(p.cases[kind[k]].name);
            alike += ".</p>\n";
        }
        shown[kind.front()] = caseHtml(first, caseId(kind.front()), level + 1, brief, alike, scale);
        // Only the full report gives the others an article of their own, linked to the first of
        // the group.
        for (std::size_t k = 1; k < kind.size() && !brief; ++k) {
            shown[kind[k]] = sameCaseHtml(p.cases[kind[k]], caseId(kind[k]), first.name,
                                          caseId(kind.front()), level + 1, scale);
        }
    }
    for (const std::string& text : shown) out += text;
    if (passed.empty()) return out + "</section>\n";
    const std::string count =
        "<span class=\"mark\">\xE2\x9C\x93</span> " +
        plural(static_cast<long>(passed.size()), "case passed", "cases passed");
    // In brief the count is enough; the full report folds the names of the passed cases under it.
    if (brief) return out + "<p class=\"passed\">" + count + "</p>\n</section>\n";
    out += "<details class=\"passed\"><summary>" + count + "</summary>\n<ul>\n";
    for (const CaseRecord* c : passed) {
        out += "<li>" + htmlText(c->name) + " <small>(" + kindName(c->kind) + ", " +
               (c->counted ? pointsOf(c->points, scale) : std::string("not counted")) +
               ")</small></li>\n";
    }
    return out + "</ul>\n</details>\n</section>\n";
}

// A learner's report, its ids starting with prefix, its programs' headings at `level`. brief
// (the class page, whose table shows the learner's points): without the learner's own table
// of programs, the programs that pass every case named in one line, each other program as
// programHtml shows it there.
std::string learnerBody(const LearnerRecord& l, const std::string& prefix, int level, bool brief) {
    std::string out;
    // Only a notice, not an early return: programs that the record does hold are still shown
    // below.
    if (!l.notChecked.checked()) {
        out +=
            "<p class=\"none\"><span class=\"mark\">\xE2\x9C\x97</span> This folder could not "
            "be checked: " +
            htmlText(l.notChecked.words()) + ".</p>\n";
    }
    if (!l.sandboxed) out += "<p>The programs ran without the sandbox.</p>\n";
    // A seed of 0 is taken as none and not mentioned.
    if (l.seed != 0) out += "<p>Random inputs: seed " + std::to_string(l.seed) + ".</p>\n";
    if (!l.programs.empty() && !brief) {
        out +=
            "<div class=\"scroll\"><table class=\"programs\">\n<thead><tr><th>Program</th>"
            "<th>Points</th><th>Cases</th></tr></thead>\n<tbody>\n";
        // Counts from 1 as the loop at the end of this function does; both must go over l.programs
        // in the same way for the links in this table to reach the sections.
        std::size_t index = 0;
        for (const ProgramRecord& p : l.programs) {
            ++index;
            const Standing s = standingOf(p.score(), p.maxScore, p.checked());
            // Counted from the cases, independently of the points in the cell beside it.
            const long passed = std::count_if(p.cases.begin(), p.cases.end(),
                                              [](const CaseRecord& c) { return c.passed(); });
            out += "<tr><td><a href=\"#" + prefix + "p" + std::to_string(index) + "\">" +
                   htmlText(p.program) + "</a></td><td class=\"n " + s.css +
                   "\"><span class=\"mark\">" + s.mark + "</span> " +
                   pointsNumber(p.score(), l.pointsScale) + "/" +
                   pointsNumber(p.maxScore, l.pointsScale) + "</td><td>" +
                   (p.checked()
                        ? std::to_string(passed) + " of " + std::to_string(p.cases.size()) + " pass"
                        : htmlText(p.notChecked.words())) +
                   "</td></tr>\n";
        }
        out += "</tbody>\n<tfoot><tr><th>Total</th><td class=\"n\">" +
               pointsNumber(l.score(), l.pointsScale) + "/" +
               pointsNumber(l.maxScore(), l.pointsScale) +
               "</td><td></td></tr></tfoot>\n</table></div>\n";
    }
    // In brief, the programs that pass every case are named in one line.
    const auto whole = [&](const ProgramRecord& p) {
        // False throughout in the full report, where every program gets its own section. A program
        // that was not checked never counts as whole. std::all_of is true for an empty list, so a
        // checked program without cases does.
        return brief && p.checked() &&
               std::all_of(p.cases.begin(), p.cases.end(),
                           [](const CaseRecord& c) { return c.passed(); });
    };
    std::string passed;
    for (const ProgramRecord& p : l.programs) {
        if (whole(p)) passed += (passed.empty() ? "" : ", ") + htmlText(p.program);
    }
    if (!passed.empty()) {
        out += "<p class=\"passed\"><span class=\"mark\">\xE2\x9C\x93</span> Every case passed: " +
               passed + ".</p>\n";
    }
    std::size_t index = 0;
    for (const ProgramRecord& p : l.programs) {
        // Goes up for skipped programs too, so an id tells the place in l.programs: if only the
        // second of three is shown, it is still p2.
        ++index;
        if (!whole(p))
            out +=
                programHtml(p, prefix + "p" + std::to_string(index), level, brief, l.pointsScale);
    }
    return out;
}

// Empty for a whole of 0, which avoids the division. Both values must be in the same unit, whose
// scale then cancels out. The result is rounded to a whole number: 2 of 3 gives 67%, and 399 of
// 400 gives 100%.
std::string percent(long part, long whole) {
    if (whole == 0) return "";
    return number(100.0 * static_cast<double>(part) / static_cast<double>(whole), 0) + "%";
}

// Takes the first program of that name, or nullptr if the learner has none. The pointer leads into
// l.programs and is valid only as long as that list is left unchanged.
const ProgramRecord* programOf(const LearnerRecord& l, const std::string& name) {
    for (const ProgramRecord& p : l.programs) {
        if (p.program == name) return &p;
    }
    return nullptr;
}

// The learners by programs: the learner, the total, then each program, so that the total is
// in sight on a narrow window.
std::string classTable(const std::vector<LearnerRecord>& learners,
                       const std::vector<std::string>& programs) {
    // The columns follow `programs`, not the learner's own list, so a program in a learner's
    // record that is not named there has no cell, though it may add to the total.
    std::string out =
        "<h2 id=\"table\">Learners</h2>\n<p>Each cell gives a program's points and a mark: "
        "<span class=\"mark\">\xE2\x9C\x93</span> all cases passed, <span "
        "class=\"mark\">\xC2\xBD</span> some, <span class=\"mark\">\xE2\x9C\x97</span> none or "
        "not checked. A learner's name opens the learner's report.</p>\n"
        "<div class=\"scroll\"><table class=\"class\">\n<thead><tr><th>Learner</th>"
        "<th>Total</th>";
    for (const std::string& p : programs) out += "<th>" + htmlText(p) + "</th>";
    out += "</tr></thead>\n<tbody>\n";
    // classPage numbers the reports over the same list, also from 1, so learner-3 here must be the
    // third report there.
    std::size_t index = 0;
    for (const LearnerRecord& l : learners) {
        ++index;
        out += "<tr><th><a href=\"#learner-" + std::to_string(index) + "\">" +
               htmlText(l.learner.empty() ? "(unnamed)" : l.learner) + "</a>";
        if (!l.notChecked.checked())
            out += "<br><small>" + htmlText(l.notChecked.words()) + "</small>";
        out += "</th>";
        // Judged by the learner's own notChecked and total points; a single program that was not
        // checked does not make the total "not checked".
        const Standing total = standingOf(l.score(), l.maxScore(), l.notChecked.checked());
        out += "<td class=\"n " + std::string(total.css) + "\"><span class=\"mark\">" + total.mark +
               "</span> " + pointsNumber(l.score(), l.pointsScale) + "/" +
               pointsNumber(l.maxScore(), l.pointsScale) + " " + percent(l.score(), l.maxScore()) +
               "</td>";
        for (const std::string& name : programs) {
            const ProgramRecord* p = programOf(l, name);
            // The cell is written even without a record, or the cells after it would move into the
            // wrong columns.
            if (p == nullptr) {
                out +=
                    "<td class=\"n none absent\"><span class=\"mark\">\xE2\x9C\x97</span> "
                    "&ndash;<br><small>not checked</small></td>";
                continue;
            }
            const Standing s = standingOf(p->score(), p->maxScore, p->checked());
            out += "<td class=\"n " + std::string(s.css) + "\" title=\"" + s.words + ", " +
                   pointsText(p->score(), p->maxScore, l.pointsScale) + "\"><span class=\"mark\">" +
                   s.mark + "</span> " + pointsNumber(p->score(), l.pointsScale) + "/" +
                   pointsNumber(p->maxScore, l.pointsScale);
            if (!p->checked()) out += "<br><small>" + htmlText(p->notChecked.words()) + "</small>";
            out += "</td>";
        }
        out += "</tr>\n";
    }
    return out + "</tbody>\n</table></div>\n";
}

// Per program, the cases that not every learner checked passes, each with how many do; those
// that every one passes in one folded line.
std::string passRates(const ClassSummary& summary) {
    std::string out =
        "<h2 id=\"cases\">Cases</h2>\n<p>How many of the learners whose program was checked "
        "pass each case.</p>\n";
    for (const ClassSummary::Program& p : summary.programs) {
        out += "<h3>" + htmlText(p.program) + " <small>(checked for " +
               plural(p.checked, "learner", "learners") + " of " +
               std::to_string(summary.learners) + ")</small></h3>\n";
        std::string everyone;
        long byEveryone = 0;
        std::string rows;
        for (const ClassSummary::Case& c : p.cases) {
            // Also takes in a case that ran for nobody, 0 of 0, which keeps a zero out of the
            // division below.
            if (c.passed == c.ran) {
                everyone += (everyone.empty() ? "" : ", ") + htmlText(c.name);
                ++byEveryone;
                continue;
            }
            // A share of the learners for whom the case ran. The bar is 6rem long at a share of 1:
            // 3 of 4 gives 75% and a width of 4.50rem.
            const double share = static_cast<double>(c.passed) / static_cast<double>(c.ran);
            rows += "<tr><td>" + htmlText(c.name) + "</td><td>" + kindName(c.kind) +
                    "</td><td class=\"n\">" + std::to_string(c.passed) + " of " +
                    std::to_string(c.ran) + " (" + percent(c.passed, c.ran) +
                    ")</td><td><span class=\"bar\" style=\"width:" + number(share * 6, 2) +
                    "rem\"></span></td></tr>\n";
        }
        if (byEveryone > 0) {
            out +=
                "<details class=\"everyone\"><summary><span class=\"mark\">\xE2\x9C\x93</span> " +
                plural(byEveryone, "case", "cases") +
                " passed by every learner checked</summary>\n<p>" + everyone + "</p>\n</details>\n";
        }
        // With no case left for the table, the heading and the folded line stand alone instead of
        // above an empty table.
        if (rows.empty()) continue;
        out +=
            "<div class=\"scroll\"><table class=\"rates\">\n<thead><tr><th>Case</th><th>"
            "Kind</th><th>Passed by</th><th></th></tr></thead>\n<tbody>\n" +
            rows + "</tbody>\n</table></div>\n";
    }
    return out;
}

// Rows keep the order of summary.mistakes; nothing is sorted here, so the words "most frequent
// first" on the page depend on the summary.
std::string mistakesTable(const ClassSummary& summary) {
    std::string out = "<h2 id=\"mistakes\">Kinds of mistake</h2>\n";
    if (summary.mistakes.empty()) return out + "<p>No hint named a kind of mistake.</p>\n";
    out +=
        "<p>How many learners made each kind of mistake, most frequent first: a learner counts "
        "once for a kind that is the main mistake of any of their failures.</p>\n"
        "<div class=\"scroll\"><table class=\"mistakes\">\n<thead><tr><th>Mistake</th><th>"
        "Learners</th><th>Seen most in</th></tr></thead>\n<tbody>\n";
    for (const ClassSummary::Mistake& m : summary.mistakes) {
        std::string seen;
        // At most the first three entries, in the order given, each a name with its count.
        for (std::size_t i = 0; i < m.seenIn.size() && i < 3; ++i) {
            if (i > 0) seen += "; ";
            seen += htmlText(m.seenIn[i].first) + " (" + std::to_string(m.seenIn[i].second) + ")";
        }
        // The percentage is of the whole class. One learner can count in several rows, so the
        // column need not add up to 100%.
        out += "<tr><td>" + htmlText(m.name) + "</td><td class=\"n\">" +
               std::to_string(m.learners) + " (" + percent(m.learners, summary.learners) +
               ")</td><td>" + seen + "</td></tr>\n";
    }
    return out + "</tbody>\n</table></div>\n";
}

}  // namespace

// For names, messages and reports: blanks, tabs, line feeds and invisible characters stay as they
// are, unlike in appendShown, where they become glyphs. The result fits in running text and in
// quoted attributes. Text already escaped must not pass again, or its ampersands would be escaped
// a second time.
std::string htmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const Unit& u : unitsOf(text)) {
        // The page declares itself as UTF-8, so a byte that is not part of a sequence is written
        // out in ASCII instead of being copied.
        if (!u.utf8) {
            out += "\\x" + hex(u.code, 2);
        } else if ((u.code < 0x20 && u.code != '\n' && u.code != '\t') || u.code == 0x7F) {
            out += controlEscape(u.code);
        } else {
            appendUnit(out, u);
        }
    }
    return out;
}

// For program data, not for prose: blanks turn into dots and line feeds get an arrow before the
// break. The empty list of marks leaves the text unmarked.
std::string htmlBytes(std::string_view bytes) {
    std::string out;
    appendShown(out, unitsOf(bytes), {});
    return out;
}

// `name` is used only when the record itself names no learner; with both empty, the title stands
// without a name.
std::string learnerPage(const LearnerRecord& learner, const std::string& name) {
    const std::string& who = learner.learner.empty() ? name : learner.learner;
    const std::string title = who.empty() ? "Check report" : "Check report: " + who;
    std::string body = "<h1>" + htmlText(title) + "</h1>\n<p>" +
                       pointsText(learner.score(), learner.maxScore(), learner.pointsScale) +
                       "</p>\n";
    // A single learner needs no prefix, so ids are simply p1 or p1-c3. Programs start at level 2,
    // right under the title. No script is asked for, because the targets of this page's links do
    // not lie in folded parts.
    body += learnerBody(learner, "", 2, false);
    return document(title, body, false);
}

std::string classPage(const std::vector<LearnerRecord>& learners,
                      const std::vector<std::string>& programs) {
    // The table and the summary are given the same learners and programs, so that their figures
    // describe the same class.
    const ClassSummary summary = summariseClass(learners, programs);
    const std::string title =
        "Class report: " + plural(static_cast<long>(learners.size()), "learner", "learners");
    std::string body = "<h1>" + htmlText(title) +
                       "</h1>\n<p><a href=\"#table\">Learners</a> "
                       "&middot; <a href=\"#cases\">Cases</a> &middot; <a "
                       "href=\"#mistakes\">Kinds of mistake</a> &middot; <a "
                       "href=\"#reports\">Reports</a></p>\n";
    body += classTable(learners, programs);
    body += passRates(summary);
    body += mistakesTable(summary);
    body += "<h2 id=\"reports\">Reports</h2>\n";
    std::size_t index = 0;
    for (const LearnerRecord& l : learners) {
        ++index;
        // Has to match the links in classTable and must sit on the details element itself, as the
        // script opens nothing else. The ids inside get a prefix of their own, such as l3- for the
        // third learner, because several learners have a p1 on this one page.
        const std::string id = "learner-" + std::to_string(index);
        body += "<details class=\"learner\" id=\"" + id + "\"><summary><h3>" +
                htmlText(l.learner.empty() ? "(unnamed)" : l.learner) + ": " +
                pointsText(l.score(), l.maxScore(), l.pointsScale) + "</h3></summary>\n" +
                learnerBody(l, "l" + std::to_string(index) + "-", 4, true) +
                "<p><a href=\"#table\">Back to the table</a></p>\n</details>\n";
    }
    // The reports start folded, so without the script a link from the table would lead to a closed
    // one.
    return document(title, body, true);
}

}  // namespace checker
