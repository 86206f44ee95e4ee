/*
 * Turns the outcome of a case into the record that the result files are written from, and supplies
 * the names, keys and sums that go with records. recordOf copies as much of a failure as the
 * reveal level allows and stops early at the lower levels. The functions that read a name try each
 * value through the function that writes it, so every spelling stands in one place. The keys
 * reduce a failure to what it shares with others of its kind.
 */
#include "results.h"

#include <numeric>

#include "encode.h"
#include "judge/text_report.h"

namespace checker {

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// one is added.
const char* revealName(Reveal reveal) {
    switch (reveal) {
    case Reveal::kind: return "kind";
    case Reveal::difference: return "difference";
    case Reveal::full: return "full";
    }
    return "full";
}

// A new level must also join this list, or its name reads as unknown.
std::optional<Reveal> revealNamed(std::string_view name) {
    for (const auto reveal : {Reveal::kind, Reveal::difference, Reveal::full}) {
        if (name == revealName(reveal)) return reveal;
    }
    return std::nullopt;
}

const char* kindName(runner::Kind kind) {
    switch (kind) {
    case runner::Kind::defined: return "defined";
    case runner::Kind::hardening: return "hardening";
    case runner::Kind::random: return "random";
    }
    return "defined";
}

std::optional<runner::Kind> kindNamed(std::string_view name) {
    for (const auto kind : {runner::Kind::defined, runner::Kind::hardening, runner::Kind::random}) {
        if (name == kindName(kind)) return kind;
    }
    return std::nullopt;
}

const char* statusName(CaseStatus status) {
    switch (status) {
    case CaseStatus::passed: return "passed";
    case CaseStatus::failed: return "failed";
    case CaseStatus::error: return "error";
    }
    return "error";
}

std::optional<CaseStatus> statusNamed(std::string_view name) {
    for (const auto status : {CaseStatus::passed, CaseStatus::failed, CaseStatus::error}) {
        if (name == statusName(status)) return status;
    }
    return std::nullopt;
}

// Writes units of 1/scale as a decimal number without going through floating point. scale must be
// a power of ten: 1250 at 100 gives 12.5, and 300 gives 3.
std::string pointsNumber(long long units, int scale) {
    std::string text = std::to_string(units / scale);
    long long rest = units % scale;
    if (rest < 0) rest = -rest;
    if (rest == 0) return text;
    // The decimals of the rest, without the zeros that end them: 25 of 100 is .25, 50 is .5.
    std::string decimals;
    // Goes from the highest decimal down and so keeps zeros in front: 5 of 100 gives '0', then
    // '5', hence .05. The rest is not zero, so some digit stops the removal of zeros below.
    for (int unit = scale / 10; unit > 0; unit /= 10) {
        decimals += static_cast<char>('0' + rest / unit);
        rest %= unit;
    }
    while (decimals.back() == '0') decimals.pop_back();
    // Division cuts towards zero, so -25 at 100 yields "0" and loses its sign; it is put back here
    // to give -0.25. For -150 the "-1" already has it.
    return (units < 0 && text == "0" ? "-" : "") + text + "." + decimals;
}

// size is the length of the whole text, so a reader can tell that the text was cut.
Shown shown(std::string_view text) {
    // Cut on a character boundary, so that the cut leaves no half character behind.
    return {.text = std::string(text.substr(0, characterCut(text, shownLimit))),
            .size = text.size()};
}

namespace {

// A run that did not end by itself with a status of its own choosing.
bool endedInError(const runner::Result& r) {
    // 127 is the status a shell gives for a command it cannot find; a program that exits with 127
    // itself counts as an error too.
    return r.signal != 0 || r.timedOut || r.waitingForInput || r.outputLimitHit ||
           r.memoryLimitHit || r.sandboxLost || r.status == 127 ||
           r.status == runner::sanitizerStatus;
}

}  // namespace

CaseRecord recordOf(const Outcome& o, Reveal reveal, bool counted, std::string rerun) {
    const runner::Case& c = *o.c;
    CaseRecord r{.name = c.name,
                 .kind = c.kind,
                 .points = c.points,
                 .counted = counted,
                 .seconds = o.seconds,
                 .rerun = std::move(rerun),
                 .seed = o.seed,
                 .runs = o.runs,
                 .differing = o.differing};
    // A pass keeps the status a new record has, and no hint, ending or texts.
    if (o.verdict.passed) return r;
    r.status = endedInError(o.actual) ? CaseStatus::error : CaseStatus::failed;
    r.hint = o.verdict.hint;
    r.mistakes = o.verdict.mistakes;
    r.ending = o.actual.ending();
    r.expectedEnding = "exit status " + std::to_string(c.status);
    // At this level the record says what went wrong but holds neither the place nor any text of
    // the case.
    if (reveal == Reveal::kind) return r;
    r.where = runner::whereItDiffers(c, o.actual, o.verdict);
    r.difference = runner::describeDifference(c, o.actual, o.verdict);
    if (reveal == Reveal::difference) return r;
    // Points into the outcome and is null when there was no dialogue; the record keeps copies, so
    // it does not depend on the outcome afterwards.
    const runner::Dialogues* dialogues = o.dialogues ? &*o.dialogues : nullptr;
    r.report = runner::describeFailure(c, o.actual, o.verdict, false, nullptr, dialogues);
    if (dialogues != nullptr) {
        r.expectedDialogue = shown(dialogues->expected);
        r.actualDialogue = shown(dialogues->actual);
    }
    r.input = shown(c.input);
    r.expectedOut = shown(runner::expectedStdout(c, o.actual));
    r.actualOut = shown(o.actual.out);
    r.expectedErr = shown(c.err);
    r.actualErr = shown(o.actual.err);
    // Entries of other kinds are left out.
    for (const runner::Entry& file : c.files) {
        if (file.kind == runner::Entry::Kind::file)
            r.inputFiles.emplace_back(file.name, shown(file.content));
    }
    return r;
}

std::string withoutPlaces(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        out += text[i++];
        const bool after = out.ends_with("line ") || out.ends_with("lines ") ||
                           out.ends_with("column ") || out.ends_with("columns ");
        // Only a digit right after one of these words is a place; in "has 2 decimals" the number
        // stays.
        if (!after || i >= text.size() || text[i] < '0' || text[i] > '9') continue;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        out += 'N';
    }
    return out;
}

