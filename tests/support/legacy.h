// The GoogleTest layer over the runner that the programs' tests use until their tables move to
// the shared case format: a table row, its comparison, the "stdout is /dev/full" check and the
// random-input check as test assertions. Temporary: it goes once no test includes it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "random_input.h"
#include "runner.h"

namespace runner {

void PrintTo(const Entry& entry, std::ostream* os);

// One row of a program's table of cases.
struct Case {
    std::string name = "";  // the test's name: letters, digits and underscores
    std::string input = "";  // the bytes written to stdin
    std::string out = "";    // the whole expected stdout
    int status = 0;     // the expected exit status
    std::vector<Entry> files = {};  // the working directory before the run
    // The whole working directory expected afterwards, for a program that writes files.
    std::optional<std::vector<Entry>> after = std::nullopt;
    std::string err = "";  // the whole expected stderr
};

void PrintTo(const Case& c, std::ostream* os);

// Name generator for INSTANTIATE_TEST_SUITE_P: the case's own name.
std::string caseName(const testing::TestParamInfo<Case>& info);

// Runs the case and compares stdout, stderr, the exit status and, where the case gives it,
// the directory left behind.
void expectCase(const std::string& program, const Case& c, const Options& options = {});

// The text this platform's printf gives for value with the given number of decimals ("%.*f"),
// for expectations whose digits or not-a-number text are the platform's to choose.
std::string printed(double value, int decimals);

// Compares long texts, naming the first byte that differs rather than printing them whole.
void expectSameBytes(const std::string& actual, const std::string& expected,
                     std::string_view what = "stdout");

// Runs the program with stdout on /dev/full: a program that cannot write its output must say
// so in exactly one line on stderr and end with status 1.
void expectStdoutFullFails(const std::string& program, std::string_view input,
                           const std::vector<Entry>& fixtures = {});

// survivesRandomInput as a test assertion.
void expectSurvivesRandomInput(const std::string& program, const PropertyCheck& check);

}  // namespace runner
