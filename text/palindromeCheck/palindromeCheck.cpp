// palindromeCheck: asks for one word and tells whether it reads the same forwards and
// backwards.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace {

// Reads the next white-space-delimited token of stdin, of any length, and leaves the byte
// that ended it unread; false when none is left (at the end of input or on a read error).
bool readToken(std::string& token) {
    token.clear();
    int c = std::getc(stdin);
    while (c != EOF && std::isspace(c)) c = std::getc(stdin);
    while (c != EOF && !std::isspace(c)) {
        token += static_cast<char>(c);
        c = std::getc(stdin);
    }
    if (c != EOF) std::ungetc(c, stdin);
    return !token.empty();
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
    std::printf("Enter a word with no more than 10 character: ");
    std::string word;
    bool got = false;
    try {
        got = readToken(word);
    } catch (const std::bad_alloc&) {
        std::printf("Error: input: not enough memory.\n");
        return closeStdout(1);
    }
    if (std::ferror(stdin) != 0) {
        std::printf("Error: input: cannot read (%s).\n", std::strerror(errno));
        return closeStdout(1);
    }
    if (!got) {
        std::printf("Error: input: the input ended before the word.\n");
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
    return closeStdout(0);
}
