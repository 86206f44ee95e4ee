// A reader of JSON text (RFC 8259) into values, for the checker's own record files (--merge).
// Strings are bytes: \uXXXX escapes become UTF-8, and a lone \udcXX, which jsonString writes for
// a byte that is not UTF-8, becomes that byte again.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace checker {

struct JsonValue {
    enum class Type { null, boolean, number, string, array, object } type = Type::null;
    bool boolean = false;
    std::string text;               // a string's bytes, or a number as written
    std::vector<JsonValue> items;   // an array's, or an object's members' values
    std::vector<std::string> keys;  // an object's members' names

    // The object's first member of that name, or nullptr.
    const JsonValue* member(std::string_view name) const;
};

// Text that is not JSON; what() says what is wrong and at which byte ("a value expected at
// byte 3").
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value that the whole text holds (blanks around it allowed); values nested more than
// jsonDepth deep are refused, so that no text can exhaust the stack. Throws JsonError.
inline constexpr int jsonDepth = 32;
JsonValue readJsonValue(std::string_view text);

}  // namespace checker
