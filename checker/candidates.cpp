#include "candidates.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "judge/escape.h"
#include "pool.h"
#include "run/command.h"
#include "run/executable.h"
#include "run/language.h"

namespace checker {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A reason not to check a program that is neither missing nor a failed build.
NotChecked other(std::string why) { return NotChecked(NotChecked::State::other, std::move(why)); }

// The kinds of file a program may be, in the order in which the first one found wins: what
// runs as it is before what must be built first. What runs or builds each, and its language,
// are the file kinds' (runner::fileKindOf).
enum class How { executable, script, jar, classFile, source };
struct Kind {
    std::string_view extension;
    bool capital;  // the file is named after the class: TwoNumbers.java
    How how;
    // The interpreter or compiler; none for an executable.
    std::string tool() const {
        const runner::FileKind* kind = runner::fileKindOf(extension);
        return kind != nullptr ? std::string(kind->tool) : "";
    }
    runner::Language language() const {
        const runner::FileKind* kind = runner::fileKindOf(extension);
        return kind != nullptr ? kind->language : runner::Language::unknown;
    }
};
constexpr std::array<Kind, 13> kinds = {{
    {"", false, How::executable},
    {".py", false, How::script},
    {".js", false, How::script},
    {".sh", false, How::script},
    {".pl", false, How::script},
    {".rb", false, How::script},
    {".awk", false, How::script},
    {".jar", false, How::jar},
    {".class", true, How::classFile},
    {".c", false, How::source},
    {".cpp", false, How::source},
    {".java", true, How::source},
    {".rs", false, How::source},
}};

// The names make looks for, in its order.
constexpr std::array<const char*, 3> makefiles = {"GNUmakefile", "makefile", "Makefile"};

// A build may take longer than a run: a JVM's or rustc's start alone takes a second.
constexpr auto buildTimeout = 60s;
// What a build may write and leave: a statically linked Rust program is a few MiB.
constexpr std::size_t buildOutput = std::size_t{64} << 20;
// What is read of a learner's file outside the sandbox: its first bytes, never more.
constexpr std::size_t headBytes = 8192;
// The entries of a learner's folder looked at for a name that differs only in case.
constexpr std::size_t listedEntries = 10'000;

std::string className(const std::string& program) {
    std::string name = program;
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// Whether path (canonical) lies in dir (canonical).
bool within(const fs::path& path, const fs::path& dir) {
    const auto [d, p] = std::mismatch(dir.begin(), dir.end(), path.begin(), path.end());
    return !dir.empty() && d == dir.end();
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const Kind* kindOf(const std::string& extension) {
    const auto k = std::find_if(kinds.begin() + 1, kinds.end(),
                                [&](const Kind& each) { return extension == each.extension; });
    return k == kinds.end() ? nullptr : &*k;
}

bool isMakefile(const std::string& name) {
    return std::find(makefiles.begin(), makefiles.end(), name) != makefiles.end();
}

// The first bytes of a file, at most `bytes`; opened without waiting, should it be a FIFO.
std::string head(const fs::path& path, std::size_t bytes = headBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "";
    std::string text(bytes, '\0');
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n = ::read(fd, text.data() + got, bytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    return text;
}

// The names in a folder, sorted; at most listedEntries of them.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end && names.size() < listedEntries;
         it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The entry of dir named `name`, or else the first one whose name differs from it only in
// case (scorestats.py for scoreStats.py); empty when there is none.
std::string located(const fs::path& dir, const std::vector<std::string>& names,
                    const std::string& name) {
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(dir / name, ignored))) return name;
    const std::string key = lower(name);
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&](const std::string& each) { return lower(each) == key; });
    return found == names.end() ? "" : *found;
}

// The package that a Java source's first declaration names ("a.b"), or "" for none: only
// blanks and comments may come before it.
std::string javaPackage(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        } else if (text.substr(at, 2) == "//") {
            at = text.find('\n', at);
        } else if (text.substr(at, 2) == "/*") {
            at = text.find("*/", at + 2);
            if (at != std::string_view::npos) at += 2;
        } else {
            break;
        }
    }
    if (at >= text.size() || !text.substr(at).starts_with("package") || at + 7 >= text.size() ||
        !std::isspace(static_cast<unsigned char>(text[at + 7])))
        return "";
    const std::size_t end = text.find(';', at);
    if (end == std::string_view::npos) return "";
    std::string name;
    for (const char c : text.substr(at + 7, end - at - 7)) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$' && c != '.')
            return "";
        name += c;
    }
    return name;
}

// Said under each failing case of a script whose lines end in \r\n, which `reader` takes as
// part of each line (bash's "$'\r': command not found").
std::string lineEndsHint(const std::string& path, const std::string& reader) {
    if (head(path).find("\r\n") == std::string::npos) return "";
    return runner::escaped(fs::path(path).filename().string()) +
           " has Windows line ends (a carriage return before each line feed), which " + reader +
           " takes as part of each line: save it with Unix line ends (for example with "
           "dos2unix).";
}

