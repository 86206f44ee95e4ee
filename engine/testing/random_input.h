// The tests' random checks: robustness against random bytes (seeded inputs made by mutating a
// few valid ones), and the one seed that every random check of the tests draws from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "run/run_types.h"

namespace runner {

// The seed of a random check of the tests: the environment variable RANDOM_INPUT_SEED where it
// is set, else the check's own seed. Every random check draws all its inputs from this one
// seed, as the checker's random inputs are all drawn from --seed, and names it when it fails:
// RANDOM_INPUT_SEED=S repeats the whole check, or tries other inputs.
std::uint64_t seedOfRandomChecks(std::uint64_t own);

// The seed of a random check that names none of its own.
inline constexpr std::uint64_t defaultTestSeed = 20261221;

// Seeded random inputs made from the seeds: byte flips, truncation, inserted extreme numbers,
// long tokens, NUL bytes and junk. Each run must end within the timeout, not by a signal and
// without a sanitizer report, with one of the allowed statuses; a run ending with status 1
// must end its stdout with an "Error: " message (after a prompt, where there is one).
// The runs are drawn from seedOfRandomChecks(seed). The input goes to stdin, or into the file
// named by inputFile when that is not empty.
struct PropertyCheck {
    std::vector<std::string> seeds;
    std::vector<int> allowedStatuses = {0, 1};
    std::string inputFile = "";     // the mutated bytes go into this file instead of stdin
    std::string stdinForFile = "";  // stdin when the input goes into a file
    int runs = 100;
    std::uint64_t seed = defaultTestSeed;
};
// An empty text when every run passed, otherwise what failed: the seed, the run, the input.
std::string survivesRandomInput(const std::string& program, const PropertyCheck& check);

}  // namespace runner
