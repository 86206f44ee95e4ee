// console-check: runs the suite's case tables against someone else's build of the programs,
// written in any language, and reports each case as a patient teacher would.
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cases.h"
#include "comparison.h"
#include "executable.h"
#include "options.h"
#include "pool.h"
#include "report.h"
#include "runner.h"
#include "verdict.h"

namespace tables {
#define X(name) runner::Table name();
#include "tables.inc"
#undef X
}  // namespace tables

namespace {

using namespace checker;

// Every program that has a table of cases, in the suite's order.
struct Known {
    std::string name;
    runner::Table (*table)();
};
const std::vector<Known> known = {
#define X(name) {#name, tables::name},
#include "tables.inc"
#undef X
};

// A seed from the clock, short enough to type again after --seed.
std::uint64_t seedFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return static_cast<std::uint64_t>(micro) % 1'000'000'000u;
}

std::vector<std::string> knownNames() {
    std::vector<std::string> names;
    for (const auto& k : known) names.push_back(k.name);
    return names;
}

// Output past the row's own expectation that a candidate may print before it is stopped.
constexpr std::size_t outputCap = 1 << 20;
// Processes and threads of one case together: enough for a JVM.
constexpr unsigned processLimit = 128;

std::string commandText(const std::vector<std::string>& command) {
    std::string text;
    for (const auto& word : command) text += (text.empty() ? "" : " ") + word;
    return text;
}

// Thrown when the reader of the report has gone: the pipe it reads from is closed, as `| head`
// closes it once it has its lines.
struct ReaderGone {};

// Any other failure to write shows in the final check of stdout.
void print(const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if ((!written || std::fflush(stdout) != 0) && errno == EPIPE) throw ReaderGone{};
}

// One program to check: its candidate, its table (built once, holding only the rows that the
// run checks), and its cases and random comparisons on their way.
struct Program {
    std::string name;
    std::vector<std::string> command;
    runner::Table table;
    std::vector<std::future<Outcome>> cases = {};
    std::optional<std::future<RandomResult>> random = std::nullopt;
};

class Checker {
public:
    Checker(Settings settings, std::string name)
        : s_(std::move(settings)), name_(std::move(name)) {}
    int run();

private:
    // The steps of a run, in order.
    void findCandidates();
    void locateOurBuild();
    void setUpSeedAndOutputs();
    void checkSandbox() const;
    void schedule();
    int summarise();

    runner::Table tableFor(const std::string& program) const;
    void startCases(Program& p);
    void startRandom(Program& p);
    Total report(Program& p);
    Outcome randomOutcome(const std::string& program, RandomResult r) const;

    Settings s_;
    std::string name_;
    bool colour_ = false;
    std::vector<Program> programs_;  // the candidates found, in the suite's order
    std::vector<Total> missing_;     // the programs of a --dir not found there
    std::string referenceDir_;       // our build, for --random
    std::uint64_t seed_ = 0;
    runner::Options base_;
    std::unique_ptr<Pool> pool_;
    JsonFile json_;
    std::ofstream junit_;
    std::vector<std::string> suites_;  // each program's JUnit suite, with --junit
    std::vector<Total> totals_;        // each program's result, as it is reported
};

int Checker::run() {
    colour_ = useColour(::isatty(STDOUT_FILENO) == 1, std::getenv("NO_COLOR"));
    findCandidates();
    if (s_.random > 0) locateOurBuild();
    checkSandbox();
    setUpSeedAndOutputs();
    schedule();
    return summarise();
}

// What to check: one candidate, or every program found by name in a directory; and each
// one's table.
void Checker::findCandidates() {
    if (s_.dir.empty()) {
        programs_.push_back(
            {.name = s_.program, .command = resolve(s_.command), .table = tableFor(s_.program)});
        return;
    }
    if (!std::filesystem::is_directory(s_.dir)) throw UsageError(s_.dir + ": no such directory");
    for (const auto& k : known) {
        const std::string path = s_.dir + "/" + k.name;
        if (runner::isExecutableFile(path)) {
            programs_.push_back(
                {.name = k.name, .command = resolve({path}), .table = tableFor(k.name)});
        } else {
            missing_.push_back(
                {.program = k.name,
                 .missing = std::filesystem::exists(path) ? "not executable" : "missing"});
        }
    }
    if (programs_.empty()) throw UsageError("none of the programs is in " + s_.dir);
}

