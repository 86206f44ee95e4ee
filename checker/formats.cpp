/*
 * Turns the records of checked programs into JSON, a CSV gradebook, JUnit XML and TAP, and reads
 * back the JSON and a table of points. recordsJson flattens learners, programs and cases into a
 * list of records that readJson groups again by name; mergeRecords joins several such results into
 * one. Points are whole numbers in units of 1/scale of a point, so figures of different scales
 * must be brought to one scale before they are added or compared. Malformed input is reported by
 * throwing FormatError. The writers build strings and touch no files.
 */
#include "formats.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "encode.h"
#include "json_reader.h"
#include "judge/escape.h"

namespace checker {

// ---- Shared ------------------------------------------------------------------------------

std::string secondsText(double seconds) {
    // Integer arithmetic, so that no locale changes the decimal point.
    const long long millis = seconds > 0 ? static_cast<long long>(seconds * 1000 + 0.5) : 0;
    char text[32];
    // The fraction is padded to three digits: 0.0126 seconds round to 13 millis, printed as
    // "0.013" and not "0.13". Zero, negative and NaN inputs have 0 millis and print as "0.000".
    std::snprintf(text, sizeof text, "%lld.%03lld", millis / 1000, millis % 1000);
    return text;
}

// Without a learner the program's name stands alone, with no leading slash.
std::string qualifiedName(const LearnerRecord& learner, const ProgramRecord& program) {
    return learner.learner.empty() ? program.program : learner.learner + "/" + program.program;
}

// Explains a case that did not pass, and is empty for one that did. The report is preferred, then
// the difference, then the hint with the two endings; the later choices are left out once an
// earlier one has text. The newline is made sure of before the rerun line is added, so that this
// line starts on its own.
std::string caseDetail(const CaseRecord& c) {
    if (c.passed()) return "";
    std::string text;
    if (!c.report.empty()) {
        text = c.report;
    } else if (!c.difference.empty()) {
        text = c.difference;
    } else {
        text = c.hint.empty() ? "" : c.hint + "\n";
        text += "expected ending: " + c.expectedEnding + "\nactual ending:   " + c.ending + "\n";
    }
    if (!text.empty() && text.back() != '\n') text += '\n';
    if (!c.rerun.empty()) text += "check this case alone: " + c.rerun + "\n";
    return text;
}

std::string absentDetail(const ProgramRecord& p) {
    if (buildFailed(p)) {
        // The full stop is for a build that left no log; with one, the colon leads to it on the
        // next line.
        return p.program + " does not build" + (p.buildLog.empty() ? "." : ":\n" + p.buildLog);
    }
    return p.program + " was not checked (" + p.notChecked.words() + ").";
}

// Either sign is enough: a build log that is not empty, or the state doesNotBuild. A program that
// was checked does not count as a failed build even if it has a log.
bool buildFailed(const ProgramRecord& p) {
    return !p.checked() &&
           (!p.buildLog.empty() || p.notChecked.state == NotChecked::State::doesNotBuild);
}

namespace {

const char* boolText(bool value) { return value ? "true" : "false"; }

// ---- The checker's own JSON: writing ----

std::string field(std::string_view name, std::string_view bytes) {
    // Begins with a comma, so it can follow an earlier member but cannot open an object. The name
    // goes in as it stands and must need no escaping; the value goes through jsonString.
    return ", \"" + std::string(name) + "\": " + jsonString(bytes);
}

std::string field(std::string_view name, long long value) {
    return ", \"" + std::string(name) + "\": " + std::to_string(value);
}

// Points as a JSON number: "2.5".
std::string pointsField(std::string_view name, long long units, int scale) {
    return ", \"" + std::string(name) + "\": " + pointsNumber(units, scale);
}

// The scale of a learner's points, written where it is not 1 (where --points gave fractions).
std::string scaleField(const LearnerRecord& l) {
    // readJson takes a record without points_scale as scale 1, so leaving it out loses nothing.
    return l.pointsScale == 1 ? "" : field("points_scale", l.pointsScale);
}

std::string shownField(std::string_view name, const Shown& s) {
    std::string out = field(name, s.text);
    // Without the _bytes member shownOf takes the text's own length as the size, which is right
    // when nothing was cut.
    if (s.cut()) out += field(std::string(name) + "_bytes", static_cast<long long>(s.size));
    return out;
}

// Opens a record object and leaves it open: the caller adds its own fields and the closing brace.
// Learner, program, scale and max_score are repeated in each record begun here, so that readJson
// can rebuild both levels from a flat list, whichever record comes first.
std::string programFields(const LearnerRecord& l, const ProgramRecord& p, const char* record) {
    return "{\"record\": \"" + std::string(record) + "\"" + field("learner", l.learner) +
           field("program", p.program) + field("command", p.command) +
           ", \"sandbox\": " + boolText(l.sandboxed) + scaleField(l) +
           pointsField("max_score", p.maxScore, l.pointsScale);
}

// passed and score are computed by the record's methods, and caseOf does not read them back. A new
// stored field needs a line here and one in caseOf to survive being written and read.
std::string caseJson(const LearnerRecord& l, const ProgramRecord& p, const CaseRecord& c) {
    std::string r = programFields(l, p, "case");
    r += field("case", c.name) + ", \"kind\": \"" + kindName(c.kind) + "\"" +
         pointsField("points", c.points, l.pointsScale) + ", \"counted\": " + boolText(c.counted) +
         ", \"status\": \"" + statusName(c.status) + "\", \"passed\": " + boolText(c.passed()) +
         pointsField("score", c.score(), l.pointsScale) +
         ", \"seconds\": " + secondsText(c.seconds);
    r += field("hint", c.hint) + ", \"mistakes\": [";
    for (std::size_t i = 0; i < c.mistakes.size(); ++i)
        r += (i > 0 ? ", " : "") + jsonString(c.mistakes[i]);
    r += "]";
    r += field("ending", c.ending) + field("expected_ending", c.expectedEnding) +
         field("rerun", c.rerun) + field("where", c.where) + field("difference", c.difference) +
         field("report", c.report);
    r += shownField("input", c.input) + shownField("expected", c.expectedOut) +
         shownField("actual", c.actualOut) + shownField("stderr_expected", c.expectedErr) +
         shownField("stderr_actual", c.actualErr);
    // seed does not go through field(), whose long long would turn a value above 2^63 - 1
    // negative; caseOf reads it as an unsigned 64-bit number.
    r += ", \"seed\": " + std::to_string(c.seed) + field("runs", c.runs) +
         field("differing", c.differing);
    return r + "}";
}

// ---- The checker's own JSON: reading ----

std::string textOf(const JsonValue& record, std::string_view name, bool required = false) {
    // A missing member and null are treated alike: an empty string, or a FormatError where the
    // member is required. An empty string that is present satisfies required.
    const JsonValue* v = record.member(name);
    if (v == nullptr || v->type == JsonValue::Type::null) {
        if (required) throw FormatError("a record without \"" + std::string(name) + "\"");
        return "";
    }
    if (v->type != JsonValue::Type::string)
        throw FormatError("\"" + std::string(name) + "\" is not a string");
    return v->text;
}

// JsonValue keeps a number as its source text, so it is converted here straight to the type the
// caller needs, with no detour through double that would round a large seed. The whole text must
// be used up: "2.5" read as an int stops at the dot and throws, and so does "-1" read as an
// unsigned type. Missing and null give 0.
template <typename Number>
Number numberOf(const JsonValue& record, std::string_view name) {
    const JsonValue* v = record.member(name);
    if (v == nullptr || v->type == JsonValue::Type::null) return 0;
    Number n{};
    if (v->type != JsonValue::Type::number ||
        std::from_chars(v->text.data(), v->text.data() + v->text.size(), n).ptr !=
            v->text.data() + v->text.size())
        throw FormatError("\"" + std::string(name) + "\" is not a number of its kind");
    return n;
}

// Points written as a decimal number ("2.5"), in units of 1/scale of a point.
int unitsOf(const JsonValue& record, std::string_view name, int scale) {
    // Works on the digits and not on a double, so that a tenth of a point stays exact. "2.5" at
    // scale 100 becomes "2", "5" and one added zero, so 250 units. "2.50" at scale 10 loses its
    // last zero and gives 25. "2.55" at scale 10 has more decimals than the scale can hold and
    // throws.
    const JsonValue* v = record.member(name);
    if (v == nullptr || v->type == JsonValue::Type::null) return 0;
    const auto bad = [&] {
        return FormatError("\"" + std::string(name) + "\" is not points of a scale of " +
                           std::to_string(scale));
    };
    if (v->type != JsonValue::Type::number) throw bad();
    const std::size_t dot = v->text.find('.');
    std::string digits = v->text.substr(0, dot);
    std::string decimals = dot == std::string::npos ? "" : v->text.substr(dot + 1);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    int places = 0;
    // The decimals that the scale has room for: 0 for 1, 1 for 10 and 2 for 100.
    for (int s = scale; s > 1; s /= 10) ++places;
    if (static_cast<int>(decimals.size()) > places) throw bad();
    digits += decimals + std::string(static_cast<std::size_t>(places) - decimals.size(), '0');
    int units = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), units);
    // An exponent such as in "1e3" stops the conversion early, and a value too large for int sets
    // error; both are refused.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) throw bad();
    return units;
}

