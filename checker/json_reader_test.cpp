/*
 * Checks the reader by a round trip: a text is read, the value is written back without blanks, and
 * the result is compared with the expected string. Refused texts go the same way, because
 * readOrError turns a JsonError into a string too, so one table holds both kinds of case. Separate
 * tests cover the depth limit and the lookup of members. Strings are written back by jsonString,
 * so the string cases depend on both directions agreeing.
 */
#include "json_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "encode.h"

namespace {

using checker::JsonValue;

// The value written back in one canonical form: no blanks, strings as jsonString writes them.
std::string written(const JsonValue& v) {
    // Arrays and objects recurse through their items, and an object takes its name from keys at
    // the same index. Numbers come back exactly as they stood in the text, so -2.5e3 is not
    // reformatted.
    switch (v.type) {
    case JsonValue::Type::null: return "null";
    case JsonValue::Type::boolean: return v.boolean ? "true" : "false";
    case JsonValue::Type::number: return v.text;
    case JsonValue::Type::string: return checker::jsonString(v.text);
    case JsonValue::Type::array: {
        std::string out = "[";
        for (std::size_t i = 0; i < v.items.size(); ++i)
            out += (i > 0 ? "," : "") + written(v.items[i]);
        return out + "]";
    }
    case JsonValue::Type::object: {
        std::string out = "{";
        for (std::size_t i = 0; i < v.items.size(); ++i)
            out += (i > 0 ? "," : "") + checker::jsonString(v.keys[i]) + ":" + written(v.items[i]);
        return out + "}";
    }
    }
    // Reached only if type holds none of the enumerators; the cases above all return.
    return "?";
}

// A text, and the value read from it written back, or the error it is refused with.
struct Read {
    std::string text;
    std::string read;
};

std::string readOrError(const std::string& text) {
    try {
        return written(checker::readJsonValue(text));
    } catch (const checker::JsonError& e) {
        // The prefix keeps a refusal apart from a value that was read. Only JsonError is caught,
        // so another exception would fail the test.
        return std::string("error: ") + e.what();
    }
}

class JsonReader : public testing::TestWithParam<Read> {};
TEST_P(JsonReader, ReadsAValueOrSaysWhereItIsNotOne) {
    EXPECT_EQ(readOrError(GetParam().text), GetParam().read);
}
// The byte in a message is where the reader stood when it gave up, often just past the fault. In
// the last row the quote is byte 0 and the two escapes fill bytes 1 to 12, so the second is
// refused at byte 13. A cut or bad escape is reported at its first digit instead, byte 3, because
// the index moves on only after all four are read.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonReader,
    testing::Values(Read{R"({"a": [1, -2.5e3, true, false, null], "b": {}, "c": "x"})",
                         R"({"a":[1,-2.5e3,true,false,null],"b":{},"c":"x"})"},
                    Read{" \t\r\n[ ]\n", "[]"}, Read{R"("")", R"("")"},
                    // Escapes become the bytes they stand for; a pair of surrogates one character.
                    Read{R"("\"\\\/\b\f\n\r\t")", R"("\"\\/\b\f\n\r\t")"},
                    Read{R"("caf\u00e9 \u20ac \ud83d\ude00")",
                         "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
                    // A lone \udcXX from 80 to FF is the byte that jsonString wrote it for.
                    Read{R"("\udcff\udc80")", R"("\udcff\udc80")"},
                    // An object keeps its members in their order, a name given twice too.
                    Read{R"({"b": 1, "a": 2, "b": 3})", R"({"b":1,"a":2,"b":3})"},
                    Read{"", "error: the text ends where a value was expected at byte 0"},
                    Read{"[1,]", "error: a value expected at byte 3"},
                    Read{"[1] x", "error: text after the end of the JSON value at byte 4"},
                    Read{"[1 2]", "error: ']' expected at byte 3"},
                    Read{R"({"a" 1})", "error: ':' expected at byte 5"},
                    Read{"{1: 2}", "error: a member's name expected at byte 1"},
                    Read{R"("abc)", "error: a string that does not end at byte 4"},
                    Read{"\"a\nb\"", "error: a control byte in a string at byte 3"},
                    Read{R"("\q")", "error: an unknown escape at byte 3"},
                    Read{R"("\u12")", "error: a \\u escape cut short at byte 3"},
                    Read{R"("\uzzzz")", "error: a bad \\u escape at byte 3"},
                    Read{R"("\ud800")", "error: a lone surrogate at byte 7"},
                    Read{R"("\udc41")", "error: a lone surrogate at byte 7"},
                    Read{R"("\ud800\u0041")", "error: a surrogate pair cut short at byte 13"}));

TEST(JsonReader, RefusesValuesNestedPastItsDepth) {
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    // The outermost array has depth 0, so one bracket more than jsonDepth still passes: the
    // innermost, at depth 32, is empty and asks for no further value.
    EXPECT_EQ(readOrError(nested(checker::jsonDepth + 1)), nested(checker::jsonDepth + 1));
    EXPECT_EQ(readOrError(nested(checker::jsonDepth + 2)),
              "error: values nested too deeply at byte 33");
    // With no closing brackets at all, the same message at the same byte shows that the reader
    // stops at the limit and does not first run through the whole text.
    EXPECT_EQ(readOrError(std::string(100000, '[')), "error: values nested too deeply at byte 33");
}

TEST(JsonReader, MemberFindsTheFirstOfItsName) {
    const JsonValue v = checker::readJsonValue(R"({"a": 1, "b": "x", "a": 2})");
    // ASSERT_NE ends the test here on a null pointer, before the next line follows it.
    ASSERT_NE(v.member("a"), nullptr);
    EXPECT_EQ(v.member("a")->text, "1");
    EXPECT_EQ(v.member("b")->text, "x");
    EXPECT_EQ(v.member("c"), nullptr);
}

}  // namespace
