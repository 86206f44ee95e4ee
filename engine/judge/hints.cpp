// How the ordered list of hint rules (hint_rules.cpp) is read: the groups about the run in
// order, each text that differs through its faults of form, the cause of the difference left
// and where it parts, and each wording with its words filled in.
#include "judge/hints.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "judge/hint_rules.h"

namespace runner {

namespace hinting {

namespace {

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

// The hint of the group's first rule that holds, for a group whose last rule always holds.
Named mustHint(Group group, const Seen& seen) {
    std::optional<Named> hint = firstHint(group, seen);
    if (!hint) throw std::logic_error("hint: no rule of the group holds");
    return std::move(*hint);
}

void append(Named& to, Named more) {
    to.text += (to.text.empty() ? "" : "\n") + more.text;
    to.names.insert(to.names.end(), more.names.begin(), more.names.end());
}

}  // namespace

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
        std::optional<Named> cause = firstHint(Group::cause, text);
        if (!cause) return mustHint(Group::place, text);
        hints.insert(hints.begin(), std::move(*cause));
    }
    Named all;
    for (Named& hint : hints) append(all, std::move(hint));
    return all;
}

namespace {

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
    const Seen seen{.c = c, .r = actual, .language = language, .showExpected = showExpected};
    if (std::optional<Named> ending = firstHint(Group::ending, seen)) return {*ending, true};
    Named hints;
    bool errExplained = false;
    if (has(differences, Difference::Of::standardOutput)) {
        if (std::optional<Named> stream = firstHint(Group::stream, seen)) {
            append(hints, std::move(*stream));
            errExplained = true;
        } else {
            append(hints, textHint(seen, expectedStdout(c, actual), actual.out, actual.ending()));
        }
    }
    if (actual.status != c.status) append(hints, mustHint(Group::status, seen));
    if (has(differences, Difference::Of::standardError) && !errExplained)
        append(hints, mustHint(Group::errors, seen));
    for (const FileDifference& f : fileDifferences(c, actual)) {
        Seen seenFile = seen;
        seenFile.want = f.want;
        seenFile.got = f.got;
        if (f.want != nullptr) seenFile.before = findEntry(c.files, f.want->name);
        append(hints, mustHint(f.want != nullptr ? Group::file : Group::left, seenFile));
    }
    return {hints, false};
}

}  // namespace

}  // namespace hinting

Hint hintFor(const Case& c, const Result& actual, const std::vector<Difference>& differences,
             Language language, bool showExpected) {
    auto [computed, endingExplains] =
        hinting::computedHint(c, actual, differences, language, showExpected);
    Hint hint{.text = std::move(computed.text), .mistakes = std::move(computed.names)};
    if (c.hint.empty()) return hint;
    if (hinting::ownHintHolds(c, actual, endingExplains)) {
        hint.text = c.hint;
    } else {
        hint.text += "\nThis case is about: " + c.hint;
    }
    return hint;
}

}  // namespace runner
