// polygonArea's table of cases, and the texts of its dialogue that its tests build their
// expectations from.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "judge/cases.h"

namespace tables {

runner::Table polygonArea();

namespace polygonAreaCases {

using Corners = std::vector<std::pair<double, double>>;

// The count prompt and the prompts for corners 1 to corners.
std::string prompts(long long corners);

// The area of the outline through the corners, summed edge by edge from corner 2 on and
// closed by the edge from the last corner back to the first.
double shoelace(const Corners& corners);

// The whole output of a run over these corners.
std::string dialogue(const Corners& corners);

}  // namespace polygonAreaCases

}  // namespace tables