// The compiler's real file: rustup's proxy in ~/.cargo/bin runs the toolchain's rustc, which
// needs only its own installation (its sysroot) in the sandbox's view, not rustup's settings.
std::string compilerPath(const std::string& tool) {
    const std::string found = runner::findInPath(tool);
    if (tool != "rustc" || found.empty()) return found;
    runner::Options options;
    options.timeout = 30s;
    const runner::Result r = runner::run({found, "--print", "sysroot"}, "", {}, options);
    std::string sysroot = r.out;
    while (!sysroot.empty() && (sysroot.back() == '\n' || sysroot.back() == '\r'))
        sysroot.pop_back();
    const std::string real = sysroot + "/bin/rustc";
    return r.status == 0 && runner::isExecutableFile(real) ? real : found;
}

// What builds a source in the working directory: the program, or the classes of a .java.
std::vector<std::string> buildCommand(const std::string& extension, const std::string& compiler,
                                      const std::string& source, const std::string& program) {
    if (extension == ".c") return {compiler, "-std=c17", "-O2", "-o", program, source, "-lm"};
    if (extension == ".cpp") return {compiler, "-std=c++20", "-O2", "-o", program, source};
    if (extension == ".java") return {compiler, "-d", ".", source};
    return {compiler, "-O", "-o", program, source};
}

void writeFile(const fs::path& path, const std::string& content, fs::perms mode) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) throw std::runtime_error(path.string() + ": cannot write a built file");
    fs::permissions(path, mode);
}

// The folders of built programs that exist now, for removeEveryBuild().
std::mutex buildsMutex;
std::set<fs::path>& builds() {
    static std::set<fs::path> folders;
    return folders;
}

}  // namespace

void removeEveryBuild() {
    const std::lock_guard lock(buildsMutex);
    for (const fs::path& folder : builds()) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    builds().clear();
}

