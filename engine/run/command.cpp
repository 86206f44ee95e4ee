/*
 * Reads a command's words into a Command, finds the files that names and scripts stand for, and
 * writes words back as text. readCommand steps past a leading env to the word that names what
 * runs, then reads a JVM's class path, then asks interpreterLanguage for the language and, failing
 * that, fileKindOf. Class paths are kept as positions in `words`, so changing `words` afterwards
 * changes or breaks what classPathEntries returns. The reading itself touches no file;
 * programPath, interpreterOf and scriptOf may consult the file system.
 */
#include "run/command.h"

#include <algorithm>
#include <filesystem>

#include "run/executable.h"

namespace runner {

namespace fs = std::filesystem;

namespace {

bool isEnv(const std::string& word) { return fs::path(word).filename() == "env"; }

// Where a JVM's words name its class path, before the main class or source file (what follows
// that is the program's); whether it takes its default one instead.
void readClassPath(Command& c) {
    // Set only by a class path. The early return for an archive or a module bypasses the last
    // line, which leaves defaultClassPath at its initial false.
    bool named = false;
    for (std::size_t i = 1; i < c.words.size(); ++i) {
        const std::string& arg = c.words[i];
        // A -cp that is the last word fails the size test and ends in the final branch as one more
        // option, so ++i never leaves the words.
        if ((arg == "-cp" || arg == "-classpath" || arg == "--class-path") &&
            i + 1 < c.words.size()) {
            c.classPaths.push_back({.word = ++i});
        } else if (arg.starts_with("--class-path=")) {
            c.classPaths.push_back({.word = i, .from = arg.find('=') + 1});
        } else if (arg == "-jar" || arg == "-m" || arg == "--module" ||
                   arg.starts_with("--module=")) {
            return;
        } else if (arg == "-p" || arg == "--module-path" || arg == "--add-modules") {
            // The option's value is skipped too: in "-p mods -cp x Main", mods would otherwise
            // pass for the main class and end the loop before -cp.
            ++i;
            continue;
        } else if (!arg.starts_with("-")) {
            break;
        } else {
            continue;
        }
        named = true;
    }
    c.defaultClassPath = !named;
}

}  // namespace

std::vector<std::string> Command::classPathEntries() const {
    std::vector<std::string> entries;
    for (const ClassPath& path : classPaths) {
        const std::string& value = words[path.word];
        // The bound is <=, not <, so that an empty entry at the end counts: ":a:" gives "", "a"
        // and "", the last with `at` equal to the size, 3. An empty value gives one empty entry.
        for (std::size_t at = path.from; at <= value.size();) {
            const std::size_t end = std::min(value.find(':', at), value.size());
            entries.push_back(value.substr(at, end - at));
            at = end + 1;
        }
    }
    return entries;
}

Command readCommand(std::vector<std::string> words) {
    Command c;
    c.words = std::move(words);
    if (c.words.empty()) return c;
    if (isEnv(c.words[0])) {
        c.started = 1;
        while (c.started < c.words.size() && (c.words[c.started].starts_with('-') ||
                                              c.words[c.started].find('=') != std::string::npos))
            ++c.started;
    }
    c.java = fs::path(c.words[0]).filename() == "java";
    if (c.java) readClassPath(c);
    // An env that starts nothing ("env -i") leaves `started` equal to the number of words: it
    // indexes no word then, and the language stays unknown.
    if (c.started >= c.words.size()) return c;
    // The interpreter named; else a script or a class run by itself: its extension.
    c.language = interpreterLanguage(c.words[c.started]);
    if (c.language == Language::unknown) {
        const FileKind* kind = fileKindOf(c.words[c.started]);
        if (kind != nullptr) c.language = kind->language;
    }
    return c;
}

std::string programPath(const std::string& name) {
    // Made absolute by its text and the current directory alone: the path comes back even where no
    // such file exists.
    if (name.find('/') != std::string::npos) return fs::absolute(name).string();
    return findInPath(name);
}

Interpreter interpreterOf(const std::string& script) {
    const std::vector<std::string> words = shebangWords(script);
    if (words.empty()) return {};
    if (!isEnv(words[0])) return {.path = words[0]};
    if (words.size() == 1) return {.path = words[0], .throughEnv = true};
    const std::string& name = words[1] == "-S" && words.size() > 2 ? words[2] : words[1];
    return {.path = findInPath(name), .throughEnv = true};
}

std::string scriptOf(const Command& command) {
    std::error_code ignored;
    // Starts past the program itself. The error_code overload keeps an argument that cannot be
    // examined from throwing; it just does not count as a file.
    for (std::size_t i = 1; i < command.words.size(); ++i) {
        const fs::path arg = command.words[i];
        if (arg.is_absolute() && fs::is_regular_file(arg, ignored)) return arg.string();
    }
    return "";
}

namespace {

// Takes an unsigned char because a negative char would shift to a negative index. Always two
// digits: 0x0a gives "0a".
std::string hex2(unsigned char byte) {
    constexpr std::string_view digits = "0123456789abcdef";
    return {digits[byte >> 4], digits[byte & 15]};
}

}  // namespace

std::string shellWord(std::string_view word) {
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("_@%+=:,./-").find(c) != std::string_view::npos;
    };
    // An empty word must not pass as plain: written bare it would vanish from the command line. It
    // falls through to the last form and becomes ''.
    if (!word.empty() && std::all_of(word.begin(), word.end(), plain)) return std::string(word);
    // A byte that does not print, or is not ASCII, goes as its escape in $'...', which the
    // shell reads back as the byte: nothing of the word acts on the terminal that shows it.
    const auto printable = [](char c) { return c >= 0x20 && c <= 0x7e; };
    if (!std::all_of(word.begin(), word.end(), printable)) {
        std::string quoted = "$'";
        for (const char c : word) {
            // Inside $'...' a backslash starts an escape and a quote ends the word, so both need a
            // backslash before them.
            if (c == '\\' || c == '\'') {
                quoted += {'\\', c};
            } else if (printable(c)) {
                quoted += c;
            } else {
                quoted += "\\x" + hex2(static_cast<unsigned char>(c));
            }
        }
        return quoted + "'";
    }
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped one and
    // opens them again: it's becomes 'it'\''s'.
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string commandText(const std::vector<std::string>& words, Quoting quoting) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += quoting == Quoting::shell ? shellWord(word) : word;
    }
    return text;
}

}  // namespace runner
