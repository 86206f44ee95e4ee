// A candidate's command read once: the program it starts, the interpreter, script and class
// path where that program runs one, and the language it is written in. The checker makes a
// command ready to run from it, the runner finds the program by it, the sandbox's view binds
// what it names, and the hints speak of its language; none of them reads the words again.
// And the command back as text: to show it, or to paste it into a shell.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "run/language.h"

namespace runner {

struct Command {
    // Where a JVM's class path is named: the word that holds it, and where its entries begin
    // in that word (past "--class-path=").
    struct ClassPath {
        std::size_t word = 0;
        std::size_t from = 0;
    };

    std::vector<std::string> words;  // as given: the program, then its arguments
    // The word that names what runs the candidate: the program, or what an env in front of
    // it starts (past env's options and assignments: "env -S LC_ALL=C node t.js").
    std::size_t started = 0;
    bool java = false;                  // the program is a JVM: a file named java
    std::vector<ClassPath> classPaths;  // a JVM's, before its main class
    // A JVM that names no class path, nor an archive (-jar) or a module: it reads the classes
    // of its current directory.
    bool defaultClassPath = false;
    Language language = Language::unknown;

    const std::string& program() const { return words.front(); }
    // The entries of the class paths named, in their order.
    std::vector<std::string> classPathEntries() const;
};

// The command read from its words; no file is looked at. Empty words make an empty command of
// unknown language (program() is not to be asked of it).
Command readCommand(std::vector<std::string> words);

// The file that a program's name starts: a name with a slash is a path from the current
// directory, made absolute; a bare name is looked up in PATH as a shell does (findInPath: an
// empty entry names no folder). Empty where the name is not found.
std::string programPath(const std::string& name);

// The interpreter that a script's #! line names, and whether it names it through env (then
// looked up in PATH, past env's -S; a line of env alone names env itself). Empty for a file
// without a #! line.
struct Interpreter {
    std::string path;
    bool throughEnv = false;
};
Interpreter interpreterOf(const std::string& script);

// The script an interpreter runs: the first argument after the program that is the absolute
// path of a regular file (a command made ready to run has its files' paths absolute); empty
// where there is none. Other arguments are only words to the program, whatever they name.
std::string scriptOf(const Command& command);

// A word as a shell reads it back: as it is when it holds only characters that a shell leaves
// alone, else in single quotes; a word with a byte that is not printable ASCII (a control
// byte, a line feed, UTF-8) in $'...' quotes, that byte as \xNN (bash, zsh and ksh read it).
std::string shellWord(std::string_view word);

// The words with a blank between them: each as it is, to be read (Quoting::none), or each as
// shellWord writes it, to be pasted into a shell (Quoting::shell).
enum class Quoting { none, shell };
std::string commandText(const std::vector<std::string>& words, Quoting quoting);

}  // namespace runner
