// The hint rules: one list, each rule a group, the short name of the mistake, a detector and
// its wording. The detectors stand in the files of their parts (hint_rules.h names them);
// how the list is read, in hints.cpp.
//
// Read from the top down, group by group. Where a rule's detector holds, its wording is the
// hint, each {word} in it replaced by what the detector found or by the candidate's language's
// own word (hint_words.cpp). The rule's name is the mistake's short name, the same for every run
// with it (the verdict lists the names of the rules its hint names); a rule that only frames
// the hint of a text has no name of its own.
//
//   ending    How the run ended. The first rule that holds is the whole hint: it explains all
//             the rest.
//   stream    stdout differs because text went to the other stream. The first rule that holds
//             stands for stdout and stderr both; where none does, stdout is a text (below).
//   A text that differs (stdout, stderr, the contents of a file):
//     form    Faults of form that can stand beside any other. Each rule that holds is named,
//             and the rules after it see the texts with that fault evened out.
//     cause   What is left, if anything, and the mistake behind it: the first rule that holds
//             is named first, ahead of the faults of form.
//     place   Where nothing is left or no cause holds: where the whole texts part. The first
//             rule that holds is the whole hint for the text.
//   status    The exit status differs: the first rule that holds.
//   errors    stderr differs, and no stream rule explained it: the first rule that holds.
//   file      A file expected after the run that is not as expected: the first rule that holds
//             (the rules after the first three see a file that is there).
//   left      A file left behind that the case does not expect.
//
// One line is written for each hint, in the order: ending or stdout, status, stderr, files.
// A row's own hint (Case::hint) stands instead where its difference is the one that happened
// (Case::hintAbout), and otherwise follows as "This case is about: ...".
#include <signal.h>

#include <cstddef>
#include <vector>

#include "judge/hint_rules.h"
#include "judge/verdict.h"

