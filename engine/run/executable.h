// Finding the file a command names: the one test of an executable file and the one PATH
// lookup, for the runner, the sandbox's view of a script's interpreter and the checker's
// command line alike.
#pragma once

#include <string>
#include <vector>

namespace runner {

// Whether path names a regular file, after symbolic links, that this process may execute.
bool isExecutableFile(const std::string& path);

// The caller's PATH, or the usual folders when it has none.
std::string searchPath();

// The executable file that a name without a slash stands for, as a shell finds it: DIR/name
// for the first DIR of PATH that holds one; empty when none does. An empty entry of PATH is
// skipped: it would stand for the current directory, which for a run is its working
// directory, not the caller's.
std::string findInPath(const std::string& name);

// Whether the file starts as an ELF program does (a compiled program, not a script).
bool isElf(const std::string& path);

// The words of a script's #! line (the interpreter first), or none where the file does not
// start with one. Only the first 256 bytes are read, as many as the kernel reads of that line:
// the file may be a candidate's, sparse and of any size without a line end.
std::vector<std::string> shebangWords(const std::string& path);

}  // namespace runner
