/*
 * Checks the encoders against exact expected text, for the larger part through tables: a
 * parameterized fixture takes a struct of input and expected result, and INSTANTIATE_TEST_SUITE_P
 * supplies the rows. Json and Xml share the Escaped struct, while Utf8 and CharacterCut have
 * structs of their own. CSV, YAML and base64 are covered by plain tests. A new case for a table is
 * a new row; the test body stays as it is.
 */
#include "encode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using checker::jsonString;
using checker::xmlText;

// Input bytes and the exact output wanted for them, with quotes and escapes. bytes is a
// std::string, so a row can hold a NUL if it gives the length.
struct Escaped {
    std::string bytes;
    std::string shown;
};

class Json : public testing::TestWithParam<Escaped> {};
TEST_P(Json, String) { EXPECT_EQ(jsonString(GetParam().bytes), GetParam().shown); }
// The row with the NUL passes its length of 4, since the literal alone would end at that NUL and
// give an empty string. In the malformed rows each byte gets its own escape: once a lead byte is
// refused, the continuation bytes behind it start no sequence either.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Json,
    testing::Values(Escaped{"", R"("")"}, Escaped{"num1= 3.000000", R"("num1= 3.000000")"},
                    Escaped{"a\"b\\c", R"("a\"b\\c")"}, Escaped{"\n\t\r\b\f", R"("\n\t\r\b\f")"},
                    Escaped{std::string("\0\x01\x1b\x7f", 4), R"("\u0000\u0001\u001b\u007f")"},
                    Escaped{"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
                            "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
                    // Bytes that are not UTF-8 stay apart from each other and from any character.
                    Escaped{"\xff\xfe", R"("\udcff\udcfe")"}, Escaped{"\x80", R"("\udc80")"},
                    Escaped{"\xc0\xaf", R"("\udcc0\udcaf")"},                      // overlong
                    Escaped{"\xed\xa0\x80", R"("\udced\udca0\udc80")"},            // a surrogate
                    Escaped{"\xf4\x90\x80\x80", R"("\udcf4\udc90\udc80\udc80")"},  // past U+10FFFF
                    Escaped{"\xe2\x82", R"("\udce2\udc82")"}));                    // cut short

class Xml : public testing::TestWithParam<Escaped> {};
TEST_P(Xml, Text) { EXPECT_EQ(xmlText(GetParam().bytes), GetParam().shown); }
// EF BF BE (U+FFFE) and EF BF BD (U+FFFD) differ in the last byte alone: the first is well-formed
// UTF-8 that XML does not allow, the second must pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Xml,
    testing::Values(Escaped{"a < b && c > d", "a &lt; b &amp;&amp; c &gt; d"},
                    Escaped{"line\n\ttab \"q\"", "line\n\ttab \"q\""}, Escaped{"cr\r", "cr&#13;"},
                    // XML 1.0 holds no control byte at all, not even as a reference.
                    Escaped{std::string("\0\x01\x1b\x7f", 4), R"(\x00\x01\x1b\x7f)"},
                    Escaped{"caf\xc3\xa9", "caf\xc3\xa9"}, Escaped{"\xff", R"(\xff)"},
                    Escaped{"\xef\xbf\xbe", R"(\xef\xbf\xbe)"},
                    Escaped{"\xef\xbf\xbd", "\xef\xbf\xbd"}));

// Quotes, line feeds and tabs stay literal in the element text of the table above; in an attribute
// value they need references to survive the parser.
TEST(Xml, AttributeKeepsItsLineEndsAndQuotes) {
    EXPECT_EQ(xmlText("say \"hi\"\n\tnow", true), "say &quot;hi&quot;&#10;&#9;now");
}

// A text and what the one reading of UTF-8 takes its first character for: its length (0: no
// character) and code point.
struct Lead {
    std::string text;
    std::size_t length;
    std::uint32_t code;
};

