// The words of a wording that name a language's own ways to print and to end the program: C's
// (and C++'s) in full, and for each other language the words that differ. A word may hold
// {words} of its own ({want}: the expected exit status; {width}, {align}: a field's).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "judge/hint_rules.h"

namespace runner::hinting {

namespace {

using Words = std::map<std::string, std::string, std::less<>>;

// Supplies the text for a {word} that a rule's own findings do not fill, on the call of worded()
// in hints.cpp. A full set in C's terms stands behind a table of the words that differ in six
// other languages; the lookup tries the language's row first, then C's set. What it hands back is
// still a wording: worded() expands it again, so {want} or {width} inside it is filled from the
// same findings. Both tables are built on first use and then stay unchanged, so pointers into them
// remain valid while the program runs.
const Words& cWords() {
    // This set is the last place looked, and worded() throws std::logic_error for a word found
    // nowhere. A word that C's hints use therefore needs an entry here even where C has nothing to
    // say: an empty text adds nothing, while a missing key fails. Keys must match the name between
    // the braces letter for letter.
    static const Words words = {
        {"print", "printf or puts"},
        {"lineFeedAdded", "(puts adds a line feed; printf adds only what you write.)"},
        {"exitZero", "return 0 from main"},
        {"exitMinusOne", " (return -1)"},
        {"exit255", "main returns -1 here (a status is one byte, so -1 becomes 255)."},
        {"exitWant", "main must return {want} (or call exit({want}))."},
        {"realDivision",
         "divide as reals: make one of the two a double, as in (double) sum / count."},
        {"readReal", "read each value as a double (\"%lf\"), not as an int (\"%d\")."},
        {"padLeft", "\"%{align}{width}s\""},
        {"countBytes", "strlen counts bytes"},
        {"roundBinary", "printf(\"%.{expectedDecimals}f\") does so."},
        {"crWhite", "as \"%d\" and \"%s\" skip it"},
        // Text printed but lost when the program ends, where the language's usual way of
        // printing keeps it in a buffer: nothing for C, whose exit flushes stdout.
        {"unflushed", ""},
    };
    return words;
}

// Rows hold overrides, not full sets. Rust, shell and awk have no roundBinary and so get C's
// printf advice; Python, shell and awk have no unflushed and so get C's empty text. An empty text
// is an override too: without its empty exitMinusOne, Python's hint would carry C's "(return -1)".
// Language::c, cpp and unknown have no row and take C's words throughout.
const std::vector<std::pair<Language, Words>>& languageWords() {
    // Braces in these texts are markup for worded(), so a brace to be printed is doubled. With a
    // width of 10, Rust's {{:>{width}}} is read as a brace, the text :>, the width and a brace,
    // which gives {:>10}. A name that nothing fills makes worded() throw when a hint is made, not
    // when this table is built.
    static const std::vector<std::pair<Language, Words>> table = {
        {Language::python,
         {{"print", "print(..., end=\"\") or sys.stdout.write"},
          {"lineFeedAdded",
           "(print adds a line feed; print(..., end=\"\") adds only what you write.)"},
          {"exitZero", "end normally, or sys.exit(0)"},
          {"exitMinusOne", ""},
          {"exit255", "call sys.exit(255) here."},
          {"exitWant", "call sys.exit({want})."},
          {"realDivision", "divide with /, not //, and do not cut the result with int()."},
          {"readReal", "read each value with float(), not int()."},
          {"padLeft", "\"%{align}{width}s\" with the width in bytes"},
          {"countBytes", "len(text.encode()) counts bytes, len(text) characters"},
          {"roundBinary",
           "\"%.{expectedDecimals}f\" % x does so; Decimal's ROUND_HALF_UP and round-half-up "
           "code do not."},
          {"crWhite", "as split() with no argument or strip() drop it"}}},
        {Language::java,
         {{"unflushed",
           ", or printed it into a PrintWriter or BufferedWriter that was never flushed: "
           "flush() or close() it before the program ends"},
          {"print", "System.out.print or System.out.printf"},
          {"lineFeedAdded",
           "(System.out.println adds a line feed; System.out.print and printf add only what "
           "you write.)"},
          {"exitZero", "end main normally, or System.exit(0)"},
          {"exitMinusOne", ""},
          {"exit255", "call System.exit(255) here."},
          {"exitWant", "call System.exit({want})."},
          {"realDivision", "divide as doubles: (double) sum / count."},
          {"readReal", "read each value with Double.parseDouble, not Integer.parseInt."},
          {"padLeft", "String.format(\"%{align}{width}s\") with the width in bytes"},
          {"countBytes", "text.getBytes(StandardCharsets.UTF_8).length counts bytes"},
          {"roundBinary",
           "String.format rounds the decimal half up; new BigDecimal(x).setScale("
           "{expectedDecimals}, RoundingMode.HALF_EVEN) rounds the double's own value."},
          {"crWhite", "as trim() and split(\"\\\\s+\") drop it"}}},
        {Language::javascript,
         {{"unflushed",
           ", or wrote it with process.stdout.write just before process.exit(), which can end "
           "the program before the text is out: set process.exitCode and return instead"},
          {"print", "process.stdout.write"},
          {"lineFeedAdded",
           "(console.log adds a line feed; process.stdout.write adds only what you write.)"},
          {"exitZero", "end normally, or process.exitCode = 0"},
          {"exitMinusOne", ""},
          {"exit255", "set process.exitCode = 255 here."},
          {"exitWant", "set process.exitCode = {want}."},
          {"realDivision", "do not cut the quotient with Math.floor, Math.trunc or | 0."},
          {"readReal", "read each value with parseFloat or Number, not parseInt."},
          {"padLeft", "padStart or padEnd to {width}, counted in bytes"},
          {"countBytes", "Buffer.byteLength(text) counts bytes, text.length UTF-16 units"},
          {"roundBinary",
           "toFixed({expectedDecimals}) takes an exact half up, where C takes it to the even "
           "digit."},
          {"crWhite", "as trim() and split(/\\s+/) drop it"}}},
        {Language::rust,
         {{"unflushed",
           ", or wrote it into a BufWriter that std::process::exit left unflushed: flush() it "
           "before the program exits"},
          {"print", "print! or println!"},
          {"lineFeedAdded", "(println! adds a line feed; print! adds only what you write.)"},
          {"exitZero", "end main normally, or std::process::exit(0)"},
          {"exitMinusOne", ""},
          {"exit255", "call std::process::exit(255) here."},
          {"exitWant", "call std::process::exit({want})."},
          {"realDivision", "divide as f64: sum as f64 / count as f64."},
          {"readReal", "parse each value as f64, not as an integer."},
          {"padLeft", "format!'s {{:>{width}}} or {{:<{width}}}, counted in bytes"},
          {"countBytes", "text.len() counts bytes, text.chars().count() characters"},
          {"crWhite", "as split_whitespace() drops it"}}},
        {Language::shell,
         {{"print", "printf or echo"},
          {"lineFeedAdded", "(echo adds a line feed; printf and echo -n add only what you write.)"},
          {"exitZero", "exit 0"},
          {"exitMinusOne", ""},
          {"exit255", "end with exit 255 here."},
          {"exitWant", "end with exit {want}."},
          {"realDivision", "$(( )) computes with integers: compute with awk or bc."},
          {"readReal", "compute with awk or bc, whose numbers keep their fractions."},
          {"padLeft", "printf '%{align}{width}s'"},
          {"countBytes", "wc -c counts bytes"},
          {"crWhite", "as a \\r in IFS drops it"}}},
        {Language::awk,
         {{"print", "printf or print"},
          {"lineFeedAdded", "(print adds a line feed; printf adds only what you write.)"},
          {"exitZero", "exit 0"},
          {"exitMinusOne", ""},
          {"exit255", "end with exit 255 here."},
          {"exitWant", "end with exit {want}."},
          {"realDivision", "do not cut the quotient with int()."},
          {"readReal", "do not cut the values with int()."},
          {"padLeft", "printf \"%{align}{width}s\""},
          {"countBytes", "length() may count characters; count bytes"},
          {"crWhite", "as a \\r in FS or RS drops it"}}},
    };
    return table;
}

}  // namespace

// The pointer leads into the static tables and is not the caller's to free; null means that
// neither the language nor C has the word. worded() looks among the rule's findings before it
// calls this, so an entry with the same name as a finding would be hidden by it.
const std::string* languageWord(Language language, std::string_view word) {
    // A word missing from the language's row falls through to C's set below the loop. For Rust,
    // padLeft is found in its row, while roundBinary comes from cWords().
    for (const auto& [lang, words] : languageWords()) {
        if (lang != language) continue;
        // Presence decides, not content: an entry with an empty text is returned as found, which
        // keeps C's words out. The map's std::less<> lets find take the string_view without making
        // a std::string.
        if (const auto found = words.find(word); found != words.end()) return &found->second;
    }
    const auto found = cWords().find(word);
    return found == cWords().end() ? nullptr : &found->second;
}

}  // namespace runner::hinting
