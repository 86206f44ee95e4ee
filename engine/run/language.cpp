#include "run/language.h"

#include <array>
#include <string_view>
#include <utility>

namespace runner {

namespace {

// The last part of a path.
std::string_view baseName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// An interpreter's name, with any version after it ("python3.11", "node18") left out.
std::string_view withoutVersion(std::string_view name) {
    while (!name.empty() &&
           ((name.back() >= '0' && name.back() <= '9') || name.back() == '.' || name.back() == '-'))
        name.remove_suffix(1);
    return name;
}

Language ofInterpreter(std::string_view name) {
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
    const std::string_view bare = withoutVersion(baseName(name));
    for (const auto& [interpreter, language] : interpreters) {
        if (bare == interpreter) return language;
    }
    return Language::unknown;
}

Language ofExtension(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, Language>, 12> extensions = {{
        {".py", Language::python},
        {".js", Language::javascript},
        {".mjs", Language::javascript},
        {".cjs", Language::javascript},
        {".sh", Language::shell},
        {".bash", Language::shell},
        {".awk", Language::awk},
        {".jar", Language::java},
        {".class", Language::java},
        {".java", Language::java},
        {".rs", Language::rust},
        {".go", Language::go},
    }};
    const std::string_view name = baseName(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return Language::unknown;
    for (const auto& [extension, language] : extensions) {
        if (name.substr(dot) == extension) return language;
    }
    return Language::unknown;
}

}  // namespace

Language languageOf(const std::vector<std::string>& command) {
    std::size_t first = 0;
    // "env python3": the program that env starts, past its options and assignments.
    if (!command.empty() && baseName(command[0]) == "env") {
        first = 1;
        while (first < command.size() &&
               (command[first].starts_with('-') || command[first].find('=') != std::string::npos))
            ++first;
    }
    if (first >= command.size()) return Language::unknown;
    if (const Language interpreter = ofInterpreter(command[first]);
        interpreter != Language::unknown)
        return interpreter;
    // A script or a class run by itself: its extension.
    return ofExtension(command[first]);
}

}  // namespace runner
