// sentenceWords: reads one sentence typed on the console, prints its words one per line and how
// many there are, then the sentence rebuilt from its words alone, one space after each.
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

// Reads the first line of standard input into line, without its line feed, from as many blocks
// as it spans; a last line without a line feed is a line too. Returns the error line to print
// when the input ended before any line or could not be read, or an empty text.
std::string readLine(std::string& line) {
    std::array<char, 1 << 16> block;
    line.clear();
    bool any = false;
    while (true) {
        const long count = readBlock(stdin, block.data(), block.size());
        if (count < 0) {
            const int error = errno;
            return std::string("Error: input: cannot read (") + std::strerror(error) + ").";
        }
        if (count == 0) return any ? "" : "Error: input: the input ended before the sentence.";
        any = true;
        const std::string_view piece(block.data(), static_cast<std::size_t>(count));
        const std::size_t lineFeed = piece.find('\n');
        line += piece.substr(0, lineFeed);
        if (lineFeed != std::string_view::npos) return "";
    }
}

// The six characters that separate words: space, comma, semicolon, colon, question mark and
// exclamation mark. Nothing else does. A table, as a line may hold millions of characters.
constexpr std::array<bool, 256> delimiters = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view(" ,;:?!")) table[static_cast<unsigned char>(c)] = true;
    return table;
}();

constexpr bool isDelimiter(char c) { return delimiters[static_cast<unsigned char>(c)]; }

// The next word of text from pos on, as strtok takes it with the six delimiters: delimiters are
// skipped and the word is the longest run of other characters after them; pos moves past it.
// Empty once only delimiters remain.
std::string_view nextWord(std::string_view text, std::size_t& pos) {
    std::size_t at = pos;
    while (at < text.size() && isDelimiter(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !isDelimiter(text[at])) ++at;
    pos = at;
    return text.substr(start, at - start);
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

// Ends the run: writes out what is buffered and closes standard output. A write that failed on
// the way is reported with its own errno, which standard output no longer holds by then.
int finish(Writer& out, int status) {
    out.flush();
    if (out.error() == 0) return closeStdout(status);
    std::fprintf(stderr, "Error: output: cannot write (%s).\n", std::strerror(out.error()));
    std::fclose(stdout);
    return 1;
}

// Ends the run with an error line after what was printed so far.
int stop(Writer& out, std::string_view line) {
    out.text(line);
    out.text("\n");
    return finish(out, 1);
}

}  // namespace

int main() {
    static Writer out(stdout);  // static: its buffer is too large for the stack
    out.text("Enter a string of maximum length 80 characters: \n");
    out.flush();  // the prompt stands on the screen while the sentence is typed
    try {
        std::string sentence;
        if (const std::string error = readLine(sentence); !error.empty()) return stop(out, error);

        out.text("\nThe words of the sentence are: \n");
        std::string rebuilt = " ";
        rebuilt.reserve(sentence.size() + 2);  // one space in front, one after each word
        long long count = 0;  // 64 bits: a line of more than 4 GiB may hold more words than an int
        std::size_t pos = 0;
        for (std::string_view word = nextWord(sentence, pos); !word.empty();
             word = nextWord(sentence, pos)) {
            out.text(word);
            out.text("\n");
            rebuilt += word;
            rebuilt += ' ';
            ++count;
        }

        out.text("\nYour sentence has ");
        out.number(count);
        out.text(" words\n");
        out.text("The sentence without punctuation characters is: \n");
        out.text(rebuilt);
        out.text("\n");
    } catch (const std::bad_alloc&) {
        return stop(out, "Error: input: not enough memory.");
    }
    return finish(out, 0);
}
