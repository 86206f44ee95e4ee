#include "judge/draw.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace runner {

std::uint64_t splitmix64(std::uint64_t seed, std::uint64_t n) {
    std::uint64_t z = seed + 0x9e3779b97f4a7c15u * n;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

std::uint64_t inputSeed(std::uint64_t seed, std::size_t index) {
    return splitmix64(seed, std::uint64_t{index} + 1);
}

// ---- Draw -----------------------------------------------------------------------------------
//
// Each draw turns one number into a value by counting from the simplest value outwards, and a
// seeded draw records the number already reduced to the draw's range. So the recorded list
// says how far from the simplest value each choice lies, and making a number smaller makes
// its value simpler: the property that shrink() relies on.

Draw::Draw(std::uint64_t seed) : seed_(seed) {}

Draw::Draw(std::vector<std::uint64_t> choices) : choices_(std::move(choices)), replay_(true) {}

std::uint64_t Draw::next() {
    if (!replay_) return splitmix64(seed_, ++drawn_);
    return used_ < choices_.size() ? choices_[used_++] : 0;
}

namespace {

// The choice's place among `size` values (0 for a size of 2^64, the whole range).
std::uint64_t reduce(std::uint64_t choice, std::uint64_t size) {
    return size == 0 ? choice : choice % size;
}

}  // namespace

std::size_t Draw::count(std::size_t lo, std::size_t hi) {
    if (lo > hi) throw std::invalid_argument("Draw::count: lo > hi");
    const std::uint64_t k = reduce(next(), std::uint64_t{hi - lo} + 1);
    if (!replay_) choices_.push_back(k);
    return lo + static_cast<std::size_t>(k);
}

long long Draw::integer(long long lo, long long hi) {
    if (lo > hi) throw std::invalid_argument("Draw::integer: lo > hi");
    const auto ulo = static_cast<std::uint64_t>(lo);
    const auto uhi = static_cast<std::uint64_t>(hi);
    const std::uint64_t k = reduce(next(), uhi - ulo + 1);
    if (!replay_) choices_.push_back(k);
    // The simplest value z is the one nearest 0; the k-th value alternates above and below z
    // while both sides have room, then goes on along the side that is left. All arithmetic
    // is on offsets from lo, in unsigned numbers, so that no step overflows.
    const std::uint64_t z = lo > 0 ? 0 : hi < 0 ? uhi - ulo : 0 - ulo;
    const std::uint64_t below = z;
    const std::uint64_t above = uhi - ulo - z;
    const std::uint64_t both = std::min(below, above);
    std::uint64_t offset = 0;
    if (k <= 2 * both) {  // no overflow: both is at most half the range
        offset = k % 2 == 1 ? z + (k + 1) / 2 : z - k / 2;
    } else {
        offset = above > below ? z + (k - both) : z - (k - both);
    }
    return static_cast<long long>(ulo + offset);
}

bool Draw::oneIn(unsigned n) {
    const std::uint64_t k = reduce(next(), n == 0 ? 1 : n);
    if (!replay_) choices_.push_back(k);
    return n <= 1 || k == n - 1;
}

std::string Draw::pick(const std::vector<std::string>& choices) {
    if (choices.empty()) throw std::invalid_argument("Draw::pick: no choices");
    return choices[count(0, choices.size() - 1)];
}

std::string Draw::word(std::size_t minLength, std::size_t maxLength, std::string_view alphabet) {
    if (alphabet.empty()) throw std::invalid_argument("Draw::word: empty alphabet");
    std::string w(count(minLength, maxLength), '\0');
    for (char& c : w) c = alphabet[count(0, alphabet.size() - 1)];
    return w;
}

// ---- shrink ---------------------------------------------------------------------------------
//
// The passes of Hypothesis's shrinker cut down to their core: delete runs of choices (a run
// often stands for one value or one line of the input), then make single choices smaller,
// each by zeroing it or by a binary search for the smallest value that still fails. Every
// kept change makes the list shorter or a number smaller, so the passes end; they repeat
// until a whole round changes nothing or the attempts are used up.

std::vector<std::uint64_t> shrink(
    std::vector<std::uint64_t> choices,
    const std::function<bool(const std::vector<std::uint64_t>&)>& fails, int attempts) {
    int calls = 0;
    auto keeps = [&](const std::vector<std::uint64_t>& candidate) {
        if (calls >= attempts) return false;
        ++calls;
        if (!fails(candidate)) return false;
        choices = candidate;
        return true;
    };
    bool changed = true;
    while (changed && calls < attempts) {
        changed = false;
        for (const std::size_t span :
             {std::size_t{8}, std::size_t{4}, std::size_t{2}, std::size_t{1}}) {
            for (std::size_t i = 0; i + span <= choices.size() && calls < attempts;) {
                std::vector<std::uint64_t> candidate = choices;
                candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i),
                                candidate.begin() + static_cast<std::ptrdiff_t>(i + span));
                if (keeps(candidate)) {
                    changed = true;
                } else {
                    ++i;
                }
            }
        }
        for (std::size_t i = 0; i < choices.size() && calls < attempts; ++i) {
            if (choices[i] == 0) continue;
            std::vector<std::uint64_t> candidate = choices;
            candidate[i] = 0;
            if (keeps(candidate)) {
                changed = true;
                continue;
            }
            // 0 passes and choices[i] fails: look for the smallest failing value between.
            std::uint64_t passing = 0;
            std::uint64_t failing = choices[i];
            while (failing - passing > 1 && calls < attempts) {
                candidate[i] = passing + (failing - passing) / 2;
                if (keeps(candidate)) {
                    failing = candidate[i];
                    changed = true;
                } else {
                    passing = candidate[i];
                }
            }
        }
    }
    return choices;
}

}  // namespace runner
