#include "comparison.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>

namespace checker {

namespace {

// Draws an input for table from draw and runs both sides on it.
Comparison compare(const runner::Table& table, const Sides& sides, runner::Draw& draw,
                   const std::string& name) {
    const runner::Input input = table.random(draw);
    const runner::Result reference =
        runner::run(sides.reference, input.stdinBytes, input.files, sides.referenceOptions);
    Comparison result{
        .c = runner::fromReference(name, input, reference), .actual = {}, .verdict = {}};
    runner::Options options = sides.candidateOptions;
    options.outputLimit = std::max(options.outputLimit, 2 * reference.out.size());
    result.actual = runner::run(sides.candidate, input.stdinBytes, input.files, options);
    result.verdict = runner::judge(result.c, result.actual, runner::languageOf(sides.candidate));
    return result;
}

// The smallest choices found that still give an input on which the two sides differ;
// choices give such an input. Once stop() is true, no more inputs are tried.
std::vector<std::uint64_t> shrinkDifference(const runner::Table& table, const Sides& sides,
                                            std::vector<std::uint64_t> choices,
                                            const std::function<bool()>& stop) {
    // A try on which the candidate hangs costs a whole timeout: after a few of them, every
    // smaller input counts as agreeing, so that the search stops where it is.
    constexpr int slowTries = 3;
    int timedOut = 0;
    const auto differs = [&](const std::vector<std::uint64_t>& tried) {
        if (timedOut >= slowTries || stop()) return false;
        runner::Draw draw(tried);
        const Comparison result = compare(table, sides, draw, "shrinking");
        if (result.actual.timedOut) ++timedOut;
        return !result.verdict.passed;
    };
    return runner::shrink(std::move(choices), differs);
}

// One program's random comparisons on their way.
struct Phase {
    const Pool* pool = nullptr;
    runner::Table table;  // the generator only
    Sides sides;
    std::uint64_t seed = 0;
    std::vector<std::optional<std::vector<std::uint64_t>>>
        differing;  // the choices of each that did
    std::atomic<std::size_t> left = 0;
    std::mutex mutex;
    std::exception_ptr error;  // the first that a run threw
    std::promise<RandomResult> done;
};

// The result, or nothing when the pool went while the difference was shrunk.
std::optional<RandomResult> conclude(Phase& p) {
    RandomResult result{.runs = static_cast<int>(p.differing.size())};
    const auto first = std::find_if(p.differing.begin(), p.differing.end(),
                                    [](const auto& choices) { return choices.has_value(); });
    if (first == p.differing.end()) return result;
    result.differing = static_cast<int>(first - p.differing.begin()) + 1;
    const auto began = std::chrono::steady_clock::now();
    const auto stop = [&p] { return p.pool->stopping(); };
    runner::Draw draw(shrinkDifference(p.table, p.sides, std::move(**first), stop));
    if (stop()) return std::nullopt;
    result.shrunk =
        compare(p.table, p.sides, draw, "random_input_" + std::to_string(result.differing));
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result;
}

}  // namespace

std::future<RandomResult> compareRandomly(Pool& pool, const runner::Table& table,
                                          const Sides& sides, int runs, std::uint64_t seed,
                                          unsigned group) {
    auto phase = std::make_shared<Phase>();
    phase->pool = &pool;
    phase->table = {.program = table.program, .cases = {}, .random = table.random};
    phase->sides = sides;
    phase->seed = seed;
    phase->differing.resize(static_cast<std::size_t>(std::max(runs, 0)));
    phase->left = phase->differing.size();
    std::future<RandomResult> result = phase->done.get_future();
    if (runs <= 0) phase->done.set_value({});
    for (std::size_t i = 0; i < phase->differing.size(); ++i) {
        pool.submit(
            [phase, i] {
                try {
                    runner::Draw draw(runner::inputSeed(phase->seed, i));
                    if (!compare(phase->table, phase->sides, draw, "random").verdict.passed) {
                        phase->differing[i] = draw.choices();
                    }
                } catch (...) {
                    const std::lock_guard lock(phase->mutex);
                    if (!phase->error) phase->error = std::current_exception();
                }
                if (--phase->left > 0) return;
                try {
                    if (phase->error) std::rethrow_exception(phase->error);
                    if (auto concluded = conclude(*phase))
                        phase->done.set_value(std::move(*concluded));
                } catch (...) {
                    phase->done.set_exception(std::current_exception());
                }
            },
            group);
    }
    return result;
}

}  // namespace checker
