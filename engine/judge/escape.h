// The one way bytes are shown to a reader: in every report, hint and message that shows bytes
// a program chose, so that two texts that look alike never differ unseen and nothing a program
// printed can act on the reader's terminal.
//
// Printable ASCII (0x21 to 0x7e) and a blank inside a line are shown as they are; a line feed
// as \n, a tab as \t, a carriage return as \r, a NUL byte as \0, a backslash as \\, every other
// byte as \xNN (hexadecimal); and each blank of a run that ends a line or the text as \s
// ("ab  \n" shows as ab\s\s\n).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace runner {

// The bytes on one line.
std::string escaped(std::string_view bytes);

// The bytes with their lines kept apart: each \n is shown as its escape followed by a real
// line break.
std::string visible(std::string_view bytes);

// Appends text[from, to) as escaped() shows it, or as visible() does with lineBreaks. Whether a
// blank is marked depends on what follows it in the whole text, also past `to`.
void appendEscaped(std::string& shown, std::string_view text, std::size_t from, std::size_t to,
                   bool lineBreaks);

// What the escapes mean, for the end of a report.
inline constexpr std::string_view escapeLegend =
    "(\\n is a line feed, \\t a tab, \\r a carriage return, \\0 a NUL byte, \\\\ a backslash, "
    "\\xNN the byte NN in hexadecimal, \\s a blank at the end of a line)";

}  // namespace runner
