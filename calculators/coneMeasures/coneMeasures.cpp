// coneMeasures: reads the radius and the slant length of a right circular cone in
// centimetres and prints its total surface area and its volume.
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace {

// The value of pi in both formulas: exactly this, which sets the last printed digit.
constexpr double pi = 3.141592;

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

// True when the whole token is a real number in a form that strtod reads.
bool parseReal(std::string_view token, double& value) {
    const std::string terminated(token);  // strtod needs a terminating zero
    char* end = nullptr;
    value = std::strtod(terminated.c_str(), &end);
    return end == terminated.c_str() + terminated.size();
}

// The token quoted for a message when it is short and printable, otherwise nothing.
std::string quoted(std::string_view token) {
    if (token.size() > 20) return "";
    for (const char c : token) {
        if (c < 0x21 || c > 0x7e) return "";
    }
    return " (\"" + std::string(token) + "\")";
}

// Reads the next token of stdin as the real named by what. Returns the error line to print
// when it cannot be used, or an empty text when value holds the number read.
std::string readReal(const std::string& what, double& value) {
    std::string token;
    int error = 0;
    if (!readToken(stdin, token, error)) {
        if (error != 0)
            return std::string("Error: input: cannot read (") + std::strerror(error) + ").";
        return "Error: input: the input ended before " + what + ".";
    }
    if (!parseReal(token, value))
        return "Error: input: " + what + " is not a number" + quoted(token) + ".";
    return "";
}

// Prompts for the radius and the slant length and reads them, in that order. Returns the
// error line to print when the input cannot be used, or an empty text.
std::string getInput(double& radius, double& slant) {
    std::printf("Enter the radius[cm] and the slant length [cm] of the cone: ");
    std::string error = readReal("the radius", radius);
    if (error.empty()) error = readReal("the slant length", slant);
    return error;
}

// Sets the total surface area and the volume of the cone. The slant length is derived
// again from the height and the radius.
void computeResults(double radius, double height, double& area, double& volume) {
    const double baseFactor = radius * pi;
    const double slant = std::sqrt(height * height + radius * radius);
    area = (slant + radius) * baseFactor;
    volume = radius * pi * radius * height / 3;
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
    double radius = 0.0;
    double slant = 0.0;
    double height = 0.0;
    double area = 0.0;
    double volume = 0.0;

    try {
        const std::string error = getInput(radius, slant);
        if (!error.empty()) {
            std::printf("%s\n", error.c_str());
            return closeStdout(1);
        }
        if (radius < 0 || slant < 0 || radius > slant) {
            std::printf("Erorr: Invalid ");
            return closeStdout(0);
        }

        height = std::sqrt(slant * slant - radius * radius);
        computeResults(radius, height, area, volume);
        std::printf("Area= %.2f squre cm\n", area);
        std::printf("Volume= %.2f cubic cm", volume);
    } catch (const std::bad_alloc&) {
        std::printf("Error: input: not enough memory.\n");
        return closeStdout(1);
    }
    return closeStdout(0);
}