// Absence gives the caller's default. Unlike in textOf and numberOf, null is not taken as absent
// here and throws.
bool boolOf(const JsonValue& record, std::string_view name, bool otherwise) {
    const JsonValue* v = record.member(name);
    if (v == nullptr) return otherwise;
    if (v->type != JsonValue::Type::boolean)
        throw FormatError("\"" + std::string(name) + "\" is not true or false");
    return v->boolean;
}

Shown shownOf(const JsonValue& record, const std::string& name) {
    Shown s{.text = textOf(record, name)};
    // size is the length before any cut, so it is at least that of the text kept. 100 bytes of
    // text with an input_bytes of 5000 give 5000; without that member numberOf gives 0 and the
    // text's length wins.
    s.size = std::max(s.text.size(), numberOf<std::size_t>(record, name + "_bytes"));
    return s;
}

// Refuses a name that kindNamed does not know instead of picking a default, so that a misspelt
// kind stops the reading.
runner::Kind kindOf(const std::string& name) {
    if (const auto kind = kindNamed(name)) return *kind;
    throw FormatError("an unknown kind of case: " + name);
}

CaseStatus statusOf(const std::string& name) {
    if (const auto status = statusNamed(name)) return *status;
    throw FormatError("an unknown status: " + name);
}

// The counterpart of caseJson. case, kind and status must be there; the other members fall back to
// empty, to 0, or to true for counted. scale must be the one the record was written with, or the
// points come out wrong by a factor of ten or more.
CaseRecord caseOf(const JsonValue& r, int scale) {
    CaseRecord c{.name = textOf(r, "case", true),
                 .kind = kindOf(textOf(r, "kind", true)),
                 .points = unitsOf(r, "points", scale),
                 .counted = boolOf(r, "counted", true),
                 .status = statusOf(textOf(r, "status", true)),
                 .seconds = numberOf<double>(r, "seconds"),
                 .hint = textOf(r, "hint")};
    // A mistakes member that is absent or is not an array leaves the list empty, but an array must
    // hold strings.
    if (const JsonValue* m = r.member("mistakes");
        m != nullptr && m->type == JsonValue::Type::array) {
        for (const JsonValue& each : m->items) {
            if (each.type != JsonValue::Type::string)
                throw FormatError("a mistake that is not a string");
            c.mistakes.push_back(each.text);
        }
    }
    c.ending = textOf(r, "ending");
    c.expectedEnding = textOf(r, "expected_ending");
    c.rerun = textOf(r, "rerun");
    c.where = textOf(r, "where");
    c.difference = textOf(r, "difference");
    c.report = textOf(r, "report");
    c.input = shownOf(r, "input");
    c.expectedOut = shownOf(r, "expected");
    c.actualOut = shownOf(r, "actual");
    c.expectedErr = shownOf(r, "stderr_expected");
    c.actualErr = shownOf(r, "stderr_actual");
    c.seed = numberOf<std::uint64_t>(r, "seed");
    c.runs = numberOf<int>(r, "runs");
    c.differing = numberOf<int>(r, "differing");
    return c;
}

