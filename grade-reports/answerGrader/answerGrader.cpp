// answerGrader: grades six students' answers to a five-question true/false quiz against the
// built-in answer sheet, 5 points for each matching answer, and prints each student's grade.
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>

namespace {

constexpr std::size_t questions = 5;
constexpr std::size_t students = 6;
constexpr int pointsPerAnswer = 5;

// One answer per question, 'T' or 'F'; no terminating zero.
using Answers = std::array<char, questions>;

// Sets each student's grade: 5 points for every answer equal to the answer sheet's.
void getGrades(const Answers& answerSheet, const std::array<Answers, students>& answers,
               std::span<int, students> grades) {
    for (std::size_t i = 0; i < students; ++i) {
        grades[i] = 0;
        for (std::size_t j = 0; j < questions; ++j) {
            if (answers[i][j] == answerSheet[j]) grades[i] += pointsPerAnswer;
        }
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
    const Answers answerSheet = {'T', 'T', 'F', 'F', 'T'};
    const std::array<Answers, students> answers = {{
        {'T', 'F', 'T', 'T', 'T'},
        {'T', 'T', 'T', 'T', 'T'},
        {'T', 'T', 'F', 'F', 'T'},
        {'F', 'T', 'F', 'F', 'F'},
        {'F', 'F', 'F', 'F', 'F'},
        {'F', 'T', 'T', 'T', 'F'},
    }};
    std::array<int, students> grades{};

    getGrades(answerSheet, answers, grades);

    std::puts("Student#\t\tGrade out of 25");
    for (std::size_t i = 0; i < students; ++i) {
        std::printf("%d\t\t\t%d\n", static_cast<int>(i) + 1, grades[i]);
    }
    return closeStdout(0);
}
