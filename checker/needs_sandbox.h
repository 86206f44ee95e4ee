// For the checker's tests that run candidates in the sandbox: why there is none on this
// machine (bubblewrap missing, or unable to make one), so that they skip with that message.
#pragma once

#include <string>

#include "run/runner.h"

namespace checker::testing {

// Empty where the sandbox works; else the message to skip with.
inline std::string noSandbox() {
    std::string why;
    return runner::sandboxAvailable(&why) ? "" : "no sandbox: " + why;
}

}  // namespace checker::testing