Candidates::Candidates(const Settings& settings)
    : dir_(settings.dir), jobs_(settings.jobs), options_(candidateOptions(settings, settings.dir)) {
    // A build runs as the candidate would, with the time and the room of a compiler.
    options_.timeout = buildTimeout;
    options_.outputLimit = buildOutput;
    std::error_code ignored;
    real_ = fs::canonical(dir_, ignored);
    if (!settings.classDir.empty()) class_ = fs::canonical(settings.classDir, ignored);
    std::string pattern = (fs::temp_directory_path() / "console-check-built-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder for the built programs");
    built_ = pattern;
    {
        const std::lock_guard lock(buildsMutex);
        builds().insert(built_);
    }
    fs::permissions(built_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
}

Candidates::~Candidates() {
    const std::lock_guard lock(buildsMutex);
    std::error_code ignored;
    fs::remove_all(built_, ignored);
    builds().erase(built_);
}

std::vector<Candidate> Candidates::find(const std::vector<std::string>& programs) const {
    // As many at once as --jobs runs cases: a build in the sandbox (rustc, javac) may take a
    // processor and a gibibyte of its own.
    const unsigned jobs = jobs_ != 0 ? jobs_ : std::max(1u, std::thread::hardware_concurrency());
    Pool builds(static_cast<unsigned>(std::min<std::size_t>(jobs, programs.size())));
    std::vector<std::future<Candidate>> finding;
    for (const std::string& program : programs)
        finding.push_back(builds.submit([this, &program] { return findOne(program); }));
    std::vector<Candidate> found;
    for (auto& candidate : finding) found.push_back(candidate.get());
    return found;
}

bool Candidates::buildable(const std::string& path) {
    const fs::path p = path;
    const Kind* kind = kindOf(p.extension().string());
    return isMakefile(p.filename().string()) || (kind != nullptr && kind->how == How::source);
}

Candidate Candidates::build(const std::string& program, const std::string& path) const {
    if (isMakefile(fs::path(path).filename().string())) return buildWithMake(program, path);
    return buildSource(program, path);
}

Candidate Candidates::findOne(const std::string& program) const {
    const std::vector<std::string> names = namesIn(dir_);
    std::error_code ignored;
    for (const Kind& kind : kinds) {
        const std::string file =
            located(dir_, names,
                    (kind.capital ? className(program) : program) + std::string(kind.extension));
        if (file.empty()) continue;
        const std::string path = dir_ + "/" + file;
        if (kind.how == How::executable) {
            if (fs::is_directory(path, ignored) || !runner::isExecutableFile(path)) continue;
            // A source newer than the program beside it is what the learner works on now.
            const auto made = fs::last_write_time(path, ignored);
            for (const Kind& source : kinds) {
                if (source.how != How::source) continue;
                const std::string name = located(dir_, names,
                                                 (source.capital ? className(program) : program) +
                                                     std::string(source.extension));
                if (name.empty() || !fs::is_regular_file(dir_ + "/" + name, ignored) ||
                    fs::last_write_time(dir_ + "/" + name, ignored) <= made)
                    continue;
                Candidate c = take(program, name);
                if (c.absent.checked())
                    c.shown += " (newer than the " + file + " beside it, which is left out)";
                return c;
            }
            return take(program, file);
        }
        if (fs::is_regular_file(path, ignored)) return take(program, file);
    }
    // A folder named after the program that holds one script or source.
    if (const std::string folder = located(dir_, names, program);
        !folder.empty() && fs::is_directory(dir_ + "/" + folder, ignored)) {
        std::vector<std::string> sources;
        for (const std::string& name : namesIn(dir_ + "/" + folder)) {
            if (kindOf(fs::path(name).extension().string()) != nullptr &&
                fs::is_regular_file(dir_ + "/" + folder + "/" + name, ignored))
                sources.push_back(name);
        }
        if (sources.size() == 1) return take(program, folder + "/" + sources.front());
    }
    const std::string path = dir_ + "/" + program;
    const bool there = fs::exists(path, ignored);
    if (!there) {
        for (const char* name : makefiles) {
            if (!fs::is_regular_file(dir_ + "/" + name, ignored)) continue;
            if (Candidate c = take(program, name); c.absent.state != NotChecked::State::missing)
                return c;
            break;
        }
    }
    if (fs::is_directory(path, ignored)) return {.absent = other("a directory")};
    return {.absent = there ? other("not executable") : NotChecked(NotChecked::State::missing)};
}

// The file of the folder (named as from the folder: "twoNumbers.py", "scoreStats/main.cpp")
// run or built; never one whose real place is out of the folder, where a link leads to
// another learner's program or to anything on the machine.
Candidate Candidates::take(const std::string& program, const std::string& file) const {
    const std::string path = dir_ + "/" + file;
    std::error_code ignored;
    const fs::path real = fs::canonical(path, ignored);
    if (real_.empty() || real.empty() || !within(real, real_))
        return {.file = file, .absent = other("a link out of the folder")};
    if (isMakefile(file)) return buildWithMake(program, path);
    const Kind* kind = kindOf(fs::path(file).extension().string());
    if (kind == nullptr) {
        if (!class_.empty() && head(path, 2) == "#!") {
            // Nor a script whose #! line starts another learner's program with it.
            const std::string line = head(path, 256);
            const std::size_t from = std::min(line.find_first_not_of(" \t", 2), line.size());
            const std::string interpreter =
                line.substr(from, line.find_first_of(" \t\r\n", from) - from);
            const fs::path at = fs::canonical(interpreter, ignored);
            if (!at.empty() && within(at, class_) && !within(at, real_))
                return {.file = file, .absent = other("a link out of the folder")};
        }
        Candidate c{.command = resolve({path}), .file = file};
        if (head(path, 2) == "#!") c.hint = lineEndsHint(path, "the #! line's interpreter");
        c.handedIn = c.command;
        c.shown = runner::commandText(c.command, runner::Quoting::none);
        return c;
    }
    if (kind->how == How::source) {
        Candidate c = buildSource(program, path);
        c.file = file;
        return c;
    }
    const std::string tool = runner::findInPath(kind->tool());
    if (tool.empty()) return {.file = file, .absent = other(kind->tool() + " is not installed")};
    Candidate c{.file = file};
    if (kind->how == How::script) {
        c.command = resolve(kind->language() == runner::Language::awk
                                ? std::vector<std::string>{tool, "-f", path}
                                : std::vector<std::string>{tool, path});
        // Python and Node take a carriage return before a line feed as part of the line end.
        if (kind->language() != runner::Language::python &&
            kind->language() != runner::Language::javascript)
            c.hint = lineEndsHint(path, kind->tool());
    } else if (kind->how == How::jar) {
        c.command = resolve({tool, "-jar", path});
    } else {
        const fs::path at = fs::path(path).parent_path();
        c.command = resolve({tool, "-cp", at.string(), fs::path(path).stem().string()});
    }
    c.handedIn = c.command;
    c.shown = runner::commandText(c.command, runner::Quoting::none);
    return c;
}

// Builds the source in a case's fresh working directory, in the sandbox as a candidate runs
// (the compiler sees what the candidate would: a source cannot include what it could not
// read), then keeps what the build left there in the folder of built files. A Java source
// with a package line is built into an archive, whose class is named with its package.
Candidate Candidates::buildSource(const std::string& program, const std::string& source) const {
    const std::string file = fs::path(source).filename().string();
    const std::string extension = fs::path(source).extension().string();
    const std::string path = fs::absolute(source).lexically_normal().string();
    const Kind* kind = kindOf(extension);
    if (kind == nullptr || kind->how != How::source)
        return {.file = file, .absent = other("not a source")};
    const std::string compiler = compilerPath(kind->tool());
    if (compiler.empty())
        return {.file = file, .absent = other(kind->tool() + " is not installed")};
    const bool java = extension == ".java";
    const std::string jvm = java ? runner::findInPath("java") : "";
    if (java && jvm.empty()) return {.file = file, .absent = other("java is not installed")};
    const std::string mainClass = fs::path(source).stem().string();
    const std::string package = java ? javaPackage(head(source)) : "";
    const std::string archive = program + ".jar";
    const std::string jar = package.empty() ? "" : runner::findInPath("jar");
    if (!package.empty() && jar.empty())
        return {.file = file, .absent = other("remove the package line")};

    // Taken as it stands, not through resolve(): "." and the output's name are the working
    // directory's.
    const std::vector<std::string> command =
        package.empty() ? buildCommand(extension, compiler, path, program)
                        : std::vector<std::string>{"/bin/sh",
                                                   "-c",
                                                   "\"$1\" -d classes \"$0\" && \"$2\" cf \"$3\" "
                                                   "-C classes .",
                                                   path,
                                                   compiler,
                                                   jar,
                                                   archive};
    const std::string wanted = !package.empty() ? archive : java ? mainClass + ".class" : program;
    const auto made = [&](const runner::Entry& e) {
        return e.kind == runner::Entry::Kind::file && !e.cut &&
               (java && package.empty() ? e.name.ends_with(".class") : e.name == wanted);
    };
    Candidate c = keep(program, runner::run(command, "", {}, options_), made, wanted,
                       fs::path(compiler).filename().string(), !java);
    c.file = file;
    if (!c.absent.checked()) return c;
    if (java) {
        const fs::path at = built_ / program;
        c.command = resolve({jvm, "-cp", (package.empty() ? at : at / archive).string(),
                             package.empty() ? mainClass : package + "." + mainClass});
    }
    c.handedIn = {path};
    c.shown = path;
    return c;
}

// `make PROGRAM` on a copy of the folder, made in the sandbox's working directory: the
// learner's folder is read-only there.
Candidate Candidates::buildWithMake(const std::string& program, const std::string& makefile) const {
    const std::string file = fs::path(makefile).filename().string();
    const std::string make = runner::findInPath("make");
    if (make.empty()) return {.file = file, .absent = other("make is not installed")};
    const std::string path = fs::absolute(makefile).lexically_normal().string();
    const runner::Result r =
        runner::run({"/bin/sh", "-c", "cp -R \"$0\"/. . && exec \"$1\" -f \"$2\" \"$3\"",
                     fs::path(path).parent_path().string(), make, file, program},
                    "", {}, options_);
    if (r.status != 0 && (r.out + r.err).find("No rule to make target") != std::string::npos &&
        (r.out + r.err).find(program) != std::string::npos)
        return {.absent = NotChecked(NotChecked::State::missing)};
    Candidate c = keep(
        program, r,
        [&](const runner::Entry& e) {
            return e.kind == runner::Entry::Kind::file && !e.cut && e.name == program;
        },
        program, "make", true);
    c.file = file;
    if (c.absent.checked()) {
        c.handedIn = {path};
        c.shown = path + " (make " + program + ")";
    }
    return c;
}

// What a build left that `made` takes, kept in the folder of built files; or why there is
// nothing to keep, with the build's output. The command runs the program named `wanted`
// there, unless it is a JVM's to name.
Candidate Candidates::keep(const std::string& program, const runner::Result& r,
                           const std::function<bool(const runner::Entry&)>& made,
                           const std::string& wanted, const std::string& tool,
                           bool executable) const {
    const bool there = std::any_of(r.files.begin(), r.files.end(), [&](const runner::Entry& e) {
        return made(e) && e.name == wanted;
    });
    if (r.status != 0 || !there) {
        std::string log = r.out + r.err;
        if (!log.empty() && log.back() != '\n') log += '\n';
        log += tool + ": " + r.ending();
        if (r.status == 0) log += ", but it made no " + runner::escaped(wanted);
        return {.absent = NotChecked(NotChecked::State::doesNotBuild), .buildLog = log + "\n"};
    }
    const fs::path folder = built_ / program;
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const fs::perms open = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::others_read;
    for (const runner::Entry& e : r.files) {
        if (!made(e)) continue;
        writeFile(folder / e.name, e.content,
                  executable ? open | fs::perms::owner_exec | fs::perms::group_exec |
                                   fs::perms::others_exec
                             : open);
    }
    return {.command =
                executable ? resolve({(folder / wanted).string()}) : std::vector<std::string>{}};
}

}  // namespace checker