namespace runner::hinting {

const std::vector<Rule>& rules() {
    static const std::vector<Rule> list = {
        // ending
        {Group::ending, "sandbox lost",
         whenRun([](const Case&, const Result& r) { return r.sandboxLost; }),
         "The checker lost the sandbox this case ran in (the machine ran short of memory, say): "
         "the case says nothing of the program. Rerun it alone."},
        {Group::ending, "sanitizer report", whenRun([](const Case& c, const Result& r) {
             return r.status != c.status && r.status == sanitizerStatus;
         }),
         "The sanitizer found a fault in the program (exit status 86); its report is on stderr."},
        {Group::ending, "program not started", whenRun([](const Case& c, const Result& r) {
             return r.status != c.status && r.status == 127;
         }),
         "The program could not be started (exit status 127): stderr says why. In the checker's "
         "sandbox a program sees only the system's folders, itself and its interpreter: one "
         "installed under a home directory (pyenv's, conda's) needs --allow DIR."},
        {Group::ending, "waits for more input",
         whenRun([](const Case&, const Result& r) { return r.waitingForInput; }),
         "The program waits for more input than this case gives: it has read all there is and "
         "is still reading. Does it read past the last value it needs (to the end of the "
         "input), or ask for one value too many?"},
        {Group::ending, "out of time",
         whenRun([](const Case&, const Result& r) { return r.timedOut; }),
         "The program did not finish in time. Is it waiting for input that this case does not "
         "give, or caught in a loop?"},
        {Group::ending, "output without end",
         whenRun([](const Case&, const Result& r) { return r.outputLimitHit; }),
         "The program printed far more than expected and was stopped: does a loop that prints "
         "never end?"},
        {Group::ending, "crash: bad memory access", crashedBy({SIGSEGV, SIGBUS}),
         "The program crashed ({ending}). Look for an index past the end of an array, a text "
         "longer than its buffer, or a pointer that points nowhere."},
        {Group::ending, "crash: integer division by zero", crashedBy({SIGFPE}),
         "The program crashed ({ending}). An integer division by zero?"},
        {Group::ending, "crash: abort", crashedBy({SIGABRT}),
         "The program crashed ({ending}). It aborted: a failed check, or memory corrupted "
         "earlier?"},
        {Group::ending, "crash", crashedBy({}), "The program crashed ({ending})."},

        // stream
        {Group::stream, "output on standard error", stdoutTextOnStderr,
         "Part of the output went to standard error (stderr), not standard output: print it "
         "with {print}."},
        {Group::stream, "message on standard output", messageOnStdout,
         "The message {message} belongs on standard error (stderr), not standard output."},

        // form
        {Group::form, "\\r from the input kept", carriageReturnKept,
         "The input's lines end with \\r\\n, and a \\r was kept as part of a value or a word: "
         "treat \\r as white space, {crWhite}."},
        {Group::form, "\\r\\n line ends", carriageReturns,
         "Your lines end with \\r\\n (a carriage return, then a line feed); here each line ends "
         "with \\n alone."},
        {Group::form, "line feed missing at the end",
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return want == got + 1; }),
         "The line feed (\\n) at the very end is missing."},
        {Group::form, "line feeds missing at the end",
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return want > got + 1; }),
         "{n} line feeds (\\n) are missing at the very end."},
        {Group::form, "extra line feed at the end",
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return want == 0 && got == 1; }),
         "There is an extra line feed (\\n) at the end: the expected text ends without one. "
         "{lineFeedAdded}"},
        {Group::form, "extra line feed at the end",
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return got == want + 1; }),
         "There is an extra line feed (\\n) at the end."},
        {Group::form, "extra line feeds at the end",
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return want == 0 && got > 1; }),
         "There are {n} extra line feeds (\\n) at the end: the expected text ends without one. "
         "{lineFeedAdded}"},
        {Group::form, "extra line feeds at the end",
         finalFeedsDiffer([](std::size_t want, std::size_t got) { return got > want + 1; }),
         "There are {n} extra line feeds (\\n) at the end."},
        {Group::form, "extra blank at a line end", endBlanksDiffer(Blank::extra),
         "There is an extra blank before {where} (shown as \\s)."},
        {Group::form, "blank missing at a line end", endBlanksDiffer(Blank::missing),
         "A blank is missing before {where} (shown as \\s)."},

        // cause
        {Group::cause, "upper and lower case", onlyCaseDiffers,
         "Only upper and lower case differ, first at {at}: the text must match letter for "
         "letter."},
        {Group::cause, "prompt missing", pieceDiffers(Piece::prompt, Off::missing),
         "The prompt {piece} is missing at {line}: print it before each read."},
        {Group::cause, "line missing", pieceDiffers(Piece::line, Off::missing),
         "The line {piece} is missing at {line}."},
        {Group::cause, "prompt printed twice", pieceDiffers(Piece::prompt, Off::twice),
         "The prompt {piece} is printed twice at {line}: print it once for each read."},
        {Group::cause, "line printed twice", pieceDiffers(Piece::line, Off::twice),
         "The line {piece} is printed twice at {line}."},
        {Group::cause, "\\r from the input refused", carriageReturnRefused,
         "The input's lines end with \\r\\n here, and the program refused a value with the \\r "
         "in it: treat \\r as white space, {crWhite}."},
        {Group::cause, "padding on the wrong side", paddingDiffers(Padding::side),
         "{word} at {line} is padded on the wrong side: the field of {width} aligns it the "
         "other way ({padLeft})."},
        {Group::cause, "characters counted for bytes", paddingDiffers(Padding::bytes),
         "{word} at {line} is padded to {width} characters where {width} bytes are expected: "
         "it holds letters of more than one byte (UTF-8), and the field counts bytes "
         "({countBytes})."},
        {Group::cause, "wrong field width", paddingDiffers(Padding::width),
         "{word} at {line} fills a field of {gotWidth} where the field is {width} wide "
         "({padLeft})."},
        {Group::cause, "extra blank", blankDiffers(Blank::extra),
         "There is an extra blank at {at}."},
        {Group::cause, "blank missing", blankDiffers(Blank::missing),
         "A blank is missing at {at}."},
        {Group::cause, "loop bound: last item missing", listItemOff(Off::missing, End::end),
         "The list at {line} misses its last item, {item}: does a loop stop one step early "
         "(< n - 1 where < n is meant)?"},
        {Group::cause, "loop bound: first item missing", listItemOff(Off::missing, End::start),
         "The list at {line} misses its first item, {item}: does a loop start at 1 where it "
         "should start at 0?"},
        {Group::cause, "loop bound: extra item at the end", listItemOff(Off::twice, End::end),
         "The list at {line} has an extra item at its end, {item}: does a loop go one step too "
         "far (<= n where < n is meant)?"},
        {Group::cause, "loop bound: extra item at the start", listItemOff(Off::twice, End::start),
         "The list at {line} has an extra item at its start, {item}: does a loop start one "
         "step early?"},
        {Group::cause, "search row by row", positionDiffers(Search::rowByRow),
         "The position {got} at {line} is where the value first stands row by row; {expected} "
         "is where it first stands column by column: search each column from top to bottom, "
         "the columns from left to right."},
        {Group::cause, "row and column swapped", positionDiffers(Search::swapped),
         "The position {got} at {line} has its row and column swapped: {expected} is "
         "expected."},
        {Group::cause, "values in the wrong order", otherOrder,
         "The numbers at {line} are the expected ones in another order ({got} where {expected} "
         "is expected): are two values swapped, or a list printed backwards?"},
        {Group::cause, "uninitialised variable", valueNeverGiven,
         "The value at {line} is {got} where {expected} is expected: is a variable used before "
         "it is given a value (a sum that does not start at 0)?"},
        {Group::cause, "integer division", numberDiffers(truncatedQuotient),
         "The number {got} at {line} is {expected} with its fraction cut off, as a division "
         "of two integers leaves it: {realDivision}"},
        {Group::cause, "sum kept as an integer", summedAsIntegers,
         "The number {got} at {line} is what the input's values give when each is added with "
         "its fraction cut off ({expected} with them), though the values themselves are "
         "printed with their fractions: is the sum kept in an integer? Keep it in a double."},
        {Group::cause, "values read as integers", readAsIntegers,
         "The number {got} at {line} is what the input's values give with their fractions cut "
         "off ({expected} with them): {readReal}"},
        {Group::cause, "whole number printed with decimals", numberDiffers([](const Numbers& n) {
             return n.expectedDecimals != n.actualDecimals && n.expectedDecimals == 0;
         }),
         "The number {got} at {line} has {decimals} where a whole number (no decimals) is "
         "expected."},
        {Group::cause, "number of decimals", numberDiffers([](const Numbers& n) {
             return n.expectedDecimals != n.actualDecimals && n.expectedDecimals == 1;
         }),
         "The number {got} at {line} has {decimals} where 1 is expected (\"%.1f\")."},
        {Group::cause, "number of decimals",
         numberDiffers([](const Numbers& n) { return n.expectedDecimals != n.actualDecimals; }),
         "The number {got} at {line} has {decimals} where {expectedDecimals} are expected "
         "(\"%.{expectedDecimals}f\")."},
        {Group::cause, "wrong comparison at a boundary", boundaryCase,
         "This case is a boundary: a value lies exactly on a limit, and the output differs from "
         "{at} on. Check the comparison there: < where <= is meant, or > for >=?"},
        {Group::cause, "characters counted for bytes", charactersCounted,
         "The number {got} at {line} counts characters where {expected} counts bytes: the text "
         "holds letters of more than one byte (UTF-8), and each byte counts ({countBytes})."},
        {Group::cause, "decimal rounded half up", roundedHalfUp,
         "The number {got} at {line} is {half} rounded half up, where {expected} is expected: "
         "{half} has no exact double, and C rounds the double's own value, which lies a little "
         "above or below the half (exactly on it, to the even digit). {roundBinary}"},
        {Group::cause, "sum wrapped at 32 bits", numberDiffers(wrappedAt32Bits),
         "The number {got} at {line} is {expected} wrapped around at 32 bits: compute the sum "
         "in 64 bits (long long)."},
        {Group::cause, "-0 printed as 0", numberDiffers(zeroLostItsSign),
         "The number {got} at {line} is a negative zero printed without its sign: print a zero "
         "that is -0.0 with its minus sign, as C's printf does."},
        {Group::cause, "rounding difference", numberDiffers(roundedOtherwise),
         "The number {got} at {line} differs from {expected} only in its last digits: a rounding "
         "difference. Compute in double, in the order of the formula."},
        {Group::cause, "number close to the expected", numberDiffers(nearTheExpected),
         "The number {got} at {line} is close to {expected} but not equal: is a constant given "
         "with too few digits (pi as 3.14?), or a value rounded or cut on the way?"},
        {Group::cause, "uninitialised variable", numberDiffers(farOff),
         "The number {got} at {line} is far from {expected}: is a variable used before it is "
         "given a value (a sum that does not start at 0)?"},
        {Group::cause, "wrong number", numberDiffers([](const Numbers&) { return true; }),
         "The number at {line} is {got} where {expected} is expected."},

        // place
        {Group::place, "text stops early", textStopsEarly, "The text stops early, at {at}."},
        {Group::place, "output stops early", outputStopsEarly,
         "The output stops early, at {at}: the program ended ({ending}) before it printed the "
         "rest{unflushed}."},
        {Group::place, "more after the end", moreAfterTheEnd,
         "There is more after the expected end: {more}."},
        {Group::place, textsPartMistake, textsPart, "The text differs from {at} on."},

        // status
        {Group::status, "exit status: 255 expected",
         onStatus([](int want, int) { return want == 255; }),
         "The exit status should be 255, not {got}: {exit255}"},
        {Group::status, "exit status: 255 instead of 0",
         onStatus([](int want, int got) { return want == 0 && got == 255; }),
         "The program should end with exit status 0 ({exitZero}), not 255{exitMinusOne}."},
        {Group::status, "exit status: 0 expected",
         onStatus([](int want, int) { return want == 0; }),
         "The program should end with exit status 0 ({exitZero}), not {got}."},
        {Group::status, "exit status: 0 instead of an error",
         onStatus([](int, int got) { return got == 0; }),
         "The exit status should be {want}, not 0: here {exitWant}"},
        {Group::status, "wrong exit status", onStatus([](int, int) { return true; }),
         "The exit status should be {want}, not {got}."},

        // errors
        {Group::errors, "printed to standard error", nothingExpectedOnStderr,
         "The program printed to standard error, where nothing is expected here."},
        {Group::errors, "message missing on standard error", messageMissingOnStderr,
         "The message {message} on standard error is missing."},
        {Group::errors, "", stderrDiffers, "On standard error: {hint}"},

        // file
        {Group::file, "steps in the wrong order", onFile(leftUnopened),
         "{name} should be opened for writing, and so created or emptied, even in this case: "
         "the program stopped before it opened it. Do the steps in the order the description "
         "gives."},
        {Group::file, "file removed",
         onFile([](const Seen& s) { return s.got == nullptr && s.before != nullptr; }),
         "The program removed {name}."},
        {Group::file, "file not created", onFile([](const Seen& s) { return s.got == nullptr; }),
         "The program did not create {name}."},
        {Group::file, "file of the wrong kind",
         onFile([](const Seen& s) { return s.got->kind != s.want->kind; }),
         "{name} is not of the kind expected (a file, a directory or a link)."},
        {Group::file, "file without end", onFile([](const Seen& s) { return s.got->cut; }),
         "{name} grew far larger than expected, and only its beginning was read: does a loop "
         "write without end?"},
        {Group::file, "file not emptied",
         onFile([](const Seen& s) { return oldContents(s) && s.got->content == *oldContents(s); }),
         "{name} still holds what it held before the run: open it with \"w\", which empties it, "
         "and write to it."},
        {Group::file, "file appended to", onFile([](const Seen& s) {
             return oldContents(s) && s.got->content == *oldContents(s) + s.want->content;
         }),
         "{name} still holds its old contents ahead of the new: open it with \"w\", not \"a\"."},
        {Group::file, "file not emptied", onFile([](const Seen& s) {
             const std::string* old = oldContents(s);
             return old && old->size() > s.want->content.size() &&
                    s.got->content == s.want->content + old->substr(s.want->content.size());
         }),
         "{name} still ends with the rest of its old contents: open it with \"w\", which empties "
         "it."},
        {Group::file, "", fileDiffers, "In {name}: {hint}"},

        // left
        {Group::left, "file left behind", leftBehind,
         "The program left {name} behind, which is not expected."},
    };
    return list;
}

}  // namespace runner::hinting
