// The messages between the runner and the sandbox's init, each defined once with its writer and
// its reader, and the one framing both ends use: a message is its length and its bytes (wire.h),
// and the descriptors a message carries travel with its first bytes.
//
// The runner sends a RunRequest (with the run's descriptors), then, while the run goes on, any
// number of Kill and LookForWaiting; the init answers Ready once when it starts, Waiting to each
// LookForWaiting, and RunEnded or RunFailed once per run. A message of another kind, or one
// whose bytes do not read back whole, is an error at either end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "run/child.h"
#include "run/run_types.h"
#include "run/workdir.h"
#include "sandbox/wire.h"

namespace runner::wire {

// A run: the program and its environment, its working directory's files, which of its
// descriptors come with the message (Flags), and the limits its processes are held to.
struct RunRequest {
    std::vector<std::string> argv, envp;
    std::vector<Entry> fixtures;
    std::uint64_t flags = 0;
    detail::Limits limits;
    std::uint64_t budget = 0;  // bytes of the working directory's listing at most
    std::string shownName;     // the program as the caller named it, for messages
    bool operator==(const RunRequest&) const = default;
};
// Ends the run going on.
struct Kill {
    bool operator==(const Kill&) const = default;
};
// Asks whether the run going on waits for input now.
struct LookForWaiting {
    bool operator==(const LookForWaiting&) const = default;
};
using Request = std::variant<RunRequest, Kill, LookForWaiting>;

// The init is ready for runs, and speaks this version of the messages.
struct Ready {
    std::uint64_t version = wire::version;
    bool operator==(const Ready&) const = default;
};
// A run has ended: by itself (reported, with its wait status) or killed.
struct RunEnded {
    bool reported = false;
    std::uint64_t status = 0;
    std::uint64_t maxRssKiB = 0;
    std::vector<Entry> files;
    bool operator==(const RunEnded&) const = default;
};
// A run could not be made, and why.
struct RunFailed {
    std::string why;
    bool operator==(const RunFailed&) const = default;
};
// Whether the run going on waits for input.
struct Waiting {
    bool waits = false;
    bool operator==(const Waiting&) const = default;
};
using Answer = std::variant<Ready, RunEnded, RunFailed, Waiting>;

// Each message framed, ready to send.
std::string framed(const Request& request);
std::string framed(const Answer& answer);

// A message's bytes (a frame's, without its length) read back; throws std::runtime_error for a
// message of no known kind, one that ends early or one with bytes past its end.
Request readRequest(std::string_view message);
Answer readAnswer(std::string_view message);

// Sends the framed bytes on the socket, with the descriptors; false once the socket is gone.
bool sendFrame(int socket, const std::string& frame, const std::vector<int>& fds = {});
// Receives one message's bytes, and the descriptors that came with it; false at the end of the
// socket or on a frame that cannot be read (a length past what a message may hold).
bool receiveFrame(int socket, std::string& message, std::vector<detail::Fd>& fds);
// Takes one whole message's bytes from the front of bytes read so far, if they hold one.
// Throws std::runtime_error on a length past what a message may hold.
std::optional<std::string> takeFrame(std::string& buffer);

// The most bytes a message may hold: a listing of the working directory is bounded well below.
inline constexpr std::uint64_t largestMessage = std::uint64_t{1} << 32;

}  // namespace runner::wire
