#include "options.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

#include "result_files.h"
#include "run/executable.h"

namespace checker {

namespace {

// The whole text as a number from lo to hi.
template <class Number>
Number number(const std::string& option, const std::string& text, Number lo, Number hi) {
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < lo || value > hi) {
        throw UsageError(option + " takes a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + text + "'");
    }
    return value;
}

// A case's row name: the name as the text report shows it, with blanks, names the same row.
std::string rowName(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// value, where it is one of the choices.
std::string oneOf(const std::string& option, const std::string& value,
                  const std::vector<std::string>& choices) {
    if (std::find(choices.begin(), choices.end(), value) != choices.end()) return value;
    std::string list;
    for (const std::string& choice : choices) list += (list.empty() ? "" : ", ") + choice;
    throw UsageError(option + " takes one of " + list + ", not '" + value + "'");
}

// KIND=VISIBILITY: Gradescope's visibility of one kind of case.
void setVisibility(Settings& s, const std::string& value) {
    const std::size_t equals = value.find('=');
    const std::string kind = oneOf("--gradescope-visibility", value.substr(0, equals),
                                   {"defined", "hardening", "random"});
    if (equals == std::string::npos)
        throw UsageError("--gradescope-visibility takes KIND=VISIBILITY");
    const std::string visibility =
        oneOf("--gradescope-visibility", value.substr(equals + 1),
              {"visible", "hidden", "after_due_date", "after_published"});
    (kind == "defined"     ? s.visibleDefined
     : kind == "hardening" ? s.visibleHardening
                           : s.visibleRandom) = visibility;
}

// The result format whose option this is, or nullptr.
const ResultFormat* formatOf(std::string_view option) {
    for (const ResultFormat& f : resultFormats()) {
        if (f.option == option) return &f;
    }
    return nullptr;
}

bool takesValue(std::string_view option) {
    static const std::vector<std::string_view> withValue = {"--dir",
                                                            "--case",
                                                            "--random",
                                                            "--seed",
                                                            "--reference",
                                                            "--jobs",
                                                            "--timeout",
                                                            "--memory",
                                                            "--allow",
                                                            "--class",
                                                            "--reveal",
                                                            "--points",
                                                            "--gradescope-visibility"};
    if (const ResultFormat* f = formatOf(option)) return !f->value.empty();
    return std::find(withValue.begin(), withValue.end(), option) != withValue.end();
}

void set(Settings& s, const std::string& option, const std::string& value) {
    if (value.empty()) throw UsageError(option + " needs a value");
    if (const ResultFormat* f = formatOf(option))
        s.*f->file = value;
    else if (option == "--dir")
        s.dir = value;
    else if (option == "--case")
        s.cases.push_back(rowName(value));
    else if (option == "--random")
        s.random = number(option, value, 0, 1'000'000);
    else if (option == "--seed")
        s.seed = number<std::uint64_t>(option, value, 0, UINT64_MAX);
    else if (option == "--reference")
        s.reference = value;
    else if (option == "--jobs")
        s.jobs = number(option, value, 1u, 1024u);
    else if (option == "--timeout")
        s.timeout = std::chrono::seconds(number(option, value, 1, 3600));
    else if (option == "--allow")
        s.allow.push_back(value);
    else if (option == "--memory")
        s.memoryMiB = number<std::size_t>(option, value, 0, 1u << 20);
    else if (option == "--class")
        s.classDir = value;
    else if (option == "--reveal")
        s.reveal = oneOf(option, value, {"kind", "difference", "full"});
    else if (option == "--points")
        s.points = value;
    else if (option == "--gradescope-visibility")
        setVisibility(s, value);
}

}  // namespace

Settings parse(const std::vector<std::string>& args, const std::vector<std::string>& programs) {
    Settings s;
    std::vector<std::string> positional;
    bool dashes = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            dashes = true;
            s.command.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (!arg.starts_with("-") || arg == "-") {
            positional.push_back(arg);
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string option = arg.substr(0, equals);
        if (takesValue(option)) {
            if (equals != std::string::npos) {
                set(s, option, arg.substr(equals + 1));
            } else if (i + 1 < args.size()) {
                set(s, option, args[++i]);
            } else {
                throw UsageError(option + " needs a value");
            }
        } else if (equals != std::string::npos) {
            throw UsageError(option + " takes no value");
        } else if (arg == "--help" || arg == "-h") {
            s.help = true;
        } else if (arg == "--all") {
            s.all = true;
        } else if (arg == "--verbose") {
            s.verbose = true;
        } else if (arg == "--only-found") {
            s.onlyFound = true;
        } else if (arg == "--no-sandbox") {
            s.sandbox = false;
        } else if (arg == "--points-hardening") {
            s.pointsHardening = true;
        } else if (const ResultFormat* f = formatOf(arg)) {
            s.*f->flag = true;
        } else if (arg == "--merge") {
            s.merge.emplace_back();  // marks --merge; the files follow as its arguments
        } else {
            throw UsageError("unknown option '" + arg + "'");
        }
    }
    if (s.help) return s;

    if (!s.merge.empty()) {
        if (positional.empty()) throw UsageError("--merge needs the JSON files to gather");
        if (s.gradebook.empty() && s.html.empty())
            throw UsageError("--merge writes a gradebook or a page: give --gradebook or --html");
        s.merge = positional;
        return s;
    }
    if (!s.classDir.empty()) {
        if (!positional.empty() || dashes || !s.dir.empty())
            throw UsageError("give either --class DIR, --dir DIR or PROGRAM and its candidate");
        if (!s.cases.empty())
            throw UsageError("--case names a case of one PROGRAM, not of --class");
        std::vector<std::string_view> oneLearner;
        bool given = false;
        for (const ResultFormat& f : resultFormats()) {
            if (!f.oneLearner) continue;
            oneLearner.push_back(f.option);
            given = given || (f.file != nullptr ? !(s.*f.file).empty() : s.*f.flag);
        }
        if (given) {
            std::string list;
            for (std::size_t i = 0; i < oneLearner.size(); ++i)
                list += (i == 0                      ? ""
                         : i + 1 < oneLearner.size() ? ", "
                                                     : " and ") +
                        std::string(oneLearner[i]);
            throw UsageError(list +
                             " grade one learner: give --dir DIR, or --json FILE per learner");
        }
        return s;
    }
    if (!s.dir.empty()) {
        if (!positional.empty() || dashes) {
            throw UsageError("give either --dir DIR or PROGRAM and its candidate, not both");
        }
        if (!s.cases.empty()) throw UsageError("--case names a case of one PROGRAM, not of --dir");
        return s;
    }
    if (s.onlyFound) throw UsageError("--only-found goes with --dir");
    if (positional.empty())
        throw UsageError("nothing to check: give PROGRAM CANDIDATE or --dir DIR");
    s.program = positional[0];
    if (std::find(programs.begin(), programs.end(), s.program) == programs.end()) {
        throw UsageError("no program named '" + s.program + "' (--help lists them)");
    }
    if (dashes) {
        if (positional.size() > 1)
            throw UsageError("give either CANDIDATE or -- COMMAND, not both");
        if (s.command.empty()) throw UsageError("no command after --");
    } else {
        if (positional.size() < 2) {
            throw UsageError("no candidate for " + s.program +
                             ": give CANDIDATE or -- COMMAND ARGS...");
        }
        if (positional.size() > 2) throw UsageError("too many arguments: '" + positional[2] + "'");
        // A lone candidate is a file, as a path with a slash would be: "a.out" is ./a.out.
        s.command = {positional[1].find('/') == std::string::npos ? "./" + positional[1]
                                                                  : positional[1]};
    }
    return s;
}

std::string usage(const std::string& name, const std::vector<std::string>& programs) {
    std::string text =
        "usage: " + name +
        " [OPTIONS] PROGRAM CANDIDATE\n"
        "       " +
        name +
        " [OPTIONS] PROGRAM -- COMMAND ARGS...\n"
        "       " +
        name +
        " [OPTIONS] --dir DIR\n"
        "       " +
        name +
        " [OPTIONS] --class DIR\n"
        "       " +
        name +
        " --merge --gradebook FILE JSON...\n"
        "\n"
        "Runs the cases of PROGRAM against CANDIDATE, an executable, or against COMMAND, e.g.\n"
        "-- python3 twoNumbers.py. Each run starts in an empty directory of its own that holds\n"
        "only the case's files, with the case's input on stdin. --dir DIR checks every program\n"
        "it finds in DIR by name; --class DIR checks every folder in DIR as one learner's.\n"
        "\n"
        "  --all            also the hardening cases: input the exercise leaves open\n"
        "  --case NAME      only the case NAME, of either kind, as the report names it\n"
        "                   (product_typed_first or \"product typed first\"); repeatable\n"
        "  --verbose        every failure in full, also those with the same difference as\n"
        "                   an earlier one\n"
        "  --only-found     with --dir: end with status 0 when every program found there\n"
        "                   passes, though some are missing\n"
        "  --random N       N random inputs per program, compared with our own build\n"
        "  --seed S         the seed of the random inputs, to repeat a run\n"
        "  --no-sandbox     run candidates without the sandbox (docs/sandbox.md says what that\n"
        "                   leaves open)\n"
        "  --allow DIR      let sandboxed candidates see DIR, read-only (an interpreter's\n"
        "                   installation under a home directory, say); may be repeated\n"
        "  --reference DIR  our own build of the programs (default: beside the checker)\n"
        "  --jobs N         runs at a time (default: one per core)\n"
        "  --timeout S      seconds a run may take (default 10)\n"
        "  --memory MIB     memory of all of a case's processes together in MiB, 0 for no\n"
        "                   limit (default 1024)\n"
        "  --points FILE    the points of cases, from a CSV of program,case,points (default\n"
        "                   1 each)\n"
        "  --points-hardening  the hardening cases and random inputs count points too\n"
        "  --reveal LEVEL   what a learner is shown of a failing case: kind (its name and\n"
        "                   the hint), difference (and the first difference), full (default)\n";
    // The result files, from their table: each help under the one column of the short options,
    // or a column further on for a longer one.
    for (const ResultFormat& f : resultFormats()) {
        std::string line = "  " + std::string(f.option);
        if (!f.value.empty()) line += " " + std::string(f.value);
        line += std::string(line.size() < 19   ? 19 - line.size()
                            : line.size() < 25 ? 25 - line.size()
                                               : 2,
                            ' ');
        for (const char c : f.help)
            line += c == '\n' ? std::string("\n") + std::string(19, ' ') : std::string(1, c);
        text += line + "\n";
    }
    text +=
        "  --gradescope-visibility KIND=V  Gradescope's visibility of defined, hardening or\n"
        "                   random cases: visible, hidden, after_due_date, after_published\n"
        "  --merge          gather the JSON files given (--json of each learner) into one\n"
        "                   gradebook or page\n"
        "  --help           this text\n"
        "\n"
        "Exit status: 0 when every case passes, 1 when one fails or --dir misses a program,\n"
        "2 when the checker cannot do its job. --class and --merge end with 0 once every\n"
        "learner is graded.\n"
        "\n"
        "Programs:";
    for (const auto& program : programs) text += " " + program;
    return text + "\n";
}

namespace {

// The path from the root, without the "." steps that name no directory of their own. ".."
// steps stay: after a symbolic link they lead elsewhere than a lexical cut would.
std::string absolutePath(const std::string& path) {
    std::filesystem::path clean;
    for (const auto& step : std::filesystem::absolute(path)) {
        if (step != ".") clean /= step;
    }
    return clean.string();
}

std::string executablePath(const std::string& name) {
    if (name.find('/') == std::string::npos) {
        const std::string found = runner::findInPath(name);
        if (found.empty()) throw UsageError(name + ": no such command in PATH");
        return absolutePath(found);
    }
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) throw UsageError(name + ": no such file");
    if (S_ISDIR(st.st_mode)) throw UsageError(name + ": is a directory, not a program");
    if (!runner::isExecutableFile(name)) {
        throw UsageError(name + ": is not executable (chmod +x, or name its interpreter after --)");
    }
    return absolutePath(name);
}

// A JVM's class path made ready to run from another directory: each entry absolute. Without
// one (and without -jar or a module), the class path that the JVM takes by default, the current
// directory, is named: each run's current directory is its own fresh one.
void resolveClassPath(std::vector<std::string>& command) {
    bool named = false;
    for (std::size_t i = 1; i < command.size(); ++i) {
        std::string& arg = command[i];
        std::string* value = nullptr;
        std::size_t from = 0;
        if ((arg == "-cp" || arg == "-classpath" || arg == "--class-path") &&
            i + 1 < command.size()) {
            value = &command[++i];
        } else if (arg.starts_with("--class-path=")) {
            value = &arg;
            from = arg.find('=') + 1;
        } else if (arg == "-jar" || arg == "-m" || arg == "--module" ||
                   arg.starts_with("--module=")) {
            return;
        } else if (arg == "-p" || arg == "--module-path" || arg == "--add-modules") {
            ++i;
            continue;
        } else if (!arg.starts_with("-")) {
            break;  // the main class or source file: what follows is the program's
        } else {
            continue;
        }
        named = true;
        std::string entries = value->substr(0, from);
        for (std::size_t at = from; at <= value->size();) {
            const std::size_t end = std::min(value->find(':', at), value->size());
            const std::string entry = value->substr(at, end - at);
            entries += (at > from ? ":" : "") + (entry.empty() ? entry : absolutePath(entry));
            at = end + 1;
        }
        *value = entries;
    }
    if (!named) command.insert(command.begin() + 1, {"-cp", absolutePath(".")});
}

}  // namespace

std::vector<std::string> resolve(const std::vector<std::string>& command) {
    std::vector<std::string> resolved = {executablePath(command.at(0))};
    const bool java = std::filesystem::path(command[0]).filename() == "java";
    for (std::size_t i = 1; i < command.size(); ++i) {
        const std::string& arg = command[i];
        std::error_code error;
        const bool names = !arg.empty() && !arg.starts_with("-") &&
                           std::filesystem::exists(std::filesystem::symlink_status(arg, error));
        resolved.push_back(names ? absolutePath(arg) : arg);
    }
    if (java) resolveClassPath(resolved);
    return resolved;
}

}  // namespace checker
