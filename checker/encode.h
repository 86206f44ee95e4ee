// Bytes as the result files write them: a JSON string, XML character data, a CSV field, a
// YAML scalar, base64; and the one reading of UTF-8 that they, the page and the records' cuts
// share, so that every file takes the same bytes for a character and the same for one that is
// not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace checker {

// ---- UTF-8 -------------------------------------------------------------------------------

// The length of the well-formed UTF-8 sequence that text starts with, and its code point in
// *code, or 0 when the bytes there are none: a byte that starts no sequence, one cut short,
// an overlong form, a surrogate or a code point past U+10FFFF. An empty text starts none.
std::size_t utf8Length(std::string_view text, std::uint32_t* code = nullptr);

// The code point as UTF-8 (a code point up to U+10FFFF).
void appendUtf8(std::string& out, std::uint32_t code);

// The largest cut of text at no more than `limit` bytes that splits no character: a character
// is a well-formed UTF-8 sequence, or one byte that is not part of one.
std::size_t characterCut(std::string_view text, std::size_t limit);

// ---- The formats' encoders -------------------------------------------------------------

// bytes as a JSON string. Valid UTF-8 is kept; a byte that is not part of it becomes the
// code point U+DC00 + byte (a lone surrogate, as Python's surrogateescape reads it back), so
// that no two different outputs are written alike.
std::string jsonString(std::string_view bytes);

// bytes as XML character data (attribute: as an attribute value). XML 1.0 cannot hold
// control bytes, not even as references, nor bytes that are not UTF-8: those are written as
// visible text, \xNN.
std::string xmlText(std::string_view bytes, bool attribute = false);

// A CSV field (RFC 4180): quoted when it holds a comma, a quote, a CR or an LF, quotes
// doubled.
std::string csvField(std::string_view text);

// A YAML double-quoted scalar on one line, with only the escapes that every YAML reader
// knows, TAP::Parser's YAMLish reader among them: \\, \", \t, \n, \r and \xNN for the
// other control characters. A byte that is not UTF-8 is shown as the text \xNN. In a list
// item (item) a colon is \x3A too: the YAMLish reader takes an item with ": " for a mapping.
std::string yamlString(std::string_view text, bool item = false);

// RFC 4648 base64 with padding.
std::string base64(std::string_view bytes);

}  // namespace checker
