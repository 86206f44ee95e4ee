// console-check: runs the suite's case tables against someone else's build of the programs,
// written in any language, and reports each case as a patient teacher would.
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "candidates.h"
#include "comparison.h"
#include "formats.h"
#include "judge/cases.h"
#include "judge/escape.h"
#include "judge/mistakes.h"
#include "judge/verdict.h"
#include "options.h"
#include "pool.h"
#include "report.h"
#include "result_files.h"
#include "results.h"
#include "run/command.h"
#include "run/executable.h"
#include "run/runner.h"
#include "summary.h"

namespace tables {
#define X(name) runner::Table name();
#include "tables.inc"
#undef X
}  // namespace tables

// Each program's catalogue of mistakes, made from its NAME_mistakes.txt.
namespace catalogues {
#define X(name) runner::Catalogue name();
#include "tables.inc"
#undef X
}  // namespace catalogues

namespace {

using namespace checker;

// The folder the checker runs from, where our build of the programs lies beside it.
const std::string& checkerFolder() {
    static const std::string folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    return folder;
}

// Every program that has a table of cases, in the suite's order.
struct Known {
    std::string name;
    runner::Table (*table)();
    runner::Catalogue (*catalogue)();
};
const std::vector<Known> known = {
#define X(name) {#name, tables::name, catalogues::name},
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

// Thrown when the reader of the report has gone: the pipe it reads from is closed, as `| head`
// closes it once it has its lines.
struct ReaderGone {};

// Any other failure to write shows in the final check of stdout.
void print(const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if ((!written || std::fflush(stdout) != 0) && errno == EPIPE) throw ReaderGone{};
}

// One program to check: whose it is, its candidate, its table (built once per check, holding
// only the rows that the run checks, and shared read-only by every learner's program of that
// name), and its cases and random comparisons on their way.
struct Program {
    std::size_t learner;  // in Checker::learners_
    std::string name;
    std::vector<std::string> command;
    std::vector<std::string> handedIn;  // what a rerun names (Candidate::handedIn)
    std::string shown;                  // what the report says was checked
    std::string hint = "";              // said under each failing case (Candidate::hint)
    std::shared_ptr<const runner::Table> table;
    std::vector<std::future<Outcome>> cases = {};
    std::optional<std::future<RandomResult>> random = std::nullopt;
    int maxScore = 0;  // what its counted cases are worth, worked out before they start
};

// A source that does not build, and what the compiler said.
struct Build {
    std::string program;
    std::string file;
    std::string log;
};

// One learner's folder (--dir, --class), or the one candidate given: what is known of it so
// far, and its programs as found.
struct Learner {
    LearnerRecord record;
    std::string dir;                          // empty for one candidate
    std::vector<ProgramRecord> missing = {};  // its programs not found, in the suite's order
    std::vector<Build> builds = {};           // its sources that do not build
};

// --points FILE: the points of cases, as readPoints takes them. Each program and case must be
// one the checker knows (checked once the file is read).
PointsTable readPointsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UsageError(path + ": cannot read the points");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return readPoints(text.str());
    } catch (const FormatError& e) {
        throw UsageError(path + ": " + e.what());
    }
}

// Where a program stands in the suite's order.
std::size_t position(const std::string& program) {
    const auto at =
        std::find_if(known.begin(), known.end(), [&](const Known& k) { return k.name == program; });
    return static_cast<std::size_t>(at - known.begin());
}

// "alice: 130 of 182 points; 2 of 14 programs not found; twoNumbers: does not build"
std::string learnerLine(const LearnerRecord& r) {
    std::string line = runner::escaped(r.learner) + ": ";
    if (!r.notChecked.checked())
        return line + "its folder " + r.notChecked.words() + "; 0 points\n";
    line += pointsNumber(r.score(), r.pointsScale) + " of " +
            pointsNumber(r.maxScore(), r.pointsScale) + " points";
    int missing = 0;
    std::string other;
    for (const ProgramRecord& p : r.programs) {
        if (p.notChecked.state == NotChecked::State::missing) {
            ++missing;
        } else if (!p.checked()) {
            other += "; " + p.program + ": " + p.notChecked.words();
        }
    }
    if (missing > 0) {
        line += "; " + std::to_string(missing) + " of " + std::to_string(r.programs.size()) +
                " programs not found";
    }
    return line + other + "\n";
}