// ---- The gradebook ----

// A text that comes from outside (a learner's folder name) as a cell that a spreadsheet
// shows as text: one that starts as a formula does (=, +, -, @, a tab or a carriage return)
// is kept from being one by a leading apostrophe.
std::string textCell(std::string_view text) {
    const bool formula =
        !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    // The apostrophe goes in before csvField adds its quotes, so it lands inside them: =a,b
    // becomes "'=a,b".
    return csvField(formula ? "'" + std::string(text) : std::string(text));
}

// The pointer refers into l.programs, so it holds as long as that list is neither changed nor
// destroyed. Null means that the learner has no such program.
const ProgramRecord* programIn(const LearnerRecord& l, const std::string& name) {
    for (const ProgramRecord& p : l.programs) {
        if (p.program == name) return &p;
    }
    return nullptr;
}

// ---- JUnit ----

std::string attribute(std::string_view name, std::string_view value) {
    // The leading space lets the result be joined straight to an element's name or to another
    // attribute. The value is escaped in attribute mode, so line ends and tabs in it survive.
    return " " + std::string(name) + "=\"" + xmlText(value, true) + "\"";
}

// What a program printed, cut to junitOutputLimit bytes on a character boundary.
std::string printed(const Shown& s) {
    // The note about the cut is needed for two reasons: the text is over the limit here, or it was
    // already cut when it was recorded. characterCut matters because xmlText would show the bytes
    // of a split character as \xNN.
    if (s.text.size() <= junitOutputLimit && !s.cut()) return xmlText(s.text);
    return xmlText(s.text.substr(0, characterCut(s.text, junitOutputLimit))) +
           "\n[cut: " + std::to_string(s.size) + " bytes in all]";
}

std::string property(std::string_view name, std::string_view value) {
    return "      <property" + attribute("name", name) + attribute("value", value) + "/>\n";
}

// Totals of one suite or of the whole run. junitSuite and learnerProblemSuite fill one of their
// own and add it to the run's, so that both levels come from the same figures.
struct Counts {
    int tests = 0;
    int failures = 0;
    int errors = 0;
    int skipped = 0;
    double seconds = 0;

