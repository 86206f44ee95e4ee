// What the parts of the hint rules share: what a rule sees and what its detector finds, the
// groups of the ordered list (hint_rules.cpp), and the detectors that the list names, each
// defined in the file of its part:
//   hint_reading.cpp  what the rules read in a text and in the input: numbers, lines
//   hint_run.cpp      how the run ended, the streams, the exit status, stderr and the files
//   hint_text.cpp     a text's faults of form, blanks, prompts and lines, and where texts part
//   hint_numbers.cpp  the mistakes behind a number, a list of numbers or a position
//   hint_words.cpp    the words that differ from one language to another
//   hints.cpp         how the list is read
// For the hint rules' files alone: the rest of the engine sees hints.h.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "judge/cases.h"
#include "run/language.h"
#include "run/run_types.h"

namespace runner::hinting {

// ---- What the rules see ----------------------------------------------------------------------

// The run, and the text or the file that a rule looks at.
struct Seen {
    const Case& c;
    const Result& r;
    // A text (stdout, stderr, a file's contents): the expected and the actual text as the
    // faults of form named so far leave them, the texts as they were, and how the program
    // ended for stdout (empty for the other texts).
    std::string_view expected = {};
    std::string_view actual = {};
    std::string_view wholeExpected = {};
    std::string_view wholeActual = {};
    std::string ending = "";
    // A file: the entry expected, the entry found under its name (or none), and the entry of
    // that name before the run (or none). For a file left behind, got alone.
    const Entry* want = nullptr;
    const Entry* got = nullptr;
    const Entry* before = nullptr;
    Language language = Language::unknown;
    // False where the learner may not see the expected output (--reveal kind): the words that
    // name an expected value are then said without it.
    bool showExpected = true;
};

// What a detector found: the words that its rule's wording names as {word}, and for a fault
// of form the two texts with the fault evened out, which the rules after it see.
struct Found {
    std::map<std::string, std::string> words = {};
    std::string evenedExpected = "";
    std::string evenedActual = "";
    // The names of the rules that a hint within this one names (the hint of a text).
    std::vector<std::string> names = {};
};

using Detector = std::function<std::optional<Found>(const Seen&)>;

// A hint and the names of the rules it names.
struct Named {
    std::string text;
    std::vector<std::string> names;
};

// ---- The list ----------------------------------------------------------------------------------

// The groups of the list, in its order; hint_rules.cpp says what each holds.
enum class Group { ending, stream, form, cause, place, status, errors, file, left };

struct Rule {
    Group group;
    std::string_view name;
    Detector detect;
    std::string_view wording;
};

// The rules, in the order in which they are read.
const std::vector<Rule>& rules();

// The hint for a text that differs from the expected one, seen in the run of `seen` (the
// hints of stderr and of a file frame it).
Named textHint(const Seen& seen, std::string_view expected, std::string_view actual,
               std::string ending);

// The text of a language's word, or nothing where the wording names no such word.
const std::string* languageWord(Language language, std::string_view word);

// ---- What the rules read (hint_reading.cpp) --------------------------------------------------

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string quote(std::string_view text);
std::string lineOf(std::string_view text, std::size_t offset);
std::string lowered(std::string_view text);

// A number as printed: an optional sign, digits, and an optional point with more digits.
struct Number {
    std::size_t offset;
    std::string_view text;
};
std::pair<std::vector<Number>, std::string> numbers(std::string_view text);

std::size_t continuationBytes(std::string_view text);
std::vector<std::string_view> inputTexts(const Case& c);
std::vector<std::pair<std::string_view, double>> inputNumbers(const Case& c);
bool inputHolds(const Case& c, std::string_view bytes);

// ---- The detectors that the list names, each described where it is defined --------------------

// How the run went (hint_run.cpp).
Detector whenRun(bool (*holds)(const Case&, const Result&));
Detector crashedBy(std::initializer_list<int> signals);
std::optional<Found> stdoutTextOnStderr(const Seen& s);
std::optional<Found> messageOnStdout(const Seen& s);
Detector onStatus(bool (*holds)(int want, int got));
std::optional<Found> nothingExpectedOnStderr(const Seen& s);
std::optional<Found> messageMissingOnStderr(const Seen& s);
std::optional<Found> stderrDiffers(const Seen& s);
Detector onFile(bool (*holds)(const Seen&));
const std::string* oldContents(const Seen& s);
bool leftUnopened(const Seen& s);
std::optional<Found> fileDiffers(const Seen& s);
std::optional<Found> leftBehind(const Seen& s);

// A text (hint_text.cpp).
enum class Blank { extra, missing };
enum class Piece { prompt, line };
enum class Off { missing, twice };
enum class Padding { side, bytes, width };
std::optional<Found> carriageReturns(const Seen& s);
Detector finalFeedsDiffer(bool (*holds)(std::size_t expected, std::size_t actual));
Detector endBlanksDiffer(Blank blank);
std::optional<Found> onlyCaseDiffers(const Seen& s);
Detector pieceDiffers(Piece which, Off off);
Detector blankDiffers(Blank blank);
Detector paddingDiffers(Padding padding);
std::optional<Found> carriageReturnKept(const Seen& s);
std::optional<Found> carriageReturnRefused(const Seen& s);
std::optional<Found> textStopsEarly(const Seen& s);
std::optional<Found> outputStopsEarly(const Seen& s);
std::optional<Found> moreAfterTheEnd(const Seen& s);
std::optional<Found> textsPart(const Seen& s);

// Numbers (hint_numbers.cpp).
// The first number that differs in two texts that are the same around their numbers.
struct Numbers {
    std::string_view expected, actual;
    std::size_t expectedDecimals, actualDecimals;
    double expectedValue, actualValue;
    std::string line;  // where the expected number stands
};
enum class Search { rowByRow, swapped };
enum class End { start, end };
Detector numberDiffers(bool (*holds)(const Numbers&));
bool truncatedQuotient(const Numbers& n);
bool wrappedAt32Bits(const Numbers& n);
bool zeroLostItsSign(const Numbers& n);
bool roundedOtherwise(const Numbers& n);
bool nearTheExpected(const Numbers& n);
bool farOff(const Numbers& n);
std::optional<Found> readAsIntegers(const Seen& s);
std::optional<Found> summedAsIntegers(const Seen& s);
std::optional<Found> roundedHalfUp(const Seen& s);
std::optional<Found> charactersCounted(const Seen& s);
std::optional<Found> boundaryCase(const Seen& s);
std::optional<Found> valueNeverGiven(const Seen& s);
std::optional<Found> otherOrder(const Seen& s);
Detector positionDiffers(Search search);
Detector listItemOff(Off off, End at);

}  // namespace runner::hinting
