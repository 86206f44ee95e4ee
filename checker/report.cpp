#include "report.h"

#include "judge/escape.h"
#include "judge/style.h"
#include "run/command.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace checker {

namespace {

// How much a failure's hint tells a learner: a reproduced mistake by the failures it explains,
// above any rule's hint; a rule that names a cause (an ending, a form, a number, a status)
// above the one that says only where the texts part.
std::size_t fixWeight(const runner::Verdict& verdict) {
    if (verdict.reproduced > 0) return 1 + verdict.reproduced;
    return !verdict.mistakes.empty() && verdict.mistakes.front() != runner::textsPartMistake ? 1
                                                                                             : 0;
}

bool isRandom(const Outcome& o) { return o.c->kind == runner::Kind::random; }

std::string title(const Outcome& o) {
    if (isRandom(o)) {
        const std::string seed = " (seed " + std::to_string(o.seed) + ")";
        // A passed random outcome speaks for all its runs; a failed one names the single input
        // that differed.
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
std::string fullReport(const Outcome& o, bool colour, bool* escapes, Reveal reveal = Reveal::full) {
    const std::string hint =
        o.verdict.hint.empty()
            ? ""
            : runner::paint(runner::Colour::hint,
                            runner::indented(o.verdict.hint, "hint: ", "      "), colour);
    runner::Verdict withoutHint = o.verdict;
    withoutHint.hint.clear();
    std::string shown;
    if (reveal == Reveal::difference) {
        shown = runner::describeDifference(*o.c, o.actual, withoutHint, colour);
    } else if (reveal != Reveal::kind) {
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

std::string differenceList(const runner::Verdict& v) {
    std::string list;
    for (const auto& d : v.differences) list += (list.empty() ? "" : ", ") + d.name();
    return list;
}

}  // namespace

bool useColour(bool terminal, const char* noColor) {
    // An empty noColor counts as not set; any other value turns colour off, even "0".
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

std::string shellWord(std::string_view word) { return runner::shellWord(word); }

std::string rerunCommand(const Settings& s, const std::string& checker, const Outcome& o,
                         const std::vector<std::string>& command) {
    Settings again = s;
    again.seed = o.seed;
    std::vector<std::string> words = {checker};
    const std::vector<std::string> options = rerunOptions(again, isRandom(o));
    words.insert(words.end(), options.begin(), options.end());
    if (!isRandom(o)) words.insert(words.end(), {"--case", o.c->name});
    words.push_back(o.program);
    // One path is a candidate of its own; anything else is a command after --.
    if (command.size() != 1 || command[0].find('/') == std::string::npos ||
        command[0].starts_with("-"))
        words.emplace_back("--");
    words.insert(words.end(), command.begin(), command.end());
    return runner::commandText(words, runner::Quoting::shell);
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
    // What to fix first: the mistake that explains the most failures, else the first failure
    // whose hint says more than where the texts part.
    if (firstToFix_.empty() || fixWeight(o.verdict) > firstToFixWeight_) {
        firstToFix_ = "first to fix: " + line + " (case " + where + ")\n";
        firstToFixWeight_ = fixWeight(o.verdict);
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
        firstOfKind_.try_emplace(o.program + "\n" + alikeKey(o.verdict), referenceName(o));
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
    // Sorting pointers leaves mistakes_ in its own order, as this const method must.
    std::vector<const Mistake*> order;
    for (const Mistake& m : mistakes_) order.push_back(&m);
    // The sort is stable, so mistakes with equal counts stay in the order they were first seen.
    std::stable_sort(order.begin(), order.end(),
                     [](const Mistake* a, const Mistake* b) { return a->failures > b->failures; });
    std::string text = "mistakes found, most frequent first:\n";
    // The first entry now has the highest count, so no other is wider and the padding below cannot
    // go negative: with 12 and 3, the 3 gets one space in front.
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

std::string summaryTable(const std::vector<ProgramRecord>& programs, bool colour) {
    std::string text = "summary\n";
    int passed = 0;
    int cases = 0;
    std::string missing;
    for (const ProgramRecord& p : programs) {
        std::string name = p.program;
        name.resize(std::max<std::size_t>(name.size(), 16), ' ');
        std::string result;
        if (!p.checked()) {
            result = p.notChecked.words();
            missing += (missing.empty() ? "" : ", ") + p.program;
        } else {
            const int pass = static_cast<int>(std::count_if(
                p.cases.begin(), p.cases.end(), [](const CaseRecord& c) { return c.passed(); }));
            const int all = static_cast<int>(p.cases.size());
            result = std::to_string(pass) + " of " + std::to_string(all) + " cases pass";
            result = runner::paint(pass == all ? runner::Colour::pass : runner::Colour::fail,
                                   result, colour);
            passed += pass;
            cases += all;
        }
        text += "  " + name + " " + result + "\n";
    }
    text += "all: " + std::to_string(passed) + " of " + std::to_string(cases) + " cases pass";
    if (!missing.empty()) text += "; not checked: " + missing;
    return text + "\n";
}

}  // namespace checker
