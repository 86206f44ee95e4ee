/*
 * Tests the result formats by turning a small made-up class into text and letting something else
 * read that text back: readJson, Python scripts in the support folder, Python's csv and XML
 * modules, or xmllint. The builders ann, bob and cyd return fresh records on each call, so a test
 * may alter its copy without touching another test. The expected texts are spelled out and depend
 * on the scores, statuses and order in those builders, so a change there must be carried through
 * to them. The outside readers run through runner::run, which gets the text as a named file.
 */
#include "formats.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platforms.h"
#include "report.h"
#include "runner.h"

namespace {

using checker::CaseRecord;
using checker::CaseStatus;
using checker::LearnerRecord;
using checker::ProgramRecord;

// The build must define FORMATS_SUPPORT as the folder of the reader scripts and schemas. Names are
// appended with their own slash, so the value needs none at its end.
const std::string support = FORMATS_SUPPORT;
const std::string python = "/usr/bin/python3";

// A class as a check leaves it: ann's twoNumbers passes one case, crashes on one, hangs on one
// and prints a wrong line on one (and fails a hardening case that does not count); her
// scoreStats is missing and her polygonArea does not build. Bob passes everything; cyd's
// folder could not be read.
LearnerRecord ann() {
    // The maximum of 4 is the sum of the four counted cases at one point each; the 2 points of
    // huge_values stay out of it because that case has counted = false.
    ProgramRecord two{.program = "twoNumbers", .command = "/class/ann/twoNumbers", .maxScore = 4};
    // Tests reach into this list by index: cases[1] is the crash and cases[3] the wrong line. A
    // new case belongs at the end, and it also changes the numbering and the counts that the tests
    // expect.
    two.cases = {
        CaseRecord{.name = "product_typed_first", .points = 1, .seconds = 0.012},
        CaseRecord{
            .name = "values_on_two_lines",
            .points = 1,
            .status = CaseStatus::error,
            .seconds = 0.02,
            .hint = "The program was killed: it read or wrote memory it does not own.",
            .mistakes = {"crash"},
            .ending = "killed by signal 11 (SIGSEGV)",
            .expectedEnding = "exit status 0",
            .rerun = "./check --case values_on_two_lines twoNumbers -- /class/ann/twoNumbers",
            .where = "exit status",
            .difference = "differs in: exit status\n",
            .actualErr = checker::shown("Segmentation fault\n")},
        CaseRecord{.name = "answers_before_the_input_ends",
                   .points = 1,
                   .status = CaseStatus::error,
                   .seconds = 10,
                   .hint = "The program did not end within 10 seconds.",
                   .mistakes = {"hang"},
                   .ending = "timed out",
                   .expectedEnding = "exit status 0",
                   .rerun = "./check --case answers_before_the_input_ends twoNumbers"},
        CaseRecord{.name = "negative_values",
                   .points = 1,
                   .status = CaseStatus::failed,
                   .seconds = 0.01,
                   .hint = "A blank is missing after \"=\" <here> & there.",
                   .mistakes = {"missing blank"},
                   .ending = "exit status 0",
                   .expectedEnding = "exit status 0",
                   .rerun = "./check --case negative_values twoNumbers",
                   .where = "stdout, line 1, column 6",
                   .difference = "differs in: stdout\n",
                   .report = "differs in: stdout\nexpected: num1= -3\nactual:   num1=-3\n",
                   .input = checker::shown("-3 4\n"),
                   .expectedOut = checker::shown("num1= -3\n"),
                   .actualOut = checker::shown("num1=-3\x01\n")},
        CaseRecord{.name = "huge_values",
                   .kind = runner::Kind::hardening,
                   .points = 2,
                   .counted = false,
                   .status = CaseStatus::failed,
                   .hint = "The value differs.",
                   .ending = "exit status 0",
                   .expectedEnding = "exit status 0"},
    };
    // A non-empty `absent` is what makes a program unchecked. Its 5 points still count in the
    // maximum, so ann can get 4 + 5 + 3 = 12.
    ProgramRecord stats{.program = "scoreStats", .absent = "missing", .maxScore = 5};
    ProgramRecord area{.program = "polygonArea",
                       .absent = "does not build",
                       .buildLog = "polygonArea.c:3: error: expected ';' before '}'\n",
                       .maxScore = 3};
    // The tests use programs[0] for twoNumbers and programs[2] for polygonArea, so this order is
    // fixed.
    return {.learner = "ann", .programs = {two, stats, area}};
}

// The name holds a comma and double quotes, so that the CSV has to quote the cell and double its
// quotes, and the XML has to escape them inside attributes.
LearnerRecord bob() {
    ProgramRecord two{.program = "twoNumbers", .command = "/class/bob/twoNumbers", .maxScore = 4};
    // Status and points are left at their defaults, which stand for a passed case worth one point;
    // four of them make the 4 points that the gradebook test expects.
    for (const char* name : {"product_typed_first", "values_on_two_lines",
                             "answers_before_the_input_ends", "negative_values"})
        two.cases.push_back({.name = name, .seconds = 0.005});
    ProgramRecord stats{.program = "scoreStats", .command = "/class/bob/scoreStats", .maxScore = 5};
    stats.cases.push_back({.name = "five_grades", .points = 5, .seconds = 0.004});
    ProgramRecord area{
        .program = "polygonArea", .command = "/class/bob/polygonArea", .maxScore = 3};
    area.cases.push_back({.name = "square", .points = 3, .seconds = 0.003});
    return {.learner = "bob, \"the second\"", .programs = {two, stats, area}};
}

// With no programs at all, a format can only report the learner as a whole, and the points there
// were to get must come from the other learners' records.
LearnerRecord cyd() { return {.learner = "cyd", .problem = "cannot be read"}; }

// The gradebook's columns in order. The records hold twoNumbers first, so the expected tables also
// show that the columns follow this list and not the records.
const std::vector<std::string> programs = {"scoreStats", "twoNumbers", "polygonArea"};

// Reads a JSON file as a platform does, against our schema of it (see read_json.py).
runner::Result readJsonFile(const std::string& schema, const std::string& text,
                            const std::vector<std::string>& fields) {
    // The script and the schema are named by their full path, the JSON by its bare name because
    // runner::file hands it to the run. The script prints "valid", then one line per test with the
    // requested fields separated by tabs; with no fields, "valid" is the whole output.
    std::vector<std::string> command = {python, support + "/read_json.py", support + "/" + schema,
                                        "results.json"};
    command.insert(command.end(), fields.begin(), fields.end());
    return runner::run(command, "", {runner::file("results.json", text)});
}

TEST(Formats, RecordsReadBackAsTheyWereWritten) {
    const std::vector<LearnerRecord> learners = {ann(), bob(), cyd()};
    const std::string text = checker::recordsJson(learners);
    const runner::Result schema = readJsonFile("records.schema.json", text, {});
    EXPECT_EQ(schema.out, "valid\n") << schema.err;

    const std::vector<LearnerRecord> read = checker::readJson(text);
    // Comparing the second text with the first covers what the format writes. A value lost by the
    // writer would be missing from both texts and go unnoticed, which is why single fields are
    // checked below as well.
    EXPECT_EQ(checker::recordsJson(read), text);
    // ASSERT ends the test here when the size is wrong; with EXPECT the indexing below would run
    // past the end of the list.
    ASSERT_EQ(read.size(), 3u);
    const ProgramRecord& two = read[0].programs[0];
    EXPECT_EQ(two.command, "/class/ann/twoNumbers");
    // The byte 0x01 may not stand raw in a JSON string, so this passes only when the writer
    // escapes it and the reader undoes that.
    EXPECT_EQ(two.cases[3].actualOut.text, "num1=-3\x01\n");
    EXPECT_EQ(two.cases[1].mistakes, std::vector<std::string>{"crash"});
    EXPECT_EQ(read[0].programs[2].buildLog, ann().programs[2].buildLog);
    // Only product_typed_first passes among the counted cases, hence 1 point out of 4 + 5 + 3.
    EXPECT_EQ(read[0].score(), 1);
    EXPECT_EQ(read[0].maxScore(), 12);
    EXPECT_EQ(read[2].problem, "cannot be read");
}

TEST(Formats, RecordsKeepBytesThatAreNotTextAndTheSizeOfACutText) {
    LearnerRecord l = ann();
    CaseRecord& c = l.programs[0].cases[3];
    // The length is given because the literal holds a NUL byte, at which a plain conversion would
    // stop. The 14 bytes end after the third byte of the last, four-byte character, so besides
    // 0xFF and 0xFE the text also has an incomplete sequence.
    c.actualOut = checker::shown(std::string("\xff\xfe caf\xc3\xa9 \0 \xf0\x9f\x98\x80", 14) +
                                 std::string(checker::shownLimit, 'x'));
    const std::vector<LearnerRecord> read = checker::readJson(checker::recordsJson({l}));
    EXPECT_EQ(read[0].programs[0].cases[3].actualOut.text, c.actualOut.text);
    // The size counts what the program printed before the cut, so it exceeds the limit by those 14
    // bytes, and it has to survive the trip although the text itself was shortened.
    EXPECT_EQ(read[0].programs[0].cases[3].actualOut.size, checker::shownLimit + 14);
}

TEST(Formats, ReaderRefusesWhatIsNotARecordFile) {
    // In order: no text, an object instead of an array, a number as element, a record that names
    // no learner, a learner that is a number, an unknown kind of record, half of a surrogate pair,
    // a string without its end, brackets nested very deep, and text after the array.
    for (const char* text :
         {"", "{}", "[1]", "[{\"record\": \"case\"}]", "[{\"learner\": 1}]",
          "[{\"record\": \"mystery\", \"learner\": \"a\"}]", "[\"\\ud800\"]", "[\"abc]",
          "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]"
          "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
          "[] x"}) {
        EXPECT_THROW(checker::readJson(text), checker::FormatError) << text;
    }
}

TEST(Formats, MergeOfTwoLearnersFilesGivesTheGradebookOfBoth) {
    // Ann's file comes from a check of her folder alone, which names no learner.
    LearnerRecord alone = ann();
    // With an empty name the file says nothing about whose it is; the name "ann" then comes back
    // only through readJson's second argument, taken from the file's name.
    alone.learner = "";
    EXPECT_EQ(checker::learnerOfFile("results/ann.json"), "ann");
    std::vector<std::vector<LearnerRecord>> files;
    files.push_back(checker::readJson(checker::recordsJson({bob(), cyd()})));
    files.push_back(checker::readJson(checker::recordsJson({alone}),
                                      checker::learnerOfFile("results/ann.json")));
    const std::string csv = checker::gradebookCsv(checker::mergeRecords(files), programs);
    // Ann's file was added last but her row is first, since rows are sorted by name. Her total is
    // 0 + 1 + 0. Cyd has no program record, yet is out of 12, because the maximum of each column
    // is known from the others.
    EXPECT_EQ(csv,
              "learner,scoreStats,twoNumbers,polygonArea,total,out of,not checked\r\n"
              "ann,0,1,0,1,12,scoreStats: missing; polygonArea: does not build\r\n"
              "\"bob, \"\"the second\"\"\",5,4,3,12,12,\r\n"
              "cyd,0,0,0,0,12,cannot be read\r\n");
    // The same learners in another order give the same bytes.
    EXPECT_EQ(checker::gradebookCsv({cyd(), ann(), bob()}, programs), csv);

    // A spreadsheet reads it back: each row's program columns sum to its total.
    const runner::Result read =
        runner::run({python, "-c",
                     "import csv\n"
                     "rows = list(csv.reader(open('book.csv', newline='', encoding='utf-8')))\n"
                     "for row in rows[1:]:\n"
                     "    print(row[0], sum(map(int, row[1:4])) == int(row[4]), row[6])\n"},
                    "", {runner::file("book.csv", csv)});
    // row[1:4] are the three program columns, row[4] the total and row[6] the reasons. Bob has no
    // reason to show, so print leaves a blank at the end of his line.
    EXPECT_EQ(read.out,
              "ann True scoreStats: missing; polygonArea: does not build\n"
              "bob, \"the second\" True \ncyd True cannot be read\n")
        << read.err;
}

TEST(Formats, ProgramThatNoRecordHoldsIsMissing) {
    LearnerRecord l = bob();
    // This drops polygonArea, the last program. No record then tells its maximum, and scoreStats
    // is not among the columns asked for, so the row is out of 4, the points of twoNumbers alone.
    l.programs.pop_back();
    EXPECT_EQ(checker::gradebookCsv({l}, {"polygonArea", "twoNumbers"}),
              "learner,polygonArea,twoNumbers,total,out of,not checked\r\n"
              "\"bob, \"\"the second\"\"\",0,4,4,4,polygonArea: missing\r\n");
}

// A learner's folder may be named like a formula; the gradebook keeps it a name.
TEST(Formats, ALearnerNamedLikeAFormulaIsText) {
    // The apostrophe goes in front of the name before the CSV quoting, so it ends up inside the
    // quotes. A leading "=" and a leading "-" are both tried; "-ann" gets the apostrophe but no
    // quotes, as it holds neither comma nor quote.
    LearnerRecord l = bob();
    l.programs.pop_back();
    l.learner = "=HYPERLINK(\"http://x\")";
    EXPECT_EQ(checker::gradebookCsv({l}, {"polygonArea", "twoNumbers"}),
              "learner,polygonArea,twoNumbers,total,out of,not checked\r\n"
              "\"'=HYPERLINK(\"\"http://x\"\")\",0,4,4,4,polygonArea: missing\r\n");
    l.learner = "-ann";
    EXPECT_TRUE(checker::gradebookCsv({l}, {"twoNumbers"}).ends_with("\r\n'-ann,4,4,4,\r\n"));
}

TEST(Formats, GradescopeResultsHoldEveryCaseWithItsVisibility) {
    checker::Visibility visibility;
    // Only the visibility of the counted cases is changed here. The expected lines show that the
    // hardening case and the programs that were not checked keep settings of their own, and that a
    // case that does not count is worth 0 of 0.
    visibility.defined = "after_published";
    const runner::Result read =
        readJsonFile("gradescope.schema.json", checker::gradescopeJson(ann(), visibility),
                     {"name", "score", "max_score", "status", "visibility"});
    EXPECT_EQ(read.out,
              "valid\n"
              "twoNumbers: product_typed_first\t1\t1\tpassed\tafter_published\n"
              "twoNumbers: values_on_two_lines\t0\t1\tfailed\tafter_published\n"
              "twoNumbers: answers_before_the_input_ends\t0\t1\tfailed\tafter_published\n"
              "twoNumbers: negative_values\t0\t1\tfailed\tafter_published\n"
              "twoNumbers: huge_values\t0\t0\tfailed\tafter_due_date\n"
              "scoreStats\t0\t5\tfailed\tvisible\n"
              "polygonArea\t0\t3\tfailed\tvisible\n")
        << read.err;
    EXPECT_TRUE(checker::isGradescopeVisibility("after_due_date"));
    EXPECT_FALSE(checker::isGradescopeVisibility("later"));
}

TEST(Formats, GithubClassroomResultIsTheStepsBase64Output) {
    // The reader gets the line as a workflow step would output it, not the JSON, so the test
    // covers the encoding along with the content.
    const std::string line = checker::githubClassroomOutput(ann());
    const runner::Result read =
        readJsonFile("github-classroom.schema.json", line, {"name", "status", "score"});
    // A crash, a hang and a failed build are errors, while a wrong output and a missing program
    // are plain failures.
    EXPECT_EQ(read.out,
              "valid\n"
              "twoNumbers: product_typed_first\tpass\t1\n"
              "twoNumbers: values_on_two_lines\terror\t0\n"
              "twoNumbers: answers_before_the_input_ends\terror\t0\n"
              "twoNumbers: negative_values\tfail\t0\n"
              "twoNumbers: huge_values\tfail\t0\n"
              "scoreStats\tfail\t0\n"
              "polygonArea\terror\t0\n")
        << read.err;
    EXPECT_NE(checker::githubClassroomJson(ann()).find("\"status\": \"fail\", \"max_score\": 12"),
              std::string::npos);
    EXPECT_NE(checker::githubClassroomJson(bob()).find("\"status\": \"pass\", \"max_score\": 12"),
              std::string::npos);

    // Kept small enough for the environment variable that the reporter reads it from.
    const std::string full = checker::githubClassroomJson(ann());
    EXPECT_NE(full.find("check this case alone"), std::string::npos);
    // The second argument is a size limit in bytes. One byte less than the full text needs makes
    // the function drop the long details and keep the hints; one byte less than that result,
    // below, drops the hints too and leaves names and statuses.
    const std::string hints = checker::githubClassroomJson(ann(), full.size() - 1);
    EXPECT_EQ(hints.find("check this case alone"), std::string::npos);
    EXPECT_NE(hints.find("\"message\": \"The program did not end within 10 seconds.\""),
              std::string::npos)
        << hints;
    const std::string bare = checker::githubClassroomJson(ann(), hints.size() - 1);
    EXPECT_EQ(bare.find("10 seconds"), std::string::npos);
    EXPECT_NE(bare.find("\"name\": \"twoNumbers: negative_values\", \"status\": \"fail\""),
              std::string::npos)
        << bare;

    // Appended to the file that GITHUB_OUTPUT names, after what other steps wrote there.
    const std::string path = testing::TempDir() + "github_output_" + std::to_string(getpid());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next call appends to it.
    std::ofstream(path) << "other=1\n";
    checker::appendGithubOutput(line, path.c_str());
    std::stringstream written;
    written << std::ifstream(path).rdbuf();
    EXPECT_EQ(written.str(), "other=1\n" + line);
    std::filesystem::remove(path);
    // A file that cannot be opened must raise an error, since a step that silently writes nothing
    // would lose the grade.
    EXPECT_THROW(checker::appendGithubOutput(line, "/no/such/dir/out"), std::runtime_error);
}

TEST(Formats, PrairieLearnResultsScoreFromZeroToOne) {
    const runner::Result read =
        readJsonFile("prairielearn.schema.json", checker::prairielearnJson(ann()),
                     {"name", "points", "max_points"});
    EXPECT_EQ(read.out,
              "valid\n"
              "twoNumbers: product_typed_first\t1\t1\n"
              "twoNumbers: values_on_two_lines\t0\t1\n"
              "twoNumbers: answers_before_the_input_ends\t0\t1\n"
              "twoNumbers: negative_values\t0\t1\n"
              "twoNumbers: huge_values\t0\t0\n"
              "scoreStats\t0\t5\n"
              "polygonArea\t0\t3\n")
        << read.err;
    // The score is the share of the points, 1 / 12, written with six significant digits.
    EXPECT_NE(checker::prairielearnJson(ann()).find("\"score\": 0.0833333,"), std::string::npos);
    // A folder that could not be read is marked as not gradable, with the problem as the message,
    // instead of passing for a submission that earned 0.
    const std::string unread = checker::prairielearnJson(cyd());
    EXPECT_TRUE(
        unread.starts_with("{\n  \"gradable\": false,\n  \"score\": 0,\n  \"message\": "
                           "\"cannot be read\""))
        << unread;
    EXPECT_EQ(readJsonFile("prairielearn.schema.json", unread, {}).out, "valid\n");
}

TEST(Formats, TapStreamReadsBackWithSkipsAndDiagnostics) {
    // Without a learner's name the test points start at the program. The plan of 8 is five cases,
    // one skip, one failed build and one point for cyd's folder.
    LearnerRecord single = ann();
    single.learner = "";
    const runner::Result read =
        runner::run({python, support + "/read_tap.py", "out.tap"}, "",
                    {runner::file("out.tap", checker::tapText({single, cyd()}))});
    EXPECT_EQ(read.out,
              "plan 1..8\n"
              "ok 1 twoNumbers/product_typed_first\n"
              "not ok 2 twoNumbers/values_on_two_lines status=error message='The program was "
              "killed: it read or wrote memory it does not own.'\n"
              "not ok 3 twoNumbers/answers_before_the_input_ends status=error message='The "
              "program did not end within 10 seconds.'\n"
              "not ok 4 twoNumbers/negative_values status=failed message='A blank is missing "
              "after \"=\" <here> & there.'\n"
              "not ok 5 twoNumbers/huge_values status=failed message='The value differs.'\n"
              "ok 6 scoreStats SKIP missing\n"
              "not ok 7 polygonArea status=error message='polygonArea does not build'\n"
              "not ok 8 cyd status=error message='cannot be read'\n")
        << read.err;
}

TEST(Formats, TapEscapesWhatWouldStartADirective) {
    // The name is a#b\c. An unescaped "#" could be taken for the start of a directive and a
    // backslash for an escape, so both must be escaped and come back unchanged.
    LearnerRecord l{.learner = "a#b\\c"};
    l.programs.push_back({.program = "twoNumbers", .command = "x", .maxScore = 1});
    l.programs[0].cases.push_back({.name = "one"});
    const runner::Result read = runner::run({python, support + "/read_tap.py", "out.tap"}, "",
                                            {runner::file("out.tap", checker::tapText({l}))});
    EXPECT_EQ(read.out, "plan 1..1\nok 1 a#b\\c/twoNumbers/one\n") << read.err;
}

bool xmllintThere() { return access("/usr/bin/xmllint", X_OK) == 0; }

TEST(Formats, JunitTellsErrorsFromFailuresAndValidates) {
    if (!xmllintThere()) GTEST_SKIP() << "no /usr/bin/xmllint";
    LearnerRecord l = ann();
    // Two cases of one name (a shrunk random input named as a row) stay apart.
    l.programs[0].cases.push_back({.name = "product_typed_first", .kind = runner::Kind::random});
    // At 100000 bytes the output exceeds both limits, that of the record and that of the XML. The
    // smaller one decides how much is left, and the note with the full size comes on top of it.
    l.programs[0].cases[3].actualOut = checker::shown(std::string(100000, 'y'));
    const std::string xml = checker::junitXml({l, bob(), cyd()});
    const runner::Result valid =
        runner::run({"/usr/bin/xmllint", "--noout", "--schema", support + "/junit.xsd", "out.xml"},
                    "", {runner::file("out.xml", xml)});
    EXPECT_EQ(valid.status, 0) << valid.err;

    const runner::Result read = runner::run(
        {python, "-c",
         "import xml.etree.ElementTree as ET\n"
         "root = ET.parse('out.xml').getroot()\n"
         "print(*[root.get(k) for k in ('tests', 'failures', 'errors', 'skipped')])\n"
         "for s in root.iter('testsuite'):\n"
         "    p = {e.get('name'): e.get('value') for e in s.iter('property')}\n"
         "    print(s.get('name'), p.get('command'), p.get('sandbox'))\n"
         "    for c in s.iter('testcase'):\n"
         "        o = [e for e in c if e.tag in ('failure', 'error', 'skipped')]\n"
         "        out = c.find('system-out')\n"
         "        print(' ', c.get('classname'), c.get('name'), o[0].tag if o else 'passed',\n"
         "              o[0].get('type') if o else '', len(out.text) if out is not None else '')\n"},
        "", {runner::file("out.xml", xml)});
    // The 15 tests are ann's 6 cases plus one entry for each of her 2 unchecked programs, bob's 6
    // and one for cyd. The errors are the crash, the hang, the build and the folder. An unchecked
    // program has an empty command, which prints as nothing, while cyd's suite has no properties
    // and prints None.
    EXPECT_EQ(read.out,
              "15 2 4 1\n"
              "ann/twoNumbers /class/ann/twoNumbers true\n"
              "  ann/twoNumbers product_typed_first passed  \n"
              "  ann/twoNumbers values_on_two_lines error killed by signal 11 (SIGSEGV) \n"
              "  ann/twoNumbers answers_before_the_input_ends error timed out \n"
              "  ann/twoNumbers negative_values failure stdout, line 1, column 6 " +
                  std::to_string(std::min(checker::shownLimit, checker::junitOutputLimit) +
                                 std::string("\n[cut: 100000 bytes in all]").size()) +
                  "\n"
                  "  ann/twoNumbers huge_values failure wrong output \n"
                  "  ann/twoNumbers product_typed_first_2 passed  \n"
                  "ann/scoreStats  true\n"
                  "  ann/scoreStats scoreStats skipped None \n"
                  "ann/polygonArea  true\n"
                  "  ann/polygonArea polygonArea error build \n"
                  "bob, \"the second\"/twoNumbers /class/bob/twoNumbers true\n"
                  "  bob, \"the second\"/twoNumbers product_typed_first passed  \n"
                  "  bob, \"the second\"/twoNumbers values_on_two_lines passed  \n"
                  "  bob, \"the second\"/twoNumbers answers_before_the_input_ends passed  \n"
                  "  bob, \"the second\"/twoNumbers negative_values passed  \n"
                  "bob, \"the second\"/scoreStats /class/bob/scoreStats true\n"
                  "  bob, \"the second\"/scoreStats five_grades passed  \n"
                  "bob, \"the second\"/polygonArea /class/bob/polygonArea true\n"
                  "  bob, \"the second\"/polygonArea square passed  \n"
                  "cyd None None\n"
                  "  cyd folder error folder \n")
        << read.err;
    // What the crash printed is there, escaped.
    EXPECT_NE(xml.find("<system-err>Segmentation fault\n</system-err>"), std::string::npos);
    EXPECT_NE(xml.find("message=\"A blank is missing after &quot;=&quot; &lt;here&gt; &amp; "
                       "there.\""),
              std::string::npos);
}

// A case recorded as the checker records it, with what reveal lets a learner see.
TEST(Formats, NothingOfTheExpectedOutputWhereRevealHidesIt) {
    checker::Outcome o{.program = "twoNumbers",
                       .c = std::make_shared<const runner::Case>(
                           runner::Case{.name = "secret", .input = "1 2\n", .out = "EXPECTED\n"})};
    o.actual.out = "GOT\n";
    // The verdict is computed from the actual output, so it has to follow the assignment above;
    // "GOT" against "EXPECTED" makes this a failed case.
    o.verdict = runner::judge(*o.c, o.actual);
    const auto withCase = [&](checker::Reveal reveal) {
        LearnerRecord l;
        l.programs.push_back({.program = "twoNumbers", .command = "x", .maxScore = 1});
        l.programs[0].cases.push_back(checker::recordOf(o, reveal, true, "rerun"));
        return l;
    };
    // Reveal::kind lets the learner know the kind of mistake but not the right output. The marker
    // word must therefore be absent from all six texts.
    const LearnerRecord l = withCase(checker::Reveal::kind);
    for (const std::string& text :
         {checker::recordsJson({l}), checker::junitXml({l}), checker::tapText({l}),
          checker::gradescopeJson(l), checker::githubClassroomJson(l),
          checker::prairielearnJson(l)}) {
        EXPECT_EQ(text.find("EXPECTED"), std::string::npos) << text;
        // The case's name has to be there, or a format that left the whole case out would pass the
        // check above.
        EXPECT_NE(text.find("secret"), std::string::npos) << text;
    }
    // The difference shows both sides around it.
    EXPECT_NE(checker::recordsJson({withCase(checker::Reveal::difference)}).find("EXPECTED"),
              std::string::npos);
}

}  // namespace
