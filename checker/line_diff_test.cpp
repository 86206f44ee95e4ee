#include "line_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using checker::charactersOf;

std::vector<std::string_view> tokens(const std::string& text) {
    std::vector<std::string_view> t;
    for (std::size_t i = 0; i < text.size(); ++i) t.push_back(std::string_view(text).substr(i, 1));
    return t;
}

// Two texts and the number of edits of a shortest script between them.
struct Edits {
    std::string a, b;
    std::size_t edits;
};

class EditScript : public testing::TestWithParam<Edits> {};

// The script turns a into b, keeps only tokens that are equal, and is as short as can be.
TEST_P(EditScript, IsAShortestWayFromOneTextToTheOther) {
    const Edits& e = GetParam();
    const std::optional<std::string> ops = checker::editScript(tokens(e.a), tokens(e.b));
    ASSERT_TRUE(ops.has_value());
    std::string fromA, toB;
    std::size_t i = 0, j = 0, edits = 0;
    for (const char op : *ops) {
        ASSERT_NE(std::string("=-+").find(op), std::string::npos) << *ops;
        if (op == '=') {
            ASSERT_LT(i, e.a.size()) << *ops;
            ASSERT_LT(j, e.b.size()) << *ops;
            EXPECT_EQ(e.a[i], e.b[j]) << *ops;
        }
        if (op != '+') fromA += e.a.at(i++);
        if (op != '-') toB += e.b.at(j++);
        edits += op != '=';
    }
    EXPECT_EQ(fromA, e.a);
    EXPECT_EQ(toB, e.b);
    EXPECT_EQ(edits, e.edits) << *ops;
}
INSTANTIATE_TEST_SUITE_P(Texts, EditScript,
                         testing::Values(Edits{"", "", 0}, Edits{"abc", "abc", 0},
                                         Edits{"", "ab", 2}, Edits{"ab", "", 2},
                                         Edits{"abc", "abd", 2}, Edits{"abcd", "acbd", 2},
                                         Edits{"kitten", "sitting", 5},
                                         Edits{"the cat sat", "a cat sat down", 9},
                                         Edits{"abcabba", "cbabac", 5}));

TEST(EditScript, GivesUpWhereTheSearchWouldTakeTooLong) {
    // Two texts with nothing in common take as many edits as they have tokens: past what is
    // searched for in texts this long.
    const std::string a(30000, 'a'), b(30000, 'b');
    EXPECT_FALSE(checker::editScript(tokens(a), tokens(b)).has_value());
    // With as many edits but fewer tokens the search finds them.
    EXPECT_EQ(checker::editScript(tokens(a.substr(0, 300)), tokens(b.substr(0, 300))),
              std::string(300, '-') + std::string(300, '+'));
}

struct Merged {
    std::string ops, kept;
};

class KeepLongAgreements : public testing::TestWithParam<Merged> {};
TEST_P(KeepLongAgreements, TurnsShortAgreementsBetweenChangesIntoChanges) {
    std::string ops = GetParam().ops;
    checker::keepLongAgreements(ops);
    EXPECT_EQ(ops, GetParam().kept);
}
INSTANTIATE_TEST_SUITE_P(Scripts, KeepLongAgreements,
                         testing::Values(Merged{"", ""}, Merged{"===", "==="}, Merged{"=-=", "=-="},
                                         Merged{"-=+", "--++"}, Merged{"--==++", "----++++"},
                                         Merged{"-===+", "-===+"}, Merged{"+==-", "+==-"},
                                         // A merge makes the changes around the next agreement long
                                         // enough to take it in as well.
                                         Merged{"-=+==--++", "--++--++--++"},
                                         Merged{"-=+==-+", "--++==-+"},
                                         Merged{"==-=+==", "==--++=="}));

// Two texts, and the characters of each that are marked, runs of them apart by '|'.
struct Marked {
    std::string expected, actual, marksExpected, marksActual;
};

std::string marksOf(std::string_view text, const std::vector<bool>& marked) {
    const std::vector<std::string_view> characters = charactersOf(text);
    EXPECT_EQ(characters.size(), marked.size());
    std::string marks;
    for (std::size_t i = 0; i < characters.size() && i < marked.size(); ++i) {
        if (!marked[i]) continue;
        if (!marks.empty() && !marked[i - 1]) marks += '|';
        marks += characters[i];
    }
    return marks;
}

class Differing : public testing::TestWithParam<Marked> {};
TEST_P(Differing, MarksOnlyWhatDiffers) {
    const Marked& m = GetParam();
    const auto [a, b] =
        checker::differingCharacters(charactersOf(m.expected), charactersOf(m.actual));
    EXPECT_EQ(marksOf(m.expected, a), m.marksExpected);
    EXPECT_EQ(marksOf(m.actual, b), m.marksActual);
}
INSTANTIATE_TEST_SUITE_P(
    Texts, Differing,
    testing::Values(
        Marked{"same\n", "same\n", "", ""},
        // A line more in the middle, and one changed: the lines around them stay unmarked.
        Marked{"a\nb\nc\n", "a\nx\nb\nc\n", "", "x\n"}, Marked{"a\nb\nc\n", "a\nB\nc\n", "b", "B"},
        Marked{"sum 10\nmean 2.5\nmax 4\n", "sum 10\nmean 2.50\nmax 4\n", "", "0"},
        Marked{"done\n", "done", "\n", ""}, Marked{"", "x\ny\n", "", "x\ny\n"},
        // Characters are UTF-8 sequences, and bytes that are not part of one.
        Marked{"caf\xc3\xa9\n", "cafe\n", "\xc3\xa9", "e"},
        Marked{"a\xff"
               "b\n",
               "a\xfe"
               "b\n",
               "\xff", "\xfe"},
        // Texts with a few scattered characters in common are marked as a whole.
        Marked{"Error: input.\n", "Segmentation fault\n", "Error: input.", "Segmentation fault"},
        Marked{"1 2 3\n", "4 5 6\n", "1 2 3", "4 5 6"}));

TEST(Differing, MarksAllOfTwoLongTextsWithNothingInCommon) {
    const std::string a(30000, 'a'), b(30000, 'b');
    const auto [markA, markB] = checker::differingCharacters(charactersOf(a), charactersOf(b));
    EXPECT_EQ(marksOf(a, markA), a);
    EXPECT_EQ(marksOf(b, markB), b);
}

TEST(Characters, AreUtf8SequencesAndStrayBytes) {
    const std::vector<std::string_view> expected = {"a",    "\xc3\xa9",         "\xe2",
                                                    "\x82", "\xf0\x9f\x98\x80", "\n"};
    EXPECT_EQ(charactersOf("a\xc3\xa9\xe2\x82\xf0\x9f\x98\x80\n"), expected);
    EXPECT_TRUE(charactersOf("").empty());
}

}  // namespace
