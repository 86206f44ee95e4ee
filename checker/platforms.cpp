/*
 * Turns one learner's record into the result text of three grading platforms, with the JSON put
 * together by hand as strings. Each builder walks the programs in order, has a local lambda append
 * one finished object per test to a vector, and then wraps that vector in the top-level object
 * with the totals. A program that was not checked adds a test of its own with score 0. Text values
 * are escaped in one place, jsonString, so callers pass them raw. Only appendGithubOutput writes
 * anything, namely the line it is given.
 */
#include "platforms.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "formats.h"
#include "report.h"

namespace checker {

namespace {

// The name goes in as it stands, so it must be a key that needs no escaping.
std::string member(std::string_view name, std::string_view text) {
    return "\"" + std::string(name) + "\": " + jsonString(text);
}

// Numbers stand without quotes. A double would lose its fraction here, so fractional values are
// formatted by the callers.
std::string member(std::string_view name, long long value) {
    return "\"" + std::string(name) + "\": " + std::to_string(value);
}

// A line for each program: "twoNumbers: 12 of 14 points" or why it was not checked.
std::string programsSummary(const LearnerRecord& l) {
    std::string text;
    // The learner's name stands before the problem only if there is one, so no line starts with a
    // bare colon.
    if (!l.problem.empty()) text += (l.learner.empty() ? "" : l.learner + ": ") + l.problem + "\n";
    for (const ProgramRecord& p : l.programs) {
        text += p.checked() ? p.program + ": " + std::to_string(p.score()) + " of " +
                                  std::to_string(p.maxScore) + " points\n"
                            : absentDetail(p) + "\n";
    }
    return text + "total: " + std::to_string(l.score()) + " of " + std::to_string(l.maxScore()) +
           " points\n";
}

// One item a line. The indent needs at least two characters, as substr throws on a shorter one:
// with four spaces the items stand at column four and the closing bracket at two.
std::string array(const std::vector<std::string>& items, std::string_view indent) {
    if (items.empty()) return "[]";
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i > 0 ? ",\n" : "\n") + std::string(indent) + items[i];
    return text + "\n" + std::string(indent.substr(2)) + "]";
}

}  // namespace

// ---- Gradescope --------------------------------------------------------------------------

const std::string& Visibility::of(runner::Kind kind) const {
    // The reference points into this Visibility and is valid only as long as it lives.
    switch (kind) {
    case runner::Kind::defined: return defined;
    case runner::Kind::hardening: return hardening;
    case runner::Kind::random: return random;
    }
    return defined;
}

bool isGradescopeVisibility(std::string_view name) {
    // The match is exact, so "Visible" and the empty name give false.
    return name == "visible" || name == "hidden" || name == "after_due_date" ||
           name == "after_published";
}

std::string gradescopeJson(const LearnerRecord& l, const Visibility& visibility) {
    std::vector<std::string> tests;
    // Status follows `passed` and not the score, so a case worth 0 points can still show as
    // failed.
    const auto test = [&](const std::string& name, int score, int max, bool passed,
                          const std::string& output, const std::string& shownTo,
                          std::vector<std::string> tags) {
        std::string t = "{" + member("name", name) + ", " + member("score", score) + ", " +
                        member("max_score", max) + ", " +
                        member("status", passed ? "passed" : "failed") + ", " +
                        member("output", output) + ", \"output_format\": \"text\", " +
                        member("visibility", shownTo) + ", \"tags\": [";
        for (std::size_t i = 0; i < tags.size(); ++i)
            t += (i > 0 ? ", " : "") + jsonString(tags[i]);
        // The text so far ends inside the open tags array, so this closes both the array and the
        // object.
        tests.push_back(t + "]}");
    };
    for (const ProgramRecord& p : l.programs) {
        if (!p.checked()) {
            // The program's whole maxScore stands here against a score of 0, and the second tag
            // tells a failed build from other reasons.
            test(p.program, 0, p.maxScore, false, absentDetail(p), visibility.absent,
                 {p.program, buildFailed(p) ? "does not build" : "not checked"});
        }
        for (const CaseRecord& c : p.cases) {
            std::vector<std::string> tags{p.program, kindName(c.kind), statusName(c.status)};
            tags.insert(tags.end(), c.mistakes.begin(), c.mistakes.end());
            // A case that is not counted is still listed with its status, but with a max_score of
            // 0.
            test(p.program + ": " + c.name, c.score(), c.counted ? c.points : 0, c.passed(),
                 caseDetail(c), visibility.of(c.kind), std::move(tags));
        }
    }
    // Seconds are rounded up to a whole number: 0.2 becomes 1 and 3.0 stays 3.
    return "{\n  " + member("score", l.score()) + ",\n  " +
           member("execution_time", static_cast<long long>(std::ceil(l.seconds()))) + ",\n  " +
           member("output", programsSummary(l)) + ",\n  \"output_format\": \"text\",\n  " +
           "\"tests\": " + array(tests, "    ") + "\n}\n";
}

// ---- GitHub Classroom --------------------------------------------------------------------

