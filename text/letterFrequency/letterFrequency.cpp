// letterFrequency: writes, for every word of input.txt in turn, how many times the lower-case
// letter a occurs in it, as a two-column table in output.txt.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace {

constexpr const char* inputName = "input.txt";
constexpr const char* outputName = "output.txt";
constexpr std::string_view header = "   word       frequency of a\n";

// Output gathered in a buffer and handed to the file in large writes, when the buffer is full
// and at flush(): a line for each of millions of words costs a copy, not a call to printf.
// Once a write has failed, nothing more is written.
class Writer {
public:
    explicit Writer(std::FILE* file) : file_(file) {}

    void text(std::string_view bytes) {
        if (bytes.size() > buffer_.size() - used_) {
            drain();
            if (bytes.size() > buffer_.size()) {
                write(bytes.data(), bytes.size());
                return;
            }
        }
        std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }

    // The decimal digits of value, as "%d" and "%lld" print them.
    void number(long long value) {
        if (buffer_.size() - used_ < 20) drain();
        char* const at = buffer_.data() + used_;
        // Most numbers fit in an int, and 32-bit arithmetic turns them into digits faster.
        const char* const end = value >= INT_MIN && value <= INT_MAX
                                    ? std::to_chars(at, at + 20, static_cast<int>(value)).ptr
                                    : std::to_chars(at, at + 20, value).ptr;
        used_ += static_cast<std::size_t>(end - at);
    }

    // Hands everything buffered to the file, and the file's own buffer to the system.
    void flush() {
        drain();
        if (error_ == 0 && std::fflush(file_) != 0) error_ = errno != 0 ? errno : EIO;
    }

    // The errno of the first write that failed, or 0.
    int error() const { return error_; }

private:
    void drain() {
        write(buffer_.data(), used_);
        used_ = 0;
    }

    void write(const char* bytes, std::size_t size) {
        if (error_ == 0 && std::fwrite(bytes, 1, size, file_) != size) {
            error_ = errno != 0 ? errno : EIO;
        }
    }

    std::FILE* file_;
    // Large writes: the system's cost of writing a file falls with the size of each write.
    std::array<char, 1 << 20> buffer_;
    std::size_t used_ = 0;
    int error_ = 0;
};

// Reads into block what has arrived of file, up to size bytes: a whole block from a file, what
// has been written or typed so far from a pipe or a terminal, so the program never waits for
// more input than it needs. Returns the count, 0 at the end of the input, or -1 when the input
// cannot be read, errno saying why.
long readBlock(std::FILE* file, char* block, std::size_t size) {
    ssize_t count = 0;
    do {
        count = ::read(fileno(file), block, size);
    } while (count < 0 && errno == EINTR);
    return count;
}

// The white space that "%s" and "%d" skip in the C locale: space, \t, \n, \v, \f and \r.
// Looked up in a table, which costs fewer instructions than comparisons where every byte of a
// large input is tested.
constexpr std::array<bool, 256> spaceTable = [] {
    std::array<bool, 256> table{};
    for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}();

constexpr bool isSpace(char c) { return spaceTable[static_cast<unsigned char>(c)]; }

// A file read in blocks and cut into tokens: maximal runs of bytes that are not white space, of
// any length. A token inside the block is handed out in place; one that runs over the end of
// the block is gathered in spill_ from as many blocks as it spans.
class BlockReader {
public:
    explicit BlockReader(std::FILE* file) : file_(file) {}

    // Moves to the next token. False when there is none: at the end of the input, with error
    // 0, or when a read failed, with error set to its errno.
    bool next(int& error) {
        error = 0;
        while ((pos_ = skip(pos_, true)) == end_) {
            if (!refill(error)) return false;
        }
        const std::size_t start = pos_;
        pos_ = skip(start, false);
        if (pos_ < end_) {
            token_ = {block_.data() + start, pos_ - start};
            return true;
        }
        // The token runs on into the next block, and maybe beyond it.
        spill_.assign(block_.data() + start, pos_ - start);
        while (pos_ == end_ && refill(error)) {
            pos_ = skip(0, false);
            spill_.append(block_.data(), pos_);
        }
        if (error != 0) return false;
        token_ = spill_;
        return true;
    }

    // The token next() moved to, valid until the next call.
    std::string_view token() const { return token_; }

private:
    // The index of the first byte from `from` on that is (space false) or is not (space true)
    // white space, or end_.
    std::size_t skip(std::size_t from, bool space) const {
        while (from < end_ && isSpace(block_[from]) == space) ++from;
        return from;
    }

    // Fills the block from its start; false at the end of the input or when the read failed.
    bool refill(int& error) {
        const long count = readBlock(file_, block_.data(), block_.size());
        error = count < 0 ? errno : 0;
        pos_ = 0;
        end_ = count > 0 ? static_cast<std::size_t>(count) : 0;
        return count > 0;
    }

    std::FILE* file_;
    std::array<char, 1 << 16> block_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::string spill_;
    std::string_view token_;
};

// The number of characters of word that are exactly letter. The word is at most INT_MAX
// characters long, so the count fits.
int getFrequency(std::string_view word, char letter) {
    int count = 0;
    for (const char c : word) {
        if (c == letter) ++count;
    }
    return count;
}

// One line of the report, byte for byte as "%10s\t\t%d\n" prints it: the word right-justified
// in a field of ten characters (a longer word whole), two tabs, the frequency, a line feed.
// Written by hand so that a NUL byte stays in the word and a line costs no formatting call.
void writeLine(Writer& report, std::string_view word, int frequency) {
    constexpr std::string_view spaces = "          ";
    if (word.size() < spaces.size()) report.text(spaces.substr(word.size()));
    report.text(word);
    report.text("\t\t");
    report.number(frequency);
    report.text("\n");
}

std::string fileError(const char* name, const char* what, int error) {
    return std::string("Error: ") + name + ": " + what + " (" + std::strerror(error) + ").";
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
    const char letter = 'a';
    std::FILE* in = std::fopen(inputName, "r");
    std::FILE* out = std::fopen(outputName, "w");  // created or emptied even without an input
    const int outError = errno;
    if (in == nullptr) {
        if (out != nullptr) std::fclose(out);
        std::printf("Error.");
        return closeStdout(-1);
    }
    if (out == nullptr) {
        std::fclose(in);
        std::printf("%s\n", fileError(outputName, "cannot open", outError).c_str());
        return closeStdout(1);
    }

    static Writer report(out);  // static: its buffer is too large for the stack
    BlockReader words(in);
    std::string error;
    try {
        report.text(header);
        int readError = 0;
        while (report.error() == 0 && words.next(readError)) {
            const std::string_view word = words.token();
            if (word.size() > INT_MAX) {
                error = std::string("Error: ") + inputName + ": a word is longer than " +
                        std::to_string(INT_MAX) + " characters.";
                break;
            }
            writeLine(report, word, getFrequency(word, letter));
        }
        if (readError != 0) error = fileError(inputName, "cannot read", readError);
    } catch (const std::bad_alloc&) {
        error = std::string("Error: ") + inputName + ": not enough memory.";
    }
    std::fclose(in);

    report.flush();
    if (error.empty() && report.error() != 0) {
        error = fileError(outputName, "cannot write", report.error());
    }
    if (std::fclose(out) != 0) {
        const int closeError = errno;
        if (error.empty()) error = fileError(outputName, "cannot close", closeError);
    }
    if (!error.empty()) {
        std::printf("%s\n", error.c_str());
        return closeStdout(1);
    }
    return closeStdout(0);
}
