// evenSum2D: reads twelve integers row by row into a grid of 3 rows and 4 columns and prints
// the sum of the even ones.
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr int rows = 3;
constexpr int columns = 4;

// How reading one value ended.
enum class Read { ok, ended, unreadable, noMemory, notInteger, outOfRange };

// Reads the next white-space-delimited token of standard input, of any length; false when none
// is left (at the end of the input or on a read error, which the caller tells apart with ferror).
bool readToken(std::string& token) {
    token.clear();
    int c = std::getchar();
    while (c != EOF && std::isspace(c)) c = std::getchar();
    while (c != EOF && !std::isspace(c)) {
        token += static_cast<char>(c);
        c = std::getchar();
    }
    return !token.empty();
}

// The next token as an integer: an optional sign and decimal digits within the int range.
Read readInteger(std::string& token, int& value) {
    bool got = false;
    try {
        got = readToken(token);
    } catch (const std::bad_alloc&) {
        return Read::noMemory;
    }
    if (!got) return std::ferror(stdin) != 0 ? Read::unreadable : Read::ended;
    std::string_view digits = token;
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-')) return Read::notInteger;
    }
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (error == std::errc::invalid_argument || stop != end) return Read::notInteger;
    if (error == std::errc::result_out_of_range) return Read::outOfRange;
    return Read::ok;
}

// The token quoted for a message when it is short and printable, otherwise nothing.
std::string quoted(const std::string& token) {
    if (token.size() > 20) return "";
    for (const char c : token) {
        if (c < 0x21 || c > 0x7e) return "";
    }
    return " (\"" + token + "\")";
}

// The error line for a value that could not be read; thing names the value.
std::string inputError(Read outcome, const std::string& token, const std::string& thing) {
    const std::string start = "Error: input: ";
    switch (outcome) {
    case Read::ended: return start + "the input ended before " + thing + ".";
    case Read::unreadable: return start + "cannot read (" + std::strerror(errno) + ").";
    case Read::noMemory: return start + "not enough memory.";
    case Read::notInteger: return start + thing + " is not an integer" + quoted(token) + ".";
    case Read::outOfRange:
    case Read::ok: break;
    }
    return start + thing + " is outside the integer range" + quoted(token) + ".";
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
    // 64 bits: twelve 32-bit elements cannot make a sum beyond its range.
    long long evenSum = 0;
    std::array<std::array<int, columns>, rows> grid{};
    std::string token;

    std::puts("Enter the intger element of a 3*4 2D-array:");
    int element = 0;
    for (auto& gridRow : grid) {
        for (int& cell : gridRow) {
            ++element;
            if (const Read r = readInteger(token, cell); r != Read::ok) {
                std::printf("%s\n",
                            inputError(r, token, "element " + std::to_string(element)).c_str());
                return closeStdout(1);
            }
            if (cell % 2 == 0) evenSum += cell;
        }
    }
    std::printf("\nThe sum of the even array elemnts = %lld", evenSum);
    return closeStdout(0);
}
