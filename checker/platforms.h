// The result files that grading platforms read, each from the platform's published description,
// for one learner's records: Gradescope's results.json, GitHub Classroom's base64 result of a
// grading step, Classroom 50's result.json, PrairieLearn's results.json. Pure functions, as in
// formats.h, but for appendGithubOutput, which writes the step's output where GitHub Actions reads
// it.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

#include "results.h"

namespace checker {

// ---- Gradescope --------------------------------------------------------------------------

// Who sees a test on Gradescope, per kind of case: "visible", "hidden", "after_due_date" or
// "after_published".
struct Visibility {
    std::string defined = "visible";
    std::string hardening = "after_due_date";
    std::string random = "visible";
    std::string absent = "visible";  // the test that stands for a program not checked

    const std::string& of(runner::Kind kind) const;
};

// Whether Gradescope knows this visibility.
bool isGradescopeVisibility(std::string_view name);

// results.json: the score, execution_time (whole seconds), an output that sums up each
// program, and a test per case ("twoNumbers: product_typed_first") with its score, max_score,
// status ("passed" or "failed"), the case's detail as output (output_format "text"), its
// visibility, and as tags its program, kind, status and kinds of mistake; a program not
// checked is one test worth its points, scoring 0.
std::string gradescopeJson(const LearnerRecord& learner, const Visibility& visibility = {});

// ---- GitHub Classroom --------------------------------------------------------------------

// The JSON result that a grading step of GitHub Classroom's autograding reports: version 1,
// status "pass", "fail" or "error", max_score, and tests with name, status, score, message,
// test_code (the command that checks the case alone), filename (the program), line_no and
// execution_time. The reporter shows two grades, the passed tests' share of max_score and
// the sum of the tests' scores; so that they agree, every test is worth 1 point: a case worth
// 3 points is three tests ("twoNumbers: sum (point 2 of 3)"), a program not checked one test
// per point it was worth, and a case worth nothing is no test. Where --points gives
// fractions, a test is worth the largest part of a point that divides them all (a half for
// 2.5 and 1: "twoNumbers: sum (3 of 5)"). The first test also says why
// the folder could not be checked, if it could not. The reporter reads the result from an
// environment variable, which Linux caps at 128 KiB: past `limit` bytes of JSON the messages
// hold the hints alone, and past it again only the first hint of each program (names,
// statuses and scores stay).
inline constexpr std::size_t githubResultLimit = 64 << 10;
std::string githubClassroomJson(const LearnerRecord& learner,
                                std::size_t limit = githubResultLimit);

// "result=BASE64\n": the step's output line, the JSON above in base64.
std::string githubClassroomOutput(const LearnerRecord& learner);

// Appends `line` to the file that `githubOutput` names (GITHUB_OUTPUT) or, where that is null
// or empty, writes it to stdout. Throws std::runtime_error when it cannot.
void appendGithubOutput(const std::string& line, const char* githubOutput);

// ---- Classroom 50 ----------------------------------------------------------------------

// What Classroom 50's runner tells the autograder of the submission, from its environment.
struct Classroom50 {
    std::string classroom = "";   // CLASSROOM
    std::string assignment = "";  // ASSIGNMENT
    std::string submission = "";  // SUBMISSION_TAG
    std::string commit = "";      // COMMIT_URL
    std::string release = "";     // RELEASE_URL
    std::string review = "";      // REVIEW_URL, or the commit's URL where it is empty
    std::string datetime = "";    // when the check ended, "2027-01-03T00:15:00Z"
};

// The variables above from the environment, and `now` as the datetime, in UTC.
Classroom50 classroom50FromEnvironment(std::time_t now);

// "2027-01-03T00:15:00Z"
std::string utcDatetime(std::time_t time);

// Classroom 50's result.json (schema "classroom50/result/v1"): the submission's fields, the
// score and max-score, and a test per case ("twoNumbers: product_typed_first") with passed,
// score, max-score and the hint as message; a program not checked is one test worth its
// points that scores 0, with why as message. Scores are whole numbers, the sums of the tests':
// points, or where --points gives fractions tenths or hundredths of a point (the finest that
// the points file uses; 2.5 points is 25 tenths).
std::string classroom50Json(const LearnerRecord& learner, const Classroom50& submission);

// ---- PrairieLearn ------------------------------------------------------------------------

// results.json of PrairieLearn's external grading: gradable (false when the learner's folder
// could not be checked at all, or when nothing could be run because it does not compile, with
// the reason as message), score from 0 to 1, a message with the points, an output that sums
// up each program, and a test per case with name, description, points, max_points, message
// (the hint) and output (the case's detail). PrairieLearn refuses a result of 100 KiB or
// more: past `limit` bytes the tests' outputs are left out, and past it again all hints but
// the first of each program, as in GitHub Classroom's result.
inline constexpr std::size_t prairielearnResultLimit = 96 << 10;
std::string prairielearnJson(const LearnerRecord& learner,
                             std::size_t limit = prairielearnResultLimit);

}  // namespace checker
