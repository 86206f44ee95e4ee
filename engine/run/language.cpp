/*
 * Tells a language from a program's name or a file's extension, by two fixed tables. Both lookups
 * drop the folders first, so a dot or a name in a folder's part of the path has no say. languageOf
 * leaves the order between them to readCommand, which calls back into this code: the interpreter
 * first, then the extension.
 */
#include "run/language.h"

#include <array>
#include <utility>

#include "run/command.h"

namespace runner {

namespace {

// The last part of a path.
std::string_view baseName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// An interpreter's name, with any version after it ("python3.11", "node18") left out.
std::string_view withoutVersion(std::string_view name) {
    // Strips from the end only: "python3.11" loses 11, the dot and 3 and leaves "python". A name
    // of nothing but such characters ends up empty and matches no interpreter.
    while (!name.empty() &&
           ((name.back() >= '0' && name.back() <= '9') || name.back() == '.' || name.back() == '-'))
        name.remove_suffix(1);
    return name;
}

// The language and the tool are independent: .pl and .rb have a tool but no language known here,
// .go the reverse. The array's size must be kept in step with its rows, since a larger one would
// add rows with an empty extension.
constexpr std::array<FileKind, 16> fileKinds = {{
    {".py", Language::python, "python3"},
    {".js", Language::javascript, "node"},
    {".mjs", Language::javascript, "node"},
    {".cjs", Language::javascript, "node"},
    {".sh", Language::shell, "bash"},
    {".bash", Language::shell, "bash"},
    {".pl", Language::unknown, "perl"},
    {".rb", Language::unknown, "ruby"},
    {".awk", Language::awk, "awk"},
    {".jar", Language::java, "java"},
    {".class", Language::java, "java"},
    {".c", Language::c, "gcc"},
    {".cpp", Language::cpp, "g++"},
    {".java", Language::java, "javac"},
    {".rs", Language::rust, "rustc"},
    {".go", Language::go, ""},
}};

}  // namespace

const FileKind* fileKindOf(std::string_view path) {
    const std::string_view name = baseName(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    for (const FileKind& kind : fileKinds) {
        // Compares from the last dot on, dot included and case counting: "a.tar.sh" is looked up
        // as ".sh". The pointer returned is into the constant table, so it stays valid and is not
        // the caller's to free.
        if (name.substr(dot) == kind.extension) return &kind;
    }
    return nullptr;
}

Language interpreterLanguage(std::string_view program) {
    static constexpr std::array<std::pair<std::string_view, Language>, 14> interpreters = {{
        {"python", Language::python},
        {"pypy", Language::python},
        {"java", Language::java},
        {"node", Language::javascript},
        {"nodejs", Language::javascript},
        {"sh", Language::shell},
        {"bash", Language::shell},
        {"dash", Language::shell},
        {"zsh", Language::shell},
        {"ksh", Language::shell},
        {"awk", Language::awk},
        {"gawk", Language::awk},
        {"mawk", Language::awk},
        {"nawk", Language::awk},
    }};
    const std::string_view bare = withoutVersion(baseName(program));
    for (const auto& [interpreter, language] : interpreters) {
        // The whole name must match, not its beginning, which is why "nodejs" has a row beside
        // "node".
        if (bare == interpreter) return language;
    }
    return Language::unknown;
}

Language languageOf(const std::vector<std::string>& command) {
    return readCommand(command).language;
}

}  // namespace runner
