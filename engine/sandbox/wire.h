// The messages between the runner and the sandbox's init (jail_init.cpp): numbers and byte
// strings, each string preceded by its length, in the byte order of the machine (both ends
// are the same build on the same machine).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "run/run_types.h"

namespace runner::wire {

// The places both ends agree on: the working directory, where the scratch tmpfs is first
// mounted, and the private folders it is then bound on.
inline constexpr const char* caseDir = "/case";
inline constexpr const char* scratchRoot = "/.scratch";
inline constexpr std::array<const char*, 6> scratchDirs = {"/tmp",  "/var/tmp", "/run",
                                                           "/home", "/root",    "/dev/shm"};

// What a message of the runner asks: a run, the end of the run going on, or whether that run
// waits for input (waiting.h).
enum class Sent : std::uint64_t { run = 1, kill = 2, lookForWaiting = 3 };
// What a reply of the init says: the run ended, it could not be made (and why), whether the
// run waits for input (a number, 1 if it does), or, once at its start, that the jail is ready
// (with the version below).
enum class Reply : std::uint64_t { ended = 1, failed = 2, waiting = 3, ready = 4 };
// The version of these messages, which the init sends in its first reply: an init of another
// build beside the checker is refused, not misread.
inline constexpr std::uint64_t version = 3;
// The flags of a run's request: which of the program's descriptors come with it, and more.
enum Flags : std::uint64_t {
    stdinGiven = 1,
    stdinIsCaseDir = 2,  // stdin is the working directory, opened for reading
    stdoutGiven = 4,
    stderrGiven = 8,
};

class Writer {
public:
    void number(std::uint64_t n) { bytes_.append(reinterpret_cast<const char*>(&n), sizeof n); }
    void text(std::string_view s) {
        number(s.size());
        bytes_.append(s);
    }
    void texts(const std::vector<std::string>& list) {
        number(list.size());
        for (const std::string& s : list) text(s);
    }
    void entries(const std::vector<Entry>& list) {
        number(list.size());
        for (const Entry& e : list) {
            text(e.name);
            number(static_cast<std::uint64_t>(e.kind));
            text(e.content);
            number(e.cut ? 1 : 0);
        }
    }
    // The message: its length, then its bytes.
    std::string framed() const {
        Writer frame;
        frame.text(bytes_);
        return std::move(frame.bytes_);
    }

private:
    std::string bytes_;
};

// Reads a message's bytes; a message that ends early or holds a length past its end throws.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t number() {
        std::uint64_t n = 0;
        need(sizeof n);
        std::memcpy(&n, bytes_.data() + at_, sizeof n);
        at_ += sizeof n;
        return n;
    }
    std::string text() {
        const std::uint64_t size = number();
        need(size);
        std::string s(bytes_.substr(at_, size));
        at_ += size;
        return s;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> list(count());
        for (std::string& s : list) s = text();
        return list;
    }
    // Whether every byte of the message has been read.
    bool atEnd() const { return at_ == bytes_.size(); }
    std::vector<Entry> entries() {
        std::vector<Entry> list(count());
        for (Entry& e : list) {
            e.name = text();
            const std::uint64_t kind = number();
            if (kind > static_cast<std::uint64_t>(Entry::Kind::other))
                throw std::runtime_error("wire: an entry of no known kind");
            e.kind = static_cast<Entry::Kind>(kind);
            e.content = text();
            e.cut = number() != 0;
        }
        return list;
    }

private:
    // A count of items, each of which takes at least one number's bytes.
    std::size_t count() {
        const std::uint64_t n = number();
        if (n > (bytes_.size() - at_) / sizeof(std::uint64_t))
            throw std::runtime_error("wire: a count past the message's end");
        return static_cast<std::size_t>(n);
    }
    void need(std::uint64_t size) const {
        if (size > bytes_.size() - at_) throw std::runtime_error("wire: the message ends early");
    }
    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace runner::wire
