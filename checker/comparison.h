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

#include "cases.h"
#include "pool.h"
#include "runner.h"
#include "verdict.h"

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

// Draws an input for table from draw and runs both sides on it.
Comparison compare(const runner::Table& table, const Sides& sides, runner::Draw& draw,
                   const std::string& name);

// The seed of the index-th input of a run with the given seed: each input is drawn on its own,
// so that the inputs can run in any order and each can be drawn again.
std::uint64_t inputSeed(std::uint64_t seed, int index);

// The smallest choices found that still give an input on which the two sides differ;
// choices give such an input. Once stop() is true, no more inputs are tried.
std::vector<std::uint64_t> shrinkDifference(const runner::Table& table, const Sides& sides,
                                            std::vector<std::uint64_t> choices,
                                            const std::function<bool()>& stop);

// How a program's random comparisons went: the first input that differed (counted from 1,
// 0 when none did) and, shrunk, the smallest input found that still differs.
struct RandomResult {
    int runs = 0;
    int differing = 0;
    std::optional<Comparison> shrunk = std::nullopt;
    double seconds = 0;  // spent shrinking
};

// Runs the random comparisons of table's program on the pool. The job that ends last shrinks
// the first difference, so that one program's shrinking overlaps the other programs' runs.
// When the pool goes before they are done, the future reports a broken promise.
std::future<RandomResult> compareRandomly(Pool& pool, const runner::Table& table,
                                          const Sides& sides, int runs, std::uint64_t seed);

}  // namespace checker
