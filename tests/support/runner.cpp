/*
 * Runs a program as a child process in a throwaway directory and turns what it did into test
 * failures. run() lays out the fixtures, forks, feeds stdin while draining stdout and stderr,
 * reaps the child and lists the directory before it is removed; the assertions that start a
 * program go through it and judge the Result. The random-input check mutates seed inputs with one
 * seeded generator and stops at the first bad run. Setup errors of the runner itself are thrown as
 * exceptions, while a misbehaving program is reported as a GoogleTest failure. The one lasting
 * change to the test process is that SIGPIPE stays ignored.
 */
#include "runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace runner {
namespace fs = std::filesystem;

Entry file(std::string name, std::string content) {
    return {std::move(name), Entry::Kind::file, std::move(content)};
}
Entry directory(std::string name) { return {std::move(name), Entry::Kind::directory, {}}; }
Entry symlink(std::string name, std::string target) {
    return {std::move(name), Entry::Kind::symlink, std::move(target)};
}

// Goes through unsigned char, because a negative char would fail the range test and index hex
// wrongly. Byte 0xe9 becomes \xe9: the high half 14 picks 'e', the low half 9 picks '9'. Quotes
// and backslashes are escaped too, so the result can stand between quotes without ambiguity.
std::string escaped(std::string_view bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string shown;
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        switch (c) {
        case '\n': shown += "\\n"; break;
        case '\t': shown += "\\t"; break;
        case '\\': shown += "\\\\"; break;
        case '"': shown += "\\\""; break;
        default:
            if (c >= 0x20 && c < 0x7f) {
                shown += static_cast<char>(c);
            } else {
                shown += "\\x";
                shown += hex[c >> 4];
                shown += hex[c & 0xf];
            }
        }
    }
    return shown;
}

// GoogleTest finds this overload through the namespace of Entry and uses it when a comparison of
// directory listings fails, so it has to stay in runner.
void PrintTo(const Entry& entry, std::ostream* os) {
    switch (entry.kind) {
    case Entry::Kind::file: *os << "file " << entry.name << " \"" << escaped(entry.content) << '"'; break;
    case Entry::Kind::directory: *os << "directory " << entry.name; break;
    case Entry::Kind::symlink: *os << "symlink " << entry.name << " -> " << entry.content; break;
    }
}

// The timeout is tested first: run() leaves signal at 0 for a program it killed at the deadline,
// so the later branches would report a misleading status.
std::string Result::ending() const {
    if (timedOut) return "timed out";
    if (signal != 0) return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    return "exit status " + std::to_string(status);
}

bool sanitized() {
#ifdef RUNNER_SANITIZED
    return true;
#else
    return false;
#endif
}

namespace {

// Reads errno, so it must be called straight after the system call that failed, before another
// call can overwrite it.
[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), "runner: " + what);
}