    // The root takes no skipped: the schema that Jenkins' xunit plugin reads (junit-10.xsd)
    // allows only name, time, tests, failures and errors there.
    std::string attributes(bool root = false) const {
        return attribute("tests", std::to_string(tests)) +
               attribute("failures", std::to_string(failures)) +
               attribute("errors", std::to_string(errors)) +
               (root ? "" : attribute("skipped", std::to_string(skipped))) +
               attribute("time", secondsText(seconds));
    }
    void add(const Counts& other) {
        tests += other.tests;
        failures += other.failures;
        errors += other.errors;
        skipped += other.skipped;
        seconds += other.seconds;
    }
};

// Writes one testcase and counts it in the suite's totals. A case that did not pass counts as an
// error when its status is CaseStatus::error and otherwise as a failure, never as both, so that
// failures and errors can be added up.
std::string junitCase(const std::string& suite, const std::string& name, const CaseRecord& c,
                      Counts& counts) {
    ++counts.tests;
    counts.seconds += c.seconds;
    std::string t = "    <testcase" + attribute("classname", suite) + attribute("name", name) +
                    attribute("time", secondsText(c.seconds));
    if (c.passed()) return t + "/>\n";
    t += ">\n";
    const char* element = "failure";
    std::string type = c.where.empty() ? "wrong output" : c.where;
    if (c.status == CaseStatus::error) {
        ++counts.errors;
        element = "error";
        type = c.ending;
    } else {
        ++counts.failures;
    }
    // The hint becomes an attribute and caseDetail's longer text the element's content; each is
    // escaped by the rules of its place, so line breaks survive in both.
    t += "      <" + std::string(element) + attribute("message", c.hint) + attribute("type", type) +
         ">" + xmlText(caseDetail(c)) + "</" + element + ">\n";
    if (!c.actualOut.text.empty())
        t += "      <system-out>" + printed(c.actualOut) + "</system-out>\n";
    if (!c.actualErr.text.empty())
        t += "      <system-err>" + printed(c.actualErr) + "</system-err>\n";
    return t + "    </testcase>\n";
}

std::string junitSuite(const LearnerRecord& l, const ProgramRecord& p, Counts& all) {
    const std::string suite = qualifiedName(l, p);
    Counts counts;
    std::string cases;
    // A program that was not checked gets one testcase of its own, so that it shows in the totals
    // and not as an empty suite. The order of the tests matters: a failed build is an error
    // whatever the program is worth, and the points are looked at after that.
    if (!p.checked()) {
        ++counts.tests;
        cases = "    <testcase" + attribute("classname", suite) + attribute("name", p.program) +
                attribute("time", "0.000") + ">\n";
        if (buildFailed(p)) {
            ++counts.errors;
            cases += "      <error" + attribute("message", p.program + " does not build") +
                     attribute("type", "build") + ">" + xmlText(p.buildLog) + "</error>\n";
        } else if (p.maxScore > 0) {
            // Points lost are a failure, not a test left out.
            ++counts.failures;
            cases += "      <failure" + attribute("message", absentDetail(p)) +
                     attribute("type", p.notChecked.words()) + "/>\n";
        } else {
            ++counts.skipped;
            cases += "      <skipped" + attribute("message", p.notChecked.words()) + "/>\n";
        }
        cases += "    </testcase>\n";
    }
    // Names unique within the suite, so that a reader that keys on them keeps every case.
    std::set<std::string> names;
    for (const CaseRecord& c : p.cases) {
        std::string name = c.name;
        // Adds _2, _3 and so on until the set takes the name. The changed name is tried against
        // those already used as well: cases a, a and a_2 become a, a_2 and a_2_2.
        for (int n = 2; !names.insert(name).second; ++n) name = c.name + "_" + std::to_string(n);
        cases += junitCase(suite, name, c, counts);
    }
    all.add(counts);
    std::string properties = "    <properties>\n";
    if (!l.learner.empty()) properties += property("learner", l.learner);
    properties += property("program", p.program) + property("command", p.command) +
                  property("sandbox", boolText(l.sandboxed)) +
                  property("score", pointsNumber(p.score(), l.pointsScale)) +
                  property("max_score", pointsNumber(p.maxScore, l.pointsScale));
    // A seed of 0 is taken as no seed, as it is in readJson and mergeRecords.
    if (l.seed != 0) properties += property("seed", std::to_string(l.seed));
    properties += "    </properties>\n";
    // The opening tag carries the totals, so it is put together last, when counts has seen the
    // cases.
    return "  <testsuite" + attribute("name", suite) + counts.attributes() + ">\n" + properties +
           cases + "  </testsuite>\n";
}

// A suite for a learner with a problem of their own: one testcase named folder with one error, so
// that the learner counts in the totals even without programs. junitXml writes the suites of the
// learner's programs after it, if there are any.
std::string learnerProblemSuite(const LearnerRecord& l, Counts& all) {
    Counts counts{.tests = 1, .errors = 1};
    all.add(counts);
    return "  <testsuite" + attribute("name", l.learner) + counts.attributes() + ">\n" +
           "    <testcase" + attribute("classname", l.learner) + attribute("name", "folder") +
           attribute("time", "0.000") + ">\n      <error" +
           attribute("message", l.notChecked.words()) + attribute("type", "folder") +
           "/>\n    </testcase>\n  </testsuite>\n";
}

