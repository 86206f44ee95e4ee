// A console program's run as a learner sees it at a console: the program's stdout with each
// line of the input where it was typed, once the program waited for it, so that an answer
// typed behind a prompt stands on the prompt's line and what the program prints after it
// stands on the next.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "judge/cases.h"
#include "run/run_types.h"

namespace runner {

// out with each line of input put in at the offset of out where it was typed (typedAt, as
// Result::typedAt has it, one offset a line in order, none smaller than the one before). The
// lines past typedAt's offsets were never typed and are left out.
std::string dialogueOf(std::string_view out, std::string_view input,
                       const std::vector<std::size_t>& typedAt);

// Both sides of a failed case at a console: what our build shows there, and what the program
// showed.
struct Dialogues {
    std::string expected;
    std::string actual;
};

// Whether c's run can be shown as a dialogue: its input is lines typed at a console (stdin a
// pipe or a terminal, stdout where a console's is, the input a few lines each ended by a line
// feed), which a terminal run can type one at a time.
bool showsDialogue(const Case& c);

// The options of a run that shows c as a dialogue: base as optionsFor(c) sets it up, on a
// terminal whose input is typed one line at a time (Options::typeEachLine), for 5 s at most,
// and ended a quarter of a second after it is found waiting for more.
Options dialogueOptions(const Case& c, Options base);

// Both dialogues of c, from its runs with dialogueOptions: ours, by our build, and theirs, by the
// program whose run judged against c is actual. None where the dialogues would not show the
// texts that were judged: where the stdouts agree, where our build did not type every line, print
// the stdout actual is held to and end as c expects, where theirs printed other bytes than actual,
// or where either dialogue is too long to show whole (more than dialogueLimit bytes).
std::optional<Dialogues> dialoguesOf(const Case& c, const Result& actual, const Result& ours,
                                     const Result& theirs);

inline constexpr std::size_t dialogueLimit = 2000;

// Both dialogues of a failed case c whose run is actual, from two runs on a terminal (our
// build's command ours and the program's command theirs, each with its own options as for
// c's run), or none where showsDialogue(c) is false or dialoguesOf gives none.
std::optional<Dialogues> consoleDialogues(const Case& c, const Result& actual,
                                          const std::vector<std::string>& ours,
                                          const Options& oursOptions,
                                          const std::vector<std::string>& theirs,
                                          const Options& theirsOptions);

}  // namespace runner
