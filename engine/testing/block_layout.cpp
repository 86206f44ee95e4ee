#include "testing/block_layout.h"

#include <stdexcept>

namespace runner {

void BlockLayout::add(const std::string& token) {
    body += token;
    body += tokens.size() % 2 == 0 ? " " : "\n";
    tokens.push_back(token);
}

BlockLayout straddlingLayout(std::size_t headerSize, std::size_t blockSize,
                             const std::function<std::string(std::size_t)>& longToken,
                             const std::function<std::string(std::size_t)>& filler) {
    BlockLayout layout;
    std::size_t fillers = 0;
    std::size_t b = 0;
    // Fills the body with short tokens, then blanks, up to `back` bytes before the given block
    // boundary of the input. The body may already reach past that point: a header or a long
    // token that leaves no room in its block.
    auto fillTo = [&](std::size_t boundary, std::size_t back) {
        if (boundary * blockSize < headerSize + layout.body.size() + back) {
            const std::string what = b == 0
                                         ? "a header of " + std::to_string(headerSize) + " bytes"
                                         : "long token " + std::to_string(b - 1) + " (" +
                                               std::to_string(longToken(b - 1).size()) + " bytes)";
            throw std::invalid_argument("runner: straddlingLayout: no room in a block of " +
                                        std::to_string(blockSize) + " bytes after " + what);
        }
        const std::size_t position = boundary * blockSize - back;
        for (;;) {
            const std::string token = filler(fillers);
            if (headerSize + layout.body.size() + token.size() + 1 > position) break;
            layout.add(token);
            ++fillers;
        }
        layout.body.append(position - headerSize - layout.body.size(), ' ');
    };
    for (; b <= longToken(b).size(); ++b) {
        fillTo(b + 1, b);
        layout.add(longToken(b));
    }
    fillTo(b + 1, 5);
    layout.body.append("\t\t\n\n  \r\n  ");
    return layout;
}

}  // namespace runner
