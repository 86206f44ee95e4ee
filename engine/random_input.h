// Robustness against random bytes, and inputs laid out across block boundaries: two input
// builders for the tests of the programs that read large inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runner.h"

namespace runner {

// Seeded random inputs made from the seeds: byte flips, truncation, inserted extreme numbers,
// long tokens, NUL bytes and junk. Each run must end within the timeout, not by a signal and
// without a sanitizer report, with one of the allowed statuses; a run ending with status 1
// must end its stdout with an "Error: " message (after a prompt, where there is one).
// The environment variable RANDOM_INPUT_SEED, when set, replaces the seed. The input goes to
// stdin, or into the file named by inputFile when that is not empty.
struct PropertyCheck {
    std::vector<std::string> seeds;
    std::vector<int> allowedStatuses = {0, 1};
    std::string inputFile = "";     // the mutated bytes go into this file instead of stdin
    std::string stdinForFile = "";  // stdin when the input goes into a file
    int runs = 100;
    std::uint64_t seed = 20261221;
};
// An empty text when every run passed, otherwise what failed: the seed, the run, the input.
std::string survivesRandomInput(const std::string& program, const PropertyCheck& check);

// An input body for a program that reads stdin in blocks of blockSize bytes, laid out after a
// header of headerSize bytes: for every b from 0 to the length of longToken(b), one block
// boundary falls b bytes into longToken(b) (0: just before it; its length: just after it), and
// one more boundary falls inside a run of white space, with which the body ends. The numbered
// short fillers fill the gaps. Tokens are separated by a blank or a line end, in turn.
// Throws std::invalid_argument when the header or a long token leaves no room for that in its
// block (a long token and its separator need two bytes less than a block).
struct BlockLayout {
    std::string body;
    std::vector<std::string> tokens;  // in input order
    void add(const std::string& token);
};
BlockLayout straddlingLayout(std::size_t headerSize, std::size_t blockSize,
                             const std::function<std::string(std::size_t)>& longToken,
                             const std::function<std::string(std::size_t)>& filler);

}  // namespace runner
