// The HTML report: one self-contained page (no network, no external script, style or font) that
// shows what a check found, for one learner or for a class, made from the records of results.h.
// The page shows only what the records hold, so it follows the Reveal level they were made at.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "results.h"

namespace checker {

// The page of one learner: each program with its score (or why it was not checked, with the
// build log), each failing case with its hint, its ending, the command that reruns it and, as
// far as the record holds them, its input and its expected and actual output side by side with
// the differing characters marked; the passed cases folded. Its title names the learner: the
// record's name, or else `name` (the folder checked).
std::string learnerPage(const LearnerRecord& learner, const std::string& name = "");

// The page of a class: a table of the learners with their total and, by `programs` (the
// columns, in this order), each program's points and a mark; the class summary (summary.h):
// per program the cases not every learner passes with how many do, those everyone passes in
// one folded line, and the kinds of mistake with how many learners made each; then every
// learner's own report, folded, opened by the learner's row, with the passed cases counted,
// not listed.
std::string classPage(const std::vector<LearnerRecord>& learners,
                      const std::vector<std::string>& programs);

// Text as HTML shows it: <, >, &, " and ' escaped, a byte that is not UTF-8 written as \xNN,
// and a control byte other than a line feed or a tab as its visible glyph.
std::string htmlText(std::string_view text);

// Bytes a program chose, as the page shows them inside a <pre>: every blank, tab, line feed,
// control byte, byte that is not UTF-8 and invisible character as a visible glyph in a
// <span class="g"> whose title names it (a line feed's glyph is followed by a real line break),
// everything else as htmlText() shows it.
std::string htmlBytes(std::string_view bytes);

}  // namespace checker