// The program's table with the rows that the run checks: the cases that --case names (each
// one must be in the table), or else the defined cases and, with --all, the hardening ones;
// never a row with an address-space limit in a sanitizer build, which reserves a huge address
// space at start.
runner::Table Checker::tableFor(const std::string& program) const {
    const auto k = std::find_if(known.begin(), known.end(),
                                [&](const Known& each) { return each.name == program; });
    if (k == known.end()) throw std::invalid_argument("no table for " + program);
    runner::Table table = k->table();
    for (const std::string& name : s_.cases) {
        const auto named = [&](const runner::Case& c) { return c.name == name; };
        if (std::none_of(table.cases.begin(), table.cases.end(), named))
            throw UsageError(program + " has no case named '" + name + "'");
    }
    std::erase_if(table.cases, [&](const runner::Case& c) {
        const bool wanted = s_.cases.empty() ? c.kind == runner::Kind::defined || s_.all
                                             : std::find(s_.cases.begin(), s_.cases.end(),
                                                         c.name) != s_.cases.end();
        return !wanted || (c.addressSpaceLimit != 0 && runner::sanitized());
    });
    return table;
}

// Our own build, the reference of the random comparisons: beside the checker, or --reference.
void Checker::locateOurBuild() {
    referenceDir_ = s_.reference.empty()
                        ? std::filesystem::read_symlink("/proc/self/exe").parent_path().string()
                        : s_.reference;
    for (const Program& p : programs_) {
        if (!runner::isExecutableFile(referenceDir_ + "/" + p.name)) {
            throw UsageError("no build of " + p.name + " in " + referenceDir_ +
                             " to compare with (--reference DIR)");
        }
    }
}

// The sandbox or nothing: a candidate never runs without it unless --no-sandbox says so.
void Checker::checkSandbox() const {
    if (std::string why; s_.sandbox && !runner::sandboxAvailable(&why)) {
        throw std::runtime_error("no sandbox: " + why +
                                 " (--no-sandbox runs candidates without one)");
    }
}

// The seed, the result files, how each case runs, and the workers; then the report's first
// lines.
void Checker::setUpSeedAndOutputs() {
    if (s_.random > 0) seed_ = s_.seed ? *s_.seed : seedFromClock();
    if (!s_.json.empty()) json_.open(s_.json);
    if (!s_.junit.empty()) {
        junit_.open(s_.junit, std::ios::binary | std::ios::trunc);
        if (!junit_) throw UsageError(s_.junit + ": cannot create the JUnit file");
    }
    base_.timeout = s_.timeout;
    base_.memoryLimit = s_.memoryMiB << 20;
    base_.processLimit = processLimit;
    base_.outputLimit = outputCap;
    base_.minimalEnvironment = true;
    base_.sandbox = s_.sandbox;
    base_.allow = s_.allow;
    base_.unprivileged = true;
    pool_ = std::make_unique<Pool>(s_.jobs > 0 ? s_.jobs
                                               : std::max(1u, std::thread::hardware_concurrency()));

    if (!s_.sandbox) {
        print(
            "no sandbox (--no-sandbox): candidates see the whole file system and the "
            "network\n");
    }
    if (!missing_.empty()) {
        std::string line = "not in " + s_.dir + ":";
        for (const auto& m : missing_)
            line += " " + m.program + (m.missing == "missing" ? "" : " (" + m.missing + ")");
        print(line + "\n");
    }
    if (s_.random > 0) {
        print("random inputs: seed " + std::to_string(seed_) + " (--seed " + std::to_string(seed_) +
              " repeats them), compared with our build in " + referenceDir_ + "\n");
    }
}

// The runs, and each program's report as its results come in, in the suite's order. Every
// program's cases are queued at once, so that every worker has a run to do until the last: a
// table holds only small rows (the large ones are made when they run). Every program's random
// comparisons are queued after them.
void Checker::schedule() {
    for (Program& p : programs_) startCases(p);
    for (Program& p : programs_) startRandom(p);
    for (Program& p : programs_) totals_.push_back(report(p));
}

