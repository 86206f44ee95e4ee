// The text report of a failed case, as the checker prints it under the case's line and the
// tests print it under a failed row: what a reader needs to see the mistake.
#pragma once

#include <string>

#include "judge/cases.h"
#include "judge/dialogue.h"
#include "judge/verdict.h"
#include "run/run_types.h"

namespace runner {

// The whole report of a failed case: the input (stdin and files), the expected and actual
// output shown with visible() (escape.h), where the first difference lies with both sides
// around it, the expected and actual endings, stderr where there was any, the files and the
// hint. colour: ANSI colours (style.h). What the escapes mean is left to the end of the whole
// report (escapeLegend, escape.h): escapes, when given, is set to whether this report shows
// one, in the bytes it shows or in the hint. dialogues, when given (dialogue.h): a stdout that
// differs is shown as both dialogues at a console, each with a caret where they first differ,
// then where the stdouts first differ.
std::string describeFailure(const Case& c, const Result& actual, const Verdict& verdict,
                            bool colour = false, bool* escapes = nullptr,
                            const Dialogues* dialogues = nullptr);

// The short report of a failed case, for a reader who is not to see the case's whole input
// and output: in what it differs, where the first difference in each differing text lies
// with both sides around it, the expected and actual endings, and the hint.
std::string describeDifference(const Case& c, const Result& actual, const Verdict& verdict,
                               bool colour = false);

// Where the first difference of a failed case lies: "stdout, line 2, column 5", "exit status",
// "file output.txt, line 1, column 1".
std::string whereItDiffers(const Case& c, const Result& actual, const Verdict& verdict);

}  // namespace runner
