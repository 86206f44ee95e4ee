// digitStats: asks for an integer of at least 10, as often as needed, and prints the sum,
// the product and the number of its decimal digits.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <system_error>

namespace {

// How the reading of one entry ended.
enum class Read { value, unusable, failed };

// Reads the next white-space-delimited token of stdin, of any length, and leaves the byte
// that ended it unread; false when none is left (at the end of input or on a read error).
bool readToken(std::string& token) {
    token.clear();
    int c = std::getc(stdin);
    while (c != EOF && std::isspace(c)) c = std::getc(stdin);
    while (c != EOF && !std::isspace(c)) {
        token += static_cast<char>(c);
        c = std::getc(stdin);
    }
    if (c != EOF) std::ungetc(c, stdin);
    return !token.empty();
}

// Drops what is left of the current input line, its line feed included.
void discardRestOfLine() {
    int c = std::getc(stdin);
    while (c != EOF && c != '\n') c = std::getc(stdin);
}

// The token quoted for a message when it is short and printable, otherwise nothing.
std::string quoted(const std::string& token) {
    if (token.size() > 20) return "";
    for (const char c : token) {
        if (c < 0x21 || c > 0x7e) return "";
    }
    return " (\"" + token + "\")";
}

// Reads the next entry as a 32-bit integer. An entry that is not one is unusable (the user
// may try again); the end of input, a read error or an entry too long for the memory left has
// failed. Both set error to the line to print.
Read readNumber(int& value, std::string& error) {
    std::string token;
    bool got = false;
    try {
        got = readToken(token);
    } catch (const std::bad_alloc&) {
        error = "Error: input: not enough memory.";
        return Read::failed;
    }
    if (std::ferror(stdin) != 0) {
        error = std::string("Error: input: cannot read (") + std::strerror(errno) + ").";
        return Read::failed;
    }
    if (!got) {
        error = "Error: input: the input ended before the number.";
        return Read::failed;
    }
    // from_chars takes a minus sign but no plus sign: a plus is skipped here, "+-5" refused.
    const bool plus = token[0] == '+';
    const char* first = token.data() + (plus ? 1 : 0);
    const char* last = token.data() + token.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::invalid_argument || end != last || (plus && *first == '-')) {
        error = "Error: input: the number is not an integer" + quoted(token) + ".";
        return Read::unusable;
    }
    if (ec == std::errc::result_out_of_range) {
        error = "Error: input: the number is outside the integer range" + quoted(token) + ".";
        return Read::unusable;
    }
    return Read::value;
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

    for (;;) {
        std::printf("Please enter a positive integer >=10 :");
        std::string error;
        const Read read = readNumber(value, error);
        if (read == Read::failed) {
            std::printf("%s\n", error.c_str());
            return closeStdout(1);
        }
        if (read == Read::unusable) {
            std::printf("%s\n", error.c_str());
            discardRestOfLine();
        } else if (value < 10) {
            std::puts("Error : number<10");
        } else {
            break;
        }
    }

    sumProductAndNumDigits(value, sum, count, product);
    std::printf("The sum of digits of the integer %d is %d , and the product is %d\n", value, sum,
                product);
    std::printf("The number the digits of the integer %d is %d", value, count);
    return closeStdout(0);
}
