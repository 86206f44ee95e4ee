// The class summary: one class checked with --class, its kinds of mistake and its cases that
// not everyone passes as the terminal prints them, as the HTML page shows them, and as the
// records read back from the JSON give them, the same three times.
#include "summary.h"
#include "formats.h"
#include "run/runner.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// What a summary says, one line for each count: "3 trailing-blank", "twoNumbers all_zero 2 of 4".
struct Said {
    std::vector<std::string> mistakes;
    std::vector<std::string> cases;
};

Said saidBy(const checker::ClassSummary& s) {
    Said said;
    for (const auto& m : s.mistakes)
        said.mistakes.push_back(std::to_string(m.learners) + " " + m.name);
    for (const auto& p : s.programs) {
        for (const auto& c : p.cases) {
            if (c.passed < c.ran)
                said.cases.push_back(p.program + " " + c.name + " " + std::to_string(c.passed) +
                                     " of " + std::to_string(c.ran));
        }
    }
    return said;
}

// The terminal's summary: under a program's line ("  twoNumbers: 1 of 4 learners ...") its
// cases ("    all_zero: 2 of 4"); under "mistakes, ..." the kinds ("  3  trailing-blank").
Said saidByTerminal(const std::string& report) {
    Said said;
    std::istringstream in(report.substr(report.find("class summary: ")));
    std::string program;
    bool mistakes = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("mistakes, ")) {
            mistakes = true;
        } else if (mistakes && line.starts_with("  ")) {
            const std::size_t gap = line.find("  ", 2);
            said.mistakes.push_back(line.substr(2, gap - 2) + " " + line.substr(gap + 2));
        } else if (line.starts_with("    ")) {
            const std::size_t colon = line.find(": ");
            said.cases.push_back(program + " " + line.substr(4, colon - 4) + " " +
                                 line.substr(colon + 2));
        } else if (line.starts_with("  ")) {
            program = line.substr(2, line.find(':') - 2);
        }
    }
    return said;
}

// The text of each cell of the rows of the page's table of that class, tags left out.
std::vector<std::vector<std::string>> rowsOf(const std::string& page, const std::string& table) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t at = page.find("<table class=\"" + table + "\">"); at != std::string::npos;
         at = page.find("<table class=\"" + table + "\">", at + 1)) {
        const std::size_t end = page.find("</table>", at);
        for (std::size_t row = page.find("<tbody>", at); row < end;) {
            row = page.find("<tr>", row);
            if (row > end) break;
            const std::size_t rowEnd = page.find("</tr>", row);
            std::vector<std::string> cells;
            for (std::size_t cell = page.find("<td", row); cell < rowEnd;
                 cell = page.find("<td", cell + 1)) {
                const std::size_t close = page.find("</td>", cell);
                std::string text;
                bool inTag = false;
                for (std::size_t i = cell; i < close; ++i) {
                    if (page[i] == '<') inTag = true;
                    if (!inTag) text += page[i];
                    if (page[i] == '>') inTag = false;
                }
                cells.push_back(text);
            }
            rows.push_back(cells);
            row = rowEnd;
        }
    }
    return rows;
}

// The page's tables: the kinds of mistake ("3 (75%)" learners) and, per program (its heading
// before each table), the rates of the cases ("2 of 4 (50%)").
Said saidByPage(const std::string& page) {
    Said said;
    for (const auto& row : rowsOf(page, "mistakes"))
        said.mistakes.push_back(row.at(1).substr(0, row.at(1).find(' ')) + " " + row.at(0));
    for (std::size_t at = page.find("<table class=\"rates\">"); at != std::string::npos;
         at = page.find("<table class=\"rates\">", at + 1)) {
        const std::size_t h3 = page.rfind("<h3>", at);
        const std::string program = page.substr(h3 + 4, page.find(' ', h3) - h3 - 4);
        for (const auto& row : rowsOf(page.substr(at, page.find("</table>", at) - at + 8), "rates"))
            said.cases.push_back(program + " " + row.at(0) + " " +
                                 row.at(2).substr(0, row.at(2).find(" (")));
    }
    return said;
}

TEST(ClassSummary, TheTerminalThePageAndTheJsonAgree) {
    if (::access("/usr/bin/bwrap", X_OK) != 0)
        GTEST_SKIP() << "no sandbox: bubblewrap is not installed at /usr/bin/bwrap";
    // Learners of twoNumbers, each with a fault of the shell candidate of checker/tests, and
    // one whose digitStats crashes.
    checker::testing::TempFolder c("summary");
    std::ifstream source(std::string(CANDIDATES_DIR) + "/twoNumbers.sh");
    std::stringstream body;
    body << source.rdbuf();
    const auto learner = [&](const std::string& name, const std::string& fault) {
        c.write(name + "/twoNumbers", "#!/bin/sh\nset -- " + fault + "\n" + body.str());
        fs::permissions(c.path() / name / "twoNumbers",
                        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add);
    };
    learner("ann", "");
    learner("ben", "two_decimals");
    learner("cy", "trailing_blank");
    learner("dee", "two_decimals");
    learner("eve", "upper_case");
    learner("fay", "stops_early");  // its main mistake, and its exit status after it
    c.write("cy/digitStats", "#!/bin/sh\nkill -SEGV $$\n");
    fs::permissions(c.path() / "cy/digitStats",
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);

    runner::Options options;
    options.timeout = 300s;
    const runner::Result r = runner::run({CHECKER_PATH, "--jobs", "8", "--class", c.dir(), "--json",
                                          "class.json", "--html", "class.html"},
                                         "", {}, options);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string json, page;
    for (const runner::Entry& e : r.files) {
        if (e.name == "class.json") json = e.content;
        if (e.name == "class.html") page = e.content;
    }
    const std::vector<checker::LearnerRecord> records = checker::readJson(json);
    ASSERT_EQ(records.size(), 6u);
    std::vector<std::string> programs;
    for (const checker::ProgramRecord& p : records.front().programs) programs.push_back(p.program);
    const Said fromJson = saidBy(checker::summariseClass(records, programs));

    const Said terminal = saidByTerminal(r.out), onPage = saidByPage(page);
    EXPECT_GE(fromJson.mistakes.size(), 3u) << r.out;
    EXPECT_GE(fromJson.cases.size(), 3u) << r.out;
    EXPECT_EQ(terminal.mistakes, fromJson.mistakes) << r.out;
    EXPECT_EQ(onPage.mistakes, fromJson.mistakes);
    EXPECT_EQ(terminal.cases, fromJson.cases) << r.out;
    EXPECT_EQ(onPage.cases, fromJson.cases);
}

}  // namespace
