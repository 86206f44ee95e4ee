/*
 * Turns raw bytes, which may not be valid UTF-8, into text that JSON, XML, CSV, YAML and base64
 * can hold. utf8Length decides what counts as a character: jsonString, xmlText, yamlString and
 * characterCut rely on it and step over either the whole sequence it reports or a single byte when
 * it returns 0. That step of at least one byte is what ends their loops on malformed input.
 * csvField and base64 work on plain bytes and do not look at characters. The functions keep no
 * state between calls.
 */
#include "encode.h"

#include <algorithm>
#include <cstdio>

namespace checker {

namespace {

std::string hex2(unsigned char byte) {
    char text[3];
    std::snprintf(text, sizeof text, "%02x", byte);
    return text;
}

}  // namespace

// ---- UTF-8 -------------------------------------------------------------------------------

std::size_t utf8Length(std::string_view text, std::uint32_t* code) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::uint32_t value = lead;
    std::size_t length = 1;
    // The smallest code point that needs this many bytes; a smaller decoded value is an overlong
    // form.
    std::uint32_t least = 0;
    // The lead byte gives the length and the top bits of the value. 0xC0 and 0xC1 could start
    // nothing but overlong forms, and 0xF5 and above nothing but code points past U+10FFFF, so
    // they fall to the last branch together with stray continuation bytes.
    if (lead < 0x80) {
        length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07u, least = 0x10000;
    } else {
        return 0;
    }
    // Tested before the loop reads ahead, as byte(i) does no bounds check of its own.
    if (length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i) & 0x3Fu);
    }
    // The lead ranges still let some bad sequences through: E0 80 AF decodes to 0x2F, below the
    // least value 0x800, and ED A0 80 to the surrogate 0xD800. *code is written after this test,
    // so a refused text leaves it as it was.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    if (code != nullptr) *code = value;
    return length;
}

// Takes groups of six bits for the continuation bytes and puts what remains at the top in the lead
// byte: U+20AC gives E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::size_t characterCut(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t at = 0;
    while (at < limit) {
        // An invalid byte counts as one character, hence the least step of 1. For "a" followed by
        // the three bytes of U+20AC and a limit of 3, at stops at 1, because 1 + 3 would pass the
        // limit.
        const std::size_t length = std::max<std::size_t>(1, utf8Length(text.substr(at)));
        if (at + length > limit) break;
        at += length;
    }
    return at;
}

// ---- The formats' encoders -------------------------------------------------------------

std::string jsonString(std::string_view bytes) {
    std::string out = "\"";
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80) {
            const std::size_t length = utf8Length(bytes.substr(i));
            if (length > 0) {
                out.append(bytes.substr(i, length));
                i += length;
            } else {
                out += "\\udc" + hex2(byte);
                ++i;
            }
            continue;
        }
        switch (byte) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\u00" + hex2(byte);
            } else {
                out += static_cast<char>(byte);
            }
        }
        ++i;
    }
    return out + "\"";
}

std::string xmlText(std::string_view bytes, bool attribute) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80) {
            std::uint32_t code = 0;
            const std::size_t length = utf8Length(bytes.substr(i), &code);
            // U+FFFE and U+FFFF are not XML characters either.
            if (length > 0 && code != 0xFFFE && code != 0xFFFF) {
                out.append(bytes.substr(i, length));
                i += length;
            } else {
                // U+FFFE is EF BF BE, of which one byte is written here; the two left are
                // continuation bytes that start no sequence and come back to this branch, giving
                // \xef\xbf\xbe.
                out += "\\x" + hex2(byte);
                ++i;
            }
            continue;
        }
        switch (byte) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        // An XML parser turns a literal CR into LF, and a literal tab or LF in an attribute value
        // into a space; character references keep them.
        case '\r': out += "&#13;"; break;
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\x" + hex2(byte);
            } else {
                out += static_cast<char>(byte);
            }
        }
        ++i;
    }
    return out;
}

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

std::string yamlString(std::string_view text, bool item) {
    std::string out = "\"";
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text[0]);
        const std::size_t n = utf8Length(text);
        char hex[8];
        if (item && c == ':') {
            out += "\\x3A";
        } else if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else if (n == 0) {
            // YAML reads \xFF as the code point U+00FF, not as a byte, so the backslash is doubled
            // and the reader gets the four characters \xFF as text.
            std::snprintf(hex, sizeof hex, "\\\\x%02X", c);
            out += hex;
        } else {
            out += text.substr(0, n);
        }
        text.remove_prefix(n == 0 ? 1 : n);
    }
    return out + "\"";
}

std::string base64(std::string_view bytes) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned long group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            group <<= 8;
            if (k < n) group |= static_cast<unsigned char>(bytes[i + k]);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // n input bytes fill n + 1 digits and the rest is padding. "fo" has n = 2, so its
            // group 0x666F00 gives Z, m, 8 and then '='.
            out += k <= n ? digits[(group >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return out;
}

}  // namespace checker
