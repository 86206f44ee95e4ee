// What the runner does with a program's working directory, with or without the sandbox:
// puts the fixture files in before the run, lists what the program left afterwards and
// removes it all. Nothing here follows a symbolic link the program may have made.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "run/run_types.h"

namespace runner::detail {

// One file descriptor, closed when this object goes.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }
    ~Fd() { reset(); }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset(int fd = -1);
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

// Makes the fixtures in dir; with an owner other than -1, the directory and every fixture
// belong to that user and group, so that a program running as that user may change them.
// Throws when one cannot be made.
void makeFixtures(const std::filesystem::path& dir, const std::vector<Entry>& fixtures,
                  uid_t owner = static_cast<uid_t>(-1), gid_t group = static_cast<gid_t>(-1));

// The directory's entries, sorted by name; subdirectories are listed, not entered. Only
// regular files are opened, and at most `budget` bytes of them are read in all: a file past
// that is listed cut.
std::vector<Entry> listDirectory(const std::filesystem::path& path, std::size_t budget);

// Removes the directory at path and all it holds, with two descriptors open however deep the
// tree is.
void removeTree(const std::filesystem::path& path);

// Removes what the user left directly in each of the folders (/tmp, say): every entry of that
// owner, links not followed, but the one at kept. For a run outside the sandbox, whose user is
// the run's own.
void removeOwnedBy(uid_t user, const std::vector<std::string>& folders,
                   const std::filesystem::path& kept);

}  // namespace runner::detail
