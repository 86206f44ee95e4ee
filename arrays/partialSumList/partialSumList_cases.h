// partialSumList's table of cases, and the texts of its dialogue that its tests build their
// expectations from.
#pragma once

#include <string>
#include <vector>

#include "judge/cases.h"

namespace tables {

runner::Table partialSumList();

namespace partialSumListCases {

// The size prompt and the prompts for elements 1 to elements.
std::string prompts(long long elements);

// The whole output of a run over these elements: the prompts, the heading and the running
// sums, each followed by two spaces.
std::string dialogue(const std::vector<long long>& elements);

}  // namespace partialSumListCases

}  // namespace tables
