// For the checker's tests that run the built checker as a user does: one way to start it.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "runner.h"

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

}  // namespace checker::testing
