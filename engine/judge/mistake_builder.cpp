// mistake_builder: makes a program's mistake build and its catalogue from the program's source
// and its catalogue of mistakes (NAME_mistakes.txt), at build time.
//
//   mistake_builder NAME SOURCE CATALOGUE PROGRAM_OUT TABLE_OUT
//
// PROGRAM_OUT is one C++ source holding a copy of SOURCE for each entry, each with the entry's
// changes applied and in a namespace of its own, and a main that runs the copy its first
// argument names (0 for the first entry); the changes may use <cctype> and <cmath>. TABLE_OUT is
// the catalogue as C++ data for the checker: each entry's name, words and fixes by language. A
// change whose text is not in the source exactly once, or a catalogue that cannot be read, ends the
// build with a message.
//
// The catalogue's format, one field a line, entries separated by their "mistake:" line:
//
//   # a comment
//   mistake: the short name a class summary counts
//   says: what a learner reads
//   python: the cause and fix in Python's words (also c, cpp, java, javascript, rust, go,
//           shell, awk)
//   replace: text of the source
//   with: the text that takes its place
//
// In replace and with, \n is a line feed, \t a tab, \s a blank and \\ a backslash; the fields
// take everything after ": " to the end of the line.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Entry {
    std::string name;
    std::string says;
    std::vector<std::pair<std::string, std::string>> fixes;    // language, words
    std::vector<std::pair<std::string, std::string>> changes;  // replace, with
    int line = 0;
};

const std::vector<std::string> languages = {"c",    "cpp", "python", "java", "javascript",
                                            "rust", "go",  "shell",  "awk"};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string unescaped(const std::string& text, const std::string& where) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) throw std::runtime_error(where + ": a \\ ends the line");
        switch (text[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 's': out += ' '; break;
        case '\\': out += '\\'; break;
        default: throw std::runtime_error(where + ": unknown escape \\" + text.substr(i, 1));
        }
    }
    return out;
}

std::vector<Entry> readCatalogue(const std::string& path) {
    std::istringstream in(readAll(path));
    std::vector<Entry> entries;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = path + ":" + std::to_string(number);
        if (line.empty() || line.starts_with("#")) continue;
        // "with:" alone: the text to replace is removed.
        std::size_t colon = line.find(": ");
        if (colon == std::string::npos && line.ends_with(":")) colon = line.size() - 1;
        if (colon == std::string::npos) throw std::runtime_error(where + ": not FIELD: TEXT");
        const std::string field = line.substr(0, colon);
        const std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
        if (field == "mistake") {
            entries.push_back(
                {.name = value, .says = "", .fixes = {}, .changes = {}, .line = number});
            continue;
        }
        if (entries.empty()) throw std::runtime_error(where + ": a field before any mistake:");
        Entry& e = entries.back();
        if (field == "says") {
            e.says = value;
        } else if (field == "replace") {
            e.changes.emplace_back(unescaped(value, where), "");
        } else if (field == "with") {
            if (e.changes.empty() || !e.changes.back().second.empty())
                throw std::runtime_error(where + ": with: without its replace:");
            e.changes.back().second = unescaped(value, where);
            if (e.changes.back().second.empty()) e.changes.back().second = std::string(1, '\0');
        } else if (std::find(languages.begin(), languages.end(), field) != languages.end()) {
            e.fixes.emplace_back(field, value);
        } else {
            throw std::runtime_error(where + ": unknown field " + field);
        }
    }
    for (Entry& e : entries) {
        const std::string where = path + ":" + std::to_string(e.line);
        if (e.says.empty()) throw std::runtime_error(where + ": the mistake has no says:");
        if (e.changes.empty()) throw std::runtime_error(where + ": the mistake has no change");
        for (auto& [from, to] : e.changes) {
            if (to.empty()) throw std::runtime_error(where + ": a replace: without its with:");
            if (to == std::string(1, '\0')) to.clear();  // "with: " alone removes the text
        }
    }
    if (entries.empty()) throw std::runtime_error(path + ": no mistakes");
    return entries;
}

