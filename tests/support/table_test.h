// The GoogleTest adapter: a program's table of cases as one parameterised test, a case per
// test, and the few checks that only the tests make (a memory ceiling, robustness against
// random bytes).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "judge/cases.h"
#include "judge/text_report.h"
#include "judge/verdict.h"
#include "run/runner.h"
#include "testing/random_input.h"

namespace runner {

void PrintTo(const Case& c, std::ostream* os);
void PrintTo(const Entry& entry, std::ostream* os);

// For tests whose parameter points to a row of a table built once (see RUNNER_TABLE_TESTS):
// the rows as such parameters, their names, and how they are printed.
std::vector<const Case*> rowsOf(const Table& table);
std::string rowName(const testing::TestParamInfo<const Case*>& info);
void PrintTo(const Case* c, std::ostream* os);

// Runs the case and fails the test with the checker's report when it does not pass. A case
// with an address-space limit is skipped in the sanitizer build.
void expectCase(const std::string& program, const Case& c);

// Compares long texts, naming the first byte that differs rather than printing them whole.
void expectSameBytes(const std::string& actual, const std::string& expected,
                     std::string_view what = "stdout");

// Fails the test when the random-input check finds an input the program does not survive.
void expectSurvivesRandomInput(const std::string& program, const PropertyCheck& check);

// Fails the test when one of `runs` inputs from the table's random generator does not run
// cleanly: a valid input must end the run by itself, without a sanitizer report and with
// nothing on stderr. The failing input is shrunk before it is shown. The inputs are drawn as
// the checker draws its own, the i-th from inputSeed(seed, i), with the seed of
// seedOfRandomChecks (RANDOM_INPUT_SEED). A table without a generator fails: its program's
// test registers its rows alone (RUNNER_TABLE_ROWS).
void expectCleanRandomRuns(const std::string& program, const Table& table, int runs = 40);

}  // namespace runner

// Every row of TABLE (a function returning a runner::Table) as a test of its own, named
// NAME.Table/Case.Passes/ROW, against PROGRAM. The table is built once, and each test's
// parameter points to its row: GoogleTest copies a parameter several times, and a row can
// hold megabytes of input.
#define RUNNER_TABLE_ROWS(PROGRAM, TABLE)                                                   \
    class Case : public testing::TestWithParam<const runner::Case*> {                       \
    public:                                                                                 \
        static const runner::Table& table() {                                               \
            static const runner::Table built = TABLE();                                     \
            return built;                                                                   \
        }                                                                                   \
    };                                                                                      \
    TEST_P(Case, Passes) { runner::expectCase(PROGRAM, *GetParam()); }                      \
    INSTANTIATE_TEST_SUITE_P(Table, Case, testing::ValuesIn(runner::rowsOf(Case::table())), \
                             runner::rowName)

// The rows as RUNNER_TABLE_ROWS registers them, and the table's random inputs as
// Table.RandomInputsRunCleanly: for a table with a generator (a program that reads input).
#define RUNNER_TABLE_TESTS(PROGRAM, TABLE) \
    RUNNER_TABLE_ROWS(PROGRAM, TABLE);     \
    TEST(Table, RandomInputsRunCleanly) { runner::expectCleanRandomRuns(PROGRAM, Case::table()); }
