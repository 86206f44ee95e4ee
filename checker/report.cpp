#include "report.h"

#include "judge/escape.h"
#include "judge/style.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace checker {

namespace {

std::string hex2(unsigned char byte) {
    char text[3];
    std::snprintf(text, sizeof text, "%02x", byte);
    return text;
}

// The length of the valid UTF-8 sequence that s starts with, or 0 when its first byte starts
// none. Overlong forms, surrogates and values past U+10FFFF are not valid.
std::size_t utf8Sequence(std::string_view s) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < length || at(1) < lo || at(1) > hi) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF) return 0;
    }
    return length;
}

bool isRandom(const Outcome& o) { return o.c->kind == runner::Kind::random; }

std::string title(const Outcome& o) {
    if (isRandom(o)) {
        const std::string seed = " (seed " + std::to_string(o.seed) + ")";
        if (o.verdict.passed) {
            return std::to_string(o.runs) + " random inputs agree with our build" + seed;
        }
        return "random input " + std::to_string(o.differing) + " of " + std::to_string(o.runs) +
               " differs from our build" + seed + "; the smallest input found that still differs:";
    }
    std::string name = o.c->name;
    if (o.c->kind == runner::Kind::hardening) name += " (hardening)";
    return name;
}

// The outcome's name in a line of its own: the row's name, or which random input it was.
std::string shortTitle(const Outcome& o) {
    if (!isRandom(o)) return title(o);
    return "random input " + std::to_string(o.differing) + " of " + std::to_string(o.runs) +
           " (seed " + std::to_string(o.seed) + ")";
}

// The name by which a later failure refers to the outcome.
std::string referenceName(const Outcome& o) { return isRandom(o) ? shortTitle(o) : o.c->name; }

std::string failMark(bool colour) { return runner::paint(runner::Colour::fail, "FAIL", colour); }

// A failure's line and under it what `reveal` lets the learner see: the hint alone, the
// first difference, or the whole report. The hint comes first, right under the failure's
// line, so that what to fix is read before the texts that show it.
std::string fullReport(const Outcome& o, bool colour, bool* escapes,
                       const std::string& reveal = "full") {
    const std::string hint =
        o.verdict.hint.empty()
            ? ""
            : runner::paint(runner::Colour::hint,
                            runner::indented(o.verdict.hint, "hint: ", "      "), colour);
    runner::Verdict withoutHint = o.verdict;
    withoutHint.hint.clear();
    std::string shown;
    if (reveal == "difference") {
        shown = runner::describeDifference(*o.c, o.actual, withoutHint, colour);
    } else if (reveal != "kind") {
        bool shownEscapes = false;
        shown = runner::describeFailure(*o.c, o.actual, withoutHint, colour, &shownEscapes,
                                        o.dialogues ? &*o.dialogues : nullptr);
        if (escapes != nullptr)
            *escapes = shownEscapes || o.verdict.hint.find('\\') != std::string::npos;
        return "  " + failMark(colour) + "  " + title(o) + "\n" +
               runner::indented(hint + shown, "        ");
    }
    shown = hint + shown;
    // The report's own words hold no backslash: any backslash is an escape.
    if (escapes != nullptr) *escapes = shown.find('\\') != std::string::npos;
    return "  " + failMark(colour) + "  " + title(o) + "\n" + runner::indented(shown, "        ");
}

// The text with each number that follows "line" or "column" as N: a difference at another
// line of the output is the same difference.
std::string withoutPlaces(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        out += text[i++];
        const bool after = out.ends_with("line ") || out.ends_with("lines ") ||
                           out.ends_with("column ") || out.ends_with("columns ");
        if (!after || i >= text.size() || text[i] < '0' || text[i] > '9') continue;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        out += 'N';
    }
    return out;
}

std::string differenceList(const runner::Verdict& v) {
    std::string list;
    for (const auto& d : v.differences) list += (list.empty() ? "" : ", ") + d.name();
    return list;
}

}  // namespace

const char* kindName(runner::Kind kind) {
    switch (kind) {
    case runner::Kind::defined: return "defined";
    case runner::Kind::hardening: return "hardening";
    case runner::Kind::random: return "random";
    }
    return "defined";
}

