// twoNumbers: reads the product and the sum of two numbers and prints the two numbers, the
// larger first, as the roots of x * x - sum * x + product = 0.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// Reads the next white-space-delimited token of stdin, of any length; false when none is
// left (at the end of input or on a read error, which the caller tells apart with ferror).
bool readToken(std::string& token) {
    token.clear();
    int c = std::getc(stdin);
    while (c != EOF && std::isspace(c)) c = std::getc(stdin);
    while (c != EOF && !std::isspace(c)) {
        token += static_cast<char>(c);
        c = std::getc(stdin);
    }
    return !token.empty();
}

// True when the whole token is a real number in a form that "%lf" reads.
bool parseReal(const std::string& token, double& value) {
    char* end = nullptr;
    value = std::strtod(token.c_str(), &end);
    return end == token.c_str() + token.size();
}

// The token quoted for a message when it is short and printable, otherwise nothing.
std::string quoted(const std::string& token) {
    if (token.size() > 20) return "";
    for (const char c : token) {
        if (c < 0x21 || c > 0x7e) return "";
    }
    return " (\"" + token + "\")";
}

// Reads the next token of stdin as the real named by what. Returns the error line to print
// when it cannot be used, or an empty text when value holds the number read.
std::string readReal(const char* what, double& value) {
    std::string token;
    bool got = false;
    try {
        got = readToken(token);
    } catch (const std::bad_alloc&) {
        return "Error: input: not enough memory.";
    }
    if (std::ferror(stdin) != 0) {
        return std::string("Error: input: cannot read (") + std::strerror(errno) + ").";
    }
    if (!got) return std::string("Error: input: the input ended before ") + what + ".";
    if (!parseReal(token, value)) {
        return std::string("Error: input: ") + what + " is not a number" + quoted(token) + ".";
    }
    return "";
}

// Sets num1 and num2 to the larger and the smaller number whose sum and product are given.
// A negative discriminant has no real roots and leaves both not a number.
void findNumbers(double sum, double product, double& num1, double& num2) {
    const double d = sum * sum - 4 * product;
    num1 = (sum + std::sqrt(d)) / 2;
    num2 = (sum - std::sqrt(d)) / 2;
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
    double product = 0.0;
    double sum = 0.0;
    double num1 = 0.0;
    double num2 = 0.0;

    std::printf("Enter the product and sum of two numbers :");
    std::string error = readReal("the product", product);
    if (error.empty()) error = readReal("the sum", sum);
    if (!error.empty()) {
        std::printf("%s\n", error.c_str());
        return closeStdout(1);
    }

    findNumbers(sum, product, num1, num2);
    std::printf("num1= %.6f, num2= %.6f", num1, num2);
    return closeStdout(0);
}