// A fresh directory under the system's temporary directory, removed with all it holds.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X in place, which is why the pattern is a writable string and
        // is copied to path_ only after the call.
        std::string pattern = (fs::temp_directory_path() / "program-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) fail("mkdtemp");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);  // does not follow symbolic links
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Both ends of a pipe, closed on exec and on destruction.
struct Pipe {
    // -1 marks an end that is closed. The close functions restore it, so closing twice is
    // harmless, and the poll loop in run() uses the same value to tell which streams are still
    // open.
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) fail("pipe2");
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void closeRead() {
        if (read >= 0) ::close(read);
        read = -1;
    }
    void closeWrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

// Entries are created in the order given, so a directory must come before the files inside it:
// opening a file does not create its parents. A link's target is stored as written and need not
// exist.
void makeFixtures(const fs::path& dir, const std::vector<Entry>& fixtures) {
    for (const Entry& entry : fixtures) {
        const fs::path path = dir / entry.name;
        switch (entry.kind) {
        case Entry::Kind::file: {
            std::ofstream out(path, std::ios::binary);
            out.write(entry.content.data(), static_cast<std::streamsize>(entry.content.size()));
            // Closed before the check, so that an error in flushing the last buffered bytes is
            // noticed as well.
            out.close();
            if (!out) throw std::runtime_error("runner: cannot write fixture " + entry.name);
            break;
        }
        case Entry::Kind::directory: fs::create_directories(path); break;
        case Entry::Kind::symlink: fs::create_symlink(entry.content, path); break;
        }
    }
}

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists the top level only; a subdirectory appears by name without its contents. The order of
// directory_iterator is unspecified, so the entries are sorted by name, and a list compared with
// them must be in that order too.
std::vector<Entry> listDirectory(const fs::path& dir) {
    std::vector<Entry> entries;
    for (const fs::directory_entry& item : fs::directory_iterator(dir)) {
        const std::string name = item.path().filename().string();
        // symlink_status looks at the link itself. Following it would report a link to a file as a
        // plain file and fail to recognise a dangling one.
        const fs::file_status status = item.symlink_status();
        if (fs::is_symlink(status)) {
            entries.push_back(symlink(name, fs::read_symlink(item.path()).string()));
        } else if (fs::is_directory(status)) {
            entries.push_back(directory(name));
        } else {
            entries.push_back(file(name, readWhole(item.path())));
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

// The program's environment: ours, with the locale pinned to C and sanitizer reports given
// their own exit status.
std::vector<std::string> childEnvironment() {
    // Inherited settings that would compete with the ones added below are left out, so that no
    // variable occurs twice and the result does not depend on the caller's locale or sanitizer
    // options.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view var(*e);
        if (var.starts_with("ASAN_OPTIONS=") || var.starts_with("UBSAN_OPTIONS=") ||
            var.starts_with("LC_") || var.starts_with("LANG=")) {
            continue;
        }
        env.emplace_back(var);
    }
    const std::string code = std::to_string(sanitizerStatus);
    env.push_back("LC_ALL=C");
    env.push_back("ASAN_OPTIONS=exitcode=" + code + ":allocator_may_return_null=1");
    env.push_back("UBSAN_OPTIONS=exitcode=" + code + ":halt_on_error=1:print_stacktrace=1");
    return env;
}

void ignoreSigpipeOnce() {
    // The initializer of a function-local static runs once, even with several threads. With
    // SIGPIPE ignored, writing to a program that has stopped reading returns EPIPE instead of
    // ending the test process.
    static const bool done = [] {
        ::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)done;
}

}  // namespace

// Returns only after the child has been reaped, whether it ended by itself or was killed at the
// deadline. One deadline covers both the exchange of data and the wait for the end. A program that
// cannot be executed is no exception here: it shows up as exit status 127 with a message in err.
Result run(const std::string& program, std::string_view input, const std::vector<Entry>& fixtures,
           const Options& options) {
    ignoreSigpipeOnce();
    // Must outlive the call to listDirectory at the end, since its destructor deletes the files
    // the program left.
    TempDir dir;
    makeFixtures(dir.path(), fixtures);

    Pipe in, out, err;
    int devFull = -1;
    if (options.stdoutToDevFull) {
        devFull = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (devFull < 0) fail("open /dev/full");
    }

    // Everything the child needs is prepared before fork: after it, only system calls.
    const std::vector<std::string> envStrings = childEnvironment();
    // The pointers refer to the strings in envStrings, which must therefore stay alive and
    // unchanged until the child has called execve. The null pointer ends the list.
    std::vector<char*> envp;
    for (const std::string& s : envStrings) envp.push_back(const_cast<char*>(s.c_str()));
    envp.push_back(nullptr);
    std::array<char*, 2> argv{const_cast<char*>(program.c_str()), nullptr};
    const std::string workDir = dir.path().string();

    const pid_t pid = fork();
    if (pid < 0) fail("fork");
    if (pid == 0) {
        const int outFd = devFull >= 0 ? devFull : out.write;
        // dup2 clears close-on-exec on the copies, so descriptors 0, 1 and 2 survive execve while
        // the originals do not.
        if (dup2(in.read, 0) < 0 || dup2(outFd, 1) < 0 || dup2(err.write, 2) < 0) _exit(127);
        close_range(3, ~0U, 0);  // no descriptor of the test process leaks into the program
        // An ignored signal stays ignored across execve, and so does the signal mask. Without this
        // reset the program would inherit the test process's SIG_IGN and behave differently from
        // one started by a shell.
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        sigaction(SIGPIPE, &dfl, nullptr);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (options.addressSpaceLimit > 0) {
            // Soft and hard limit are equal, so an unprivileged program cannot raise its own limit
            // again.
            const rlimit limit{options.addressSpaceLimit, options.addressSpaceLimit};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (chdir(workDir.c_str()) != 0) _exit(127);
        // Returns only on failure. Descriptor 2 is the stderr pipe by now, so the message reaches
        // the test through Result::err.
        execve(argv[0], argv.data(), envp.data());
        static constexpr char message[] = "runner: cannot execute the program\n";
        (void)!::write(2, message, sizeof message - 1);
        _exit(127);
    }

    if (devFull >= 0) ::close(devFull);
    // The parent has to give up the child's ends: as long as it held a write end, its reads would
    // never see the end of the output, and with its own read end of stdin open it would never get
    // EPIPE.
    in.closeRead();
    out.closeWrite();
    err.closeWrite();
    // Nothing arrives on this pipe when stdout is /dev/full; closing it takes it out of the loop
    // below.
    if (options.stdoutToDevFull) out.closeRead();
    // A blocking write of a large input could stall while the program itself waits for its output
    // to be read.
    fcntl(in.write, F_SETFL, O_NONBLOCK);
    // Once the input is written, stdin is closed, or with keepStdinOpen held open until the
    // program has ended: then the program never sees the end of its input.
    int heldStdin = -1;
    // With keepStdinOpen the descriptor moves to heldStdin. The pipe stays open, but in.write
    // becomes -1, so the loop stops polling it and can finish.
    auto inputWritten = [&] {
        if (!options.keepStdinOpen) return in.closeWrite();
        heldStdin = in.write;
        in.write = -1;
    };
    // With nothing to write, stdin is settled at once instead of waiting for the pipe to become
    // writable.
    if (input.empty()) inputWritten();

    Result result;
    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    std::size_t written = 0;
    std::array<char, 65536> buffer;
    // Runs until all three ends are -1. poll skips negative descriptors and reports no events for
    // them, so finished streams can stay in the array.
    while (in.write >= 0 || out.read >= 0 || err.read >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The cast drops fractions, so with 0.4 ms left the count is 0 and the program is already
        // treated as timed out. This also keeps a negative timeout, which would wait without end,
        // from reaching poll.
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            result.timedOut = true;
            break;
        }
        std::array<pollfd, 3> fds{pollfd{in.write, POLLOUT, 0}, pollfd{out.read, POLLIN, 0},
                                  pollfd{err.read, POLLIN, 0}};
        const int ready = poll(fds.data(), fds.size(), static_cast<int>(left.count()));
        if (ready < 0) {
            if (errno == EINTR) continue;
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            fail("poll");
        }
        if (in.write >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            // A write may take only part of the input: if 65536 of 100000 bytes go through, the
            // next round offers the remaining 34464.
            const ssize_t n = ::write(in.write, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // EPIPE: the program stopped reading, which is its right.
            if (n < 0 && errno != EAGAIN && errno != EINTR) {
                in.closeWrite();
            } else if (written == input.size()) {
                inputWritten();
            }
        }
        std::pair<Pipe*, std::string*> readers[] = {{&out, &result.out}, {&err, &result.err}};
        // The readers follow the order of fds, shifted by one because stdin comes first: i = 0
        // belongs to fds[1], i = 1 to fds[2].
        for (std::size_t i = 0; i < 2; ++i) {
            auto [pipe, text] = readers[i];
            if (pipe->read < 0 || (fds[i + 1].revents & (POLLIN | POLLERR | POLLHUP)) == 0) continue;
            const ssize_t n = ::read(pipe->read, buffer.data(), buffer.size());
            // A hang-up can be reported while bytes are still in the pipe, so the stream is closed
            // only when read returns 0 or a real error, not on POLLHUP itself.
            if (n > 0) {
                text->append(buffer.data(), static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                pipe->closeRead();
            }
        }
    }

    // The program may still run after closing its output: the deadline holds for it too.
    int status = 0;
    rusage usage{};
    for (;;) {
        // Before the deadline this polls without blocking, with pauses of 1 ms. Once the program
        // has been killed, here or in the loop above, the call blocks, since the end is certain to
        // come. wait4 is used because it also returns the resource usage of this one child.
        const pid_t done = wait4(pid, &status, result.timedOut ? 0 : WNOHANG, &usage);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) fail("wait4");
        if (done == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(pid, SIGKILL);
                result.timedOut = true;
            } else {
                usleep(1000);
            }
        }
    }
    // Held until the program has been reaped, so that it cannot see the end of its input earlier.
    if (heldStdin >= 0) ::close(heldStdin);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    // The SIGKILL sent at the deadline is the runner's own doing and is not recorded as the
    // program's signal.
    if (WIFSIGNALED(status) && !result.timedOut) result.signal = WTERMSIG(status);
    result.maxRssKiB = usage.ru_maxrss;
    result.files = listDirectory(dir.path());
    return result;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// GoogleTest rejects duplicate names within one instantiation, so the names in a table must
// differ.
std::string caseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

void expectCase(const std::string& program, const Case& c, const Options& options) {
    const Result r = run(program, c.input, c.files, options);
    // Attaches the input to the failures of the checks below, so it has to come before them.
    SCOPED_TRACE("stdin: \"" + escaped(c.input) + "\"");
    EXPECT_EQ(r.ending(), "exit status " + std::to_string(c.status));
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    // An absent list skips the check, whereas an empty one demands that the directory be empty.
    if (c.after) {
        EXPECT_EQ(r.files, *c.after);
    }
}

std::string printed(double value, int decimals) {
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", decimals, value)), '\0');
    // The size includes the terminator, which lands on the string's own final null character:
    // "1.50" has size 4 and the call may write 5 bytes.
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    return text;
}

void expectSameBytes(const std::string& actual, const std::string& expected, std::string_view what) {
    // The four-iterator form stops at the shorter text. If one text is a prefix of the other, the
    // reported position is the shorter length: "abc" against "abcd" differs at byte 3.
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end()) return;
    const auto at = static_cast<std::size_t>(a - actual.begin());
    const std::size_t from = at > 40 ? at - 40 : 0;
    ADD_FAILURE() << what << " differs at byte " << at << " (" << actual.size() << " bytes, "
                  << expected.size() << " expected)\nactual:   \""
                  << escaped(std::string_view(actual).substr(std::min(from, actual.size()), 80))
                  << "\"\nexpected: \""
                  << escaped(std::string_view(expected).substr(std::min(from, expected.size()), 80)) << '"';
}

void BlockLayout::add(const std::string& token) {
    body += token;
    // The count is taken before the token is stored, so the first token is followed by a blank,
    // the second by a line feed, and so on.
    body += tokens.size() % 2 == 0 ? " " : "\n";
    tokens.push_back(token);
}

// With a header of 10, blocks of 64 and long tokens of 8 bytes, the tokens start at offsets 64,
// 127, 190 and so on up to 568, where the last one ends exactly at 576. Blocks must be large
// enough for the header and for each long token with its separator, because the unsigned gap in
// fillTo would wrap if the body were already past the target.
BlockLayout straddlingLayout(std::size_t headerSize, std::size_t blockSize,
                             const std::function<std::string(std::size_t)>& longToken,
                             const std::function<std::string(std::size_t)>& filler) {
    BlockLayout layout;
    std::size_t fillers = 0;
    // Fills the body with short tokens, then blanks, up to the given offset of the input.
    auto fillTo = [&](std::size_t position) {
        for (;;) {
            // A filler that does not fit is not counted, so the next gap starts with the same
            // number and the sequence has no holes.
            const std::string token = filler(fillers);
            // The extra 1 is the separator that add() appends.
            if (headerSize + layout.body.size() + token.size() + 1 > position) break;
            layout.add(token);
            ++fillers;
        }
        // The padding goes into the body only, not into tokens, since a reader is expected to skip
        // it.
        layout.body.append(position - headerSize - layout.body.size(), ' ');
    };
    std::size_t b = 0;
    for (; b <= longToken(b).size(); ++b) {
        fillTo((b + 1) * blockSize - b);
        layout.add(longToken(b));
    }
    // The white space is 10 bytes long and starts 5 bytes before a boundary, so the boundary falls
    // in its middle, between the blanks before the carriage return.
    fillTo((b + 1) * blockSize - 5);
    layout.body.append("\t\t\n\n  \r\n  ");
    return layout;
}

void expectStdoutFullFails(const std::string& program, std::string_view input,
                           const std::vector<Entry>& fixtures) {
    Options options;
    options.stdoutToDevFull = true;
    const Result r = run(program, input, fixtures, options);
    EXPECT_EQ(r.ending(), "exit status 1");
    // Together with the next two checks this means exactly one line: the right start, a line feed
    // at the end and no other line feed.
    EXPECT_TRUE(r.err.starts_with("Error: ")) << r.err;
    EXPECT_TRUE(r.err.ends_with("\n")) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

namespace {

// Values that sit at or beyond the edges of what the programs read.
constexpr std::string_view extremes[] = {
    "2147483647", "2147483648", "-2147483648", "-2147483649", "99999999999999999999",
    "0", "-0", "+0", "1e400", "-1e400", "1e-400", "nan", "-inf", "0x1p3", "1.5.2", "+-3",
    "3,5", "12abc", "", "-", "+", ".", "e5",
};

// Takes one seed and applies one to four edits to it, each working on the result of the previous
// one. All choices come from rng, so the same generator state gives the same input again.
std::string mutate(const std::vector<std::string>& seeds, std::mt19937_64& rng) {
    // Yields 0 to n - 1, so n must be at least 1; n = 0 would wrap to the largest value. That is
    // why the edits that pick an existing byte first test for an empty string.
    auto pick = [&rng](std::size_t n) {
        return static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, n - 1)(rng));
    };
    std::string s = seeds[pick(seeds.size())];
    const std::size_t edits = 1 + pick(4);
    for (std::size_t e = 0; e < edits; ++e) {
        // One more than the size, so that an insertion can also land at the very end.
        const std::size_t at = s.empty() ? 0 : pick(s.size() + 1);
        switch (pick(7)) {
        case 0:  // flip bits of one byte
            // Flips a single bit: bit 5 turns 'a' (0x61) into 'A' (0x41).
            if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
            break;
        case 1:  // cut the input short
            s.resize(at);
            break;
        case 2:  // an extreme number as a token of its own
            s.insert(at, " " + std::string(extremes[pick(std::size(extremes))]) + " ");
            break;
        case 3: {  // a long token
            const char fill = "a09-+.e "[pick(8)];
            s.insert(at, std::string(1 + pick(100'000), fill));
            break;
        }
        case 4:  // NUL bytes
            s.insert(at, std::string(1 + pick(3), '\0'));
            break;
        case 5: {  // random junk
            std::string junk(1 + pick(64), '\0');
            for (char& c : junk) c = static_cast<char>(pick(256));
            s.insert(at, junk);
            break;
        }
        default:  // a byte dropped
            if (!s.empty()) s.erase(pick(s.size()), 1);
            break;
        }
    }
    return s;
}

// True when the output ends with an "Error: " message and its line feed. The message may
// follow a prompt on the same line, as it does in a console dialogue.
bool endsWithErrorLine(const std::string& out) {
    if (!out.ends_with('\n')) return false;
    // The search starts before the final line feed, which would otherwise be found itself. In
    // "Error: x\nbye\n" it finds position 8, so only "bye" is examined and the answer is false;
    // "Number? Error: x\n" has no earlier line feed and is examined whole.
    const std::size_t previous = out.size() >= 2 ? out.rfind('\n', out.size() - 2) : std::string::npos;
    const std::size_t start = previous == std::string::npos ? 0 : previous + 1;
    return out.find("Error: ", start) != std::string::npos;
}

}  // namespace

void expectSurvivesRandomInput(const std::string& program, const PropertyCheck& check) {
    // Leaves the function when it fails; mutate() could not pick from an empty list.
    ASSERT_FALSE(check.seeds.empty());
    // RANDOM_INPUT_SEED replaces the case's seed: to rerun a failure, or to try other inputs.
    std::uint64_t seed = check.seed;
    // An empty variable counts as not set. Text without leading digits gives seed 0.
    if (const char* chosen = std::getenv("RANDOM_INPUT_SEED"); chosen != nullptr && *chosen != '\0') {
        seed = std::strtoull(chosen, nullptr, 10);
    }
    // One generator serves all the runs, so each input depends on the draws before it. Repeating a
    // failure means going through the earlier runs with the same seeds and the same edits.
    std::mt19937_64 rng(seed);
    for (int i = 0; i < check.runs; ++i) {
        const std::string input = mutate(check.seeds, rng);
        std::vector<Entry> fixtures;
        std::string_view stdinBytes = input;
        if (!check.inputFile.empty()) {
            fixtures.push_back(file(check.inputFile, input));
            stdinBytes = check.stdinForFile;
        }
        const Result r = run(program, stdinBytes, fixtures);
        const bool allowed = std::find(check.allowedStatuses.begin(), check.allowedStatuses.end(),
                                       r.status) != check.allowedStatuses.end();
        // A sanitizer report fails even if the caller lists its status as allowed, and stderr must
        // be empty whatever the status, because error messages are expected on stdout here.
        const bool ok = !r.timedOut && r.signal == 0 && allowed && r.status != sanitizerStatus &&
                        r.err.empty() && (r.status != 1 || endsWithErrorLine(r.out));
        if (!ok) {
            // Inputs can hold tokens of up to 100,000 bytes, so only the first 2000 bytes are
            // shown. For stdout it is the last 300, where the error line is looked for.
            ADD_FAILURE() << "seed " << seed << " (rerun with RANDOM_INPUT_SEED=" << seed
                          << "), run " << i << ": " << r.ending()
                          << "\ninput (" << input.size() << " bytes): \""
                          << escaped(input.substr(0, 2000)) << (input.size() > 2000 ? "...\"" : "\"")
                          << "\nstdout tail: \""
                          << escaped(r.out.substr(r.out.size() > 300 ? r.out.size() - 300 : 0))
                          << "\"\nstderr: \"" << escaped(r.err.substr(0, 2000)) << '"';
            // One failure is enough: the remaining runs would only bury it under further reports.
            return;
        }
    }
}

}  // namespace runner
