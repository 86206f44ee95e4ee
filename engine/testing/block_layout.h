// Inputs laid out across block boundaries, for the tests of the programs that read stdin in
// blocks: each boundary falls at a chosen place of a long token.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace runner {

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