// ---- TAP ----

// A test point's description: '\' and '#' escaped, control bytes shown as '?', so that the
// line stays one line and no '#' starts a directive.
std::string tapDescription(std::string_view text) {
    // Bytes from 0x80 up pass unchanged, so UTF-8 letters survive. a#1 with a line feed after it
    // becomes a\#1?.
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == '#') out += '\\';
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    }
    return out;
}

// One line of a YAML block: a key and a double-quoted scalar.
std::string yamlLine(std::string_view key, std::string_view value) {
    // The two spaces match the indentation of the --- and ... lines that bound the block. The key
    // is written as it stands; the value is quoted and escaped, so it cannot run on to another
    // line.
    return "  " + std::string(key) + ": " + yamlString(value) + "\n";
}

// A passed case is its "ok" line alone. Otherwise a YAML block from --- to ... follows, indented
// by two spaces because it belongs to the test line above it. Points, score and seconds are
// written as plain numbers, free texts through yamlString. The caller hands out number, which must
// rise by one from test line to test line to agree with the plan.
std::string tapCase(int number, const std::string& name, const CaseRecord& c, int scale) {
    std::string t = std::string(c.passed() ? "ok " : "not ok ") + std::to_string(number) + " - " +
                    tapDescription(name) + "\n";
    if (c.passed()) return t;
    t += "  ---\n" + yamlLine("message", c.hint) + "  severity: fail\n" +
         yamlLine("status", statusName(c.status)) + yamlLine("kind", kindName(c.kind)) +
         "  points: " + pointsNumber(c.points, scale) +
         "\n  score: " + pointsNumber(c.score(), scale) + "\n" +
         "  seconds: " + secondsText(c.seconds) + "\n" + yamlLine("ending", c.ending) +
         yamlLine("expected_ending", c.expectedEnding);
    if (!c.where.empty()) t += yamlLine("where", c.where);
    if (!c.mistakes.empty()) {
        t += "  mistakes:\n";
        for (const std::string& m : c.mistakes) t += "    - " + yamlString(m, true) + "\n";
    }
    // One detail at most, the report before the difference, as in caseDetail.
    if (!c.report.empty() || !c.difference.empty())
        t += yamlLine("detail", c.report.empty() ? c.difference : c.report);
    if (!c.rerun.empty()) t += yamlLine("rerun", c.rerun);
    return t + "  ...\n";
}

}  // namespace

// ---- The checker's own JSON ----------------------------------------------------------------

std::string recordsJson(const std::vector<LearnerRecord>& learners) {
    std::vector<std::string> records;
    for (const LearnerRecord& l : learners) {
        // Without this record a learner who has no programs would vanish from the file, and so
        // would the reason in notChecked. A learner with both a problem and programs gets this
        // record and those of the programs.
        if (!l.notChecked.checked() || l.programs.empty()) {
            records.push_back("{\"record\": \"learner\"" + field("learner", l.learner) +
                              ", \"sandbox\": " + boolText(l.sandboxed) + scaleField(l) +
                              field("problem", l.notChecked.words()) + "}");
        }
        for (const ProgramRecord& p : l.programs) {
            // A case record has no room for the reason a program is absent or for its build log,
            // and a program without cases would leave no trace, so these get a record of their
            // own.
            if (!p.checked() || p.cases.empty()) {
                records.push_back(programFields(l, p, "program") +
                                  field("absent", p.notChecked.words()) +
                                  field("build_log", p.buildLog) + "}");
            }
            for (const CaseRecord& c : p.cases) records.push_back(caseJson(l, p, c));
        }
    }
    std::string text = "[";
    // The separator goes before each record but the first, so that no comma trails, which JSON
    // forbids. With no records the result is still a valid empty array.
    for (std::size_t i = 0; i < records.size(); ++i) text += (i > 0 ? ",\n" : "\n") + records[i];
    return text + "\n]\n";
}

