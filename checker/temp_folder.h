// Folders for the checker's tests: made fresh under the temporary directory and removed with
// all they hold when the object goes. A candidate runs as a user of its own (as root, also
// without the sandbox), so what it must reach is open to every user to read, and to enter or
// run where it is a folder or an executable.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace checker::testing {

// Lets every user read path, and enter it where it is a folder or run it where its owner may.
inline void openToEveryone(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const fs::perms mode = fs::status(path).permissions();
    fs::perms add = fs::perms::group_read | fs::perms::others_read;
    if (fs::is_directory(path) || (mode & fs::perms::owner_exec) != fs::perms::none)
        add |= fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(path, add, fs::perm_options::add);
}

class TempFolder {
public:
    // A folder named prefix-XXXXXX; open: every user may enter it and read it.
    explicit TempFolder(const std::string& prefix, bool open = true) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        dir_ = pattern;
        if (open) openToEveryone(dir_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    std::string dir() const { return dir_.string(); }

    // Copies the folder `from` into this one, everything in it open to every user.
    void copyIn(const std::filesystem::path& from) const {
        namespace fs = std::filesystem;
        fs::copy(from, dir_, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            openToEveryone(entry.path());
    }
    // Writes a file, the folders on its way made, all of them open to every user.
    void write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = dir_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        for (std::filesystem::path p = file; p != dir_; p = p.parent_path()) openToEveryone(p);
    }

private:
    std::filesystem::path dir_;
};

}  // namespace checker::testing
