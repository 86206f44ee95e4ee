// The language a candidate is written in, as far as the checker can tell from its command:
// the interpreter's name, or the file's extension. Hints speak of that language's own ways
// to print.
#pragma once

#include <string>
#include <vector>

namespace runner {

enum class Language { unknown, c, cpp, python, java, javascript, rust, go, shell, awk };

// The language of a command: the interpreter it names (python3, java, node, bash, awk, ...),
// else the extension of the program or script (.py, .js, .sh, .class, .jar, ...); unknown for
// a compiled program, whose source language cannot be told.
Language languageOf(const std::vector<std::string>& command);

}  // namespace runner
