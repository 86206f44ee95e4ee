// The result files that grading platforms read, each from the platform's published description,
// for one learner's records: Gradescope's results.json, GitHub Classroom's base64 result of a
// grading step, PrairieLearn's results.json. Pure functions, as in formats.h, but for
// appendGithubOutput, which writes the step's output where GitHub Actions reads it.
#pragma once

#include <cstddef>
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
// status "pass", "fail" or "error", max_score, and a test per case with name, status, score,
// message, test_code (the command that checks the case alone), filename (the program),
// line_no and execution_time. The reporter step reads it from an environment variable, which
// Linux caps at 128 KiB: past `limit` bytes of JSON the messages hold the hints alone, and past
// it again the tests hold no message at all (their names, statuses and scores stay).
inline constexpr std::size_t githubResultLimit = 64 << 10;
std::string githubClassroomJson(const LearnerRecord& learner,
                                std::size_t limit = githubResultLimit);

// "result=BASE64\n": the step's output line, the JSON above in base64.
std::string githubClassroomOutput(const LearnerRecord& learner);

// Appends `line` to the file that `githubOutput` names (GITHUB_OUTPUT) or, where that is null
// or empty, writes it to stdout. Throws std::runtime_error when it cannot.
void appendGithubOutput(const std::string& line, const char* githubOutput);

// ---- PrairieLearn ------------------------------------------------------------------------

// results.json of PrairieLearn's external grading: gradable (false when the learner's folder
// could not be checked at all, with the reason as message), score from 0 to 1, a message
// with the points, an output that sums up each program, and a test per case with name,
// description, points, max_points, message (the hint) and output (the case's detail).
std::string prairielearnJson(const LearnerRecord& learner);

}  // namespace checker