class Checker {
public:
    Checker(Settings settings, std::string name)
        : s_(std::move(settings)), name_(std::move(name)) {}
    // The runs have ended or been dropped with the pool: their sandboxes go too.
    ~Checker() {
        pool_.reset();
        runner::endIdleSandboxes();
    }
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;
    int run();

private:
    // The steps of a run, in order.
    void findCandidates();
    // Our own build of the programs and their mistakes: beside the checker, or --reference.
    std::string ourBuildDir() const {
        return s_.reference.empty() ? checkerFolder() : s_.reference;
    }
    void locateOurBuild();
    void hideOurBuild() const;
    void setUpSeedAndOutputs();
    void tryCandidates();
    void schedule();
    int summarise();

    void findIn(Learner& learner);
    void buildOne();
    std::string classSummary() const;
    void writeResultFiles();
    std::shared_ptr<const runner::Table> tableFor(const std::string& program);
    std::size_t runsOf(const Program& p) const {
        return p.table->cases.size() +
               (p.table->random ? static_cast<std::size_t>(std::max(s_.random, 0)) : 0);
    }
    void queueAhead(std::size_t reporting);
    void startCases(Program& p, bool firstOnly = false);
    void startRandom(Program& p);
    void report(Program& p);
    void diagnose(const Program& p, std::vector<Outcome>& outcomes);
    Outcome randomOutcome(const std::string& program, RandomResult r) const;
    std::optional<runner::Dialogues> dialogues(const std::string& program, const runner::Case& c,
                                               const runner::Result& actual,
                                               const std::vector<std::string>& command,
                                               const runner::Options& options) const;
    bool counted(runner::Kind kind) const {
        return kind == runner::Kind::defined || s_.pointsHardening;
    }
    int maxScore(const runner::Table& table) const;
    bool classMode() const { return !s_.classDir.empty(); }

    Settings s_;
    std::string name_;
    Reveal reveal_ = Reveal::full;
    bool colour_ = false;
    PointsTable points_;             // --points: program, case
    std::vector<Learner> learners_;  // one, or the class in the order of their names
    std::vector<Program> programs_;  // the candidates found, learner by learner, in suite order
    // Each folder's programs, and what was built of them, kept until the check ends.
    std::vector<std::unique_ptr<Candidates>> candidates_;
    std::string referenceDir_;  // our build, for --random
    // The runs of each program's mistake builds, kept for the whole class.
    std::map<std::string, std::unique_ptr<runner::MistakeRuns>> mistakeRuns_;
    std::uint64_t seed_ = 0;
    // Each program's table, built the first time it is asked for and read by every worker.
    std::map<std::string, std::shared_ptr<const runner::Table>> tables_;
    std::unique_ptr<Pool> pool_;
    std::size_t started_ = 0;  // programs_ whose runs are all queued
    std::size_t queued_ = 0;   // runs queued of the programs not reported yet
    // The result files asked for, each opened before the runs.
    std::optional<ResultFiles> files_;
    std::optional<TextReport> text_;
};

int Checker::run() {
    colour_ = useColour(::isatty(STDOUT_FILENO) == 1, std::getenv("NO_COLOR"));
    reveal_ = s_.reveal;
    if (!s_.points.empty()) points_ = readPointsFile(s_.points);
    // The names of each program's cases, its table built once however many rows name it.
    std::map<std::string, std::set<std::string>> caseNames;
    for (const auto& weighed : points_.units) {
        const auto& row = weighed.first;  // named, not bound, so that the lambdas may capture it
        const auto k = std::find_if(known.begin(), known.end(),
                                    [&](const Known& each) { return each.name == row.first; });
        if (k == known.end())
            throw UsageError(s_.points + ": no program named '" + runner::escaped(row.first) + "'");
        if (!caseNames.contains(row.first)) {
            std::set<std::string>& names = caseNames[row.first];
            for (const runner::Case& c : k->table().cases) names.insert(c.name);
        }
        if (!caseNames[row.first].contains(row.second))
            throw UsageError(s_.points + ": " + row.first + " has no case named '" +
                             runner::escaped(row.second) + "'");
    }
    text_.emplace(s_, name_, colour_);
    // Before the candidates: the sources found are built in the sandbox.
    hideOurBuild();
    // No probe: the first run in the sandbox (a build, or a candidate's first case, before
    // anything is reported or written) is the test of it.
    try {
        findCandidates();
        if (s_.random > 0) locateOurBuild();
        setUpSeedAndOutputs();
        schedule();
    } catch (const runner::NoSandbox& e) {
        throw std::runtime_error("no sandbox: " + e.why() +
                                 " (--no-sandbox runs candidates without one)");
    }
    return summarise();
}

