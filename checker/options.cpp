/*
 * Turns the command line into Settings, and Settings back into help text, the words of a rerun and
 * the runner's options. One table of Option entries, built once by commandLine(), drives parse,
 * usage and rerunOptions, so an option's reading, its help and its repetition stay together in one
 * entry. parse applies each option's setter as it meets it, and only afterwards checks that the
 * settings fit one way of running: merge, class, dir or a single program. resolve then makes a
 * command independent of the current directory, while candidateOptions and caseOptions derive the
 * limits of a run. What the user got wrong is thrown as UsageError.
 */
#include "options.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <functional>
#include <string_view>

#include "result_files.h"
#include "run/command.h"
#include "run/executable.h"

namespace checker {

namespace {

// The whole text as a number from lo to hi.
template <class Number>
Number number(const std::string& option, const std::string& text, Number lo, Number hi) {
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars skips no blanks and takes no "+", and it stops at the first character that does
    // not fit, so "10s" fails on `stop != end`. A number too large for the type sets `error`, and
    // one that fits the type is still held to lo and hi: "--jobs 0" is refused by the lower bound.
    if (text.empty() || error != std::errc{} || stop != end || value < lo || value > hi) {
        throw UsageError(option + " takes a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + text + "'");
    }
    return value;
}

// A case's row name: the name as the text report shows it, with blanks, names the same row.
std::string rowName(std::string name) {
    // Done as --case is read, so Settings holds only the form with underscores: "product typed
    // first" is kept as product_typed_first.
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// The choice that `value` names, from `names` (in the order of the enum's values).
template <class Choice, std::size_t count>
Choice oneOf(const std::string& option, const std::string& value,
             const std::array<const char*, count>& names) {
    // The position in `names` becomes the enum's value, so a name moved or inserted without the
    // same change in the enum would silently choose another value. The match is exact, including
    // case.
    for (std::size_t i = 0; i < count; ++i) {
        if (value == names[i]) return static_cast<Choice>(i);
    }
    std::string list;
    for (const char* name : names) list += (list.empty() ? "" : ", ") + std::string(name);
    throw UsageError(option + " takes one of " + list + ", not '" + value + "'");
}

constexpr std::array<const char*, 3> revealNames = {"kind", "difference", "full"};
// Read in both directions: setVisibility turns a name into the enum's value, and visibilityName
// turns the value back into the name.
constexpr std::array<const char*, 4> visibilityNames = {"visible", "hidden", "after_due_date",
                                                        "after_published"};
constexpr std::array<const char*, 3> caseKindNames = {"defined", "hardening", "random"};

// KIND=VISIBILITY: Gradescope's visibility of one kind of case.
void setVisibility(Settings& s, const std::string& value) {
    // parse splits an argument at its first "=" only, so "--gradescope-visibility=random=hidden"
    // arrives here as "random=hidden". Without any "=" the whole text is taken as the kind, so an
    // unknown kind is reported before the missing visibility.
    const std::size_t equals = value.find('=');
    const auto kind =
        oneOf<runner::Kind>("--gradescope-visibility", value.substr(0, equals), caseKindNames);
    // Must come before the second half is read: npos + 1 wraps to 0, and substr would then return
    // the whole text, so that "random" alone would be looked up as a visibility.
    if (equals == std::string::npos)
        throw UsageError("--gradescope-visibility takes KIND=VISIBILITY");
    // The conditional below yields the chosen field itself, not a copy of it, which is why it can
    // stand on the left of the assignment.
    const auto visibility = oneOf<GradescopeVisibility>("--gradescope-visibility",
                                                        value.substr(equals + 1), visibilityNames);
    (kind == runner::Kind::defined     ? s.visibleDefined
     : kind == runner::Kind::hardening ? s.visibleHardening
                                       : s.visibleRandom) = visibility;
}

// Whether a rerun of one case repeats an option: never, always (it changes how every case
// runs), or where the case is a random input (it repeats the comparisons).
enum class Rerun { never, always, random };

// One option of the command line: how it reads, what --help says of it, and what a rerun
// repeats of it.
struct Option {
    std::string_view name;
    // Also decides how parse reads the option: with a name here it takes the text after "=" or the
    // next argument, without one it refuses a value.
    std::string_view value = {};  // what it takes, as --help names it ("FILE"); empty: none
    // What --help says: its lines, the first beside the option, the others under that; empty
    // for an option that the synopsis shows (--dir, --class).
    std::string_view help = {};
    // A std::function, since the setters of the result files capture their table entry; `given` is
    // a plain pointer and takes only lambdas without captures. For an option with a value, parse
    // never passes an empty one.
    std::function<void(Settings&, const std::string& value)> set;  // value: empty for a flag
    // An entry with anything but `never` here must also set `given`, because rerunOptions calls it
    // without a check for null.
    Rerun rerun = Rerun::never;
    // The option's values as a rerun gives them: none where it is not given (or is as by
    // default); a flag given has one, empty.
    std::vector<std::string> (*given)(const Settings&) = nullptr;
    // Applies to the first line of the help only; usage starts the lines after it at 19 whatever
    // stands here.
    std::size_t column = 19;      // where --help starts its text
    std::string_view alias = {};  // a short name that means the same
};

// Every option, in the order --help lists them.
// The options but the result files, in the order --help lists them: those before the result
// files, and those after them.
const std::array<Option, 17> optionsBefore = {{
    {.name = "--dir", .value = "DIR", .set = [](Settings& s, const std::string& v) { s.dir = v; }},
    {.name = "--class",
     .value = "DIR",
     .set = [](Settings& s, const std::string& v) { s.classDir = v; }},
    {.name = "--all",
     .help = "also the hardening cases: input the exercise leaves open",
     .set = [](Settings& s, const std::string&) { s.all = true; }},
    {.name = "--case",
     .value = "NAME",
     .help = "only the case NAME, of either kind, as the report names it\n"
             "(product_typed_first or \"product typed first\"); repeatable",
     .set = [](Settings& s, const std::string& v) { s.cases.push_back(rowName(v)); }},
    {.name = "--verbose",
     .help = "every failure in full, also those with the same difference as\n"
             "an earlier one",
     .set = [](Settings& s, const std::string&) { s.verbose = true; }},
    {.name = "--only-found",
     .help = "with --dir: end with status 0 when every program found there\n"
             "passes, though some are missing",
     .set = [](Settings& s, const std::string&) { s.onlyFound = true; }},
    {.name = "--random",
     .value = "N",
     .help = "N random inputs per program, compared with our own build",
     .set = [](Settings& s,
               const std::string& v) { s.random = number("--random", v, 0, 1'000'000); },
     .rerun = Rerun::random,
     .given = [](const Settings& s) { return std::vector{std::to_string(s.random)}; }},
    {.name = "--seed",
     .value = "S",
     .help = "the seed of the random inputs, to repeat a run",
     .set =
         [](Settings& s, const std::string& v) {
             // The type is named because 0 and UINT64_MAX have different types, from which it
             // could not be deduced. Seed 0 is a seed like the others, distinct from none given.
             s.seed = number<std::uint64_t>("--seed", v, 0, UINT64_MAX);
         },
     .rerun = Rerun::random,
     .given =
         [](const Settings& s) {
             return s.seed ? std::vector{std::to_string(*s.seed)} : std::vector<std::string>{};
         }},
    {.name = "--no-sandbox",
     .help = "run candidates without the sandbox (docs/sandbox.md says what that\n"
             "leaves open)",
     .set = [](Settings& s, const std::string&) { s.sandbox = false; },
     .rerun = Rerun::always,
     .given =
         [](const Settings& s) {
             // The single empty string stands for the flag given once: rerunOptions writes the
             // name for each value in the list and, as this option takes none, leaves the value
             // out.
             return s.sandbox ? std::vector<std::string>{} : std::vector<std::string>{""};
         }},
    {.name = "--allow",
     .value = "DIR",
     .help = "let sandboxed candidates see DIR, read-only (an interpreter's\n"
             "installation under a home directory, say); may be repeated",
     .set = [](Settings& s, const std::string& v) { s.allow.push_back(v); },
     .rerun = Rerun::always,
     .given = [](const Settings& s) { return s.allow; }},
    {.name = "--reference",
     .value = "DIR",
     .help = "our own build of the programs (default: beside the checker)",
     .set = [](Settings& s, const std::string& v) { s.reference = v; },
     .rerun = Rerun::random,
     .given =
         [](const Settings& s) {
             return s.reference.empty() ? std::vector<std::string>{} : std::vector{s.reference};
         }},
    {.name = "--jobs",
     .value = "N",
     .help = "runs at a time, never more (default: one per core, and more while\n"
             "runs wait without using a core)",
     .set = [](Settings& s, const std::string& v) { s.jobs = number("--jobs", v, 1u, 1024u); }},
    {.name = "--timeout",
     .value = "S",
     .help = "seconds a run may take (default 10)",
     .set =
         [](Settings& s, const std::string& v) {
             s.timeout = std::chrono::seconds(number("--timeout", v, 1, 3600));
         },
     .rerun = Rerun::always,
     .given =
         [](const Settings& s) {
             // Compared with a fresh Settings, so a default that was typed out is not repeated
             // either, and a change of the default needs no change here.
             return s.timeout == Settings{}.timeout
                        ? std::vector<std::string>{}
                        : std::vector{std::to_string(s.timeout.count())};
         }},
    {.name = "--memory",
     .value = "MIB",
     .help = "memory of all of a case's processes together in MiB, 0 for no\n"
             "limit (default 1024)",
     .set =
         [](Settings& s, const std::string& v) {
             // The upper bound, 1,048,576 MiB, is 2^40 bytes once candidateOptions shifts it by
             // 20, which a 64-bit size_t holds with room to spare.
             s.memoryMiB = number<std::size_t>("--memory", v, 0, 1u << 20);
         },
     .rerun = Rerun::always,
     .given =
         [](const Settings& s) {
             return s.memoryMiB == Settings{}.memoryMiB ? std::vector<std::string>{}
                                                        : std::vector{std::to_string(s.memoryMiB)};
         }},
    {.name = "--points",
     .value = "FILE",
     .help = "the points of cases, from a CSV of program,case,points (default\n"
             "1 each)",
     .set = [](Settings& s, const std::string& v) { s.points = v; }},
    {.name = "--points-hardening",
     .help = "the hardening cases and random inputs count points too",
     .set = [](Settings& s, const std::string&) { s.pointsHardening = true; }},
    {.name = "--reveal",
     .value = "LEVEL",
     .help = "what a learner is shown of a failing case: kind (its name and\n"
             "the hint), difference (and the first difference), full (default)",
     .set = [](Settings& s,
               const std::string& v) { s.reveal = oneOf<Reveal>("--reveal", v, revealNames); }},
}};
const std::array<Option, 3> optionsAfter = {{
    {.name = "--gradescope-visibility",
     .value = "KIND=V",
     .help = "Gradescope's visibility of defined, hardening or\n"
             "random cases: visible, hidden, after_due_date, after_published",
     .set = setVisibility},
    {.name = "--merge",
     .help = "gather the JSON files given (--json of each learner) into one\n"
             "gradebook or page",
     // Marks --merge; the files follow as its arguments.
     .set = [](Settings& s, const std::string&) { s.merge.emplace_back(); }},
    {.name = "--help",
     .help = "this text",
     .set = [](Settings& s, const std::string&) { s.help = true; },
     .alias = "-h"},
}};

// Every option, in the order --help lists them: the result files' options come from their
// table, between the others.
const std::vector<Option>& commandLine() {
    // Built on the first call and not changed afterwards, so pointers to its elements stay valid.
    // The names, values and help are views, and the setters hold a reference to `f`, so the
    // entries that resultFormats() gives must live as long as this table.
    static const std::vector<Option> options = [] {
        std::vector<Option> all(optionsBefore.begin(), optionsBefore.end());
        for (const ResultFormat& f : resultFormats()) {
            // The width of the label as usage prints it: two blanks, the option, and a blank with
            // the value if there is one. "--json FILE" makes 2 + 6 + 1 + 4 = 13, so its text
            // starts at column 19; a label of 19 or more would leave no blank before the text and
            // moves it to 25.
            const std::size_t width =
                2 + f.option.size() + (f.value.empty() ? 0 : 1 + f.value.size());
            all.push_back({.name = f.option,
                           .value = f.value,
                           .help = f.help,
                           .set =
                               [&f](Settings& s, const std::string& v) {
                                   // An entry of the table names a member of Settings to fill: a
                                   // string for an option that takes a file, else a bool, so
                                   // `flag` has to be set wherever `file` is null.
                                   if (f.file != nullptr)
                                       s.*f.file = v;
                                   else
                                       s.*f.flag = true;
                               },
                           .column = width < 19 ? std::size_t{19} : std::size_t{25}});
        }
        all.insert(all.end(), optionsAfter.begin(), optionsAfter.end());
        return all;
    }();
    return options;
}

// Null for a name that no entry has, which parse reports as an unknown option. Names match in
// full, so abbreviations are not accepted.
const Option* optionNamed(std::string_view name) {
    for (const Option& option : commandLine()) {
        if (name == option.name || (!option.alias.empty() && name == option.alias)) return &option;
    }
    return nullptr;
}

}  // namespace

// at() throws std::out_of_range for a value past the table instead of reading beyond it.
const char* visibilityName(GradescopeVisibility visibility) {
    return visibilityNames.at(static_cast<std::size_t>(visibility));
}

// Reads all arguments first and judges their combination afterwards, so options may stand before
// or after the positional words. The ways of running are tested in a fixed order, and each returns
// as soon as its own rules hold; `programs` matters only to the last, a single program.
Settings parse(const std::vector<std::string>& args, const std::vector<std::string>& programs) {
    Settings s;
    std::vector<std::string> positional;
    // Kept apart from the command itself, so that a "--" with nothing after it gets its own
    // message instead of passing for one that was not given.
    bool dashes = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Everything after it belongs to the candidate, even words that look like our options, so
        // the checker's own options have to come before it.
        if (arg == "--") {
            dashes = true;
            s.command.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        // A lone "-" and an empty argument count as positional words, not as options.
        if (!arg.starts_with("-") || arg == "-") {
            positional.push_back(arg);
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const Option* option = optionNamed(name);
        if (option != nullptr && !option->value.empty()) {
            std::string value;
            // "--jobs=4" and "--jobs 4" mean the same. In the second form the next argument is
            // taken whatever it looks like, so a "--" right after such an option is its value and
            // does not start a command.
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                throw UsageError(name + " needs a value");
            }
            // Refusing an empty value, as in "--dir=", is what lets the checks below read a
            // non-empty dir, classDir or file name as "the option was given".
            if (value.empty()) throw UsageError(name + " needs a value");
            option->set(s, value);
        } else if (equals != std::string::npos) {
            throw UsageError(name + " takes no value");
        } else if (option != nullptr) {
            option->set(s, "");
        } else {
            throw UsageError("unknown option '" + arg + "'");
        }
    }
    // Comes after the loop, so an unknown option is still an error beside --help, but before the
    // checks of combinations, so --help alone needs no program.
    if (s.help) return s;

    if (!s.merge.empty()) {
        if (positional.empty()) throw UsageError("--merge needs the JSON files to gather");
        if (s.gradebook.empty() && s.html.empty())
            throw UsageError("--merge writes a gradebook or a page: give --gradebook or --html");
        // Replaces the empty strings that each --merge left as a mark with the files themselves.
        s.merge = positional;
        return s;
    }
    if (!s.classDir.empty()) {
        if (!positional.empty() || dashes || !s.dir.empty())
            throw UsageError("give either --class DIR, --dir DIR or PROGRAM and its candidate");
        if (!s.cases.empty())
            throw UsageError("--case names a case of one PROGRAM, not of --class");
        // Collects the name of every one-learner format, whether used or not, since the message
        // lists them all. One counts as given when its file name is not empty or, for an option
        // without a file, when its flag is set.
        std::vector<std::string_view> oneLearner;
        bool given = false;
        for (const ResultFormat& f : resultFormats()) {
            if (!f.oneLearner) continue;
            oneLearner.push_back(f.option);
            given = given || (f.file != nullptr ? !(s.*f.file).empty() : s.*f.flag);
        }
        if (given) {
            std::string list;
            // Joins the names as prose: three of them become "a, b and c", two "a and b".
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
    // Reached only without --merge, --class and --dir, so from here on the arguments must name a
    // single program.
    if (s.onlyFound) throw UsageError("--only-found goes with --dir");
    if (positional.empty())
        throw UsageError("nothing to check: give PROGRAM CANDIDATE or --dir DIR");
    s.program = positional[0];
    if (std::find(programs.begin(), programs.end(), s.program) == programs.end()) {
        throw UsageError("no program named '" + s.program + "' (--help lists them)");
    }
    // With "--" the program must be the only positional word, as the command already names what to
    // run; without it exactly one candidate must follow the program.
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
        "\n";
    for (const Option& option : commandLine()) {
        if (option.help.empty()) continue;
        std::string line = "  " + std::string(option.name);
        if (!option.value.empty()) line += " " + std::string(option.value);
        // Pads the label up to the option's column: "  --jobs N" has 10 characters and gets 9
        // blanks. A label that reaches the column or passes it, such as "  --gradescope-visibility
        // KIND=V" with 32, gets two blanks instead.
        line += line.size() < option.column ? std::string(option.column - line.size(), ' ') : "  ";
        std::size_t at = 0;
        // Each newline in the help ends one printed line, and the label gives way to 19 blanks
        // after the first. The piece behind the last newline is added after the loop, so a help
        // text must not end in a newline, or a line of blanks would follow it.
        for (std::size_t end; (end = option.help.find('\n', at)) != std::string_view::npos;
             at = end + 1) {
            text += line + std::string(option.help.substr(at, end - at)) + "\n";
            line = std::string(19, ' ');
        }
        text += line + std::string(option.help.substr(at)) + "\n";
    }
    text +=
        "\n"
        "Exit status: 0 when every case passes, 1 when one fails or --dir misses a program,\n"
        "2 when the checker cannot do its job. --class and --merge end with 0 once every\n"
        "learner is graded.\n"
        "\n"
        "Programs:";
    for (const auto& program : programs) text += " " + program;
    return text + "\n";
}

// Gives the options that make a rerun of one case behave as it did in this run, in the order of
// the table. `random` says whether that case is a random input, which also needs the count, the
// seed and the reference build.
std::vector<std::string> rerunOptions(const Settings& settings, bool random) {
    std::vector<std::string> words;
    for (const Option& option : commandLine()) {
        if (option.rerun == Rerun::never || (option.rerun == Rerun::random && !random)) continue;
        // An option given several times is repeated as often: two directories allowed become
        // "--allow", "a", "--allow", "b". Name and value are separate words, and nothing is quoted
        // here.
        for (const std::string& value : option.given(settings)) {
            words.emplace_back(option.name);
            if (!option.value.empty()) words.push_back(value);
        }
    }
    return words;
}

// Output past the row's own expectation that a candidate may print before it is stopped.
constexpr std::size_t outputCap = 1 << 20;
// Processes and threads of one case together: enough for a JVM.
constexpr unsigned processLimit = 128;

runner::Options candidateOptions(const Settings& settings, const std::string& folder) {
    runner::Options options;
    options.timeout = settings.timeout;
    // From MiB to bytes: 1024 becomes 1,073,741,824. 0 stays 0, which --help describes as no
    // limit.
    options.memoryLimit = settings.memoryMiB << 20;
    options.processLimit = processLimit;
    options.outputLimit = outputCap;
    options.minimalEnvironment = true;
    options.sandbox = settings.sandbox;
    options.allow = settings.allow;
    options.unprivileged = true;
    options.folder = folder;
    return options;
}

runner::Options caseOptions(const runner::Case& row, const runner::Options& candidate) {
    runner::Options options = runner::optionsFor(row, candidate);
    // Only ever raises the limit. With a limit of 1 MiB, a row that expects 3 MiB on one stream
    // gets 6 MiB, while a row that expects a few bytes keeps the 1 MiB; without this, a right
    // answer to a large row could be cut off.
    options.outputLimit =
        std::max(options.outputLimit, 2 * std::max(row.out.size(), row.err.size()));
    return options;
}

namespace {

// The path from the root, without the "." steps that name no directory of their own. ".."
// steps stay: after a symbolic link they lead elsewhere than a lexical cut would.
std::string absolutePath(const std::string& path) {
    // Works on the text and the current directory alone, so the path need not exist. In /w,
    // "./a.out" first becomes /w/./a.out and then /w/a.out, and "." becomes /w.
    std::filesystem::path clean;
    for (const auto& step : std::filesystem::absolute(path)) {
        if (step != ".") clean /= step;
    }
    return clean.string();
}

std::string executablePath(const std::string& name) {
    // A name without a slash is looked up in PATH, as a shell would do. parse has already put "./"
    // before a lone candidate, so of its results only a command given after "--" comes this way.
    if (name.find('/') == std::string::npos) {
        const std::string found = runner::programPath(name);
        if (found.empty()) throw UsageError(name + ": no such command in PATH");
        // Made absolute as well, because an entry of PATH may itself be relative.
        return absolutePath(found);
    }
    // stat follows symbolic links, so a link whose target is gone is reported as no such file. The
    // directory check comes before the one for an executable, so that a folder gets the message
    // that fits it.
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
void resolveClassPath(const runner::Command& read, std::vector<std::string>& command) {
    // `word` is an index into the command and `from` the place in that word where the class path
    // starts; what stands before it is copied unchanged. In /w, "lib:a.jar" becomes
    // "/w/lib:/w/a.jar". Entries that are absolute already keep their place.
    for (const runner::Command::ClassPath& path : read.classPaths) {
        std::string& value = command[path.word];
        std::string entries = value.substr(0, path.from);
        // The `<=` allows one more round when the text ends in a colon, so that the colon is kept;
        // `at` then moves past the size and the loop ends.
        for (std::size_t at = path.from; at <= value.size();) {
            const std::size_t end = std::min(value.find(':', at), value.size());
            const std::string entry = value.substr(at, end - at);
            entries += (at > path.from ? ":" : "") + (entry.empty() ? entry : absolutePath(entry));
            at = end + 1;
        }
        value = entries;
    }
    // Goes last, since the two words inserted after the program shift the indexes that the loop
    // above relies on.
    if (read.defaultClassPath) command.insert(command.begin() + 1, {"-cp", absolutePath(".")});
}

}  // namespace

// Rewrites the words that name files, because each run starts in a directory of its own, where
// relative paths would no longer lead to them. The command must not be empty: at(0) throws
// otherwise. The result has one word for each given word, so the positions that readCommand found
// in the original still hold for resolveClassPath.
std::vector<std::string> resolve(const std::vector<std::string>& command) {
    const runner::Command read = runner::readCommand(command);
    std::vector<std::string> resolved = {executablePath(command.at(0))};
    for (std::size_t i = 1; i < command.size(); ++i) {
        const std::string& arg = command[i];
        std::error_code error;
        // An argument counts as a file only if something of that name exists now: in /w,
        // "twoNumbers.py" becomes /w/twoNumbers.py, while "6" stays as it is unless there is such
        // a file. symlink_status looks at a link itself, so one with a missing target counts too,
        // and the error code keeps a failed lookup from throwing.
        const bool names = !arg.empty() && !arg.starts_with("-") &&
                           std::filesystem::exists(std::filesystem::symlink_status(arg, error));
        resolved.push_back(names ? absolutePath(arg) : arg);
    }
    if (read.java) resolveClassPath(read, resolved);
    return resolved;
}

}  // namespace checker
