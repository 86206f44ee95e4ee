/*
 * Turns bytes into printable text in a single pass. escaped() and visible() both hand their whole
 * text to appendEscaped() and differ only in the line break flag. No state outlasts a call, so a
 * text can be shown piece by piece if each call gets the whole text.
 */
#include "judge/escape.h"

namespace runner {

void appendEscaped(std::string& shown, std::string_view text, std::size_t from, std::size_t to,
                   bool lineBreaks) {
    static constexpr char hex[] = "0123456789abcdef";
    std::size_t blanksEnd = 0;  // the end of the run of blanks that the current one is in
    for (std::size_t i = from; i < to; ++i) {
        // Unsigned, so that bytes from 0x80 up give an index of 0 to 15 into hex.
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '\n':
            shown += "\\n";
            if (lineBreaks) shown += '\n';
            break;
        case '\t': shown += "\\t"; break;
        case '\r': shown += "\\r"; break;
        case '\0': shown += "\\0"; break;
        case '\\': shown += "\\\\"; break;
        case ' ':
            // Each run is scanned once: in "ab  \n" the blank at 2 sets the end to 4, and the one
            // at 3 reuses it.
            if (blanksEnd <= i) {
                blanksEnd = i;
                while (blanksEnd < text.size() && text[blanksEnd] == ' ') ++blanksEnd;
            }
            // The size is compared first, so that the index stays inside the text.
            if (blanksEnd == text.size() || text[blanksEnd] == '\n') {
                shown += "\\s";
            } else {
                shown += ' ';
            }
            break;
        default:
            if (c > 0x20 && c < 0x7f) {
                shown += static_cast<char>(c);
            } else {
                shown += "\\x";
                shown += hex[c >> 4];
                shown += hex[c & 0xf];
            }
        }
    }
}

std::string escaped(std::string_view bytes) {
    std::string shown;
    appendEscaped(shown, bytes, 0, bytes.size(), false);
    return shown;
}

std::string visible(std::string_view bytes) {
    std::string shown;
    appendEscaped(shown, bytes, 0, bytes.size(), true);
    return shown;
}

}  // namespace runner
