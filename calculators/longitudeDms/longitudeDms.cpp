// longitudeDms: reads a longitude in decimal degrees from 0 to 180 and prints it as whole
// degrees, whole minutes and seconds.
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

// Splits a longitude of 0 to 180 into whole degrees, whole minutes and seconds. Each part is
// cut, not rounded, and nothing carries: a minutes value just short of a whole number leaves
// 60 seconds. The minutes value is rounded to a double before it is cut.
void toDegreesMinutesAndSeconds(double longitude, int& degrees, int& minutes, double& seconds) {
    degrees = static_cast<int>(longitude);
    const double minutesValue = (longitude - degrees) * 60;
    minutes = static_cast<int>(minutesValue);
    seconds = (minutesValue - minutes) * 60;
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
    double longitude = 0.0;
    int degrees = 0;
    int minutes = 0;
    double seconds = 0.0;

    std::printf("Enter longitude in decimal degrees[0 to 180]:");
    try {
        const std::string error = readReal("the longitude", longitude);
        if (!error.empty()) {
            std::printf("%s\n", error.c_str());
            return closeStdout(1);
        }
        // A value that is not a number passes both comparisons but lies in no range, and it
        // cannot be cut to whole degrees.
        if (longitude < 0 || longitude > 180 || std::isnan(longitude)) {
            std::printf("Error : Invalid input.");
            return closeStdout(0);
        }

        toDegreesMinutesAndSeconds(longitude, degrees, minutes, seconds);
        std::printf("The longitude In degress, minutes, and seconds is ; %d,%d,%.6f", degrees,
                    minutes, seconds);
    } catch (const std::bad_alloc&) {
        std::printf("Error: input: not enough memory.\n");
        return closeStdout(1);
    }
    return closeStdout(0);
}
