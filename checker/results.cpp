#include "results.h"

#include <numeric>

#include "judge/text_report.h"

namespace checker {

const char* statusName(CaseStatus status) {
    switch (status) {
    case CaseStatus::passed: return "passed";
    case CaseStatus::failed: return "failed";
    case CaseStatus::error: return "error";
    }
    return "error";
}

std::string pointsNumber(long long units, int scale) {
    std::string text = std::to_string(units / scale);
    long long rest = units % scale;
    if (rest < 0) rest = -rest;
    if (rest == 0) return text;
    // The decimals of the rest, without the zeros that end them: 25 of 100 is .25, 50 is .5.
    std::string decimals;
    for (int unit = scale / 10; unit > 0; unit /= 10) {
        decimals += static_cast<char>('0' + rest / unit);
        rest %= unit;
    }
    while (decimals.back() == '0') decimals.pop_back();
    return (units < 0 && text == "0" ? "-" : "") + text + "." + decimals;
}

Shown shown(std::string_view text) {
    if (text.size() <= shownLimit) return {.text = std::string(text), .size = text.size()};
    // Cut on a character boundary, so that the cut leaves no half character behind.
    std::size_t cut = shownLimit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return {.text = std::string(text.substr(0, cut)), .size = text.size()};
}

namespace {

// A run that did not end by itself with a status of its own choosing.
bool endedInError(const runner::Result& r) {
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
    if (o.verdict.passed) return r;
    r.status = endedInError(o.actual) ? CaseStatus::error : CaseStatus::failed;
    r.hint = o.verdict.hint;
    r.mistakes = o.verdict.mistakes;
    r.ending = o.actual.ending();
    r.expectedEnding = "exit status " + std::to_string(c.status);
    if (reveal == Reveal::kind) return r;
    r.where = runner::whereItDiffers(c, o.actual, o.verdict);
    r.difference = runner::describeDifference(c, o.actual, o.verdict);
    if (reveal == Reveal::difference) return r;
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
    for (const runner::Entry& file : c.files) {
        if (file.kind == runner::Entry::Kind::file)
            r.inputFiles.emplace_back(file.name, shown(file.content));
    }
    return r;
}

int ProgramRecord::score() const {
    return std::accumulate(cases.begin(), cases.end(), 0,
                           [](int sum, const CaseRecord& c) { return sum + c.score(); });
}

int LearnerRecord::score() const {
    return std::accumulate(programs.begin(), programs.end(), 0,
                           [](int sum, const ProgramRecord& p) { return sum + p.score(); });
}

int LearnerRecord::maxScore() const {
    return std::accumulate(programs.begin(), programs.end(), 0,
                           [](int sum, const ProgramRecord& p) { return sum + p.maxScore; });
}

double LearnerRecord::seconds() const {
    double sum = 0;
    for (const ProgramRecord& p : programs) {
        for (const CaseRecord& c : p.cases) sum += c.seconds;
    }
    return sum;
}

}  // namespace checker