// The hint counts only when no mistake is named. The mistakes are joined in their order, so the
// same ones in another order give another key.
std::string alikeKey(std::string_view differs, const std::vector<std::string>& mistakes,
                     std::string_view hint) {
    std::string key = std::string(differs) + "\n";
    if (mistakes.empty()) return key + withoutPlaces(hint);
    for (const std::string& mistake : mistakes) key += mistake + "\n";
    return key;
}

std::string alikeKey(const runner::Verdict& v) {
    std::string differs;
    for (const auto& d : v.differences) differs += (differs.empty() ? "" : ", ") + d.name();
    return alikeKey(differs, v.mistakes, v.hint);
}

// Takes the place up to its first comma, or all of it when there is none. The key starts with the
// status, unlike a verdict's key, so compare keys of records only with each other.
std::string alikeKey(const CaseRecord& c) {
    return alikeKey(std::string(statusName(c.status)) + "\n" + c.where.substr(0, c.where.find(',')),
                    c.mistakes, c.hint);
}

const char* stateName(NotChecked::State state) {
    switch (state) {
    case NotChecked::State::missing: return "missing";
    case NotChecked::State::doesNotBuild: return "does not build";
    case NotChecked::State::folderNotChecked: return "not checked";
    case NotChecked::State::checked:
    case NotChecked::State::other: return "";
    }
    return "";
}

std::string NotChecked::words() const { return state == State::other ? reason : stateName(state); }

// The reverse of words(): a known wording gives its state, no words the default value, and any
// other text is kept as the reason.
NotChecked NotChecked::named(std::string_view words) {
    for (const auto state : {State::missing, State::doesNotBuild, State::folderNotChecked}) {
        if (words == stateName(state)) return NotChecked(state);
    }
    if (words.empty()) return {};
    return NotChecked(State::other, std::string(words));
}

int ProgramRecord::score() const {
    return std::accumulate(cases.begin(), cases.end(), 0,
                           [](int sum, const CaseRecord& c) { return sum + c.score(); });
}

int LearnerRecord::score() const {
    return std::accumulate(programs.begin(), programs.end(), 0,
                           [](int sum, const ProgramRecord& p) { return sum + p.score(); });
}

// Adds the maximum stored with each program rather than counting cases, so a program without case
// records can still add to it.
int LearnerRecord::maxScore() const {
    return std::accumulate(programs.begin(), programs.end(), 0,
                           [](int sum, const ProgramRecord& p) { return sum + p.maxScore; });
}

// The sum of the cases' own times, which exceeds the time that passed when cases run side by side.
double LearnerRecord::seconds() const {
    double sum = 0;
    for (const ProgramRecord& p : programs) {
        for (const CaseRecord& c : p.cases) sum += c.seconds;
    }
    return sum;
}

}  // namespace checker