// What to check: one candidate, every program found by name in a directory, or every
// learner's folder of a class; and each program's table.
void Checker::findCandidates() {
    if (classMode() && !std::filesystem::is_directory(s_.classDir))
        throw UsageError(runner::escaped(s_.classDir) + ": no such directory");
    if (classMode()) {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(s_.classDir, error)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(".") && entry.is_directory(error)) names.push_back(name);
        }
        if (error)
            throw UsageError(runner::escaped(s_.classDir) + ": cannot be read (" + error.message() +
                             ")");
        std::sort(names.begin(), names.end());
        if (names.empty())
            throw UsageError(runner::escaped(s_.classDir) + ": holds no learner's folder");
        for (const std::string& name : names) {
            learners_.push_back(
                {.record = {.learner = name, .sandboxed = s_.sandbox, .pointsScale = points_.scale},
                 .dir = s_.classDir + "/" + name});
            // A learner's folder that is a link (to another learner's, say) is nobody's own:
            // checked, it would give one learner's programs to another.
            if (std::filesystem::is_symlink(learners_.back().dir, error))
                learners_.back().record.notChecked =
                    NotChecked::named("is a link, not a folder of its own");
        }
        for (Learner& l : learners_) findIn(l);
        return;
    }
    learners_.push_back(
        {.record = {.sandboxed = s_.sandbox, .pointsScale = points_.scale}, .dir = s_.dir});
    if (s_.dir.empty()) {
        if (s_.command.size() == 1 && Candidates::buildable(s_.command[0])) {
            buildOne();
            return;
        }
        const std::vector<std::string> command = resolve(s_.command);
        programs_.push_back({.learner = 0,
                             .name = s_.program,
                             .command = command,
                             .handedIn = command,
                             .shown = runner::commandText(command, runner::Quoting::none),
                             .table = tableFor(s_.program)});
        return;
    }
    findIn(learners_.front());
}

// One program's source (or Makefile), built as --dir builds it, its folder the learner's: what
// the rerun commands of --dir name.
void Checker::buildOne() {
    const std::filesystem::path source =
        std::filesystem::absolute(s_.command[0]).lexically_normal();
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error))
        throw UsageError(runner::escaped(s_.command[0]) + ": no such file");
    Settings here = s_;
    here.dir = source.parent_path().string();
    learners_.front().dir = here.dir;
    candidates_.push_back(std::make_unique<Candidates>(here));
    const Candidate c = candidates_.back()->build(s_.program, source.string());
    if (!c.absent.checked()) {
        if (!c.buildLog.empty())
            print(runner::escaped(c.file) + " does not build:\n" + runner::visible(c.buildLog) +
                  "\n");
        throw UsageError(runner::escaped(s_.command[0]) + ": " + c.absent.words());
    }
    programs_.push_back({.learner = 0,
                         .name = s_.program,
                         .command = c.command,
                         .handedIn = c.handedIn,
                         .shown = c.shown,
                         .hint = c.hint,
                         .table = tableFor(s_.program)});
}