// "out/ann.json" gives "ann". The size test keeps a file called just ".json" from ending up with
// an empty name.
std::string learnerOfFile(std::string_view path) {
    if (const std::size_t slash = path.rfind('/'); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    if (path.ends_with(".json") && path.size() > 5) path.remove_suffix(5);
    return std::string(path);
}

// Groups flat records into learners and programs. The records of one learner or program need not
// stand together: two maps remember where each was put, and the lists keep the order of first
// appearance. unnamed takes the place of an empty or missing learner name.
std::vector<LearnerRecord> readJson(std::string_view text, std::string_view unnamed) {
    JsonValue document;
    try {
        document = readJsonValue(text);
    } catch (const JsonError& e) {
        // The JSON reader's own exception becomes a FormatError, so that a caller deals with one
        // kind of failure for a bad file.
        throw FormatError(std::string("not a record file: ") + e.what());
    }
    if (document.type != JsonValue::Type::array) throw FormatError("not a JSON array of records");
    std::vector<LearnerRecord> learners;
    // Indexes and not pointers, because push_back can move the elements. A program is keyed by
    // learner and program together, since two learners can have programs of the same name, and its
    // index counts within that learner's list.
    std::map<std::string, std::size_t> learnerAt;
    std::map<std::pair<std::string, std::string>, std::size_t> programAt;
    for (const JsonValue& r : document.items) {
        if (r.type != JsonValue::Type::object) throw FormatError("a record that is not an object");
        const std::string record = textOf(r, "record", true);
        std::string name = textOf(r, "learner");
        if (name.empty()) name = unnamed;
        // The size before the push is the index that a new learner will get; emplace changes
        // nothing when the name is already known.
        auto [at, added] = learnerAt.emplace(name, learners.size());
        if (added) learners.push_back({.learner = name});
        LearnerRecord& l = learners[at->second];
        l.sandboxed = boolOf(r, "sandbox", l.sandboxed);
        const int scale = r.member("points_scale") ? numberOf<int>(r, "points_scale") : 1;
        if (std::find(std::begin(pointsScales), std::end(pointsScales), scale) ==
            std::end(pointsScales))
            throw FormatError("\"points_scale\" is not 1, 10 or 100");
        // pointsScale is stored once per learner, and units already read are not converted here,
        // so a second scale would change their meaning: 25 units are 2.5 points at scale 10 but
        // 0.25 at scale 100. The first record of a learner sets the scale.
        if (!added && scale != l.pointsScale)
            throw FormatError("the records of " + name + " have points of two scales");
        l.pointsScale = scale;
        if (record == "learner") {
            l.notChecked = NotChecked::named(textOf(r, "problem"));
            continue;
        }
        if (record != "case" && record != "program")
            throw FormatError("an unknown record: " + record);
        const std::string program = textOf(r, "program", true);
        auto [pat, newProgram] = programAt.emplace(std::pair{name, program}, l.programs.size());
        // command and max_score are taken from the first record of the program; in later ones they
        // are not looked at.
        if (newProgram) {
            l.programs.push_back({.program = program,
                                  .command = textOf(r, "command"),
                                  .maxScore = unitsOf(r, "max_score", scale)});
        }
        ProgramRecord& p = l.programs[pat->second];
        if (record == "program") {
            p.notChecked = NotChecked::named(textOf(r, "absent"));
            p.buildLog = textOf(r, "build_log");
            continue;
        }
        p.cases.push_back(caseOf(r, scale));
        // The learner takes the first seed of a case that is not 0.
        if (l.seed == 0) l.seed = p.cases.back().seed;
    }
    return learners;
}

// Joins the files in the order given. A learner found in several files becomes one, and where two
// files have the same program the later one replaces it whole, so the cases of two runs are not
// mixed. The result is sorted by learner name, as byName is an ordered map.
std::vector<LearnerRecord> mergeRecords(std::vector<std::vector<LearnerRecord>> files) {
    // Points of one scale for all, the finest of the files'.
    int scale = 1;
    for (const auto& file : files) {
        for (const LearnerRecord& l : file) scale = std::max(scale, l.pointsScale);
    }
    std::map<std::string, LearnerRecord> byName;
    for (auto& file : files) {
        for (LearnerRecord& l : file) {
            // Exact for the scales 1, 10 and 100, where the largest is a multiple of the others: 3
            // points at scale 1 become 30 units at scale 10. The points are changed before the
            // emplace below, so that the copy in byName already holds the new units.
            const int factor = scale / l.pointsScale;
            l.pointsScale = scale;
            for (ProgramRecord& p : l.programs) {
                p.maxScore *= factor;
                for (CaseRecord& c : p.cases) c.points *= factor;
            }
            // l is copied here and not moved, so its programs are still there to be merged when
            // the name is already taken.
            auto [at, added] = byName.emplace(l.learner, l);
            if (added) continue;
            LearnerRecord& kept = at->second;
            if (!l.notChecked.checked()) kept.notChecked = l.notChecked;
            if (l.seed != 0) kept.seed = l.seed;
            // One file that ran without the sandbox is enough to mark the merged learner as not
            // sandboxed.
            kept.sandboxed = kept.sandboxed && l.sandboxed;
            for (ProgramRecord& p : l.programs) {
                const auto same = [&](const ProgramRecord& q) { return q.program == p.program; };
                const auto found = std::find_if(kept.programs.begin(), kept.programs.end(), same);
                if (found != kept.programs.end()) {
                    *found = std::move(p);
                } else {
                    kept.programs.push_back(std::move(p));
                }
            }
        }
    }
    std::vector<LearnerRecord> merged;
    for (auto& [name, l] : byName) merged.push_back(std::move(l));
    return merged;
}

// ---- The points of cases -------------------------------------------------------------------

namespace {

// The fields of one CSV line, quoted ones unquoted; nullopt where a quote is not closed or
// text follows a closing quote.
std::optional<std::vector<std::string>> csvFields(std::string_view line) {
    // Spaces around a field are dropped, but those inside quotes are kept: the line a, "b ""c"""
    // ,3 gives a, then b "c", then 3. A comma at the end yields a last empty field, and an empty
    // line yields one empty field.
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (true) {
        std::string field;
        while (i < line.size() && line[i] == ' ') ++i;
        if (i < line.size() && line[i] == '"') {
            // Two quotes in a row stand for one; a quote followed by anything else closes the
            // field. As the function sees a single line, a quoted field cannot hold a line break.
            for (++i;; ++i) {
                if (i >= line.size()) return std::nullopt;
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i];
            }
            while (i < line.size() && line[i] == ' ') ++i;
            if (i < line.size() && line[i] != ',') return std::nullopt;
        } else {
            const std::size_t end = std::min(line.find(',', i), line.size());
            field = std::string(line.substr(i, end - i));
            while (!field.empty() && field.back() == ' ') field.pop_back();
            i = end;
        }
        fields.push_back(std::move(field));
        // At the end of the line the field just added was the last. Otherwise line[i] is a comma:
        // the quoted branch has refused anything else, and the other branch stops at one.
        if (i >= line.size()) return fields;
        ++i;  // the comma
    }
}

// Points from 0 to 1000 with at most two decimals, in hundredths; nullopt for anything else.
std::optional<int> hundredths(const std::string& text) {
    const std::size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string part = dot == std::string::npos ? "" : text.substr(dot + 1);
    const auto digits = [](const std::string& t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Keeps std::stoi below from throwing, as whole has one to four digits and part two at most. A
    // sign, an exponent, ".5" and "5." are refused here.
    if (whole.empty() || whole.size() > 4 || !digits(whole) || !digits(part) || part.size() > 2 ||
        (dot != std::string::npos && part.empty()))
        return std::nullopt;
    // "2.5" gives 200 plus 50: the part is padded to two digits, so that .5 counts as 50
    // hundredths and not 5.
    const int value = std::stoi(whole) * 100 +
                      (part.empty() ? 0 : std::stoi(part + std::string(2 - part.size(), '0')));
    // Four digits would allow up to 9999. 1000 gives 100000 and passes, 1000.01 gives 100001 and
    // does not.
    if (value > 100000) return std::nullopt;
    return value;
}

}  // namespace

PointsTable readPoints(std::string_view text) {
    // Drops a UTF-8 byte order mark, which would otherwise become part of the first field or hide
    // a # that starts the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // Values stay in hundredths until the whole table is read, because the scale depends on the
    // finest of them. A later row for the same program and case replaces the earlier one.
    std::map<std::pair<std::string, std::string>, int> rows;  // in hundredths
    bool first = true;
    // number also goes up for the blank lines and comments that are skipped, so that a message
    // gives the line as an editor counts it.
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // For files with CR LF line ends; the CR would otherwise stay in the last field and spoil
        // the points.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.find_first_not_of(' ') == std::string_view::npos || line.starts_with("#"))
            continue;
        // Cleared by the first line that is neither blank nor a comment, so that no later line can
        // pass as a header.
        const bool header = std::exchange(first, false);
        const auto bad = [&] {
            return FormatError(
                "line " + std::to_string(number) + " is not program,case,points " +
                "with points from 0 to 1000 (at most two decimals): " + runner::escaped(line));
        };
        std::optional<std::vector<std::string>> fields = csvFields(line);
        while (fields && fields->size() > 3 && fields->back().empty()) fields->pop_back();
        // Empty fields past the third have been dropped, so a,b,2,, is accepted. This comes before
        // the header test, so a header must have three fields too.
        if (!fields || fields->size() != 3) throw bad();
        const std::optional<int> value = hundredths((*fields)[2]);
        const std::string& points = (*fields)[2];
        const bool digit =
            std::any_of(points.begin(), points.end(), [](char c) { return c >= '0' && c <= '9'; });
        // A first line without a digit in its points field is a header. One with a digit that is
        // no valid number, such as 5x, is not taken for a header and throws, so that a slip in the
        // first row is not passed over.
        if (header && !digit) continue;  // "program,case,points"
        if (!value) throw bad();
        rows[{(*fields)[0], (*fields)[1]}] = *value;
    }
    PointsTable table;
    table.scale = 1;
    for (const auto& [row, value] : rows) {
        // 1.25 is 125 hundredths, which 10 does not divide, so it needs scale 100; 2.5 is 250 and
        // needs 10; whole points ask for nothing. max keeps the finest scale met.
        if (value % 100 != 0) table.scale = std::max(table.scale, value % 10 != 0 ? 100 : 10);
    }
    // Exact, since the scale was chosen so that 100 / scale divides each value: at scale 10, 250
    // hundredths become 250 / 10 = 25 units.
    for (const auto& [row, value] : rows) table.units[row] = value / (100 / table.scale);
    return table;
}

