#include "run/workdir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <fstream>
#include <stdexcept>

namespace runner {

Entry file(std::string name, std::string content) {
    return {std::move(name), Entry::Kind::file, std::move(content)};
}
Entry directory(std::string name) { return {std::move(name), Entry::Kind::directory, {}}; }
Entry symlink(std::string name, std::string target) {
    return {std::move(name), Entry::Kind::symlink, std::move(target)};
}

}  // namespace runner

namespace runner::detail {
namespace fs = std::filesystem;

void Fd::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

namespace {

// The names in an open directory, but "." and "..".
std::vector<std::string> namesIn(int dir) {
    std::vector<std::string> names;
    const int own = fcntl(dir, F_DUPFD_CLOEXEC, 3);
    DIR* stream = own < 0 ? nullptr : fdopendir(own);
    if (stream == nullptr) {
        if (own >= 0) ::close(own);
        return names;
    }
    rewinddir(stream);  // the duplicate shares its position with dir
    while (const dirent* item = readdir(stream)) {
        const std::string_view name = item->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(stream);
    return names;
}

}  // namespace

// The subdirectories of each subdirectory are first moved up into it. (std::filesystem::
// remove_all holds a descriptor for every level: a program that nests directories deeper than
// the caller may open files leaves them all.)
void removeTree(const fs::path& path) {
    const Fd top(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!top) {
        ::unlink(path.c_str());  // what a program put in its place, if anything
        return;
    }
    std::size_t lifted = 0;
    for (bool moved = true; moved;) {
        moved = false;
        for (const std::string& name : namesIn(top.get())) {
            if (unlinkat(top.get(), name.c_str(), 0) == 0) continue;
            if (unlinkat(top.get(), name.c_str(), AT_REMOVEDIR) == 0) continue;
            const Fd sub(
                openat(top.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!sub) continue;
            for (const std::string& inner : namesIn(sub.get())) {
                if (unlinkat(sub.get(), inner.c_str(), 0) == 0) continue;
                // A directory: up into top, under a name that no entry there has.
                for (;;) {
                    const std::string up = ".removed-" + std::to_string(lifted++);
                    if (renameat(sub.get(), inner.c_str(), top.get(), up.c_str()) == 0) {
                        moved = true;
                        break;
                    }
                    if (errno != EEXIST && errno != ENOTEMPTY && errno != ENOTDIR) break;
                }
            }
            unlinkat(top.get(), name.c_str(), AT_REMOVEDIR);
        }
    }
    ::rmdir(path.c_str());
}

void removeOwnedBy(uid_t user, const std::vector<std::string>& folders, const fs::path& kept) {
    std::error_code ignored;
    const fs::path keep = fs::weakly_canonical(kept, ignored);
    for (const std::string& folder : folders) {
        const Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!dir) continue;
        for (const std::string& name : namesIn(dir.get())) {
            struct stat status {};
            if (fstatat(dir.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
                status.st_uid != user ||
                fs::weakly_canonical(fs::path(folder) / name, ignored) == keep)
                continue;
            if (S_ISDIR(status.st_mode))
                removeTree(fs::path(folder) / name);
            else
                unlinkat(dir.get(), name.c_str(), 0);
        }
    }
}

void makeFixtures(const fs::path& dir, const std::vector<Entry>& fixtures, uid_t owner,
                  gid_t group) {
    const bool chown = owner != static_cast<uid_t>(-1);
    if (chown && ::lchown(dir.c_str(), owner, group) != 0)
        throw std::runtime_error("runner: cannot give the working directory away");
    for (const Entry& entry : fixtures) {
        const fs::path path = dir / entry.name;
        switch (entry.kind) {
        case Entry::Kind::file: {
            std::ofstream out(path, std::ios::binary);
            out.write(entry.content.data(), static_cast<std::streamsize>(entry.content.size()));
            out.close();
            if (!out) throw std::runtime_error("runner: cannot write fixture " + entry.name);
            break;
        }
        case Entry::Kind::directory: fs::create_directories(path); break;
        case Entry::Kind::symlink: fs::create_symlink(entry.content, path); break;
        case Entry::Kind::other:
            throw std::invalid_argument("runner: fixture " + entry.name + " of kind other");
        }
        if (chown && ::lchown(path.c_str(), owner, group) != 0)
            throw std::runtime_error("runner: cannot give fixture " + entry.name + " away");
    }
}

namespace {

const char* otherKind(mode_t mode) {
    if (S_ISFIFO(mode)) return "fifo";
    if (S_ISSOCK(mode)) return "socket";
    if (S_ISCHR(mode)) return "character device";
    if (S_ISBLK(mode)) return "block device";
    return "unknown";
}

// The file `name` in dir, of which at most `budget` bytes are read and taken from the budget.
// Only a regular file is opened, without blocking, and read: opening a fifo for reading would
// wait for a writer that never comes.
Entry readFile(int dir, const std::string& name, std::size_t& budget) {
    Entry entry = file(name, "");
    const Fd fd(openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!fd || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        entry.cut = true;
        return entry;
    }
    entry.content.reserve(std::min(static_cast<std::size_t>(status.st_size), budget));
    std::array<char, 65536> buffer;
    for (;;) {
        // With the budget spent, one byte more says whether the file holds more.
        const ssize_t n =
            ::read(fd.get(), buffer.data(), std::clamp<std::size_t>(budget, 1, buffer.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;
        if (n < 0 || static_cast<std::size_t>(n) > budget) {
            entry.cut = true;
            break;
        }
        entry.content.append(buffer.data(), static_cast<std::size_t>(n));
        budget -= static_cast<std::size_t>(n);
    }
    return entry;
}

// The working directory after the run. A program may leave anything there: nothing but a
// regular file is opened, and at most `budget` bytes of files are read in all.
}  // namespace

std::vector<Entry> listDirectory(const fs::path& path, std::size_t budget) {
    std::vector<Entry> entries;
    const Fd dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir) return entries;
    std::vector<std::string> names = namesIn(dir.get());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        struct stat status {};
        if (fstatat(dir.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(status.st_mode)) {
            entries.push_back(readFile(dir.get(), name, budget));
        } else if (S_ISDIR(status.st_mode)) {
            entries.push_back(directory(name));
        } else if (S_ISLNK(status.st_mode)) {
            std::array<char, PATH_MAX> target;
            const ssize_t n = readlinkat(dir.get(), name.c_str(), target.data(), target.size());
            entries.push_back(symlink(
                name,
                std::string(target.data(), static_cast<std::size_t>(std::max<ssize_t>(n, 0)))));
        } else {
            entries.push_back({name, Entry::Kind::other, otherKind(status.st_mode)});
        }
    }
    return entries;
}

}  // namespace runner::detail
