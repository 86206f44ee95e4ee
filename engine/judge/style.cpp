/*
 * Wraps report text in ANSI colour escapes and sets prefixes before its lines; both functions
 * return a new string and keep no state.
 */
#include "judge/style.h"

#include <algorithm>

namespace runner {

std::string paint(Colour colour, std::string_view text, bool on) {
    if (!on) return std::string(text);
    const char* code = "";
    switch (colour) {
    case Colour::heading: code = "1"; break;
    case Colour::expected: code = "32"; break;
    case Colour::actual: code = "31"; break;
    case Colour::hint: code = "33"; break;
    case Colour::pass: code = "32"; break;
    case Colour::fail: code = "1;31"; break;
    }
    return "\x1b[" + std::string(code) + "m" + std::string(text) + "\x1b[0m";
}

std::string indented(std::string_view text, std::string_view first, std::string_view rest) {
    std::string out;
    for (std::size_t start = 0; start < text.size();) {
        // With no line feed left, find gives npos and min makes it the text's size, so end + 1
        // lies past the size and ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        out += start == 0 ? first : rest;
        out += text.substr(start, end - start);
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace runner