// ---- The gradebook -----------------------------------------------------------------------

std::string gradebookCsv(const std::vector<LearnerRecord>& learners,
                         const std::vector<std::string>& programs) {
    // Points of one scale for all, the finest of the learners'.
    int scale = 1;
    for (const LearnerRecord& l : learners) scale = std::max(scale, l.pointsScale);
    // What each program is worth: its largest maximum over the class (the same table for all).
    std::vector<int> worth(programs.size(), 0);
    for (const LearnerRecord& l : learners) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            // The factor brings a learner's units to the common scale, 5 points at scale 1 giving
            // 50 units at scale 10. With the largest taken over the learners, the "out of" column
            // is the same for everyone, even for one who lacks the program.
            if (const ProgramRecord* p = programIn(l, programs[i]))
                worth[i] = std::max(worth[i], p->maxScore * (scale / l.pointsScale));
        }
    }
    int outOf = 0;
    for (const int w : worth) outOf += w;

    std::string text = "learner";
    for (const std::string& program : programs) text += "," + csvField(program);
    text += ",total,out of,not checked\r\n";

    std::vector<const LearnerRecord*> sorted;
    // Pointers into learners, so that sorting copies no records. The stable sort keeps the input's
    // order where names are equal.
    for (const LearnerRecord& l : learners) sorted.push_back(&l);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return a->learner < b->learner; });
    for (const LearnerRecord* l : sorted) {
        std::string row = textCell(l->learner);
        // If the learner as a whole was not checked, this reason stands alone: the loop below
        // still adds a column for each program but no reasons of their own.
        std::string why = l->notChecked.words();
        int total = 0;
        for (const std::string& program : programs) {
            const ProgramRecord* p = programIn(*l, program);
            // A program that is missing or was not checked gives 0 points, while its worth still
            // counts in outOf.
            const int points =
                p != nullptr && p->checked() ? p->score() * (scale / l->pointsScale) : 0;
            total += points;
            row += "," + pointsNumber(points, scale);
            if (!l->notChecked.checked()) continue;
            if (p == nullptr || !p->checked())
                why += (why.empty() ? "" : "; ") + program + ": " +
                       (p ? p->notChecked.words() : stateName(NotChecked::State::missing));
        }
        text += row + "," + pointsNumber(total, scale) + "," + pointsNumber(outOf, scale) + "," +
                csvField(why) + "\r\n";
    }
    return text;
}

