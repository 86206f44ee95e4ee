// palindromeCheck: asks for one word and tells whether it reads the same forwards and
// backwards.
#include <array>
#include <cerrno>
#include <cstdio>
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

// Reads the next word of stdin. Returns the error line to print when there is none, or an
// empty text when word holds it.
std::string readWord(std::string& word) {
    int error = 0;
    if (!readToken(stdin, word, error)) {
        if (error != 0)
            return std::string("Error: input: cannot read (") + std::strerror(error) + ").";
        return "Error: input: the input ended before the word.";
    }
    return "";
}

// 1 when word reads the same forwards and backwards, byte for byte, otherwise 0.
int isPalindrome(std::string_view word) {
    const std::size_t n = word.size();
    for (std::size_t i = 0; i < n / 2; ++i) {
        if (word[i] != word[n - 1 - i]) return 0;
    }
    return 1;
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
    std::string word;

    std::printf("Enter a word with no more than 10 character: ");
    try {
        const std::string error = readWord(word);
        if (!error.empty()) {
            std::printf("%s\n", error.c_str());
            return closeStdout(1);
        }

        // The word is written whole, NUL bytes included, where "%s" would stop at the first one.
        std::printf("The word ");
        std::fwrite(word.data(), 1, word.size(), stdout);
        if (isPalindrome(word) != 0) {
            std::printf(" is a palindrome");
        } else {
            std::printf(" is not a palindrome");
        }
    } catch (const std::bad_alloc&) {
        std::printf("Error: input: not enough memory.\n");
        return closeStdout(1);
    }
    return closeStdout(0);
}
