// Random comparisons: a valid input drawn from a program's table, run through our own build
// and through the candidate on the same bytes and files; a difference is shrunk to a small
// input that still shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "judge/cases.h"
#include "judge/verdict.h"
#include "pool.h"
#include "run/runner.h"

namespace checker {

// Both sides of a comparison: our build (the reference) and the candidate, and how each runs.
struct Sides {
    std::vector<std::string> reference;
    std::vector<std::string> candidate;
    runner::Options referenceOptions;
    runner::Options candidateOptions;
};

struct Comparison {
    runner::Case c;         // the input, and our build's result on it as the expectation
    runner::Result actual;  // the candidate's result
    runner::Verdict verdict;
};

// How a program's random comparisons went: the first input that differed (counted from 1,
// 0 when none did) and, shrunk, the smallest input found that still differs.
struct RandomResult {
    int runs = 0;
    int differing = 0;
    std::optional<Comparison> shrunk = std::nullopt;
    double seconds = 0;  // spent shrinking
};

// Runs the random comparisons of table's program on the pool, in the pool's group, the index-th
// input drawn from runner::inputSeed(seed, index). The job that ends last shrinks
// the first difference, so that one program's shrinking overlaps the other programs' runs.
// When the pool goes before they are done, the future reports a broken promise.
std::future<RandomResult> compareRandomly(Pool& pool, const runner::Table& table,
                                          const Sides& sides, int runs, std::uint64_t seed,
                                          unsigned group = 0);

}  // namespace checker
