// Random inputs with shrinking: the choices a table's generator draws its input from, and the
// search for the smallest list of choices on which a run still fails. The tests and the
// checker draw their random inputs alike: from a seed, the index-th input from inputSeed().
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// splitmix64: the n-th number (n from 1) of the sequence that seed starts. Small, fast and the
// same on every platform, so that a seed names one input everywhere; and each number of the
// sequence is one step away, so that inputs drawn from it can be made in any order.
std::uint64_t splitmix64(std::uint64_t seed, std::uint64_t n);

// The seed of the index-th input (from 0) of a run of random inputs with the given seed: each
// input is drawn on its own, so that the inputs can run in any order and each can be drawn
// again.
std::uint64_t inputSeed(std::uint64_t seed, std::size_t index);

// The source of a random input's choices, kept as a list of numbers so that an input can be
// replayed from its list and shrunk by shrinking the list. Every draw takes the next number;
// once the list is used up, every further number is 0. A number nearer 0 always gives a
// simpler value: a smaller count or size, a value nearer the low end or zero, the first of a
// set of choices.
class Draw {
public:
    explicit Draw(std::uint64_t seed);                  // new choices from a seeded generator
    explicit Draw(std::vector<std::uint64_t> choices);  // replays the choices given
    // A whole number from lo to hi (lo <= hi). Shrinks towards the value of the range nearest 0.
    long long integer(long long lo, long long hi);
    // A count from lo to hi; shrinks towards lo.
    std::size_t count(std::size_t lo, std::size_t hi);
    // True about once in n draws (always for n of 0 or 1); shrinks towards false.
    bool oneIn(unsigned n);
    // One of the choices; shrinks towards the first.
    std::string pick(const std::vector<std::string>& choices);
    // A word of minLength to maxLength bytes taken from alphabet; shrinks towards shorter words
    // of its first byte.
    std::string word(std::size_t minLength, std::size_t maxLength, std::string_view alphabet);

    // The numbers drawn so far, each reduced to its draw's range (a seeded Draw), or the list
    // being replayed.
    const std::vector<std::uint64_t>& choices() const { return choices_; }

private:
    std::uint64_t next();
    std::vector<std::uint64_t> choices_;
    std::size_t used_ = 0;
    bool replay_ = false;
    std::uint64_t seed_ = 0;
    std::uint64_t drawn_ = 0;  // numbers taken from the seed's sequence so far
};

// Shrinks a failing list of choices: deletes runs of choices and makes single ones smaller as
// long as `fails` still holds for the result, within `attempts` calls of `fails`. Returns the
// smallest list found; `fails` holds for it.
std::vector<std::uint64_t> shrink(
    std::vector<std::uint64_t> choices,
    const std::function<bool(const std::vector<std::uint64_t>&)>& fails, int attempts = 500);

}  // namespace runner
