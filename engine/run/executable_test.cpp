// The one PATH lookup and its test of an executable file.
#include "run/executable.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Folders a/ b/ c/ with a "prog" in each: a directory in a/, a file that may not be executed
// in b/, an executable in c/; and another executable "prog" in the current directory.
class FindInPath : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("executable-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "a" / "prog");
        fs::create_directories(dir_ / "b");
        fs::create_directories(dir_ / "c");
        for (const fs::path& file : {dir_ / "b" / "prog", dir_ / "c" / "prog", dir_ / "prog"}) {
            std::ofstream(file) << "#!/bin/sh\n";
            fs::permissions(file, file.parent_path() == dir_ / "b" ? fs::perms::owner_read
                                                                   : fs::perms::owner_all);
        }
        const char* path = std::getenv("PATH");
        saved_ = path != nullptr ? path : "";
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        setenv("PATH", saved_.c_str(), 1);
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    std::string found(const std::string& path) {
        setenv("PATH", path.c_str(), 1);
        return runner::findInPath("prog");
    }

    fs::path dir_;
    fs::path previous_;
    std::string saved_;
};

TEST_F(FindInPath, TakesTheFirstFolderThatHoldsAnExecutableFile) {
    const std::string a = (dir_ / "a").string();
    const std::string b = (dir_ / "b").string();
    const std::string c = (dir_ / "c").string();
    // A directory is no program, and neither is a file without execute permission (as root,
    // access() grants it only where some execute bit is set).
    EXPECT_EQ(found(a + ":" + b + ":" + c), c + "/prog");
    EXPECT_EQ(found(a + ":" + b), "");
    EXPECT_EQ(found(c + ":" + a), c + "/prog");
}

TEST_F(FindInPath, AnEmptyEntryIsNotTheCurrentDirectory) {
    EXPECT_EQ(found(":"), "");
    EXPECT_EQ(found("::" + (dir_ / "c").string()), (dir_ / "c" / "prog").string());
    EXPECT_EQ(found("."), "./prog");  // named, the current directory counts
}

TEST(IsExecutableFile, NeedsARegularFileThatMayBeExecuted) {
    EXPECT_TRUE(runner::isExecutableFile("/bin/sh"));
    EXPECT_FALSE(runner::isExecutableFile("/bin"));
    EXPECT_FALSE(runner::isExecutableFile("/etc/passwd"));
    EXPECT_FALSE(runner::isExecutableFile("/no/such/file"));
    EXPECT_FALSE(runner::isExecutableFile(""));
}

}  // namespace