namespace {

// How much of each case a test's message holds.
enum class Message { detail, hint, none };

// The level changes only message and test_code; statuses and scores come out the same at each
// level, so the caller can build again with less text.
std::string githubResult(const LearnerRecord& l, Message level) {
    std::vector<std::string> tests;
    bool failed = false;
    // A problem with the learner as a whole gives "error" even when there are no programs to walk.
    bool errors = !l.problem.empty();
    const auto test = [&](const std::string& name, const char* status, int score,
                          const std::string& message, const std::string& code,
                          const std::string& file, double seconds) {
        tests.push_back("{" + member("name", name) + ", " + member("status", status) + ", " +
                        member("score", score) + ", " +
                        member("message", level == Message::none ? "" : message) + ", " +
                        member("test_code", level == Message::none ? "" : code) + ", " +
                        member("filename", file) +
                        ", \"line_no\": 0, \"execution_time\": " + secondsText(seconds) + "}");
    };
    for (const ProgramRecord& p : l.programs) {
        if (!p.checked()) {
            // A failed build counts as an error, and other reasons for not checking count as a
            // failure.
            const bool build = buildFailed(p);
            (build ? errors : failed) = true;
            test(p.program, build ? "error" : "fail", 0,
                 level == Message::detail ? absentDetail(p)
                                          : p.program + " was not checked (" + p.absent + ").",
                 "", p.program, 0);
        }
        for (const CaseRecord& c : p.cases) {
            // Stays "pass" for each status other than failed and error.
            const char* status = "pass";
            if (c.status == CaseStatus::failed) {
                status = "fail";
                failed = true;
            } else if (c.status == CaseStatus::error) {
                status = "error";
                errors = true;
            }
            test(p.program + ": " + c.name, status, c.score(),
                 level == Message::detail ? caseDetail(c) : c.hint, c.rerun, p.program, c.seconds);
        }
    }
    // A wrong result is "fail"; a run that could not be judged at all, with nothing that
    // failed, is "error".
    const char* status = failed ? "fail" : errors ? "error" : "pass";
    return "{" + member("version", 1) + ", " + member("status", status) + ", " +
           member("max_score", l.maxScore()) + ", \"tests\": " + array(tests, "  ") + "}\n";
}

}  // namespace

std::string githubClassroomJson(const LearnerRecord& l, std::size_t limit) {
    // Each step builds the JSON anew, and only when the last one is over the limit; exactly
    // `limit` bytes are kept. The third form is returned whatever its size. The limit counts bytes
    // before base64, which makes 4 of every 3: 65536 bytes become 87384, still under 128 KiB.
    std::string json = githubResult(l, Message::detail);
    if (json.size() > limit) json = githubResult(l, Message::hint);
    if (json.size() > limit) json = githubResult(l, Message::none);
    return json;
}

std::string githubClassroomOutput(const LearnerRecord& l) {
    return "result=" + base64(githubClassroomJson(l)) + "\n";
}

void appendGithubOutput(const std::string& line, const char* githubOutput) {
    const bool toFile = githubOutput != nullptr && *githubOutput != '\0';
    // Append mode keeps what the file already holds.
    std::FILE* out = toFile ? std::fopen(githubOutput, "ab") : stdout;
    if (out == nullptr)
        throw std::runtime_error(std::string(githubOutput) + ": cannot open GITHUB_OUTPUT");
    // The outcome is kept, not thrown at once, so that the file is closed after a short write too.
    const bool written = std::fwrite(line.data(), 1, line.size(), out) == line.size();
    // Buffered bytes may fail only when they are flushed, so closing counts as part of the write.
    // stdout is flushed but left open for the rest of the process.
    const bool closed = toFile ? std::fclose(out) == 0 : std::fflush(out) == 0;
    if (!written || !closed)
        throw std::runtime_error(toFile ? std::string(githubOutput) + ": cannot write the result"
                                        : "cannot write the result");
}

// ---- PrairieLearn ------------------------------------------------------------------------

std::string prairielearnJson(const LearnerRecord& l) {
    std::vector<std::string> tests;
    const auto test = [&](const std::string& name, const std::string& description, int points,
                          int max, const std::string& message, const std::string& output) {
        tests.push_back("{" + member("name", name) + ", " + member("description", description) +
                        ", " + member("points", points) + ", " + member("max_points", max) + ", " +
                        member("message", message) + ", " + member("output", output) + "}");
    };
    for (const ProgramRecord& p : l.programs) {
        if (!p.checked()) test(p.program, "not checked", 0, p.maxScore, absentDetail(p), "");
        for (const CaseRecord& c : p.cases) {
            test(p.program + ": " + c.name, std::string(kindName(c.kind)) + " case", c.score(),
                 c.counted ? c.points : 0, c.hint, caseDetail(c));
        }
    }
    const int max = l.maxScore();
    const bool gradable = l.problem.empty();
    // A learner with nothing to score has everything right only if nothing failed.
    double score = max > 0 ? static_cast<double>(l.score()) / max : 0;
    // With no points there is no ratio to take. The score starts at 1 and one failed case or
    // unchecked program brings it to 0, where it stays, since the loop only keeps it or sets 0. No
    // programs at all gives 1.
    if (max == 0 && gradable) {
        score = 1;
        for (const ProgramRecord& p : l.programs) {
            if (!p.checked()) score = 0;
            for (const CaseRecord& c : p.cases) score = c.passed() ? score : 0;
        }
    }
    char scoreText[32];
    // Six significant digits: 1 of 3 points gives 0.333333, and full marks give 1.
    std::snprintf(scoreText, sizeof scoreText, "%.6g", score);
    const std::string message =
        gradable ? std::to_string(l.score()) + " of " + std::to_string(max) + " points" : l.problem;
    return std::string("{\n  \"gradable\": ") + (gradable ? "true" : "false") +
           ",\n  \"score\": " + scoreText + ",\n  " + member("message", message) + ",\n  " +
           member("output", programsSummary(l)) + ",\n  \"tests\": " + array(tests, "    ") +
           "\n}\n";
}

}  // namespace checker
