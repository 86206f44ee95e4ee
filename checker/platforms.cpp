/*
 * Writes one learner's results in the JSON that Gradescope, GitHub Classroom, Classroom 50 and
 * PrairieLearn take. The writers share one pattern: they walk the programs and their cases, turn
 * them into JSON objects held as strings, and wrap the list in totals. A program that was not
 * checked gets a failing entry worth its full points, so that it still weighs in the result.
 * Points are whole numbers of units, with pointsScale units to a point. The GitHub and
 * PrairieLearn results are built again with shorter messages when they exceed a size limit.
 */
#include "platforms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "encode.h"
#include "formats.h"

namespace checker {

namespace {

// The value goes through jsonString but the name is written as it stands, so a name must need no
// escaping.
std::string member(std::string_view name, std::string_view text) {
    return "\"" + std::string(name) + "\": " + jsonString(text);
}

std::string member(std::string_view name, long long value) {
    return "\"" + std::string(name) + "\": " + std::to_string(value);
}

// Points as a JSON number: "2.5".
std::string pointsMember(std::string_view name, long long units, int scale) {
    // With a scale of 2, 5 units are 2.5 points.
    return "\"" + std::string(name) + "\": " + pointsNumber(units, scale);
}

// A line for each program: "twoNumbers: 12 of 14 points" or why it was not checked.
std::string programsSummary(const LearnerRecord& l) {
    std::string text;
    // The reason for an unchecked folder comes first, but the program lines and the total still
    // follow it.
    if (!l.notChecked.checked())
        text += (l.learner.empty() ? "" : l.learner + ": ") + l.notChecked.words() + "\n";
    for (const ProgramRecord& p : l.programs) {
        text += p.checked() ? p.program + ": " + pointsNumber(p.score(), l.pointsScale) + " of " +
                                  pointsNumber(p.maxScore, l.pointsScale) + " points\n"
                            : absentDetail(p) + "\n";
    }
    return text + "total: " + pointsNumber(l.score(), l.pointsScale) + " of " +
           pointsNumber(l.maxScore(), l.pointsScale) + " points\n";
}

// Puts each item on a line of its own behind indent, and the closing bracket two columns further
// left. The indent must therefore have at least two characters, since substr(2) throws on a
// shorter one.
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
    // There is no default label, so a compiler can warn when Kind gains a value. The return after
    // the switch covers a value outside the enumeration.
    switch (kind) {
    case runner::Kind::defined: return defined;
    case runner::Kind::hardening: return hardening;
    case runner::Kind::random: return random;
    }
    return defined;
}

// The comparison is exact, including case. The names are those of the GradescopeVisibility
// enumerators.
bool isGradescopeVisibility(std::string_view name) {
    return name == "visible" || name == "hidden" || name == "after_due_date" ||
           name == "after_published";
}

std::string gradescopeJson(const LearnerRecord& l, const Visibility& visibility) {
    std::vector<std::string> tests;
    // Adds one entry to tests. The scores arrive in units and are converted here, so callers must
    // not convert them first.
    const auto test = [&](const std::string& name, int score, int max, bool passed,
                          const std::string& output, const std::string& shownTo,
                          std::vector<std::string> tags) {
        std::string t =
            "{" + member("name", name) + ", " + pointsMember("score", score, l.pointsScale) + ", " +
            pointsMember("max_score", max, l.pointsScale) + ", " +
            member("status", passed ? "passed" : "failed") + ", " + member("output", output) +
            ", \"output_format\": \"text\", " + member("visibility", shownTo) + ", \"tags\": [";
        for (std::size_t i = 0; i < tags.size(); ++i)
            t += (i > 0 ? ", " : "") + jsonString(tags[i]);
        tests.push_back(t + "]}");
    };
    for (const ProgramRecord& p : l.programs) {
        // No case kind applies to a program that was not checked, so it has a visibility of its
        // own. The tag tells a failed build from other reasons.
        if (!p.checked()) {
            test(p.program, 0, p.maxScore, false, absentDetail(p), visibility.absent,
                 {p.program, buildFailed(p) ? "does not build" : "not checked"});
        }
        for (const CaseRecord& c : p.cases) {
            // The tags run from general to particular: program, kind, status, and then the
            // mistakes recognised in this case, if there are any.
            std::vector<std::string> tags{p.program, kindName(c.kind), statusName(c.status)};
            tags.insert(tags.end(), c.mistakes.begin(), c.mistakes.end());
            // A case that does not count is still listed, with a maximum of 0, so that the learner
            // sees its outcome without losing points.
            test(p.program + ": " + c.name, c.score(), c.counted ? c.points : 0, c.passed(),
                 caseDetail(c), visibility.of(c.kind), std::move(tags));
        }
    }
    // The time is a whole number of seconds, rounded up, so 0.2 seconds become 1 and not 0.
    return "{\n  " + pointsMember("score", l.score(), l.pointsScale) + ",\n  " +
           member("execution_time", static_cast<long long>(std::ceil(l.seconds()))) + ",\n  " +
           member("output", programsSummary(l)) + ",\n  \"output_format\": \"text\",\n  " +
           "\"tests\": " + array(tests, "    ") + "\n}\n";
}

// ---- GitHub Classroom --------------------------------------------------------------------

namespace {

// How much of each case a test's message holds: its whole detail, its hint, or only the hint
// of the first failing case of each program (and no test_code).
enum class Message { detail, hint, first };

// The first of a learner's tests carries why the whole folder could not be checked.
std::string problemLine(const LearnerRecord& l) {
    // Empty when the folder could be checked. The callers rely on that: an empty text means there
    // is nothing to pass on.
    return l.notChecked.checked()
               ? ""
               : (l.learner.empty() ? "the folder " : l.learner + ": ") + l.notChecked.words();
}

// Puts a line break between the two only when both have text, so no message starts or ends with a
// stray one.
std::string joined(const std::string& a, const std::string& b) {
    return a.empty() ? b : b.empty() ? a : a + "\n" + b;
}

// Builds the result at one level of detail. A case worth several units becomes several tests of
// equal worth, and the flags failed and errors gather the overall status on the way.
std::string githubResult(const LearnerRecord& l, Message level) {
    std::vector<std::string> tests;
    bool failed = false;
    bool errors = !l.notChecked.checked();
    std::string pending = problemLine(l);  // for the first test
    // Tests of one worth: the reporter's two totals, the passed tests' share of max_score and
    // the sum of the tests' scores, then agree. The worth is 1 point, or where --points gives
    // fractions the largest part of a point that divides every case's points (2.5 and 1 give
    // half points).
    int unit = l.pointsScale;
    for (const ProgramRecord& p : l.programs) {
        // With 2.5 points and 1 point at a scale of 2, the units are 5 and 2; gcd(2, 5) is 1, so a
        // test is worth half a point and the cases become 5 and 2 tests. A worth of 0 leaves the
        // unit as it is, because gcd(unit, 0) is unit.
        if (!p.checked()) unit = std::gcd(unit, p.maxScore);
        for (const CaseRecord& c : p.cases) {
            if (c.counted) unit = std::gcd(unit, c.points);
        }
    }
    const auto test = [&](const std::string& name, const char* status, int points, bool passed,
                          std::string message, const std::string& code, const std::string& file,
                          double seconds) {
        // Divides without remainder, because unit was reduced by the worth of each entry that gets
        // here. A worth of 0 gives no tests.
        const int count = points / unit;
        // A single test keeps the plain name. Otherwise the parts read "(point 1 of 3)" when the
        // unit is a whole point and "(1 of 5)" when it is a fraction. The message, the rerun
        // command and the time go with the first part, so the text is not repeated and the seconds
        // are not added up several times.
        for (int i = 1; i <= count; ++i) {
            const std::string n = count == 1 ? name
                                             : name + (unit == l.pointsScale ? " (point " : " (") +
                                                   std::to_string(i) + " of " +
                                                   std::to_string(count) + ")";
            tests.push_back(
                "{" + member("name", n) + ", " + member("status", status) + ", " +
                pointsMember("score", passed ? unit : 0, l.pointsScale) + ", " +
                member("message", i == 1 ? joined(pending, message) : "") + ", " +
                member("test_code", level == Message::first || i > 1 ? "" : code) + ", " +
                member("filename", file) +
                ", \"line_no\": 0, \"execution_time\": " + secondsText(i == 1 ? seconds : 0) + "}");
            // Cleared only once a test has carried it. An entry that yields no tests leaves the
            // text for the next one.
            if (i == 1) pending.clear();
        }
    };
    for (const ProgramRecord& p : l.programs) {
        bool told = false;  // whether a message of this program was written
        if (!p.checked()) {
            // The conditional picks which of the two flags to set: a failed build counts as an
            // error, any other reason as a failure.
            const bool build = buildFailed(p);
            (build ? errors : failed) = true;
            test(p.program, build ? "error" : "fail", p.maxScore, false,
                 level == Message::detail
                     ? absentDetail(p)
                     : p.program + " was not checked (" + p.notChecked.words() + ").",
                 "", p.program, 0);
        }
        for (const CaseRecord& c : p.cases) {
            // The flags are set before cases worth nothing are skipped, so a failing case without
            // points still decides the overall status.
            const char* status = "pass";
            if (c.status == CaseStatus::failed) {
                status = "fail";
                failed = true;
            } else if (c.status == CaseStatus::error) {
                status = "error";
                errors = true;
            }
            if (!c.counted || c.points <= 0) continue;  // worth nothing: no test
            std::string message = level == Message::detail ? caseDetail(c) : c.hint;
            // Must come before told is updated, or the first failure would lose its own hint. At
            // this level a pass, a failure and another failure give no message, the hint and no
            // message.
            if (level == Message::first && (c.passed() || told)) message.clear();
            told = told || !c.passed();
            test(p.program + ": " + c.name, status, c.points, c.passed(), message, c.rerun,
                 p.program, c.seconds);
        }
    }
    // A result without tests would leave the reporter dividing by zero.
    if (tests.empty()) {
        // One entry worth 0 that repeats the overall status. If the reason for an unchecked folder
        // found no test to go with, it is told here.
        tests.push_back("{" + member("name", "console-check") + ", " +
                        member("status", failed   ? "fail"
                                         : errors ? "error"
                                                  : "pass") +
                        ", \"score\": 0, " +
                        member("message", pending.empty() ? "no case is worth points" : pending) +
                        ", \"test_code\": \"\", \"filename\": \"\", \"line_no\": 0, "
                        "\"execution_time\": 0.000}");
    }
    // A wrong result is "fail"; a run that could not be judged at all, with nothing that
    // failed, is "error".
    const char* status = failed ? "fail" : errors ? "error" : "pass";
    // A failure outweighs an error when both occurred. The maximum comes from the record, not from
    // a sum over the tests.
    return "{" + member("version", 1) + ", " + member("status", status) + ", " +
           pointsMember("max_score", l.maxScore(), l.pointsScale) +
           ", \"tests\": " + array(tests, "  ") + "}\n";
}

}  // namespace

// Tries the fullest form first and shortens it while it is too long. The last form is returned
// even if it still exceeds the limit. The limit applies to the JSON itself, which grows by about a
// third in base64.
std::string githubClassroomJson(const LearnerRecord& l, std::size_t limit) {
    std::string json = githubResult(l, Message::detail);
    if (json.size() > limit) json = githubResult(l, Message::hint);
    if (json.size() > limit) json = githubResult(l, Message::first);
    return json;
}

std::string githubClassroomOutput(const LearnerRecord& l) {
    // The JSON spans several lines, while this form of output holds a name and its value on one
    // line, hence base64.
    return "result=" + base64(githubClassroomJson(l)) + "\n";
}

// Without a file name, null or empty, the line goes to standard output. A file is opened for
// appending, because earlier steps of the job may have written to it.
void appendGithubOutput(const std::string& line, const char* githubOutput) {
    const bool toFile = githubOutput != nullptr && *githubOutput != '\0';
    std::FILE* out = toFile ? std::fopen(githubOutput, "ab") : stdout;
    if (out == nullptr)
        throw std::runtime_error(std::string(githubOutput) + ": cannot open GITHUB_OUTPUT");
    const bool written = std::fwrite(line.data(), 1, line.size(), out) == line.size();
    // fwrite may leave the data in a buffer, so a full disk can show up only at this point. The
    // file is closed even after a failed write, while standard output is flushed and stays open
    // for other use.
    const bool closed = toFile ? std::fclose(out) == 0 : std::fflush(out) == 0;
    if (!written || !closed)
        throw std::runtime_error(toFile ? std::string(githubOutput) + ": cannot write the result"
                                        : "cannot write the result");
}

// ---- Classroom 50 ------------------------------------------------------------------------

std::string utcDatetime(std::time_t time) {
    std::tm utc{};
    // Fills a struct of the caller's, unlike gmtime, whose result is shared. The time is in UTC,
    // which the Z at the end of the text promises.
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

Classroom50 classroom50FromEnvironment(std::time_t now) {
    // A variable that is not set reads as empty, since a std::string must not be made from a null
    // pointer.
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value == nullptr ? "" : value);
    };
    Classroom50 c{.classroom = variable("CLASSROOM"),
                  .assignment = variable("ASSIGNMENT"),
                  .submission = variable("SUBMISSION_TAG"),
                  .commit = variable("COMMIT_URL"),
                  .release = variable("RELEASE_URL"),
                  .review = variable("REVIEW_URL"),
                  .datetime = utcDatetime(now)};
    // Without a review page the link falls back to the commit.
    if (c.review.empty()) c.review = c.commit;
    return c;
}

