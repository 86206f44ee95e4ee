// arraySearch2D: reads twelve integers row by row into a grid of 4 rows and 3 columns, then a
// value, and tells where the value occurs first when the grid is scanned column by column.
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

constexpr int rows = 4;
constexpr int columns = 3;
using Grid = std::array<std::array<int, columns>, rows>;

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

// Reads the next white-space-delimited token of in, of any length. False when there is none:
// at the end of the input, with error 0, or when a read failed, with error set to its errno.
bool readToken(std::FILE* in, std::string& token, int& error) {
    token.clear();
    int c = std::getc(in);
    while (c != EOF && isSpace(static_cast<char>(c))) c = std::getc(in);
    while (c != EOF && !isSpace(static_cast<char>(c))) {
        token += static_cast<char>(c);
        c = std::getc(in);
    }
    error = c == EOF && std::ferror(in) != 0 ? errno : 0;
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

// Reads the next token of stdin as the integer named by what. Returns the error line to print
// when it cannot be used, or an empty text when value holds the number read.
std::string readInteger(const std::string& what, int& value) {
    std::string token;
    int error = 0;
    if (!readToken(stdin, token, error)) {
        if (error != 0)
            return std::string("Error: input: cannot read (") + std::strerror(error) + ").";
        return "Error: input: the input ended before " + what + ".";
    }
    switch (parseInteger(token, value)) {
    case Parsed::notInteger:
        return "Error: input: " + what + " is not an integer" + quoted(token) + ".";
    case Parsed::outOfRange:
        return "Error: input: " + what + " is outside the integer range" + quoted(token) + ".";
    case Parsed::ok: break;
    }
    return "";
}

// Scans the grid column by column, each column from row 0 down, and gives the position of the
// first element equal to value, or -1, -1 when there is none.
void linearSearch2D(const Grid& grid, int value, int& row, int& column) {
    for (int j = 0; j < columns; ++j) {
        for (int i = 0; i < rows; ++i) {
            if (grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] == value) {
                row = i;
                column = j;
                return;
            }
        }
    }
    row = -1;
    column = -1;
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
    Grid grid{};
    int value = 0;
    int row = 0;
    int column = 0;

    std::puts("Enter the intger element of a 4*3 int array row-wise:");
    try {
        int element = 0;
        for (auto& gridRow : grid) {
            for (int& cell : gridRow) {
                ++element;
                const std::string error = readInteger("element " + std::to_string(element), cell);
                if (!error.empty()) {
                    std::printf("%s\n", error.c_str());
                    return closeStdout(1);
                }
            }
        }
        std::printf("Enter the integer value to search for:");
        const std::string error = readInteger("the search value", value);
        if (!error.empty()) {
            std::printf("%s\n", error.c_str());
            return closeStdout(1);
        }

        linearSearch2D(grid, value, row, column);
        if (row == -1 && column == -1) {
            std::printf("\nThe value %d does not exist in the Array.", value);
        } else {
            std::printf("\nThe value %d exists in the Array at (row %d, column %d)", value, row,
                        column);
        }
    } catch (const std::bad_alloc&) {
        std::printf("Error: input: not enough memory.\n");
        return closeStdout(1);
    }
    return closeStdout(0);
}
