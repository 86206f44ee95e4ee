// scoreStats: reads the grades in scores.txt and prints their average, the grades in file
// order, and how many of them lie strictly above the average.
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>

namespace {

constexpr int capacity = 30;
constexpr const char* fileName = "scores.txt";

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

// Reads every grade of scores.txt into grades and sets count and their average. Returns the
// error line to print when the file cannot be used, or an empty text.
std::string readGrades(std::span<double, capacity> grades, int& count, double& average) {
    double sum = 0.0;
    count = 0;
    std::FILE* in = std::fopen(fileName, "r");
    if (in == nullptr) {
        return std::string("Error: ") + fileName + ": cannot open (" + std::strerror(errno) + ").";
    }
    std::string line;
    std::string token;
    int error = 0;
    while (line.empty() && readToken(in, token, error)) {
        double value = 0.0;
        if (!parseReal(token, value)) {
            line = std::string("Error: ") + fileName + ": value " + std::to_string(count + 1) +
                   " is not a number" + quoted(token) + ".";
        } else if (count == capacity) {
            line = std::string("Error: ") + fileName + ": the file holds more than " +
                   std::to_string(capacity) + " grades.";
        } else {
            grades[static_cast<std::size_t>(count)] = value;
            ++count;
            sum += value;
        }
    }
    if (error != 0) {
        line = std::string("Error: ") + fileName + ": cannot read (" + std::strerror(error) + ").";
    }
    std::fclose(in);
    average = sum / static_cast<double>(count);
    return line;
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

    try {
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
    } catch (const std::bad_alloc&) {
        std::printf("Error: scores.txt: not enough memory.\n");
        return closeStdout(1);
    }
    return closeStdout(0);
}
