// The one escaper: every byte that does not print is shown, on one line or with lines kept apart.
#include "judge/escape.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Shown {
    std::string bytes;
    std::string oneLine;  // escaped()
    std::string lines;    // visible()
};
void PrintTo(const Shown& shown, std::ostream* os) { *os << runner::escaped(shown.bytes); }

class Escape : public testing::TestWithParam<Shown> {};
TEST_P(Escape, ShowsEveryByteThatDoesNotPrint) {
    EXPECT_EQ(runner::escaped(GetParam().bytes), GetParam().oneLine);
    EXPECT_EQ(runner::visible(GetParam().bytes), GetParam().lines);
}
INSTANTIATE_TEST_SUITE_P(
    Bytes, Escape,
    testing::Values(
        Shown{"plain text", "plain text", "plain text"}, Shown{"a\nb", "a\\nb", "a\\n\nb"},
        Shown{"a\n", "a\\n", "a\\n\n"}, Shown{"a\tb\rc", "a\\tb\\rc", "a\\tb\\rc"},
        Shown{std::string("a\0b", 3), "a\\0b", "a\\0b"},
        Shown{"back\\slash", "back\\\\slash", "back\\\\slash"},
        Shown{"\x1b[2J\x7f\xc2\xb0", "\\x1b[2J\\x7f\\xc2\\xb0", "\\x1b[2J\\x7f\\xc2\\xb0"},
        Shown{"end \nof  line", "end\\s\\nof  line", "end\\s\\n\nof  line"},
        Shown{"at the end  ", "at the end\\s\\s", "at the end\\s\\s"},
        Shown{" \n", "\\s\\n", "\\s\\n\n"}, Shown{"a \tb", "a \\tb", "a \\tb"},
        // A quote is printable: a text shown in quotes is read up to its last one.
        Shown{"say \"hi\"\r ", "say \"hi\"\\r\\s", "say \"hi\"\\r\\s"}, Shown{"", "", ""}));

// A blank is marked by what follows it in the whole text, also past the piece shown.
TEST(Escape, APieceMarksTheBlanksThatEndALineOfTheWholeText) {
    std::string shown;
    runner::appendEscaped(shown, "a  \nb c", 0, 2, false);
    EXPECT_EQ(shown, "a\\s");
    shown.clear();
    runner::appendEscaped(shown, "a  b", 0, 2, false);
    EXPECT_EQ(shown, "a ");
}

}  // namespace
