// Judging a run against its case: in what it differs, and where. The hints (hints.h), the
// verdict (verdict.h) and the report (text_report.h) all go by these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "judge/cases.h"
#include "run/run_types.h"

namespace runner {

// One way in which a run differs from its case.
struct Difference {
    enum class Of {
        standardOutput,  // stdout
        ending,          // the exit status, or a run that did not end by itself
        standardError,   // stderr
        file,            // a file the case expects, or one left behind that it does not expect
    };
    Of of = Of::standardOutput;
    std::string file = "";  // for Of::file: the file's name, escaped where the program chose it

    // As reports name it: "stdout", "exit status", "stderr", "file output.txt".
    std::string name() const;
    bool operator==(const Difference&) const = default;
};

// Every way in which the run differs from c: stdout (as expectedStdout has it), the ending,
// stderr, then the files in the order of their names.
std::vector<Difference> differencesOf(const Case& c, const Result& actual);

// The stdout that the run is held to: c.out, where c.anyNonFiniteSpelling is set with each
// non-finite number that the run spells otherwise at the same place written as the run writes
// it. Equal to actual.out when the two differ in nothing else; where they do, the first
// difference lies where a real one is. A non-finite number is a whole token: an optional sign,
// then "nan", "inf" or "infinity" in any case, with no letter, digit, underscore or point
// directly before it and no letter, digit or underscore directly after it ("banana" holds no
// number). Two spellings are of the same number when both are not-a-numbers, whatever their
// signs, or both infinities of the same sign.
std::string expectedStdout(const Case& c, const Result& actual);

// Whether the run ended by itself with the case's exit status.
bool endedAsExpected(const Case& c, const Result& actual);

// A file that is not as the case expects afterwards: want is the entry the case expects, or
// null for one that the program left and the case does not expect; got is the entry found
// under its name, or null when there is none.
struct FileDifference {
    const Entry* want;
    const Entry* got;
};

// The files that differ: those that the case expects, in its order, then those left behind,
// in the order of the listing. None for a case that does not look at the files.
std::vector<FileDifference> fileDifferences(const Case& c, const Result& actual);

// The entry named name, or null.
const Entry* findEntry(const std::vector<Entry>& entries, const std::string& name);

// Where a text differs first: line and column counted from 1, byte offset from 0.
struct Position {
    std::size_t offset = 0;
    std::size_t line = 1;
    std::size_t column = 1;
};

// The offset of the first byte in which the two texts differ: the shorter one's size where
// it begins the other.
std::size_t firstDifference(std::string_view expected, std::string_view actual);

// Where offset lies in text; an offset past its end counts on along its last line.
Position positionOf(std::string_view text, std::size_t offset);

// "line 2, column 5": where offset lies in text, in words.
std::string placeOf(std::string_view text, std::size_t offset);

}  // namespace runner
