// The programs of a folder found by their names: an executable, a script or a class run with
// its interpreter, or a source built first, in the sandbox like any run of a candidate.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "options.h"
#include "runner.h"

namespace checker {

// How one program of the folder runs, or why it cannot.
struct Candidate {
    std::vector<std::string> command = {};  // ready to run (see resolve()); empty when absent
    std::string file = "";                  // the file found ("twoNumbers.py"); empty when none
    // Why the program cannot run: "missing", "not executable", "does not build",
    // "python3 is not installed", ...; empty when it can.
    std::string absent = "";
    std::string buildLog = "";  // what the compiler said, when the source does not build
};

// Finds the programs in settings.dir. The files that builds make are kept in a private folder
// open to every user (a candidate may run as a user of its own), removed with this object.
class Candidates {
public:
    explicit Candidates(const Settings& settings);
    ~Candidates();
    Candidates(const Candidates&) = delete;
    Candidates& operator=(const Candidates&) = delete;

    // Each program's candidate, in the order of `programs`; the sources are built side by side.
    std::vector<Candidate> find(const std::vector<std::string>& programs) const;

private:
    Candidate findOne(const std::string& program) const;
    Candidate build(const std::string& program, const std::string& source,
                    const std::string& extension) const;

    std::string dir_;
    runner::Options options_;  // of a build: a candidate's sandbox and limits
    std::filesystem::path built_;
};

// Removes the folders of built programs of every Candidates that exists now; for a caller
// about to end on a signal, whose objects are not destroyed.
void removeEveryBuild();

}  // namespace checker
