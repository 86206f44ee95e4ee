/*
 * Checks the table of formats against the command line and the result files on disk. The first two
 * tests loop over the table itself, so a new row is covered without a change here; the last one
 * creates, writes and reads real files in a temporary folder.
 */
#include "result_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using checker::ResultFormat;
using checker::Settings;

const std::vector<std::string> programs = {"scoreStats", "twoNumbers"};

// A file that cannot be opened reads as the empty text, so a missing file fails the starts_with
// checks below.
std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every format of the table is an option of the command line that sets its own file (or
// flag), and the usage text names it with its help.
TEST(ResultFormats, AreOptionsThatTheUsageNames) {
    const std::string usage = checker::usage("check", programs);
    for (const ResultFormat& f : checker::resultFormats()) {
        std::vector<std::string> args = {"--dir", "mine", std::string(f.option)};
        // The value is made from the option's own name, such as out-of--json, so an option that
        // sets another format's member is noticed.
        if (!f.value.empty()) args.push_back("out-of" + std::string(f.option));
        const Settings s = checker::parse(args, programs);
        if (f.file != nullptr) {
            EXPECT_EQ(s.*f.file, "out-of" + std::string(f.option));
        } else {
            ASSERT_NE(f.flag, nullptr) << f.option;
            EXPECT_TRUE(s.*f.flag) << f.option;
        }
        // Each other format's stays unset.
        for (const ResultFormat& other : checker::resultFormats()) {
            // The table is one static object, so comparing addresses is enough to recognise the
            // row itself.
            if (&other == &f) continue;
            if (other.file != nullptr) {
                EXPECT_EQ(s.*other.file, "") << other.option;
            } else {
                EXPECT_FALSE(s.*other.flag) << other.option;
            }
        }
        // The line feed and the two blanks tie the match to the start of a usage line; the blank
        // at the end keeps an option from matching a longer one that begins alike.
        const std::string line = "\n  " + std::string(f.option) +
                                 (f.value.empty() ? "" : " " + std::string(f.value)) + " ";
        const std::size_t at = usage.find(line);
        ASSERT_NE(at, std::string::npos) << f.option << " in\n" << usage;
        // Only the first line of the help is compared, as the usage text indents the later ones.
        const std::string firstLine(f.help.substr(0, f.help.find('\n')));
        EXPECT_EQ(usage.substr(usage.find_first_not_of(' ', at + line.size()), firstLine.size()),
                  firstLine);
    }
}

TEST(ResultFormats, OfOneLearnerAreRefusedForAClass) {
    for (const ResultFormat& f : checker::resultFormats()) {
        std::vector<std::string> args = {"--class", "week3", std::string(f.option)};
        if (!f.value.empty()) args.push_back("out");
        if (!f.oneLearner) {
            EXPECT_NO_THROW(checker::parse(args, programs)) << f.option;
            continue;
        }
        EXPECT_THROW(
            {
                try {
                    // The inner catch checks the wording and throws the error on, so that
                    // EXPECT_THROW still sees its type.
                    checker::parse(args, programs);
                } catch (const checker::UsageError& e) {
                    EXPECT_EQ(std::string(e.what()),
                              "--gradescope, --prairielearn, --classroom50 and --github-classroom "
                              "grade one learner: give --dir DIR, or --json FILE per learner");
                    throw;
                }
            },
            checker::UsageError)
            << f.option;
    }
}

// --merge leaves the formats of one learner out: it neither makes nor writes their files. A
// file that cannot be made stops the check before anything is written.
TEST(ResultFiles, MergeWritesOnlyTheClassFormats) {
    const checker::testing::TempFolder dir("result-files");
    const auto at = [&](const char* name) { return (dir.path() / name).string(); };
    Settings s;
    s.json = at("all.json");
    s.tap = at("all.tap");
    s.gradescope = at("gradescope.json");
    const std::vector<checker::LearnerRecord> learners = {{.learner = "ann"}};
    checker::ResultFiles merged(s, true);
    merged.write({.learners = learners, .programs = programs, .settings = s});
    EXPECT_TRUE(contentOf(at("all.json")).starts_with("[\n{\"record\": \"learner\""));
    EXPECT_TRUE(contentOf(at("all.tap")).starts_with("TAP version 13\n"));
    // The settings do name this file, so its absence shows that merging skipped it when files were
    // opened.
    EXPECT_FALSE(std::filesystem::exists(at("gradescope.json")));

    // Opening a file does not create its folders, so this path fails. all.json comes earlier in
    // the table and is emptied again before the throw, which is why its text is read above.
    s.junit = at("no/such/folder/out.xml");
    EXPECT_THROW(checker::ResultFiles(s, false), checker::UsageError);
}

}  // namespace