// The source with the entry's changes applied, each to the only place its text is.
std::string applied(std::string source, const Entry& e, const std::string& path) {
    for (const auto& [from, to] : e.changes) {
        const std::size_t at = source.find(from);
        if (at == std::string::npos || from.empty())
            throw std::runtime_error(path + ":" + std::to_string(e.line) + ": mistake '" + e.name +
                                     "': its text to replace is not in the source");
        if (source.find(from, at + 1) != std::string::npos)
            throw std::runtime_error(path + ":" + std::to_string(e.line) + ": mistake '" + e.name +
                                     "': its text to replace is in the source more than once");
        source.replace(at, from.size(), to);
    }
    return source;
}

std::string literal(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The #include lines of a source, and the rest.
std::pair<std::string, std::string> split(const std::string& source) {
    std::istringstream in(source);
    std::string includes;
    std::string body;
    std::string line;
    while (std::getline(in, line)) {
        (line.starts_with("#include") ? includes : body) += line + "\n";
    }
    return {includes, body};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: mistake_builder NAME SOURCE CATALOGUE PROGRAM_OUT TABLE_OUT\n";
        return 2;
    }
    const std::string name = argv[1];
    try {
        const std::string source = readAll(argv[2]);
        const std::vector<Entry> entries = readCatalogue(argv[3]);
        // <cctype> and <cmath> for the changes' own use, beside the source's own headers.
        std::string includes = "#include <cctype>\n#include <cmath>\n";
        std::string bodies;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::string changed = applied(source, entries[i], argv[3]);
            const std::size_t at = changed.find("\nint main() {");
            if (at == std::string::npos)
                throw std::runtime_error(std::string(argv[2]) + ": no line 'int main() {'");
            changed.replace(at, 13, "\nint programMain() {");
            auto [own, body] = split(changed);
            std::istringstream ownLines(own);
            for (std::string line; std::getline(ownLines, line);) {
                if (includes.find(line + "\n") == std::string::npos) includes += line + "\n";
            }
            bodies += "namespace mistake" + std::to_string(i) + " {\n#line 1 \"" + name + "+" +
                      std::to_string(i) + "\"\n" + body + "}  // namespace mistake" +
                      std::to_string(i) + "\n";
        }
        std::string program =
            "// Made by mistake_builder from " + name + ".cpp and " + name +
            "_mistakes.txt: our program with one mistake, chosen by its "
            "first argument.\n" +
            includes + bodies + "\nint main(int argc, char** argv) {\n" + "    int entry = -1;\n" +
            "    if (argc == 2 && argv[1][0] != '\\0') {\n" + "        entry = 0;\n" +
            "        for (const char* c = argv[1]; *c != '\\0'; ++c) {\n" +
            "            if (*c < '0' || *c > '9' || entry > 10000) return 125;\n" +
            "            entry = entry * 10 + (*c - '0');\n" + "        }\n" + "    }\n" +
            "    switch (entry) {\n";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            program += "    case " + std::to_string(i) + ": return mistake" + std::to_string(i) +
                       "::programMain();\n";
        }
        program += "    default: return 125;\n    }\n}\n";

        std::string table =
            "// Made by mistake_builder from " + name +
            "_mistakes.txt.\n#include \"judge/mistakes.h\"\n\nnamespace catalogues {\n" +
            "runner::Catalogue " + name + "() {\n    return {\n";
        for (const Entry& e : entries) {
            table += "        {.name = " + literal(e.name) +
                     ",\n         .says = " + literal(e.says) + ",\n         .fixes = {";
            for (const auto& [language, words] : e.fixes)
                table += "{runner::Language::" + language + ", " + literal(words) + "}, ";
            table += "}},\n";
        }
        table += "    };\n}\n}  // namespace catalogues\n";

        // Written only when changed, so that an unchanged catalogue builds nothing again.
        for (const auto& [path, text] : {std::pair<std::string, std::string>{argv[4], program},
                                         std::pair<std::string, std::string>{argv[5], table}}) {
            std::ifstream old(path, std::ios::binary);
            std::ostringstream was;
            if (old) was << old.rdbuf();
            if (old && was.str() == text) continue;
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << text;
            if (!out.flush()) throw std::runtime_error(path + ": cannot be written");
        }
    } catch (const std::exception& e) {
        std::cerr << "mistake_builder: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