// The programs of one learner's folder. A folder that is not there, cannot be read or holds
// none of the programs is the learner's zero, with the reason, in every result file.
void Checker::findIn(Learner& learner) {
    const std::size_t index = static_cast<std::size_t>(&learner - learners_.data());
    std::error_code error;
    std::filesystem::directory_iterator probe(learner.dir, error);
    if (error) {
        std::error_code unknown;
        learner.record.notChecked =
            NotChecked::named(!std::filesystem::exists(learner.dir, unknown) && !unknown
                                  ? std::string("does not exist")
                                  : "cannot be read (" + error.message() + ")");
    }
    std::size_t found = 0;
    if (learner.record.notChecked.checked()) {
        Settings here = s_;
        here.dir = learner.dir;
        candidates_.push_back(std::make_unique<Candidates>(here));
        const std::vector<Candidate> candidates = candidates_.back()->find(knownNames());
        for (std::size_t i = 0; i < known.size(); ++i) {
            const Candidate& c = candidates[i];
            if (c.absent.checked()) {
                programs_.push_back({.learner = index,
                                     .name = known[i].name,
                                     .command = c.command,
                                     .handedIn = c.handedIn,
                                     .shown = c.shown,
                                     .hint = c.hint,
                                     .table = tableFor(known[i].name)});
                ++found;
                continue;
            }
            learner.missing.push_back({.program = known[i].name, .notChecked = c.absent});
            if (!c.buildLog.empty()) learner.builds.push_back({known[i].name, c.file, c.buildLog});
        }
    } else {
        for (const auto& k : known)
            learner.missing.push_back(
                {.program = k.name, .notChecked = NotChecked(NotChecked::State::folderNotChecked)});
    }
    const bool nothing = std::all_of(
        learner.missing.begin(), learner.missing.end(),
        [](const ProgramRecord& m) { return m.notChecked.state == NotChecked::State::missing; });
    if (found == 0 && nothing && learner.record.notChecked.checked())
        learner.record.notChecked = NotChecked::named("holds none of the programs");
}

// The program's table with the rows that the run checks: the cases that --case names (each
// one must be in the table), or else the defined cases and, with --all, the hardening ones;
// never a row with an address-space limit in a sanitizer build, which reserves a huge address
// space at start. Each row has its points from --points. Built once per check; a row too large
// to keep stays as its table gives it, and is made whole when it runs.
std::shared_ptr<const runner::Table> Checker::tableFor(const std::string& program) {
    if (const auto built = tables_.find(program); built != tables_.end()) return built->second;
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
    for (runner::Case& c : table.cases) {
        const auto p = points_.units.find({program, c.name});
        c.points = p != points_.units.end() ? p->second : c.points * points_.scale;
    }
    return tables_[program] = std::make_shared<const runner::Table>(std::move(table));
}

// The points a program's checked cases are worth together, whether it runs or not.
int Checker::maxScore(const runner::Table& table) const {
    int sum = 0;
    for (const runner::Case& c : table.cases) sum += counted(c.kind) ? c.points : 0;
    if (s_.random > 0 && table.random && counted(runner::Kind::random)) sum += points_.scale;
    return sum;
}

// Our own build, the reference of the random comparisons: beside the checker, or --reference.
void Checker::locateOurBuild() {
    referenceDir_ = ourBuildDir();
    for (const Program& p : programs_) {
        if (!runner::isExecutableFile(referenceDir_ + "/" + p.name)) {
            throw UsageError("no build of " + p.name + " in " + referenceDir_ +
                             " to compare with (--reference DIR)");
        }
    }
}

// Our build holds every answer: no candidate may see a program of it, wherever it lies.
void Checker::hideOurBuild() const {
    const std::string beside = checkerFolder();
    std::vector<std::string> ours;
    for (const Known& k : known) {
        ours.push_back(beside + "/" + k.name);
        if (!s_.reference.empty()) ours.push_back(s_.reference + "/" + k.name);
    }
    runner::hideFromSandbox(ours);
}

// The seed, the result files, how each case runs, and the workers; then the report's first
// lines.
void Checker::setUpSeedAndOutputs() {
    if (s_.random > 0) seed_ = s_.seed ? *s_.seed : seedFromClock();
    for (Learner& l : learners_) l.record.seed = seed_;
    // One run per processor at once, and while runs wait without using the processors (a case
    // that waits out its timeout), up to four times as many; --jobs N runs N at once, never
    // more (a machine's memory may hold no more); never more than there are runs.
    std::size_t runs = 0;
    for (const Program& p : programs_) runs += runsOf(p);
    const unsigned workers =
        s_.jobs > 0 ? s_.jobs : std::max(1u, std::thread::hardware_concurrency());
    const auto atMost = [&](std::size_t n) {
        return static_cast<unsigned>(std::min<std::size_t>(n, runs));
    };
    pool_ = std::make_unique<Pool>(atMost(workers),
                                   atMost(s_.jobs > 0 ? workers : 4 * std::size_t{workers}));
    tryCandidates();
    files_.emplace(s_, false);

    if (!s_.sandbox) {
        print(
            "no sandbox (--no-sandbox): candidates see the whole file system and the "
            "network\n");
    }
    if (classMode()) {
        print("class " + runner::escaped(s_.classDir) + ": " + std::to_string(learners_.size()) +
              " learners\n");
    } else if (!learners_.front().record.notChecked.checked()) {
        print(runner::escaped(s_.dir) + ": " + learners_.front().record.notChecked.words() +
              "; 0 points\n");
    } else if (!learners_.front().missing.empty()) {
        std::string line = "not in " + runner::escaped(s_.dir) + ":";
        for (const auto& m : learners_.front().missing)
            line += " " + m.program +
                    (m.notChecked.state == NotChecked::State::missing
                         ? ""
                         : " (" + m.notChecked.words() + ")");
        print(line + "\n");
        for (const Build& b : learners_.front().builds)
            print(runner::escaped(b.file) + " does not build:\n" + runner::visible(b.log) + "\n");
    }
    if (s_.random > 0) {
        print("random inputs: seed " + std::to_string(seed_) + " (--seed " + std::to_string(seed_) +
              " repeats them), compared with our build in " + referenceDir_ + "\n");
    }
}

