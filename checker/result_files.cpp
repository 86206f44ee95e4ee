/*
 * Holds the table of result formats and turns a finished check into files by walking it twice. The
 * constructor opens the file of every format the settings name and keeps the streams by path;
 * write makes each text and sends it to the stream found under the same path. Both passes must
 * therefore see the same settings and leave out the same rows. A row without a file member is a
 * flag, whose text goes to the GitHub output instead.
 */
#include "result_files.h"

#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "formats.h"
#include "html.h"
#include "platforms.h"

namespace checker {

namespace {

// The formats of one learner are of the first record: the only one where they are written.
const LearnerRecord& learner(const Checked& c) { return c.learners.front(); }

std::string gradescope(const Checked& c) {
    const Settings& s = c.settings;
    return gradescopeJson(learner(c), {.defined = visibilityName(s.visibleDefined),
                                       .hardening = visibilityName(s.visibleHardening),
                                       .random = visibilityName(s.visibleRandom)});
}

std::string page(const Checked& c) {
    return c.oneLearner ? learnerPage(learner(c), c.folder) : classPage(c.learners, c.programs);
}

}  // namespace

// Built on the first call and kept for the whole run, so references to its rows stay valid. Each
// row fills in either the file member or the flag member and leaves the other null; the loops
// below tell the two apart by that null.
const std::vector<ResultFormat>& resultFormats() {
    static const std::vector<ResultFormat> formats = {
        {"--json", "FILE", "the records of the check (per learner, program and case)",
         &Settings::json, nullptr, false, [](const Checked& c) { return recordsJson(c.learners); }},
        {"--junit", "FILE", "JUnit XML into FILE", &Settings::junit, nullptr, false,
         [](const Checked& c) { return junitXml(c.learners); }},
        {"--tap", "FILE", "TAP version 13", &Settings::tap, nullptr, false,
         [](const Checked& c) { return tapText(c.learners); }},
        {"--gradebook", "FILE", "a CSV of points per learner and program", &Settings::gradebook,
         nullptr, false, [](const Checked& c) { return gradebookCsv(c.learners, c.programs); }},
        {"--html", "FILE", "a page to look at in a browser", &Settings::html, nullptr, false, page},
        {"--gradescope", "FILE", "Gradescope's results.json", &Settings::gradescope, nullptr, true,
         gradescope},
        {"--prairielearn", "FILE", "PrairieLearn's results.json", &Settings::prairielearn, nullptr,
         true, [](const Checked& c) { return prairielearnJson(learner(c)); }},
        {"--classroom50", "FILE", "Classroom 50's result.json", &Settings::classroom50, nullptr,
         true,
         [](const Checked& c) {
             // The time is taken when the text is made, after the check.
             return classroom50Json(learner(c), classroom50FromEnvironment(std::time(nullptr)));
         }},
        {"--github-classroom", "",
         "the result of a GitHub Classroom grading step, appended as\nresult=BASE64 to the "
         "file GITHUB_OUTPUT names, or printed",
         nullptr, &Settings::githubClassroom, true,
         [](const Checked& c) { return githubClassroomOutput(learner(c)); }},
    };
    return formats;
}

ResultFiles::ResultFiles(const Settings& settings, bool merging) : merging_(merging) {
    for (const ResultFormat& f : resultFormats()) {
        // Skipping a row here also keeps its file from being created or emptied.
        if (f.file == nullptr || (merging && f.oneLearner)) continue;
        const std::string& path = settings.*f.file;
        if (path.empty() || files_.contains(path)) continue;
        // The stream is made inside the map and opened there; a map does not move its entries, so
        // the reference holds.
        std::ofstream& out = files_[path];
        // Truncating empties an older file now, before the check runs.
        out.open(path, std::ios::binary | std::ios::trunc);
        if (!out) throw UsageError(path + ": cannot create the file");
    }
}

void ResultFiles::write(const Checked& checked) {
    for (const ResultFormat& f : resultFormats()) {
        // The same rows as in the constructor: no stream was opened for them, and at() below would
        // throw.
        if (merging_ && f.oneLearner) continue;
        if (f.file == nullptr) {
            if (checked.settings.*f.flag)
                appendGithubOutput(f.text(checked), std::getenv("GITHUB_OUTPUT"));
            continue;
        }
        const std::string& path = checked.settings.*f.file;
        if (path.empty()) continue;
        std::ofstream& out = files_.at(path);
        out << f.text(checked);
        // Closed before the test, since buffered text may reach the disk only now and a full disk
        // would otherwise go unnoticed.
        out.close();
        if (!out) throw std::runtime_error(path + ": cannot write the file");
    }
}

}  // namespace checker
