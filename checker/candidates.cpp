#include "candidates.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>

#include "executable.h"

namespace checker {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The kinds of file a program may be, in the order in which the first one found wins: what
// runs as it is before what must be built first.
enum class How { executable, script, jar, classFile, source };
struct Kind {
    const char* extension;
    bool capital;      // the file is named after the class: TwoNumbers.java
    const char* tool;  // the interpreter or compiler
    How how;
};
constexpr std::array<Kind, 10> kinds = {{
    {"", false, "", How::executable},
    {".py", false, "python3", How::script},
    {".js", false, "node", How::script},
    {".sh", false, "bash", How::script},
    {".jar", false, "java", How::jar},
    {".class", true, "java", How::classFile},
    {".c", false, "gcc", How::source},
    {".cpp", false, "g++", How::source},
    {".java", true, "javac", How::source},
    {".rs", false, "rustc", How::source},
}};

// A build may take longer than a run: a JVM's or rustc's start alone takes a second.
constexpr auto buildTimeout = 60s;
// What a build may write and leave: a statically linked Rust program is a few MiB.
constexpr std::size_t buildOutput = std::size_t{64} << 20;

std::string className(const std::string& program) {
    std::string name = program;
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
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

Candidates::Candidates(const Settings& settings) : dir_(settings.dir) {
    options_.timeout = buildTimeout;
    options_.memoryLimit = settings.memoryMiB << 20;
    options_.processLimit = 128;
    options_.outputLimit = buildOutput;
    options_.minimalEnvironment = true;
    options_.sandbox = settings.sandbox;
    options_.allow = settings.allow;
    options_.unprivileged = true;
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
    std::vector<std::future<Candidate>> pending;
    for (const std::string& program : programs)
        pending.push_back(
            std::async(std::launch::async, [this, program] { return findOne(program); }));
    std::vector<Candidate> found;
    for (auto& p : pending) found.push_back(p.get());
    return found;
}

Candidate Candidates::findOne(const std::string& program) const {
    for (const Kind& kind : kinds) {
        const std::string file = (kind.capital ? className(program) : program) + kind.extension;
        const std::string path = dir_ + "/" + file;
        if (kind.how == How::executable) {
            if (runner::isExecutableFile(path)) return {.command = resolve({path}), .file = file};
            continue;
        }
        if (!fs::is_regular_file(path)) continue;
        if (kind.how == How::source) return build(program, path, kind.extension);
        const std::string tool = runner::findInPath(kind.tool);
        if (tool.empty())
            return {.file = file, .absent = std::string(kind.tool) + " is not installed"};
        if (kind.how == How::script) return {.command = resolve({tool, path}), .file = file};
        if (kind.how == How::jar) return {.command = resolve({tool, "-jar", path}), .file = file};
        return {.command = resolve({tool, "-cp", dir_, className(program)}), .file = file};
    }
    std::error_code ignored;
    const std::string path = dir_ + "/" + program;
    return {.absent = fs::is_directory(path, ignored) ? "a directory"
                      : fs::exists(path, ignored)     ? "not executable"
                                                      : "missing"};
}

// Builds the source in a case's fresh working directory, in the sandbox as a candidate runs
// (the compiler sees what the candidate would: a source cannot include what it could not
// read), then keeps what the build left there in the folder of built files.
Candidate Candidates::build(const std::string& program, const std::string& source,
                            const std::string& extension) const {
    const std::string file = fs::path(source).filename().string();
    const char* const tool = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) {
                                 return k.extension == extension;
                             })->tool;
    const std::string compiler = compilerPath(tool);
    if (compiler.empty()) return {.file = file, .absent = std::string(tool) + " is not installed"};
    const std::string java = extension == ".java" ? runner::findInPath("java") : "";
    if (extension == ".java" && java.empty())
        return {.file = file, .absent = "java is not installed"};

    // Taken as it stands, not through resolve(): "." and the output's name are the working
    // directory's.
    const std::vector<std::string> command = buildCommand(
        extension, compiler, fs::absolute(source).lexically_normal().string(), program);
    const runner::Result r = runner::run(command, "", {}, options_);
    const auto made = [&](const runner::Entry& e) {
        return e.kind == runner::Entry::Kind::file && !e.cut &&
               (extension == ".java" ? e.name.ends_with(".class") : e.name == program);
    };
    if (r.status != 0 || std::none_of(r.files.begin(), r.files.end(), made)) {
        std::string log = r.out + r.err;
        if (!log.empty() && log.back() != '\n') log += '\n';
        log += fs::path(compiler).filename().string() + ": " + r.ending() + "\n";
        return {.file = file, .absent = "does not build", .buildLog = log};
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
                  extension == ".java" ? open
                                       : open | fs::perms::owner_exec | fs::perms::group_exec |
                                             fs::perms::others_exec);
    }
    if (extension == ".java")
        return {.command = resolve({java, "-cp", folder.string(), className(program)}),
                .file = file};
    return {.command = resolve({(folder / program).string()}), .file = file};
}

}  // namespace checker