// Before anything is reported or written: each candidate's first case, run as every case is
// and where the cases run. One that cannot start there (an interpreter, a script or a
// program out of the sandbox's reach) is a fault of the setup, not the learner's zero: the
// check stops with one line that names it, every learner concerned, and the way out. The run
// is kept as that case's outcome, and the other runs are queued behind the first ones, so
// that no worker waits for the trial: it costs no run and no idle core.
void Checker::tryCandidates() {
    for (Program& p : programs_) startCases(p, true);
    queueAhead(0);
    // In a class, what a learner hands in is the learner's: a program of the learner's own
    // folder that does not start, or a script whose interpreter starts for another learner,
    // is that learner's zero, never a stop of the whole class (which any learner could
    // otherwise cause with a script that ends at once with status 127).
    const auto interpreterOf = [&](const Program& p) -> std::string {
        const std::string folder =
            std::filesystem::path(learners_[p.learner].dir).lexically_normal().string() + "/";
        const std::string at = std::filesystem::path(p.command[0]).lexically_normal().string();
        if (!at.starts_with(folder)) return at;
        // A script of the learner's own with a #! line: what that line names, where it is the
        // machine's (a program of PATH after env, or one under /usr, /bin, /opt); a line
        // naming any other file is the learner's own doing, and the sandbox does not show it.
        const std::vector<std::string> words = runner::shebangWords(at);
        if (words.empty()) return "";
        if (words.size() > 1 && std::filesystem::path(words[0]).filename() == "env")
            return words[1];
        for (const char* system : {"/usr/", "/bin/", "/sbin/", "/lib", "/opt/"})
            if (words[0].starts_with(system)) return words[0];
        return "";
    };
    std::vector<std::string> failing(programs_.size());
    std::set<std::string> started;
    for (std::size_t i = 0; i < programs_.size(); ++i) {
        Program& p = programs_[i];
        if (p.cases.empty()) continue;
        Outcome first = p.cases.front().get();
        failing[i] = runner::startFailure(first.actual, p.command);
        if (failing[i].empty()) started.insert(interpreterOf(p));
        std::promise<Outcome> kept;
        kept.set_value(std::move(first));
        p.cases.front() = kept.get_future();
    }
    std::string concerned, cause;
    std::size_t count = 0;
    for (std::size_t i = 0; i < programs_.size(); ++i) {
        const Program& p = programs_[i];
        if (failing[i].empty()) continue;
        if (classMode() && (interpreterOf(p).empty() || started.contains(interpreterOf(p))))
            continue;
        if (cause.empty()) cause = runner::escaped(failing[i].substr(0, 200));
        const std::string& learner = learners_[p.learner].record.learner;
        concerned += (count++ > 0 ? ", " : "") + (learner.empty() ? "" : learner + "'s ") + p.name;
    }
    if (count == 0) return;
    throw std::runtime_error(
        concerned + " cannot start" + (s_.sandbox ? " in the sandbox" : "") + " (" + cause +
        (s_.sandbox ? "): --allow DIR shows a folder it needs outside its own, and --no-sandbox "
                      "runs it without the sandbox"
                    : "): what it runs, and the folders above it, must be open to every user"));
}

