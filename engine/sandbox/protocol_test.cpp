// The messages between the runner and the sandbox's init: each one read back as it was written,
// and whatever is not a whole message of a known kind refused.
#include "sandbox/protocol.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using namespace runner::wire;

const RunRequest aRun{.argv = {"/usr/bin/python3", "x.py"},
                      .envp = {"PATH=/usr/bin", "LC_ALL=C"},
                      .fixtures = {runner::file("scores.txt", std::string("90 8\0"
                                                                          "5",
                                                                          6)),
                                   runner::directory("sub")},
                      .flags = stdinGiven | stdoutGiven,
                      .limits = {.addressSpace = 1,
                                 .data = 2,
                                 .fileSize = 3,
                                 .processes = 4,
                                 .fileSizeSignalIgnored = true},
                      .budget = 5,
                      .shownName = "x\npy"};
const RunEnded anEnd{.reported = true,
                     .status = 256,
                     .maxRssKiB = 1234,
                     .files = {runner::file("output.txt", "a\n")}};

// A frame's message bytes: the frame without its length.
std::string body(const std::string& frame) {
    std::string copy = frame;
    return *takeFrame(copy);
}

// A run of a bare command and nothing else.
RunRequest bare(const std::string& program) {
    RunRequest r;
    r.argv = {program};
    return r;
}

TEST(Protocol, EveryRequestReadsBackAsItWasWritten) {
    for (const Request& r : std::vector<Request>{aRun, Kill{}, LookForWaiting{}, bare("a")})
        EXPECT_EQ(readRequest(body(framed(r))), r);
}

TEST(Protocol, EveryAnswerReadsBackAsItWasWritten) {
    for (const Answer& a : std::vector<Answer>{Ready{}, Ready{.version = 99}, anEnd, RunEnded{},
                                               RunFailed{"no room"}, Waiting{true}, Waiting{false}})
        EXPECT_EQ(readAnswer(body(framed(a))), a);
}

TEST(Protocol, ATruncatedOrCorruptedMessageIsRefused) {
    const std::string run = body(framed(aRun));
    const std::string ended = body(framed(anEnd));
    // Every cut short of the whole message.
    for (std::size_t size = 0; size < run.size(); ++size)
        EXPECT_THROW(readRequest(run.substr(0, size)), std::runtime_error) << size;
    for (std::size_t size = 0; size < ended.size(); ++size)
        EXPECT_THROW(readAnswer(ended.substr(0, size)), std::runtime_error) << size;
    // A byte more, a kind of no message, a request read as an answer, a flag neither 0 nor 1,
    // a run without a command.
    EXPECT_THROW(readRequest(run + "x"), std::runtime_error);
    EXPECT_THROW(readAnswer(ended + "x"), std::runtime_error);
    std::string unknown = run;
    unknown[0] = 9;
    EXPECT_THROW(readRequest(unknown), std::runtime_error);
    EXPECT_THROW(readAnswer(body(framed(Kill{}))), std::runtime_error);
    EXPECT_THROW(readRequest(body(framed(Ready{}))), std::runtime_error);
    std::string waiting = body(framed(Waiting{true}));
    waiting[8] = 2;
    EXPECT_THROW(readAnswer(waiting), std::runtime_error);
    EXPECT_THROW(readRequest(body(framed(RunRequest{}))), std::runtime_error);
}

TEST(Protocol, AFrameIsTakenOnlyWhenWholeAndItsLengthIsBounded) {
    const std::string frame = framed(RunFailed{"why"});
    std::string buffer = frame.substr(0, frame.size() - 1);
    EXPECT_EQ(takeFrame(buffer), std::nullopt);
    buffer += frame.back();
    buffer += frame;
    EXPECT_EQ(readAnswer(*takeFrame(buffer)), Answer(RunFailed{"why"}));
    EXPECT_EQ(buffer, frame);
    std::string huge(8, '\xff');
    EXPECT_THROW(takeFrame(huge), std::runtime_error);
}

TEST(Protocol, DescriptorsTravelWithTheirMessage) {
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    const runner::detail::Fd runner(pair[0]), init(pair[1]);
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    const runner::detail::Fd readEnd(pipeFds[0]), writeEnd(pipeFds[1]);
    ASSERT_TRUE(sendFrame(runner.get(), framed(aRun), {writeEnd.get()}));
    std::string message;
    std::vector<runner::detail::Fd> fds;
    ASSERT_TRUE(receiveFrame(init.get(), message, fds));
    EXPECT_EQ(readRequest(message), Request(aRun));
    ASSERT_EQ(fds.size(), 1u);
    // The descriptor received is the pipe's writing end: what goes in comes out of the other.
    ASSERT_EQ(::write(fds[0].get(), "ok", 2), 2);
    char got[2];
    ASSERT_EQ(::read(readEnd.get(), got, 2), 2);
    EXPECT_EQ(std::string(got, 2), "ok");
    // A frame cut off by the end of the socket is no message.
    const std::string frame = framed(anEnd);
    ASSERT_EQ(::write(runner.get(), frame.data(), frame.size() - 3),
              static_cast<ssize_t>(frame.size() - 3));
    ::shutdown(runner.get(), SHUT_WR);
    fds.clear();
    EXPECT_FALSE(receiveFrame(init.get(), message, fds));
}

}  // namespace
