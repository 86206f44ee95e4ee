// The language a candidate is written in, as far as the checker can tell from its command:
// the interpreter's name, or the file's extension. Hints speak of that language's own ways
// to print.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runner {

enum class Language { unknown, c, cpp, python, java, javascript, rust, go, shell, awk };

// What a file's extension says of it: its language, and the program that runs it (a script's
// interpreter, a JVM for classes and archives) or builds it (a compiler); "" where the checker
// has none for it.
struct FileKind {
    std::string_view extension;  // ".py"
    Language language;
    std::string_view tool;  // "python3"
};

// The kind of the file that a path names, by its extension; null for an extension not known.
const FileKind* fileKindOf(std::string_view path);

// The language of an interpreter, by its name with any version after it ("python3.11",
// "node18"); unknown for a program that is no interpreter known.
Language interpreterLanguage(std::string_view program);

// The language of a command (readCommand's): the interpreter it names (python3, java, node,
// bash, awk, ...), else the extension of the program or script (.py, .js, .sh, .class, .jar,
// ...); unknown for a compiled program, whose source language cannot be told.
Language languageOf(const std::vector<std::string>& command);

}  // namespace runner
