// The programs of a folder found by their names: an executable, a script or a class run with
// its interpreter, or a source (or the folder's Makefile) built first, in the sandbox like any
// run of a candidate. Only what lies in the folder is taken: a link out of it is not run.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "options.h"
#include "results.h"
#include "run/runner.h"

namespace checker {

// How one program of the folder runs, or why it cannot.
struct Candidate {
    std::vector<std::string> command = {};  // ready to run (see resolve()); empty when absent
    std::string file = "";                  // the file found ("twoNumbers.py"); empty when none
    // Why the program cannot run: missing, does not build, or another reason ("not
    // executable", "python3 is not installed", ...); checked() when it can.
    NotChecked absent = {};
    std::string buildLog = "";  // what the compiler said, when the source does not build
    // What was handed in, as the checker's own command line takes it: the source that was
    // built, or else the command itself. What a rerun of a case names.
    std::vector<std::string> handedIn = {};
    // What was checked, as the report names it: the command, or the source that was built.
    std::string shown = "";
    // Said under every failing case of the program: its script's Windows line ends.
    std::string hint = "";
};

// Finds the programs in settings.dir. The files that builds make are kept in a private folder
// open to every user (a candidate may run as a user of its own), removed with this object.
class Candidates {
public:
    explicit Candidates(const Settings& settings);
    ~Candidates();
    Candidates(const Candidates&) = delete;
    Candidates& operator=(const Candidates&) = delete;

    // Each program's candidate, in the order of `programs`; the sources are built side by side,
    // as many at a time as --jobs says.
    std::vector<Candidate> find(const std::vector<std::string>& programs) const;

    // The program built from the source or Makefile at path, as find() builds it; an empty
    // command where path is no such file (buildable() says which are).
    Candidate build(const std::string& program, const std::string& path) const;
    static bool buildable(const std::string& path);

private:
    Candidate findOne(const std::string& program) const;
    Candidate take(const std::string& program, const std::string& path) const;
    Candidate buildSource(const std::string& program, const std::string& source) const;
    Candidate buildWithMake(const std::string& program, const std::string& makefile) const;
    Candidate keep(const std::string& program, const runner::Result& r,
                   const std::function<bool(const runner::Entry&)>& made, const std::string& wanted,
                   const std::string& tool, bool executable) const;

    std::string dir_;
    unsigned jobs_;                // builds at a time, as --jobs says; 0: one per core
    std::filesystem::path real_;   // the folder's canonical path: what it holds lies under it
    std::filesystem::path class_;  // under --class, the class's: where the other learners are
    runner::Options options_;      // of a build: a candidate's sandbox and limits
    std::filesystem::path built_;
};

// Removes the folders of built programs of every Candidates that exists now; for a caller
// about to end on a signal, whose objects are not destroyed.
void removeEveryBuild();

}  // namespace checker
