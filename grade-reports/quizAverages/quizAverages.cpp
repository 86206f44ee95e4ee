// quizAverages: reads five student records (an ID and five quiz grades each) from grades.txt
// and prints a table of each student's ID and average over the five quizzes.
#include <array>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr std::size_t students = 5;
constexpr std::size_t quizzes = 5;
constexpr const char* fileName = "grades.txt";

using GradeTable = std::array<std::array<double, quizzes>, students>;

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

std::string fileError(const std::string& what) {
    return std::string("Error: ") + fileName + ": " + what + ".";
}

// The error line for a token that could not be read: the file failed with error, or it
// ended early.
std::string missingError(int error, const std::string& ended) {
    if (error != 0) return fileError(std::string("cannot read (") + std::strerror(error) + ")");
    return fileError(ended);
}

// Reads the ID of record `record` (counted from 1). Returns the error line, or an empty text.
std::string readId(std::FILE* in, std::size_t record, int& id) {
    const std::string number = std::to_string(record);
    std::string token;
    int error = 0;
    if (!readToken(in, token, error)) {
        return missingError(error, "the file ends before record " + number);
    }
    switch (parseInteger(token, id)) {
    case Parsed::notInteger:
        return fileError("the ID of record " + number + " is not an integer" + quoted(token));
    case Parsed::outOfRange:
        return fileError("the ID of record " + number + " is outside the integer range" +
                         quoted(token));
    case Parsed::ok: break;
    }
    return "";
}

// Reads grade `quiz` of record `record` (both counted from 1). Returns the error line, or an
// empty text.
std::string readGrade(std::FILE* in, std::size_t record, std::size_t quiz, double& grade) {
    static constexpr std::array<const char*, quizzes> ordinals = {"1st", "2nd", "3rd", "4th",
                                                                  "5th"};
    const std::string number = std::to_string(record);
    std::string token;
    int error = 0;
    if (!readToken(in, token, error)) {
        return missingError(
            error, "record " + number + " ends before its " + ordinals[quiz - 1] + " grade");
    }
    double value = 0.0;
    if (!parseReal(token, value)) {
        return fileError("record " + number + ", grade " + std::to_string(quiz) +
                         " is not a number" + quoted(token));
    }
    grade = value;
    return "";
}

// Sets each student's average: the sum of the five grades divided by 5.0.
void studentAverage(const GradeTable& grades, std::span<double, students> averages) {
    for (std::size_t s = 0; s < students; ++s) {
        double sum = 0.0;
        for (std::size_t q = 0; q < quizzes; ++q) sum += grades[s][q];
        averages[s] = sum / 5.0;
    }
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
    std::array<int, students> ids{};
    GradeTable grades{};
    std::array<double, students> averages{};

    std::FILE* in = std::fopen(fileName, "r");
    if (in == nullptr) {
        std::printf("Error in opening grades.txt");
        std::exit(closeStdout(1));
    }

    try {
        // Record after record: the ID, then its five grades. Nothing after the fifth is read.
        std::string error;
        for (std::size_t s = 0; s < students && error.empty(); ++s) {
            error = readId(in, s + 1, ids[s]);
            for (std::size_t q = 0; q < quizzes && error.empty(); ++q) {
                error = readGrade(in, s + 1, q + 1, grades[s][q]);
            }
        }
        if (!error.empty()) {
            std::fclose(in);
            std::printf("%s\n", error.c_str());
            return closeStdout(1);
        }

        studentAverage(grades, averages);

        std::puts("  ID\t    Quiz Average");
        for (std::size_t s = 0; s < students; ++s) {
            std::printf("%d\t\t%.1f\n", ids[s], averages[s]);
        }
    } catch (const std::bad_alloc&) {
        std::fclose(in);
        std::printf("Error: grades.txt: not enough memory.\n");
        return closeStdout(1);
    }
    std::fclose(in);
    return closeStdout(0);
}
