// For the checker's tests that run the built checker as a user does: one way to start it,
// and to read the first hint of what it reports.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "run/runner.h"

namespace checker::testing {

// Runs the checker at path with jobs workers and the arguments, in a directory of its own
// holding files; what it writes there comes back in Result::files.
inline runner::Result runChecker(const std::string& path, unsigned jobs,
                                 const std::vector<std::string>& args,
                                 const std::vector<runner::Entry>& files = {}) {
    std::vector<std::string> command = {path, "--jobs", std::to_string(jobs)};
    command.insert(command.end(), args.begin(), args.end());
    runner::Options options;
    options.timeout = std::chrono::seconds(300);
    return runner::run(command, "", files, options);
}

// The text of the first hint of a report: its "hint: " line and the lines that go on under it.
inline std::string firstHint(const std::string& report) {
    const std::size_t at = report.find("hint: ");
    if (at == std::string::npos) return "";
    const std::size_t indent = at - report.rfind('\n', at) - 1 + 6;
    std::size_t end = report.find('\n', at);
    while (end != std::string::npos &&
           report.compare(end + 1, indent, std::string(indent, ' ')) == 0)
        end = report.find('\n', end + 1);
    return report.substr(at + 6, end - at - 6);
}

// The system's C compiler, for the tests that build a learner's C program; empty where there
// is none.
inline std::string cCompiler() {
    for (const char* path : {"/usr/bin/cc", "/usr/bin/gcc", "/usr/bin/clang"}) {
        if (std::filesystem::exists(path)) return path;
    }
    return "";
}

}  // namespace checker::testing
