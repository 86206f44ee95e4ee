// longitudeDms: reads a longitude in decimal degrees from 0 to 180 and prints it as whole
// degrees, whole minutes and seconds.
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
    std::printf("The longitude In degress, minutes, and seconds is ; %d,%d,%.6f", degrees, minutes,
                seconds);
    return closeStdout(0);
}
