// The hint rules' detectors of how the run went: how it ended, output on the wrong stream,
// the exit status, stderr, and the files expected after the run or left behind.
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "judge/escape.h"
#include "judge/hint_rules.h"

namespace runner::hinting {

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

// A file expected empty that the program left as it was (tests: it stopped before it opened
// the file), or did not create.
bool leftUnopened(const Seen& s) {
    return s.want->kind == Entry::Kind::file && s.want->content.empty() &&
           (s.got == nullptr ? s.before == nullptr
                             : oldContents(s) != nullptr && s.got->content == *oldContents(s));
}

}  // namespace runner::hinting
