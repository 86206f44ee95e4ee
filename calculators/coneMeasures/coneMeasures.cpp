// coneMeasures: reads the radius and the slant length of a right circular cone in
// centimetres and prints its total surface area and its volume.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// The value of pi in both formulas: exactly this, which sets the last printed digit.
constexpr double pi = 3.141592;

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
    return closeStdout(0);
}
