// sentenceWords' table of cases, and the texts of its dialogue that its tests build their
// expectations from.
#pragma once

#include <string>
#include <vector>

#include "judge/cases.h"

namespace tables {

runner::Table sentenceWords();

namespace sentenceWordsCases {

// The whole dialogue for a sentence made of these words.
std::string dialogue(const std::vector<std::string>& words);

}  // namespace sentenceWordsCases

}  // namespace tables