class Utf8 : public testing::TestWithParam<Lead> {};
TEST_P(Utf8, ReadsTheFirstCharacter) {
    // A value that no row expects, so that the second check can show that a refused text leaves
    // code untouched.
    std::uint32_t code = 0xFFFFFFFF;
    EXPECT_EQ(checker::utf8Length(GetParam().text, &code), GetParam().length);
    EXPECT_EQ(code, GetParam().length == 0 ? 0xFFFFFFFF : GetParam().code);
    if (GetParam().length == 0) return;
    std::string again;
    // Encodes the code point again and compares it with the bytes read, which holds appendUtf8 and
    // utf8Length to each other for the forms of one to four bytes.
    checker::appendUtf8(again, code);
    EXPECT_EQ(again, GetParam().text.substr(0, GetParam().length));
}
// The rows sit on both sides of the limits: F4 8F BF BF is the last code point, U+10FFFF, and F4
// 90 80 80 the first one past it. U+FFFF is accepted here, as refusing it is xmlText's own rule.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8,
    testing::Values(Lead{"a", 1, 'a'}, Lead{std::string(1, '\0'), 1, 0}, Lead{"\xc3\xa9x", 2, 0xE9},
                    Lead{"\xe2\x82\xac", 3, 0x20AC}, Lead{"\xf0\x9f\x98\x80", 4, 0x1F600},
                    Lead{"\xf4\x8f\xbf\xbf", 4, 0x10FFFF}, Lead{"\xef\xbf\xbf", 3, 0xFFFF},
                    Lead{"", 0, 0}, Lead{"\x80", 0, 0}, Lead{"\xc0\xaf", 0, 0},  // overlong
                    Lead{"\xe0\x80\xaf", 0, 0},                                  // overlong
                    Lead{"\xed\xa0\x80", 0, 0},                                  // a surrogate
                    Lead{"\xf4\x90\x80\x80", 0, 0},                              // past U+10FFFF
                    Lead{"\xe2\x82", 0, 0},                                      // cut short
                    Lead{"\xe2\x28\xa1", 0, 0}));  // a byte that does not continue it

// A text cut at a limit, and what is left.
struct Cut {
    std::string text;
    std::size_t limit;
    std::string kept;
};

class CharacterCut : public testing::TestWithParam<Cut> {};
TEST_P(CharacterCut, SplitsNoCharacter) {
    const Cut& c = GetParam();
    EXPECT_EQ(c.text.substr(0, checker::characterCut(c.text, c.limit)), c.kept);
}
// With a limit of 2 the four-byte character does not fit, so nothing is kept although two bytes
// were allowed. In the last row the z cuts E2 82 short, so E2 is a character by itself and fits
// the limit of 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, CharacterCut,
    testing::Values(Cut{"abc", 5, "abc"}, Cut{"abc", 3, "abc"}, Cut{"abc", 2, "ab"},
                    Cut{"abc", 0, ""}, Cut{"a\xe2\x82\xac", 3, "a"},
                    Cut{"a\xe2\x82\xac", 4, "a\xe2\x82\xac"}, Cut{"\xf0\x9f\x98\x80z", 2, ""},
                    // Bytes that are not UTF-8 are a character each: a cut through them keeps
                    // those before it.
                    Cut{"\x80\x80\x80\x80", 2, "\x80\x80"}, Cut{"\xe2\x82z", 1, "\xe2"}));

// A space or a semicolon does not call for quotes; the comma, the quote and the line end do.
TEST(Csv, FieldIsQuotedOnlyWhereItMustBe) {
    EXPECT_EQ(checker::csvField("ann"), "ann");
    EXPECT_EQ(checker::csvField("a b;c"), "a b;c");
    EXPECT_EQ(checker::csvField("a,b"), "\"a,b\"");
    EXPECT_EQ(checker::csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(checker::csvField("two\r\nlines"), "\"two\r\nlines\"");
}

// The invalid byte 0xFF comes out with two backslashes, so that a YAML reader gets the text \xFF,
// but the control byte 0x01 with one, so that it gets the character itself.
TEST(Yaml, StringStaysOnOneLineWithTheEscapesEveryReaderKnows) {
    EXPECT_EQ(checker::yamlString("a \"b\" \\ c"), R"("a \"b\" \\ c")");
    EXPECT_EQ(checker::yamlString("1\n\t2\r"), R"("1\n\t2\r")");
    EXPECT_EQ(checker::yamlString(std::string("\x01\0", 2)), R"("\x01\x00")");
    EXPECT_EQ(checker::yamlString("caf\xc3\xa9 \xff"), "\"caf\xc3\xa9 \\\\xFF\"");
    EXPECT_EQ(checker::yamlString("a: b"), R"("a: b")");
    EXPECT_EQ(checker::yamlString("a: b", true), R"("a\x3A b")");
}

TEST(Base64, EncodesTheVectorsOfItsDefinition) {
    // RFC 4648, section 10.
    const std::pair<std::string, std::string> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [bytes, encoded] : vectors) EXPECT_EQ(checker::base64(bytes), encoded);
    // The bare literal is read up to its NUL, so two bytes are encoded and one '=' pads them. The
    // next line gives the length 3, and the zero byte then fills the last digit, A.
    EXPECT_EQ(checker::base64("\xff\xfe\x00"), "//4=");
    EXPECT_EQ(checker::base64(std::string("\xff\xfe\x00", 3)), "//4A");
}

}  // namespace
