/*
 * Turns JSON text into a tree of JsonValue by recursive descent, in one pass. readJsonValue hands
 * the text to a Parser, whose document() reads one value and then accepts nothing but blanks.
 * value() calls itself for what arrays and objects hold, and string() for names and strings. They
 * share one index, i_, which only moves forward; the first fault throws JsonError with that index
 * in its message.
 */
#include "json_reader.h"

#include <charconv>
#include <utility>

#include "encode.h"

namespace checker {

// The parser adds to keys and items in step, so an index found in one serves the other. It leaves
// keys empty in values that are not objects, so these give nullptr without a check of the type.
// The pointer leads into items and holds only while they stay unchanged.
const JsonValue* JsonValue::member(std::string_view name) const {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == name) return &items[i];
    }
    return nullptr;
}

namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    JsonValue document() {
        JsonValue v = value(0);
        space();
        if (i_ != s_.size()) fail("text after the end of the JSON value");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw JsonError(what + " at byte " + std::to_string(i_));
    }

    void space() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
            ++i_;
    }

    // Blanks are passed over even when c is not there, so expect() reports the next real byte: in
    // "[1 2]" the 2, at byte 3.
    bool take(char c) {
        space();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }

    void expect(char c) {
        if (!take(c)) fail(std::string("'") + c + "' expected");
    }

    // Unlike take(), this skips no blanks, because string() also calls it, and there a blank is
    // content.
    bool word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }

    JsonValue value(int depth) {
        // document() starts at 0, so depths 0 to 32 pass: 33 nested brackets are read, and a 34th
        // is refused before the recursion goes on.
        if (depth > jsonDepth) fail("values nested too deeply");
        space();
        if (i_ >= s_.size()) fail("the text ends where a value was expected");
        JsonValue v;
        const char c = s_[i_];
        if (c == '{') {
            ++i_;
            v.type = JsonValue::Type::object;
            if (take('}')) return v;
            do {
                space();
                // string() steps over its first byte without looking, so the quote must be checked
                // here.
                if (i_ >= s_.size() || s_[i_] != '"') fail("a member's name expected");
                std::string key = string();
                expect(':');
                v.keys.push_back(std::move(key));
                v.items.push_back(value(depth + 1));
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            ++i_;
            v.type = JsonValue::Type::array;
            if (take(']')) return v;
            do {
                v.items.push_back(value(depth + 1));
            } while (take(','));
            expect(']');
        } else if (c == '"') {
            v.type = JsonValue::Type::string;
            v.text = string();
        } else if (word("true")) {
            v.type = JsonValue::Type::boolean;
            v.boolean = true;
        } else if (word("false")) {
            v.type = JsonValue::Type::boolean;
        } else if (word("null")) {
            v.type = JsonValue::Type::null;
        } else {
            const std::size_t start = i_;
            while (i_ < s_.size() &&
                   std::string_view("+-0123456789.eE").find(s_[i_]) != std::string_view::npos)
                ++i_;
            if (i_ == start) fail("a value expected");
            v.type = JsonValue::Type::number;
            v.text = std::string(s_.substr(start, i_ - start));
        }
        return v;
    }

    unsigned hex4() {
        if (s_.size() - i_ < 4) fail("a \\u escape cut short");
        unsigned code = 0;
        const auto [end, error] = std::from_chars(s_.data() + i_, s_.data() + i_ + 4, code, 16);
        // from_chars succeeds on a shorter run of digits, so the end counts too: "12zz" gives 0x12
        // but stops two bytes early.
        if (error != std::errc() || end != s_.data() + i_ + 4) fail("a bad \\u escape");
        i_ += 4;
        return code;
    }

    std::string string() {
        ++i_;  // the opening quote
        std::string out;
        while (true) {
            if (i_ >= s_.size()) fail("a string that does not end");
            const char c = s_[i_++];
            if (c == '"') return out;
            // Where char is signed, bytes from 0x80 up would be negative and refused here without
            // the cast.
            if (static_cast<unsigned char>(c) < 0x20) fail("a control byte in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) fail("a string that does not end");
            const char e = s_[i_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned code = hex4();
                if (code >= 0xD800 && code <= 0xDBFF && word("\\u")) {
                    const unsigned low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF) fail("a surrogate pair cut short");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC80 && code <= 0xDCFF) {
                    out += static_cast<char>(code - 0xDC00);  // a byte that was not UTF-8
                    break;
                } else if (code >= 0xD800 && code <= 0xDFFF) {
                    // The byte range lies inside this one, so it has to be tested first.
                    fail("a lone surrogate");
                }
                appendUtf8(out, code);
                break;
            }
            default: fail("an unknown escape");
            }
        }
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

JsonValue readJsonValue(std::string_view text) { return Parser(text).document(); }

}  // namespace checker
