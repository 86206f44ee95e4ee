// The one colour scheme and the one indenter of the reports.
#include "judge/style.h"

#include <gtest/gtest.h>

namespace {

TEST(Indented, PrefixesEveryLineEmptyOnesToo) {
    // The hint's prefix and the run of spaces are both six characters wide, so later lines stand
    // under the first line's text.
    EXPECT_EQ(runner::indented("a\n\nb", "hint: ", "      "), "hint: a\n      \n      b\n");
    EXPECT_EQ(runner::indented("a\nb\n", "  "), "  a\n  b\n");
    EXPECT_EQ(runner::indented("", "  "), "");
}

TEST(Paint, ColoursOnlyWhenOn) {
    // Switched off, paint adds no reset either: the text comes back byte for byte.
    EXPECT_EQ(runner::paint(runner::Colour::fail, "FAIL", false), "FAIL");
    EXPECT_EQ(runner::paint(runner::Colour::fail, "FAIL", true), "\x1b[1;31mFAIL\x1b[0m");
    EXPECT_EQ(runner::paint(runner::Colour::pass, "pass", true), "\x1b[32mpass\x1b[0m");
    EXPECT_EQ(runner::paint(runner::Colour::heading, "stdin:", true), "\x1b[1mstdin:\x1b[0m");
    EXPECT_EQ(runner::paint(runner::Colour::hint, "h", true), "\x1b[33mh\x1b[0m");
}

}  // namespace