bool useColour(bool terminal, const char* noColor) {
    return terminal && (noColor == nullptr || *noColor == '\0');
}

std::string readable(std::string_view name) {
    std::string text(name);
    for (char& c : text) {
        if (c == '_') c = ' ';
    }
    return text;
}

std::string caseReport(const Outcome& o, bool colour) {
    if (!o.verdict.passed) return fullReport(o, colour, nullptr);
    return "  " + runner::paint(runner::Colour::pass, "pass", colour) + "  " + title(o) + "\n";
}

std::string shellWord(std::string_view word) {
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("_@%+=:,./-").find(c) != std::string_view::npos;
    };
    if (!word.empty() && std::all_of(word.begin(), word.end(), plain)) return std::string(word);
    // A byte that does not print, or is not ASCII, goes as its escape in $'...', which the
    // shell reads back as the byte: nothing of the word acts on the terminal that shows it.
    const auto printable = [](char c) { return c >= 0x20 && c <= 0x7e; };
    if (!std::all_of(word.begin(), word.end(), printable)) {
        std::string quoted = "$'";
        for (const char c : word) {
            if (c == '\\' || c == '\'') {
                quoted += {'\\', c};
            } else if (printable(c)) {
                quoted += c;
            } else {
                quoted += "\\x" + hex2(static_cast<unsigned char>(c));
            }
        }
        return quoted + "'";
    }
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string rerunCommand(const Settings& s, const std::string& checker, const Outcome& o,
                         const std::vector<std::string>& command) {
    const Settings defaults;
    std::vector<std::string> words = {checker};
    const auto add = [&](std::initializer_list<std::string> more) {
        words.insert(words.end(), more);
    };
    if (!s.sandbox) add({"--no-sandbox"});
    for (const std::string& dir : s.allow) add({"--allow", dir});
    if (s.timeout != defaults.timeout) add({"--timeout", std::to_string(s.timeout.count())});
    if (s.memoryMiB != defaults.memoryMiB) add({"--memory", std::to_string(s.memoryMiB)});
    if (isRandom(o)) {
        add({"--random", std::to_string(s.random), "--seed", std::to_string(o.seed)});
        if (!s.reference.empty()) add({"--reference", s.reference});
    } else {
        add({"--case", o.c->name});
    }
    add({o.program});
    // One path is a candidate of its own; anything else is a command after --.
    if (command.size() != 1 || command[0].find('/') == std::string::npos ||
        command[0].starts_with("-"))
        add({"--"});
    words.insert(words.end(), command.begin(), command.end());
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + shellWord(word);
    return line;
}

std::string kindOf(const runner::Verdict& v) {
    std::string kind = differenceList(v) + "\n";
    if (v.mistakes.empty()) return kind + withoutPlaces(v.hint);
    for (const std::string& mistake : v.mistakes) kind += mistake + "\n";
    return kind;
}

std::string TextReport::add(const Outcome& o, const std::vector<std::string>& command) {
    if (o.verdict.passed) return caseReport(o, colour_);

    // Each kind of mistake counts once for each failure that shows it.
    const std::string where = (settings_.dir.empty() ? "" : o.program + " ") + referenceName(o);
    std::vector<std::pair<std::string, std::string>> kinds;  // what is counted, as shown
    for (const std::string& mistake : o.verdict.mistakes) kinds.emplace_back(mistake, mistake);
    const std::string line = o.verdict.hint.empty()
                                 ? "differs in " + differenceList(o.verdict)
                                 : o.verdict.hint.substr(0, o.verdict.hint.find('\n'));
    if (kinds.empty()) kinds.emplace_back(withoutPlaces(line), line);
    // What to fix first: the mistake that explains the most failures, else the first failure.
    if (firstToFix_.empty() || o.verdict.reproduced > firstToFixReproduced_) {
        firstToFix_ = "first to fix: " + line + " (case " + where + ")\n";
        firstToFixReproduced_ = o.verdict.reproduced;
    }
    for (const auto& kind : kinds) {
        const std::string& key = kind.first;
        const auto same = [&](const Mistake& m) { return m.key == key; };
        auto found = std::find_if(mistakes_.begin(), mistakes_.end(), same);
        if (found == mistakes_.end())
            found = mistakes_.insert(mistakes_.end(),
                                     {.key = key, .name = kind.second, .first = where});
        ++found->failures;
    }

    const std::string rerun = (isRandom(o) ? "rerun with the same inputs: " : "rerun alone: ") +
                              rerunCommand(settings_, checker_, o, command);
    const auto [first, isFirst] =
        firstOfKind_.try_emplace(o.program + "\n" + kindOf(o.verdict), referenceName(o));
    if (!isFirst && !settings_.verbose) {
        return "  " + failMark(colour_) + "  " + shortTitle(o) + ": the same difference as " +
               first->second + "; " + rerun + "\n";
    }
    bool escapes = false;
    std::string text =
        fullReport(o, colour_, &escapes, settings_.reveal) + "        " + rerun + "\n";
    escapeShown_ = escapeShown_ || escapes;
    return text;
}