// Each program's cases and then its random comparisons, queued some thousands of runs ahead of
// the program being reported (the program reporting ones always): enough that every worker has
// a run to do until the last, few enough that the queue's memory, and that of the outcomes
// waiting to be reported, does not grow with the class.
void Checker::queueAhead(std::size_t reporting) {
    constexpr std::size_t ahead = 4096;
    for (; started_ < programs_.size() && (started_ <= reporting || queued_ < ahead); ++started_) {
        startCases(programs_[started_]);
        startRandom(programs_[started_]);
        queued_ += runsOf(programs_[started_]);
    }
}

// The runs, and each program's report as its results come in, in the order of the learners
// and of the suite.
void Checker::schedule() {
    std::size_t next = 0;
    for (std::size_t l = 0; l < learners_.size(); ++l) {
        for (; next < programs_.size() && programs_[next].learner == l; ++next) {
            queueAhead(next);
            report(programs_[next]);
            queued_ -= runsOf(programs_[next]);
        }
        // The learner's record, with the programs not found in their place in the suite's
        // order, is whole now.
        Learner& learner = learners_[l];
        for (const ProgramRecord& m : learner.missing) {
            const auto built = std::find_if(learner.builds.begin(), learner.builds.end(),
                                            [&](const Build& b) { return b.program == m.program; });
            learner.record.programs.push_back(
                {.program = m.program,
                 .notChecked = m.notChecked,
                 .buildLog = built == learner.builds.end() ? "" : built->log,
                 .maxScore = maxScore(*tableFor(m.program))});
        }
        std::stable_sort(learner.record.programs.begin(), learner.record.programs.end(),
                         [](const ProgramRecord& a, const ProgramRecord& b) {
                             return position(a.program) < position(b.program);
                         });
        if (classMode()) print(learnerLine(learner.record));
    }
}

// The table at the end of a directory check or the class summary, the result files closed,
// and the exit status.
int Checker::summarise() {
    if (classMode()) {
        print("\n" + classSummary());
    } else {
        print(text_->end());
    }
    // The learner's record holds every program in the suite's order now, those not found too.
    const Learner& one = learners_.front();
    if (!s_.dir.empty()) print("\n" + summaryTable(one.record.programs, colour_));
    if (!classMode()) print(text_->firstToFix());
    pool_.reset();
    runner::endIdleSandboxes();

    const bool casesPassed =
        std::all_of(one.record.programs.begin(), one.record.programs.end(), [](const auto& p) {
            return std::all_of(p.cases.begin(), p.cases.end(),
                               [](const CaseRecord& c) { return c.passed(); });
        });
    const bool allPassed =
        casesPassed && one.record.notChecked.checked() && (one.missing.empty() || s_.onlyFound);
    writeResultFiles();
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
        throw std::runtime_error("cannot write the report");
    if (classMode()) return 0;
    return allPassed ? 0 : 1;
}

// The class summary, as the HTML page shows it too (summary.h).
std::string Checker::classSummary() const {
    std::vector<const LearnerRecord*> records;
    for (const Learner& l : learners_) records.push_back(&l.record);
    return classSummaryText(summariseClass(records, knownNames()));
}

// All of p's cases not started yet, or with firstOnly its first alone.
void Checker::startCases(Program& p, bool firstOnly) {
    const std::size_t from = p.cases.size();
    const std::size_t to =
        firstOnly ? std::min<std::size_t>(1, p.table->cases.size()) : p.table->cases.size();
    if (from == 0) p.maxScore = maxScore(*p.table);
    // A row of the shared table runs as it is; a large one is made whole by the worker that
    // runs it, and its memory goes once it is reported. The job names its program and row
    // only: programs_ does not change while the runs go on.
    for (std::size_t i = from; i < to; ++i) {
        p.cases.push_back(pool_->submit(
            [this, at = &p.table->cases[i], of = &p] {
                const std::shared_ptr<const runner::Case> row =
                    at->makeWhole ? std::make_shared<const runner::Case>(runner::whole(*at))
                                  : std::shared_ptr<const runner::Case>(of->table, at);
                const std::vector<std::string>& command = of->command;
                const std::string& hint = of->hint;
                const std::string& program = of->name;
                const runner::Options options =
                    caseOptions(*row, candidateOptions(s_, learners_[of->learner].dir));
                Outcome o{.program = program, .c = row};
                o.sandboxed = options.sandbox;
                const auto began = std::chrono::steady_clock::now();
                o.actual = runner::run(command, row->input, row->files, options);
                o.verdict = runner::judge(*row, o.actual, runner::languageOf(command),
                                          reveal_ != Reveal::kind);
                if (!o.verdict.passed && !hint.empty()) {
                    o.verdict.hint = hint + (o.verdict.hint.empty() ? "" : "\n") + o.verdict.hint;
                    o.verdict.mistakes.insert(o.verdict.mistakes.begin(),
                                              "Windows line ends in the script");
                }
                o.seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
                // A run that was cut short (out of time, too much output, its sandbox lost) is not
                // run again for its dialogue: a second run would cost as much and show no more.
                const bool cutShort =
                    o.actual.timedOut || o.actual.outputLimitHit || o.actual.sandboxLost;
                if (!o.verdict.passed && reveal_ == Reveal::full && !cutShort)
                    o.dialogues = dialogues(program, *row, o.actual, command, options);
                return o;
            },
            static_cast<unsigned>(p.learner)));
    }
}

