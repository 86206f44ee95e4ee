#include "comparison.h"

#include <algorithm>

namespace checker {

Comparison compare(const runner::Table& table, const Sides& sides, runner::Draw& draw,
                   const std::string& name) {
    const runner::Input input = table.random(draw);
    const runner::Result reference =
        runner::run(sides.reference, input.stdinBytes, input.files, sides.referenceOptions);
    Comparison result{.c = runner::fromReference(name, input, reference), .actual = {}, .verdict = {}};
    runner::Options options = sides.candidateOptions;
    options.outputLimit = std::max(options.outputLimit, 2 * reference.out.size());
    result.actual = runner::run(sides.candidate, input.stdinBytes, input.files, options);
    result.verdict = runner::judge(result.c, result.actual);
    return result;
}

std::uint64_t inputSeed(std::uint64_t seed, int index) {
    // splitmix64: neighbouring indices give unrelated seeds.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15u * (static_cast<std::uint64_t>(index) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

std::vector<std::uint64_t> shrinkDifference(const runner::Table& table, const Sides& sides,
                                            std::vector<std::uint64_t> choices,
                                            std::chrono::seconds budget) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    // Past the deadline every smaller input counts as agreeing, so the search stops where it is:
    // a candidate that hangs costs a whole timeout per try.
    const auto differs = [&](const std::vector<std::uint64_t>& tried) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        runner::Draw draw(tried);
        return !compare(table, sides, draw, "shrinking").verdict.passed;
    };
    return runner::shrink(std::move(choices), differs);
}

}  // namespace checker