std::string TextReport::end() const {
    if (mistakes_.empty()) return "";
    std::vector<const Mistake*> order;
    for (const Mistake& m : mistakes_) order.push_back(&m);
    std::stable_sort(order.begin(), order.end(),
                     [](const Mistake* a, const Mistake* b) { return a->failures > b->failures; });
    std::string text = "mistakes found, most frequent first:\n";
    const std::size_t width = std::to_string(order.front()->failures).size();
    for (const Mistake* m : order) {
        std::string count = std::to_string(m->failures);
        count.insert(0, width - count.size(), ' ');
        text += "  " + count + (m->failures == 1 ? " failure:  " : " failures: ") + m->name +
                " (first in " + m->first + ")\n";
    }
    if (escapeShown_) text += std::string(runner::escapeLegend) + "\n";
    return text;
}

std::string TextReport::firstToFix() const { return firstToFix_; }

std::string summaryLine(const std::string& program, int passed, int total) {
    return program + ": " + std::to_string(passed) + " of " + std::to_string(total) + " cases pass";
}

std::string summaryTable(const std::vector<Total>& totals, bool colour) {
    std::string text = "summary\n";
    int passed = 0;
    int cases = 0;
    std::string missing;
    for (const Total& t : totals) {
        std::string name = t.program;
        name.resize(std::max<std::size_t>(name.size(), 16), ' ');
        std::string result;
        if (!t.missing.empty()) {
            result = t.missing;
            missing += (missing.empty() ? "" : ", ") + t.program;
        } else {
            result = std::to_string(t.passed) + " of " + std::to_string(t.cases) + " cases pass";
            result = runner::paint(
                t.passed == t.cases ? runner::Colour::pass : runner::Colour::fail, result, colour);
            passed += t.passed;
            cases += t.cases;
        }
        text += "  " + name + " " + result + "\n";
    }
    text += "all: " + std::to_string(passed) + " of " + std::to_string(cases) + " cases pass";
    if (!missing.empty()) text += "; not checked: " + missing;
    return text + "\n";
}

std::string jsonString(std::string_view bytes) {
    std::string out = "\"";
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80) {
            const std::size_t length = utf8Sequence(bytes.substr(i));
            if (length > 0) {
                out.append(bytes.substr(i, length));
                i += length;
            } else {
                out += "\\udc" + hex2(byte);
                ++i;
            }
            continue;
        }
        switch (byte) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\u00" + hex2(byte);
            } else {
                out += static_cast<char>(byte);
            }
        }
        ++i;
    }
    return out + "\"";
}

std::string xmlText(std::string_view bytes, bool attribute) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80) {
            const std::size_t length = utf8Sequence(bytes.substr(i));
            // U+FFFE and U+FFFF are not XML characters either.
            const bool nonCharacter = length == 3 && bytes.substr(i, 2) == "\xEF\xBF" &&
                                      static_cast<unsigned char>(bytes[i + 2]) >= 0xBE;
            if (length > 0 && !nonCharacter) {
                out.append(bytes.substr(i, length));
                i += length;
            } else {
                out += "\\x" + hex2(byte);
                ++i;
            }
            continue;
        }
        switch (byte) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case '\r': out += "&#13;"; break;
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\x" + hex2(byte);
            } else {
                out += static_cast<char>(byte);
            }
        }
        ++i;
    }
    return out;
}

}  // namespace checker