void Checker::startRandom(Program& p) {
    if (s_.random == 0 || !p.table->random) return;
    // Our own build needs no sandbox and runs as the caller; everything else about the two
    // runs is the same.
    Sides sides{.reference = {referenceDir_ + "/" + p.name},
                .candidate = p.command,
                .referenceOptions = candidateOptions(s_),
                .candidateOptions = candidateOptions(s_, learners_[p.learner].dir)};
    sides.referenceOptions.sandbox = false;
    sides.referenceOptions.unprivileged = false;
    p.random = compareRandomly(*pool_, *p.table, sides, s_.random, seed_,
                               static_cast<unsigned>(p.learner));
}

// Reports p's outcomes as they come in (in a class, only into the learner's record).
void Checker::report(Program& p) {
    const bool text = !classMode();
    if (text) print(p.name + ": " + runner::escaped(p.shown) + "\n");
    ProgramRecord record{.program = p.name, .command = p.shown, .maxScore = p.maxScore};
    // Each outcome goes once it is reported, and with it a row made whole for it.
    const auto reported = [&](const Outcome& o) {
        if (text) print(text_->add(o, p.handedIn));
        record.cases.push_back(
            recordOf(o, reveal_, counted(o.c->kind), rerunCommand(s_, name_, o, p.handedIn)));
    };
    // The failures are diagnosed together, once all of the program's cases have run.
    std::vector<Outcome> outcomes;
    for (auto& f : p.cases) outcomes.push_back(f.get());
    p.cases.clear();
    if (p.random) {
        outcomes.push_back(randomOutcome(p.name, p.random->get()));
        // A learner who may see the kind of mistake only is told no expected value.
        Outcome& o = outcomes.back();
        if (reveal_ == Reveal::kind && !o.verdict.differences.empty())
            o.verdict = runner::judge(*o.c, o.actual, runner::languageOf(p.command), false);
    }
    diagnose(p, outcomes);
    for (Outcome& o : outcomes) {
        reported(o);
        o = Outcome{};
    }

    const auto passed = std::count_if(record.cases.begin(), record.cases.end(),
                                      [](const CaseRecord& c) { return c.passed(); });
    if (text) {
        print(summaryLine(p.name, static_cast<int>(passed), static_cast<int>(record.cases.size())) +
              "\n");
    }
    learners_[p.learner].record.programs.push_back(std::move(record));
}

