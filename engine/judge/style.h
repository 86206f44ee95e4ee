// How the reports look: the one colour scheme of the checker's report and the tests' failure
// messages, and the one way their lines are indented.
#pragma once

#include <string>
#include <string_view>

namespace runner {

// What a colour marks in a report.
enum class Colour {
    heading,   // bold: the name of each part of a failure's report
    expected,  // green: what the case expects
    actual,    // red: what the program did
    hint,      // yellow
    pass,      // green: a case that passes, a program whose cases all pass
    fail,      // bold red: a case that fails, a program with one that fails
};

// text in the colour (ANSI escapes) when on, else text as it is.
std::string paint(Colour colour, std::string_view text, bool on);

// Every line of text with `first` in front of the first line and `rest` in front of the
// others, each ending with a line feed; an empty line gets its prefix too. Empty for an empty
// text; a final line feed ends the last line and starts none.
std::string indented(std::string_view text, std::string_view first, std::string_view rest);
inline std::string indented(std::string_view text, std::string_view prefix) {
    return indented(text, prefix, prefix);
}

}  // namespace runner