std::string classroom50Json(const LearnerRecord& l, const Classroom50& submission) {
    std::vector<std::string> tests;
    const auto test = [&](const std::string& name, bool passed, int score, int max,
                          const std::string& message) {
        tests.push_back("{" + member("test-name", name) + ", \"passed\": " +
                        (passed ? "true" : "false") + ", " + member("score", score) + ", " +
                        member("max-score", max) + ", " + member("message", message) + "}");
    };
    // Goes with the first program that was not checked. If there is none, it gets an entry of its
    // own after the loop.
    std::string pending = problemLine(l);
    int score = 0;
    int max = 0;
    for (const ProgramRecord& p : l.programs) {
        if (!p.checked()) {
            test(p.program, false, 0, p.maxScore, joined(pending, absentDetail(p)));
            pending.clear();
            max += p.maxScore;
        }
        for (const CaseRecord& c : p.cases) {
            // The totals are summed from the same values that the entries show, so the two agree.
            // A case that does not count adds 0 to both.
            const int worth = c.counted ? c.points : 0;
            test(p.program + ": " + c.name, c.passed(), c.score(), worth, c.hint);
            score += c.score();
            max += worth;
        }
    }
    // Worth 0 of 0, so it explains the problem without changing the totals.
    if (!pending.empty()) test(l.learner.empty() ? "folder" : l.learner, false, 0, 0, pending);
    // The fallback for review is repeated here for a submission that was not filled in from the
    // environment.
    return "{\n  \"schema\": \"classroom50/result/v1\",\n  " +
           member("classroom", submission.classroom) + ",\n  " +
           member("assignment", submission.assignment) + ",\n  " +
           member("submission", submission.submission) + ",\n  " +
           member("commit", submission.commit) + ",\n  " + member("release", submission.release) +
           ",\n  " +
           member("review", submission.review.empty() ? submission.commit : submission.review) +
           ",\n  " + member("datetime", submission.datetime) + ",\n  " + member("score", score) +
           ",\n  " + member("max-score", max) + ",\n  \"tests\": " + array(tests, "    ") + "\n}\n";
}