// Names the mistake behind each failure that a build of our program with one mistake of its
// catalogue reproduces (mistakes.h). The builds are beside the checker (or in --reference); a
// build that is not there, or that cannot be run, leaves the hints as they are.
void Checker::diagnose(const Program& p, std::vector<Outcome>& outcomes) {
    std::vector<runner::LearnerCase> cases;
    std::vector<Outcome*> of;  // the outcome of each of cases
    std::size_t failing = 0;
    for (Outcome& o : outcomes) {
        // The random comparisons' one passing outcome stands for inputs that are not kept.
        if (o.c == nullptr || (o.verdict.passed && o.c->kind == runner::Kind::random)) continue;
        cases.push_back({o.c.get(), &o.actual, !o.verdict.passed});
        of.push_back(&o);
        if (!o.verdict.passed) ++failing;
    }
    if (failing == 0) return;
    const auto k = std::find_if(known.begin(), known.end(),
                                [&](const Known& each) { return each.name == p.name; });
    const runner::Catalogue catalogue = k->catalogue();
    auto& runs = mistakeRuns_[p.name];
    if (runs == nullptr) {
        const std::string build = ourBuildDir() + "/" + p.name + "_mistakes";
        if (!runner::isExecutableFile(build)) return;
        runs = std::make_unique<runner::MistakeRuns>(build, candidateOptions(s_));
    }
    std::vector<runner::Explanation> explanations;
    try {
        explanations = runner::diagnose(catalogue, *runs, cases);
    } catch (const std::exception&) {
        return;
    }
    const runner::Language language = runner::languageOf(p.command);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (!cases[i].failed) continue;
        for (const runner::Explanation& x : explanations) {
            if (std::find(x.explained.begin(), x.explained.end(), i) == x.explained.end()) continue;
            of[i]->verdict.hint = runner::mistakeHint(catalogue, x, failing, language);
            of[i]->verdict.mistakes = runner::mistakeNames(catalogue, x);
            of[i]->verdict.reproduced = x.explained.size();
            break;
        }
    }
}

// The dialogues of a failed case at a console (dialogue.h), from runs of our build (beside the
// checker, or in --reference, outside the sandbox) and of the program on a terminal; none where
// the case does not allow them or our build is not there.
std::optional<runner::Dialogues> Checker::dialogues(const std::string& program,
                                                    const runner::Case& c,
                                                    const runner::Result& actual,
                                                    const std::vector<std::string>& command,
                                                    const runner::Options& options) const {
    const std::string ours = ourBuildDir() + "/" + program;
    if (!runner::showsDialogue(c) || !runner::isExecutableFile(ours)) return std::nullopt;
    runner::Options oursOptions = candidateOptions(s_);
    oursOptions.sandbox = false;
    oursOptions.unprivileged = false;
    try {
        return runner::consoleDialogues(c, actual, {ours}, oursOptions, command, options);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The outcome of a program's random comparisons: the first difference, shrunk, or one
// passing outcome for them all.
Outcome Checker::randomOutcome(const std::string& program, RandomResult r) const {
    Outcome o{.program = program,
              .sandboxed = s_.sandbox,
              .seed = seed_,
              .runs = r.runs,
              .differing = r.differing};
    // The random inputs together are worth 1 point.
    if (!r.shrunk) {
        runner::Case all{.name = "random_inputs", .kind = runner::Kind::random};
        all.points = points_.scale;
        o.c = std::make_shared<const runner::Case>(std::move(all));
        o.verdict.passed = true;
        return o;
    }
    o.seconds = r.seconds;
    r.shrunk->c.points = points_.scale;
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

// The result files made from the records, once every learner is checked.
void Checker::writeResultFiles() {
    std::vector<LearnerRecord> records;
    for (Learner& l : learners_) records.push_back(std::move(l.record));
    // One learner's page is named after the folder checked.
    const std::string folder =
        s_.dir.empty() ? "" : std::filesystem::weakly_canonical(s_.dir).filename().string();
    files_->write({.learners = records,
                   .programs = knownNames(),
                   .settings = s_,
                   .oneLearner = !classMode(),
                   .folder = folder});
}

// --merge: the gradebook and the page of the learners whose JSON files are given, and the
// other files of a class that are asked for.
int merge(const Settings& s) {
    std::vector<std::vector<LearnerRecord>> files;
    for (const std::string& path : s.merge) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw UsageError(path + ": cannot be read");
        std::ostringstream text;
        text << in.rdbuf();
        try {
            files.push_back(readJson(text.str(), learnerOfFile(path)));
        } catch (const FormatError& e) {
            throw UsageError(path + ": " + e.what());
        }
    }
    const std::vector<LearnerRecord> learners = mergeRecords(std::move(files));
    // Made once every file is read, so that a file that cannot be leaves the results as they
    // were.
    ResultFiles results(s, true);
    results.write({.learners = learners, .programs = knownNames(), .settings = s});
    return 0;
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
        removeEveryBuild();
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
        // The rerun commands in the report start as the checker was called.
        const char* const calledAs = std::getenv("CONSOLE_CHECK_AS");
        if (!settings.merge.empty()) return merge(settings);
        return Checker(settings, calledAs != nullptr ? calledAs : argc > 0 ? argv[0] : name).run();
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
