// scoreStats: reads the grades in scores.txt and prints their average, the grades in file
// order, and how many of them lie strictly above the average.
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>

namespace {

constexpr int capacity = 30;
constexpr const char* fileName = "scores.txt";

// Reads the next white-space-delimited token of in, of any length; false when none is left
// (at the end of the file or on a read error, which the caller tells apart with ferror).
bool readToken(std::FILE* in, std::string& token) {
    token.clear();
    int c = std::getc(in);
    while (c != EOF && std::isspace(c)) c = std::getc(in);
    while (c != EOF && !std::isspace(c)) {
        token += static_cast<char>(c);
        c = std::getc(in);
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

// Reads every grade of scores.txt into grades and sets count and their average. Returns the
// error line to print when the file cannot be used, or an empty text.
std::string readGrades(std::span<double, capacity> grades, int& count, double& average) {
    double sum = 0.0;
    count = 0;
    std::FILE* in = std::fopen(fileName, "r");
    if (in == nullptr) {
        return std::string("Error: ") + fileName + ": cannot open (" + std::strerror(errno) + ").";
    }
    std::string error;
    try {
        std::string token;
        while (error.empty() && readToken(in, token)) {
            double value = 0.0;
            if (!parseReal(token, value)) {
                error = std::string("Error: ") + fileName + ": value " + std::to_string(count + 1) +
                        " is not a number" + quoted(token) + ".";
            } else if (count == capacity) {
                error = std::string("Error: ") + fileName + ": the file holds more than " +
                        std::to_string(capacity) + " grades.";
            } else {
                grades[static_cast<std::size_t>(count)] = value;
                ++count;
                sum += value;
            }
        }
    } catch (const std::bad_alloc&) {
        // A token too long for the memory left; its storage is already released here.
        error = std::string("Error: ") + fileName + ": not enough memory.";
    }
    if (error.empty() && std::ferror(in) != 0) {
        error = std::string("Error: ") + fileName + ": cannot read (" + std::strerror(errno) + ").";
    }
    std::fclose(in);
    average = sum / static_cast<double>(count);
    return error;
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
    std::array<double, capacity> grades{};
    int count = 0;
    double average = 0.0;
    int aboveAverage = 0;

    const std::string error = readGrades(grades, count, average);
    if (!error.empty()) {
        std::printf("%s\n", error.c_str());
        return closeStdout(1);
    }

    std::printf("Average = %.1f \n", average);
    std::printf("\nThe grades are: ");
    for (int i = 0; i < count; ++i) {
        const double grade = grades[static_cast<std::size_t>(i)];
        std::printf("%.1f ", grade);
        if (grade > average) ++aboveAverage;
    }
    std::printf("\n\nNumber of grades above the average = %d", aboveAverage);
    return closeStdout(0);
}
