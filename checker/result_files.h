// The result files of a check, as one table: each format's option, its help, and the writer
// that makes its text from the records. The command line, the usage text, the files' set-up
// before a check, their writing after it, and --merge all read the table.
#pragma once

#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "options.h"
#include "results.h"

namespace checker {

// What a writer makes a file of: the records of the learners checked, in their order.
struct Checked {
    const std::vector<LearnerRecord>& learners;
    const std::vector<std::string>& programs;  // the suite's, in its order
    const Settings& settings;
    // One folder or one program was checked (its learner's page, the platforms' formats),
    // rather than a class or the files of --merge (the class page).
    bool oneLearner = false;
    std::string folder = "";  // the folder checked, whose name titles a learner's page
};

struct ResultFormat {
    std::string_view option;  // "--json"
    std::string_view value;   // what the option takes ("FILE"), or nothing for a flag
    // What the option writes, for the usage text; each line feed goes on under its first line.
    std::string_view help;
    std::string Settings::*file;  // where the option puts its file, or nullptr
    // Or, for a flag, whether it was given: its text is a line of a GitHub Actions step's
    // output, appended to the file that GITHUB_OUTPUT names.
    bool Settings::*flag;
    bool oneLearner;  // it grades one learner: not with --class, not by --merge
    std::string (*text)(const Checked& checked);
};

// Every format, in the order the files are written.
const std::vector<ResultFormat>& resultFormats();

// The result files that settings ask for, each created before a check starts, so that one that
// cannot be made stops the check before it starts, and written once it is over.
class ResultFiles {
public:
    // merging: for --merge, which leaves out the formats of one learner. Throws UsageError
    // for a file that cannot be created.
    ResultFiles(const Settings& settings, bool merging);
    // Writes each file that checked.settings (the same settings) names its text and closes it;
    // GitHub Classroom's line is appended to the file that GITHUB_OUTPUT names, or printed.
    // Throws std::runtime_error when it cannot.
    void write(const Checked& checked);

private:
    bool merging_;
    std::map<std::string, std::ofstream> files_;  // by path: two options may name one file
};

}  // namespace checker
