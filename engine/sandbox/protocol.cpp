/*
 * Turns requests and answers into length-prefixed frames, moves frames over a socket, and turns
 * them back into values. A message passes through framed, sendFrame, then receiveFrame or
 * takeFrame, and last readRequest or readAnswer. The bytes carry no field names, so each reader
 * must take fields in exactly the order its writer put them. Socket trouble is reported as false,
 * while malformed message bytes throw. The functions share no state; what is left between calls
 * lives in the caller's buffer and descriptor list.
 */
#include "sandbox/protocol.h"

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace runner::wire {

namespace {

// Inherits the call operator of each lambda it is built from, so std::visit picks the one matching
// the alternative held. An alternative without a matching lambda fails to compile, which catches a
// message kind added to the variant but not written here.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Called after the last field is read, so a message that starts well but carries extra bytes is
// refused too.
void done(const Reader& r) {
    if (!r.atEnd()) throw std::runtime_error("wire: bytes past the message's end");
}

}  // namespace

std::string framed(const Request& request) {
    Writer w;
    std::visit(Overloaded{
                   [&](const RunRequest& r) {
                       // The kind goes first because the reader chooses which fields to expect
                       // from it alone.
                       w.number(static_cast<std::uint64_t>(Sent::run));
                       w.texts(r.argv);
                       w.texts(r.envp);
                       w.entries(r.fixtures);
                       w.number(r.flags);
                       w.number(r.limits.addressSpace);
                       w.number(r.limits.data);
                       w.number(r.limits.fileSize);
                       w.number(r.limits.processes);
                       // A bool travels as 0 or 1, and readRequest refuses other values.
                       w.number(r.limits.fileSizeSignalIgnored ? 1 : 0);
                       w.number(r.budget);
                       w.text(r.shownName);
                   },
                   [&](const Kill&) { w.number(static_cast<std::uint64_t>(Sent::kill)); },
                   [&](const LookForWaiting&) {
                       w.number(static_cast<std::uint64_t>(Sent::lookForWaiting));
                   },
               },
               request);
    return w.framed();
}

std::string framed(const Answer& answer) {
    Writer w;
    std::visit(Overloaded{
                   [&](const Ready& r) {
                       w.number(static_cast<std::uint64_t>(Reply::ready));
                       // The version is passed on as a plain number; readAnswer does not compare
                       // it, so a differing one still reads back.
                       w.number(r.version);
                   },
                   [&](const RunEnded& r) {
                       w.number(static_cast<std::uint64_t>(Reply::ended));
                       w.number(r.reported ? 1 : 0);
                       w.number(r.status);
                       w.number(r.maxRssKiB);
                       w.entries(r.files);
                   },
                   [&](const RunFailed& r) {
                       w.number(static_cast<std::uint64_t>(Reply::failed));
                       w.text(r.why);
                   },
                   [&](const Waiting& r) {
                       w.number(static_cast<std::uint64_t>(Reply::waiting));
                       w.number(r.waits ? 1 : 0);
                   },
               },
               answer);
    return w.framed();
}

Request readRequest(std::string_view message) {
    Reader r(message);
    const std::uint64_t kind = r.number();
    Request request;
    // Adding, removing or moving a field here needs the same change in framed, or later fields are
    // read from the wrong bytes.
    if (kind == static_cast<std::uint64_t>(Sent::run)) {
        RunRequest run;
        run.argv = r.texts();
        run.envp = r.texts();
        run.fixtures = r.entries();
        run.flags = r.number();
        run.limits.addressSpace = r.number();
        run.limits.data = r.number();
        run.limits.fileSize = r.number();
        run.limits.processes = r.number();
        const std::uint64_t ignored = r.number();
        if (ignored > 1)
            throw std::runtime_error("wire: a file-size signal neither ignored nor not");
        run.limits.fileSizeSignalIgnored = ignored == 1;
        run.budget = r.number();
        run.shownName = r.text();
        // An empty argv encodes without trouble, so it has to be refused here rather than by the
        // Reader.
        if (run.argv.empty()) throw std::runtime_error("wire: a run without a command");
        request = std::move(run);
    } else if (kind == static_cast<std::uint64_t>(Sent::kill)) {
        request = Kill{};
    } else if (kind == static_cast<std::uint64_t>(Sent::lookForWaiting)) {
        request = LookForWaiting{};
    } else {
        throw std::runtime_error("wire: a request of no known kind");
    }
    done(r);
    return request;
}

Answer readAnswer(std::string_view message) {
    Reader r(message);
    const std::uint64_t kind = r.number();
    Answer answer;
    if (kind == static_cast<std::uint64_t>(Reply::ready)) {
        answer = Ready{r.number()};
    } else if (kind == static_cast<std::uint64_t>(Reply::ended)) {
        RunEnded ended;
        const std::uint64_t reported = r.number();
        if (reported > 1) throw std::runtime_error("wire: a run's end neither reported nor not");
        ended.reported = reported == 1;
        ended.status = r.number();
        ended.maxRssKiB = r.number();
        ended.files = r.entries();
        answer = std::move(ended);
    } else if (kind == static_cast<std::uint64_t>(Reply::failed)) {
        answer = RunFailed{r.text()};
    } else if (kind == static_cast<std::uint64_t>(Reply::waiting)) {
        const std::uint64_t waits = r.number();
        if (waits > 1) throw std::runtime_error("wire: an answer neither waiting nor not");
        answer = Waiting{waits == 1};
    } else {
        throw std::runtime_error("wire: an answer of no known kind");
    }
    done(r);
    return answer;
}

bool sendFrame(int socket, const std::string& frame, const std::vector<int>& fds) {
    // The control buffer below has room for three descriptors; more would overrun it in the
    // memcpy.
    if (fds.size() > 3) throw std::invalid_argument("wire: more than three descriptors");
    std::size_t sent = 0;
    while (sent < frame.size()) {
        iovec part{const_cast<char*>(frame.data() + sent), frame.size() - sent};
        msghdr header{};
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        alignas(cmsghdr) std::array<char, CMSG_SPACE(3 * sizeof(int))> control{};
        // Only the first bytes carry the descriptors. After a partial send, sent is above 0 and
        // the rest goes without them, otherwise the receiver would get duplicates. An interrupted
        // call sent nothing, so its retry attaches them again.
        if (sent == 0 && !fds.empty()) {
            header.msg_control = control.data();
            header.msg_controllen = CMSG_SPACE(fds.size() * sizeof(int));
            cmsghdr* c = CMSG_FIRSTHDR(&header);
            c->cmsg_level = SOL_SOCKET;
            c->cmsg_type = SCM_RIGHTS;
            c->cmsg_len = CMSG_LEN(fds.size() * sizeof(int));
            std::memcpy(CMSG_DATA(c), fds.data(), fds.size() * sizeof(int));
        }
        // With MSG_NOSIGNAL a closed peer gives an error, and so false, instead of a SIGPIPE that
        // could end the process.
        const ssize_t n = sendmsg(socket, &header, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool receiveFrame(int socket, std::string& message, std::vector<detail::Fd>& fds) {
    std::uint64_t size = 0;
    alignas(cmsghdr) std::array<char, CMSG_SPACE(3 * sizeof(int))> control{};
    // The first receive asks for the length alone: the descriptors come with these bytes, and the
    // body stays in the socket for the plain reads below.
    iovec part{&size, sizeof size};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control.data();
    header.msg_controllen = control.size();
    ssize_t n;
    do {
        n = recvmsg(socket, &header, MSG_CMSG_CLOEXEC | MSG_WAITALL);
    } while (n < 0 && errno == EINTR);
    // Descriptors that came are taken, so that they are closed whatever follows.
    for (cmsghdr* c = CMSG_FIRSTHDR(&header); c != nullptr; c = CMSG_NXTHDR(&header, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
        // cmsg_len counts the header as well. With a 16-byte header and 4-byte ints, a length of
        // 24 means (24 - 16) / 4 = 2 descriptors.
        const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int fd;
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
            fds.emplace_back(fd);
        }
    }
    // Covers an error, the end of the socket and a short length. The bound is checked before
    // resize, so a bad length cannot ask for an unbounded allocation.
    if (n != sizeof size || size > largestMessage) return false;
    message.resize(size);
    // A read may return part of the body, so it repeats until all has come. A size of 0 skips the
    // loop and yields an empty message. On false, message may be left partly filled.
    for (std::size_t got = 0; got < message.size();) {
        const ssize_t m = ::read(socket, message.data() + got, message.size() - got);
        if (m < 0 && errno == EINTR) continue;
        if (m <= 0) return false;
        got += static_cast<std::size_t>(m);
    }
    return true;
}

std::optional<std::string> takeFrame(std::string& buffer) {
    std::uint64_t size = 0;
    if (buffer.size() < sizeof size) return std::nullopt;
    std::memcpy(&size, buffer.data(), sizeof size);
    // Checked before waiting for the body, so an impossible length is refused as soon as its bytes
    // are in.
    if (size > largestMessage) throw std::runtime_error("wire: a frame longer than any message");
    // The subtraction cannot wrap, as the buffer holds at least the length by now. For a message
    // of 20 bytes, 27 buffered give 19 < 20 and the buffer is left untouched; 28 are enough.
    if (buffer.size() - sizeof size < size) return std::nullopt;
    std::string message = buffer.substr(sizeof size, size);
    // Bytes of a following frame move to the front, ready for the next call.
    buffer.erase(0, sizeof size + size);
    return message;
}

}  // namespace runner::wire