// ---- PrairieLearn ------------------------------------------------------------------------

namespace {

// Builds the result at one level of detail: caseDetail goes into the output at the highest level
// only, and the hints after a program's first failure are dropped at the lowest.
std::string prairielearnResult(const LearnerRecord& l, Message level) {
    std::vector<std::string> tests;
    const auto test = [&](const std::string& name, const std::string& description, int points,
                          int max, const std::string& message, const std::string& output) {
        tests.push_back("{" + member("name", name) + ", " + member("description", description) +
                        ", " + pointsMember("points", points, l.pointsScale) + ", " +
                        pointsMember("max_points", max, l.pointsScale) + ", " +
                        member("message", message) + ", " + member("output", output) + "}");
    };
    // Becomes true once any program could be run. If one program runs and another does not build,
    // the submission stays gradable and the second scores 0. If none ran and at least one does not
    // build, it is not gradable. If none ran for other reasons, it is gradable.
    bool checked = false;
    std::string unbuilt;  // the programs that do not build
    for (const ProgramRecord& p : l.programs) {
        checked = checked || p.checked();
        if (buildFailed(p)) unbuilt += (unbuilt.empty() ? "" : ", ") + p.program;
        if (!p.checked()) {
            test(p.program, "not checked", 0, p.maxScore,
                 level == Message::detail
                     ? absentDetail(p)
                     : p.program + " was not checked (" + p.notChecked.words() + ").",
                 "");
        }
        bool told = false;
        for (const CaseRecord& c : p.cases) {
            std::string message = c.hint;
            // Looks at told alone, so unlike in githubResult a passed case ahead of the first
            // failure keeps its hint.
            if (level == Message::first && told) message.clear();
            told = told || !c.passed();
            test(p.program + ": " + c.name, std::string(kindName(c.kind)) + " case", c.score(),
                 c.counted ? c.points : 0, message, level == Message::detail ? caseDetail(c) : "");
        }
    }
    const int max = l.maxScore();
    // Not gradable: a folder that could not be checked, or a submission none of whose
    // programs could be run because what there is does not compile.
    const bool gradable = l.notChecked.checked() && (checked || unbuilt.empty());
    // A learner with nothing to score has everything right only if nothing failed.
    double score = max > 0 ? static_cast<double>(l.score()) / max : 0;
    // Starts from full marks and drops to 0 at the first thing that is not right. Once at 0 it
    // stays there, whatever the later cases did.
    if (max == 0 && gradable) {
        score = 1;
        for (const ProgramRecord& p : l.programs) {
            if (!p.checked()) score = 0;
            for (const CaseRecord& c : p.cases) score = c.passed() ? score : 0;
        }
    }
    char scoreText[32];
    // A fraction of the maximum, not points: 12 of 14 gives 0.857143.
    std::snprintf(scoreText, sizeof scoreText, "%.6g", score);
    // The choices run from the usual case to the worst: the points, then why the folder could not
    // be checked, then which programs do not build. Names in unbuilt are joined by commas, so a
    // comma there means more than one and calls for the plural.
    const std::string message =
        gradable ? pointsNumber(l.score(), l.pointsScale) + " of " +
                       pointsNumber(max, l.pointsScale) + " points"
        : !l.notChecked.checked()
            ? l.notChecked.words()
            : "nothing could be run: " + unbuilt +
                  (unbuilt.find(',') == std::string::npos ? " does not build" : " do not build");
    return std::string("{\n  \"gradable\": ") + (gradable ? "true" : "false") +
           ",\n  \"score\": " + scoreText + ",\n  " + member("message", message) + ",\n  " +
           member("output", programsSummary(l)) + ",\n  \"tests\": " + array(tests, "    ") +
           "\n}\n";
}

}  // namespace

// Shortens in the same steps as githubClassroomJson, and the last form may likewise exceed the
// limit.
std::string prairielearnJson(const LearnerRecord& l, std::size_t limit) {
    std::string json = prairielearnResult(l, Message::detail);
    if (json.size() > limit) json = prairielearnResult(l, Message::hint);
    if (json.size() > limit) json = prairielearnResult(l, Message::first);
    return json;
}

}  // namespace checker
