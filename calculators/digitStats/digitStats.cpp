// digitStats: asks for an integer of at least 10, as often as needed, and prints the sum,
// the product and the number of its decimal digits.
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// The white space that "%s" and "%d" skip in the C locale: space, \t, \n, \v, \f and \r,
// looked up in the table that every program of the suite that reads tokens uses.
constexpr std::array<bool, 256> spaceTable = [] {
    std::array<bool, 256> table{};
    for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}();

constexpr bool isSpace(char c) { return spaceTable[static_cast<unsigned char>(c)]; }

// Reads the next white-space-delimited token of in, of any length, and leaves the byte that
// ended it unread: when a refused entry ends its line, dropping the rest of that line then
// takes only its line feed, not the next line. False when there is none: at the end of the
// input, with error 0, or when a read failed, with error set to its errno.
bool readTokenLeavingEnd(std::FILE* in, std::string& token, int& error) {
    token.clear();
    int c = std::getc(in);
    while (c != EOF && isSpace(static_cast<char>(c))) c = std::getc(in);
    while (c != EOF && !isSpace(static_cast<char>(c))) {
        token += static_cast<char>(c);
        c = std::getc(in);
    }
    error = c == EOF && std::ferror(in) != 0 ? errno : 0;
    if (c != EOF) std::ungetc(c, in);
    return error == 0 && !token.empty();
}

// How a token reads as an integer.
enum class Parsed { ok, notInteger, outOfRange };

// Whether the whole token is a decimal integer, an optional sign (+ or -) and digits, within
// the range of int. from_chars takes a minus sign but no plus sign: a plus is skipped here,
// and "+-5" stays refused.
Parsed parseInteger(std::string_view token, int& value) {
    if (token.starts_with('+') && !token.starts_with("+-")) token.remove_prefix(1);
    const char* const end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value);
    if (error == std::errc::invalid_argument || stop != end) return Parsed::notInteger;
    if (error == std::errc::result_out_of_range) return Parsed::outOfRange;
    return Parsed::ok;
}

// The token quoted for a message when it is short and printable, otherwise nothing.
std::string quoted(std::string_view token) {
    if (token.size() > 20) return "";
    for (const char c : token) {
        if (c < 0x21 || c > 0x7e) return "";
    }
    return " (\"" + std::string(token) + "\")";
}

// Reads the next entry of stdin as the number asked for. Returns the error line to print when
// it cannot be used, or an empty text when value holds the number read. retry tells whether
// the user may try again: yes after an entry that is not a usable integer, no at the end of
// the input or after a read error.
std::string readNumber(int& value, bool& retry) {
    std::string token;
    int error = 0;
    retry = false;
    if (!readTokenLeavingEnd(stdin, token, error)) {
        if (error != 0)
            return std::string("Error: input: cannot read (") + std::strerror(error) + ").";
        return "Error: input: the input ended before the number.";
    }
    retry = true;
    switch (parseInteger(token, value)) {
    case Parsed::notInteger:
        return "Error: input: the number is not an integer" + quoted(token) + ".";
    case Parsed::outOfRange:
        return "Error: input: the number is outside the integer range" + quoted(token) + ".";
    case Parsed::ok: break;
    }
    return "";
}

// Drops what is left of the current input line, its line feed included.
void discardRestOfLine() {
    int c = std::getc(stdin);
    while (c != EOF && c != '\n') c = std::getc(stdin);
}

// Sets sum, count and product from the decimal digits of value, units digit first.
void sumProductAndNumDigits(int value, int& sum, int& count, int& product) {
    sum = 0;
    product = 1;
    count = 0;
    do {
        const int digit = value % 10;
        value /= 10;
        sum += digit;
        product *= digit;
        ++count;
    } while (value > 0);
}

// Flushes and closes standard output. Output that could not be written makes the run a
// failure, reported on standard error, the only place left to report it. A standard output
// that was closed from the start is no failure when nothing was written to it.
int closeStdout(int status) {
    errno = 0;
    const bool flushFailed = std::fflush(stdout) != 0;
    int error = errno;  // why the flush failed, read before any other call
    bool failed = flushFailed || std::ferror(stdout) != 0;
    errno = 0;
    if (std::fclose(stdout) != 0 && !failed) {
        if (errno == EBADF) return status;
        failed = true;
        error = errno;
    }
    if (failed) {
        std::fprintf(stderr, "Error: output: cannot write (%s).\n",
                     std::strerror(error != 0 ? error : EIO));
        return 1;
    }
    return status;
}

}  // namespace

int main() {
    int value = 0;
    int sum = 0;
    int count = 0;
    int product = 0;

    try {
        for (;;) {
            std::printf("Please enter a positive integer >=10 :");
            bool retry = false;
            const std::string error = readNumber(value, retry);
            if (!error.empty()) {
                std::printf("%s\n", error.c_str());
                if (!retry) return closeStdout(1);
                discardRestOfLine();
            } else if (value < 10) {
                std::puts("Error : number<10");
            } else {
                break;
            }
        }

        sumProductAndNumDigits(value, sum, count, product);
        std::printf("The sum of digits of the integer %d is %d , and the product is %d\n", value,
                    sum, product);
        std::printf("The number the digits of the integer %d is %d", value, count);
    } catch (const std::bad_alloc&) {
        std::printf("Error: input: not enough memory.\n");
        return closeStdout(1);
    }
    return closeStdout(0);
}
