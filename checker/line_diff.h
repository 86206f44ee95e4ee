// Which characters of two texts differ, as the page marks them between an expected and an
// actual output: the lines that differ first, then within each stretch of differing lines the
// characters outside a shortest edit script between them (Myers' algorithm), with agreements
// too short to help the reader taken as changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace checker {

// A text's characters in order: each well-formed UTF-8 sequence, and each byte that is not
// part of one, as views of the text.
std::vector<std::string_view> charactersOf(std::string_view text);

// For the characters of a and b (charactersOf each text), which of them differ.
std::pair<std::vector<bool>, std::vector<bool>> differingCharacters(
    const std::vector<std::string_view>& a, const std::vector<std::string_view>& b);

// A shortest edit script from a to b: '=' a token in both, '-' one only in a, '+' one only in
// b; nothing when it takes more edits than can be searched for in about twenty million steps
// (the search costs about n + m steps for each edit), and never more than 1000.
std::optional<std::string> editScript(const std::vector<std::string_view>& a,
                                      const std::vector<std::string_view>& b);

// A shortest script between two texts that have little in common agrees on scattered single
// characters, which marked as equal would make the difference harder to read. Every run of
// agreeing tokens that is no longer than the changes on each side of it becomes a change too
// (deleted and inserted again), until no such run is left.
void keepLongAgreements(std::string& ops);

}  // namespace checker
