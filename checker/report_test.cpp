#include "report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using checker::jsonString;
using checker::Outcome;
using checker::xmlText;

TEST(Report, ReadableNames) {
    EXPECT_EQ(checker::readable("product_typed_first"), "product typed first");
    EXPECT_EQ(checker::readable("x"), "x");
}

TEST(Report, ColourOnlyOnATerminalWithoutNoColor) {
    EXPECT_TRUE(checker::useColour(true, nullptr));
    EXPECT_TRUE(checker::useColour(true, ""));
    EXPECT_FALSE(checker::useColour(true, "1"));
    EXPECT_FALSE(checker::useColour(false, nullptr));
}

TEST(Report, SummaryLine) {
    EXPECT_EQ(checker::summaryLine("scoreStats", 12, 14), "scoreStats: 12 of 14 cases pass");
}

struct Escaped {
    std::string bytes;
    std::string shown;
};

class Json : public testing::TestWithParam<Escaped> {};
TEST_P(Json, String) { EXPECT_EQ(jsonString(GetParam().bytes), GetParam().shown); }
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
INSTANTIATE_TEST_SUITE_P(
    Bytes, Xml,
    testing::Values(Escaped{"a < b && c > d", "a &lt; b &amp;&amp; c &gt; d"},
                    Escaped{"line\n\ttab \"q\"", "line\n\ttab \"q\""}, Escaped{"cr\r", "cr&#13;"},
                    // XML 1.0 holds no control byte at all, not even as a reference.
                    Escaped{std::string("\0\x01\x1b\x7f", 4), R"(\x00\x01\x1b\x7f)"},
                    Escaped{"caf\xc3\xa9", "caf\xc3\xa9"}, Escaped{"\xff", R"(\xff)"},
                    Escaped{"\xef\xbf\xbe", R"(\xef\xbf\xbe)"},
                    Escaped{"\xef\xbf\xbd", "\xef\xbf\xbd"}));

TEST(Xml, AttributeKeepsItsLineEndsAndQuotes) {
    EXPECT_EQ(xmlText("say \"hi\"\n\tnow", true), "say &quot;hi&quot;&#10;&#9;now");
}

// A failed defined case: the candidate forgot the prompt.
Outcome failed() {
    const auto c = std::make_shared<const runner::Case>(runner::Case{
        .name = "product_typed_first", .input = "6 5\n", .out = "Prompt :num1= 3", .status = 0});
    runner::Result actual;
    actual.out = "num1= 3";
    actual.status = 0;
    Outcome o{.program = "twoNumbers", .c = c, .actual = actual};
    o.verdict = runner::judge(*c, actual);
    return o;
}

TEST(Report, APassIsOneLine) {
    Outcome o = failed();
    o.verdict = runner::Verdict{};
    o.verdict.passed = true;
    EXPECT_EQ(checker::caseReport(o, false), "  pass  product typed first\n");
    runner::Case hardening = *o.c;
    hardening.kind = runner::Kind::hardening;
    o.c = std::make_shared<const runner::Case>(hardening);
    EXPECT_EQ(checker::caseReport(o, false), "  pass  product typed first (hardening)\n");
}

TEST(Report, AFailureShowsTheWholeDescriptionIndented) {
    const Outcome o = failed();
    ASSERT_FALSE(o.verdict.passed);
    const std::string report = checker::caseReport(o, false);
    EXPECT_TRUE(report.starts_with("  FAIL  product typed first\n")) << report;
    EXPECT_NE(report.find(o.verdict.hint), std::string::npos) << report;
    EXPECT_EQ(report.find('\033'), std::string::npos) << "colour without a terminal";
    const std::string coloured = checker::caseReport(o, true);
    EXPECT_TRUE(coloured.starts_with("  \033[1;31mFAIL\033[0m  product typed first\n")) << coloured;
}

TEST(Report, JsonRecordOfAFailure) {
    Outcome o = failed();
    o.actual.timedOut = true;
    o.actual.status = -1;
    const std::string record = checker::jsonRecord(o);
    for (const std::string field :
         {R"("program": "twoNumbers")", R"("case": "product_typed_first")", R"("kind": "defined")",
          R"("passed": false)", R"("input": "6 5\n")", R"("expected": "Prompt :num1= 3")",
          R"("actual": "num1= 3")", R"("status_expected": 0)", R"("status_actual": null)",
          R"("ending": "timed out")", R"("files": [])"}) {
        EXPECT_NE(record.find(field), std::string::npos) << field << " in " << record;
    }
    EXPECT_NE(record.find(R"("hint": )" + jsonString(o.verdict.hint)), std::string::npos) << record;
    EXPECT_EQ(record.find('\n'), std::string::npos) << "one record, one line";
}

TEST(Report, JsonRecordOfAPassHasAnEmptyHint) {
    Outcome o = failed();
    o.actual.out = o.c->out;
    o.verdict = runner::judge(*o.c, o.actual);
    ASSERT_TRUE(o.verdict.passed);
    EXPECT_NE(checker::jsonRecord(o).find(R"("passed": true, "hint": "")"), std::string::npos);
}

TEST(Report, JsonCutsAHugeTextAndSaysHowLongItWas) {
    Outcome o = failed();
    o.c = std::make_shared<const runner::Case>(
        runner::Case{.name = "huge", .input = std::string(3u << 20, '7')});
    const std::string record = checker::jsonRecord(o);
    EXPECT_NE(record.find("\"input_bytes\": " + std::to_string(3u << 20)), std::string::npos);
    EXPECT_LT(record.size(), 2u << 20);
}

TEST(Report, JunitSuiteCountsFailuresAndCarriesTheHint) {
    Outcome pass = failed();
    pass.verdict = runner::Verdict{};
    pass.verdict.passed = true;
    const Outcome fail = failed();
    checker::JunitSuite junit("twoNumbers");
    junit.add(pass);
    junit.add(fail);
    const std::string suite = junit.text();
    EXPECT_NE(suite.find(R"(<testsuite name="twoNumbers" tests="2" failures="1")"),
              std::string::npos)
        << suite;
    EXPECT_NE(suite.find(R"(<testcase classname="twoNumbers.defined" name="product_typed_first")"),
              std::string::npos);
    EXPECT_NE(suite.find("<failure message=\"" + xmlText(fail.verdict.hint, true) + "\""),
              std::string::npos)
        << suite;
    const std::string document = checker::junitDocument({suite}, 2, 1);
    EXPECT_TRUE(document.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")) << document;
    EXPECT_NE(document.find(R"(<testsuites name="console-check" tests="2" failures="1">)"),
              std::string::npos);
}

TEST(Report, SummaryTableNamesWhatWasNotChecked) {
    const std::string table =
        checker::summaryTable({{.program = "scoreStats", .missing = "missing"},
                               {.program = "twoNumbers", .missing = "", .passed = 13, .cases = 14}},
                              false);
    EXPECT_EQ(table,
              "summary\n"
              "  scoreStats       missing\n"
              "  twoNumbers       13 of 14 cases pass\n"
              "all: 13 of 14 cases pass; not checked: scoreStats\n");
}

}  // namespace