// ---- JUnit XML ---------------------------------------------------------------------------

std::string junitXml(const std::vector<LearnerRecord>& learners) {
    // Each suite adds itself to all while it is written, so the root's tag, which carries the
    // totals, is put together after the loop.
    Counts all;
    std::string suites;
    for (const LearnerRecord& l : learners) {
        if (!l.notChecked.checked()) suites += learnerProblemSuite(l, all);
        for (const ProgramRecord& p : l.programs) suites += junitSuite(l, p, all);
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites" +
           attribute("name", "console-check") + all.attributes(true) + ">\n" + suites +
           "</testsuites>\n";
}

// ---- TAP ------------------------------------------------------------------------------

std::string tapText(const std::vector<LearnerRecord>& learners) {
    std::string points;
    int number = 0;
    for (const LearnerRecord& l : learners) {
        if (!l.notChecked.checked()) {
            points += "not ok " + std::to_string(++number) + " - " + tapDescription(l.learner) +
                      "\n  ---\n" + yamlLine("message", l.notChecked.words()) +
                      "  severity: fail\n  status: \"error\"\n  ...\n";
        }
        for (const ProgramRecord& p : l.programs) {
            const std::string name = qualifiedName(l, p);
            points += "# " + tapDescription(name) + ": " + pointsNumber(p.score(), l.pointsScale) +
                      " of " + pointsNumber(p.maxScore, l.pointsScale) + " points";
            if (p.checked()) {
                // jsonString quotes the command and escapes its line breaks, so that this comment
                // stays on one line.
                points += "; command " + jsonString(p.command) +
                          (l.sandboxed ? "" : ", without the sandbox");
            }
            points += "\n";
            // A failed build is "not ok" and shows its log, while a program left unchecked for
            // another reason is "ok" with a SKIP directive. The # of that directive is written out
            // below; tapDescription escapes those in names, so a name cannot start a directive by
            // itself.
            if (buildFailed(p)) {
                points += "not ok " + std::to_string(++number) + " - " + tapDescription(name) +
                          "\n  ---\n" + yamlLine("message", p.program + " does not build") +
                          "  severity: fail\n  status: \"error\"\n" +
                          yamlLine("build_log", p.buildLog) + "  ...\n";
            } else if (!p.checked()) {
                points += "ok " + std::to_string(++number) + " - " + tapDescription(name) +
                          " # SKIP " + tapDescription(p.notChecked.words()) + "\n";
            }
            for (const CaseRecord& c : p.cases)
                points += tapCase(++number, name + "/" + c.name, c, l.pointsScale);
        }
    }
    return "TAP version 13\n1.." + std::to_string(number) + "\n" + points;
}

}  // namespace checker
