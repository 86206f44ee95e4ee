// Inputs laid out so that a block boundary falls at every offset of each long token.
#include "testing/block_layout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The long tokens are "aaa...", "bbb..." (b = 0, 1, ...), the fillers numbers.
runner::BlockLayout lettersLayout(std::size_t header, std::size_t block, std::size_t length) {
    return runner::straddlingLayout(
        header, block,
        [&](std::size_t b) { return std::string(length, static_cast<char>('a' + b)); },
        [](std::size_t i) { return std::to_string(i); });
}

void expectStraddling(std::size_t header, std::size_t block, std::size_t length) {
    SCOPED_TRACE("header " + std::to_string(header) + ", block " + std::to_string(block) +
                 ", long tokens of " + std::to_string(length));
    const runner::BlockLayout layout = lettersLayout(header, block, length);
    std::vector<std::string> tokens;
    std::size_t b = 0, lastEnd = 0;
    for (std::size_t at = 0; at < layout.body.size();) {
        const std::size_t start = layout.body.find_first_not_of(" \t\r\n", at);
        if (start == std::string::npos) break;
        const std::size_t end =
            std::min(layout.body.find_first_of(" \t\r\n", start), layout.body.size());
        tokens.push_back(layout.body.substr(start, end - start));
        if (tokens.back() == std::string(length, static_cast<char>('a' + b))) {
            EXPECT_EQ((header + start + b) % block, 0u) << "long token " << b << " at " << start;
            ++b;
        }
        lastEnd = end;
        at = end;
    }
    EXPECT_EQ(b, length + 1);
    EXPECT_EQ(tokens, layout.tokens);
    // The last boundary falls between two bytes of the white space that ends the body.
    const std::size_t lastBoundary = (header + layout.body.size() - 1) / block * block - header;
    EXPECT_GT(lastBoundary, lastEnd);
}

TEST(StraddlingLayout, PutsABoundaryAtEveryOffsetOfEachLongToken) {
    expectStraddling(7, 64, 12);
    expectStraddling(7, 64, 62);  // each long token and its separator fill a block
}

TEST(StraddlingLayout, RefusesWhatLeavesNoRoomInItsBlock) {
    struct Row {
        std::size_t header, block, length;
        std::string refusal;
    };
    const Row rows[] = {
        {7, 64, 63, "no room in a block of 64 bytes after long token 0 (63 bytes)"},
        {65, 64, 1, "no room in a block of 64 bytes after a header of 65 bytes"},
        {0, 0, 0, "no room in a block of 0 bytes after long token 0 (0 bytes)"},
    };
    for (const Row& row : rows) {
        try {
            lettersLayout(row.header, row.block, row.length);
            ADD_FAILURE() << "no refusal: " << row.refusal;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), "runner: straddlingLayout: " + row.refusal);
        }
    }
}

}  // namespace