// The table at the end of a directory check, the result files closed, and the exit status.
int Checker::summarise() {
    if (!s_.dir.empty()) {
        std::vector<Total> table;
        for (const auto& k : known) {
            const auto same = [&](const Total& t) { return t.program == k.name; };
            const auto found = std::find_if(totals_.begin(), totals_.end(), same);
            table.push_back(found != totals_.end()
                                ? *found
                                : *std::find_if(missing_.begin(), missing_.end(), same));
        }
        print("\n" + summaryTable(table, colour_));
    }
    pool_.reset();

    int cases = 0;
    int passed = 0;
    for (const Total& t : totals_) {
        cases += t.cases;
        passed += t.passed;
    }
    if (json_.isOpen()) json_.close();
    if (junit_.is_open()) {
        junit_ << junitDocument(suites_, cases, cases - passed);
        junit_.close();
        if (!junit_) throw std::runtime_error(s_.junit + ": cannot write the JUnit file");
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
        throw std::runtime_error("cannot write the report");
    return passed == cases ? 0 : 1;
}

void Checker::startCases(Program& p) {
    // Each row on its own, so that the memory of a large one goes once it is reported.
    for (runner::Case& c : p.table.cases) {
        const auto row = std::make_shared<const runner::Case>(runner::whole(std::move(c)));
        p.cases.push_back(pool_->submit([this, program = p.name, command = p.command, row] {
            runner::Options options = runner::optionsFor(*row, base_);
            options.outputLimit =
                std::max(options.outputLimit, 2 * std::max(row->out.size(), row->err.size()));
            Outcome o{.program = program, .c = row};
            o.sandboxed = options.sandbox;
            const auto began = std::chrono::steady_clock::now();
            o.actual = runner::run(command, row->input, row->files, options);
            o.verdict = runner::judge(*row, o.actual, runner::languageOf(command));
            o.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            return o;
        }));
    }
    p.table.cases.clear();
}

void Checker::startRandom(Program& p) {
    if (s_.random == 0 || !p.table.random) return;
    // Our own build needs no sandbox and runs as the caller; everything else about the two
    // runs is the same.
    Sides sides{.reference = {referenceDir_ + "/" + p.name},
                .candidate = p.command,
                .referenceOptions = base_,
                .candidateOptions = base_};
    sides.referenceOptions.sandbox = false;
    sides.referenceOptions.unprivileged = false;
    p.random = compareRandomly(*pool_, p.table, sides, s_.random, seed_);
}

Total Checker::report(Program& p) {
    print(p.name + ": " + commandText(p.command) + "\n");
    std::optional<JunitSuite> junit;
    if (junit_.is_open()) junit.emplace(p.name, s_.sandbox);
    Total total{.program = p.name, .missing = ""};
    // Each outcome goes once it is reported, and with it its row of the table.
    const auto reported = [&](const Outcome& o) {
        print(caseReport(o, colour_));
        if (json_.isOpen()) json_.add(o);
        if (junit) junit->add(o);
        ++total.cases;
        if (o.verdict.passed) ++total.passed;
    };
    for (auto& f : p.cases) reported(f.get());
    p.cases.clear();
    if (p.random) reported(randomOutcome(p.name, p.random->get()));

    print(summaryLine(p.name, total.passed, total.cases) + "\n");
    if (junit) suites_.push_back(junit->text());
    return total;
}

// The outcome of a program's random comparisons: the first difference, shrunk, or one
// passing outcome for them all.
Outcome Checker::randomOutcome(const std::string& program, RandomResult r) const {
    Outcome o{.program = program,
              .sandboxed = s_.sandbox,
              .seed = seed_,
              .runs = r.runs,
              .differing = r.differing};
    if (!r.shrunk) {
        o.c = std::make_shared<const runner::Case>(
            runner::Case{.name = "random_inputs", .kind = runner::Kind::random});
        o.verdict.passed = true;
        return o;
    }
    o.seconds = r.seconds;
    o.c = std::make_shared<const runner::Case>(std::move(r.shrunk->c));
    o.actual = std::move(r.shrunk->actual);
    o.verdict = std::move(r.shrunk->verdict);
    if (o.verdict.passed) {
        o.verdict.passed = false;
        o.verdict.hint =
            "On this input the program gave another result than our build's before, but "
            "not this time: it does not answer the same input the same way every time.";
    }
    return o;
}

// Interrupted (SIGINT, SIGTERM, SIGHUP), the checker stops every run, removes their working
// directories and ends with 128 + the signal. The signals are held back in every thread and
// taken by one that waits for them.
void stopOnSignals() {
    sigset_t stop;
    sigemptyset(&stop);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stop, sig);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    std::thread([stop] {
        int sig = 0;
        while (sigwait(&stop, &sig) != 0) {
        }
        runner::stopEveryRun();
        std::fflush(stdout);
        _exit(128 + sig);
    }).detach();
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    stopOnSignals();
    // A fixed threshold keeps glibc from raising it after the first large free, so the large
    // rows, made when they run, come from mmap and go back to the system once freed: the
    // checker's memory stays small however many of them it runs.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const std::string name =
        std::filesystem::path(argc > 0 ? argv[0] : "console-check").filename().string();
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    try {
        const Settings settings = parse(args, knownNames());
        if (settings.help) {
            print(usage(name, knownNames()));
            return 0;
        }
        return Checker(settings, name).run();
    } catch (const ReaderGone&) {
        // The Checker has gone with its pool: the cases not started are dropped, those that
        // were running have ended and removed their directories. The checker then ends as a
        // Unix tool ends when its reader goes, killed by SIGPIPE (status 141 in a shell), so
        // that a pipeline or a parent process sees the usual end of a pipe.
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
        return 128 + SIGPIPE;
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
        return 2;
    }
}
