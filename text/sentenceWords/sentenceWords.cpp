// sentenceWords: reads one sentence typed on the console, prints its words one per line and how
// many there are, then the sentence rebuilt from its words alone, one space after each.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace {

// Block reader: fills block with the next bytes of standard input and returns how many it
// holds, 0 at the end of the input, or -1 when the input cannot be read (errno says why). Each
// read hands over what has arrived, up to a whole block, so a long line comes in a few large
// reads and the program never waits for input beyond its line. From a terminal, a block is only
// what has been typed, up to its line end, and stdout is flushed first, so the prompt is on the
// screen while the program waits.
long readBlock(char* block, std::size_t size, bool terminal) {
    if (!terminal) {
        ssize_t n = 0;
        do {
            n = ::read(STDIN_FILENO, block, size);
        } while (n < 0 && errno == EINTR);
        return n;
    }
    std::fflush(stdout);
    long count = 0;
    int c = 0;
    while (static_cast<std::size_t>(count) < size && (c = std::getc(stdin)) != EOF) {
        block[count++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    return count == 0 && std::ferror(stdin) != 0 ? -1 : count;
}

// Reads the first line of standard input into line, without its line feed, from as many blocks
// as it spans; a last line without a line feed is a line too. Returns the error line to print
// when the input ended before any line or could not be read, or an empty text.
std::string readLine(std::string& line) {
    std::array<char, 1 << 16> block;
    const bool terminal = isatty(STDIN_FILENO) == 1;
    line.clear();
    bool any = false;
    for (long count; (count = readBlock(block.data(), block.size(), terminal)) != 0;) {
        if (count < 0) return std::string("Error: input: cannot read (") + std::strerror(errno) + ").";
        any = true;
        const std::string_view piece(block.data(), static_cast<std::size_t>(count));
        const std::size_t lineFeed = piece.find('\n');
        if (lineFeed != std::string_view::npos) {
            line += piece.substr(0, lineFeed);
            return "";
        }
        line += piece;
    }
    return any ? "" : "Error: input: the input ended before the sentence.";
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

// Buffered writer: collects output in one buffer and hands it to stdout with fwrite when the
// buffer is full, so that millions of short lines cost a few large writes.
class Writer {
public:
    void put(std::string_view bytes) {
        if (bytes.size() > buffer_.size() - used_) {
            flush();
            if (bytes.size() > buffer_.size()) {
                std::fwrite(bytes.data(), 1, bytes.size(), stdout);
                return;
            }
        }
        std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }

    // Hands everything buffered to stdout; whether it could be written is checked at the end of
    // the run, with stdout's error flag.
    void flush() {
        std::fwrite(buffer_.data(), 1, used_, stdout);
        used_ = 0;
    }

private:
    std::array<char, 1 << 16> buffer_;
    std::size_t used_ = 0;
};

// Flushes and closes standard output. Output that could not be written makes the run a
// failure, reported on standard error, the only place left to report it.
int closeStdout(int status) {
    const bool lost = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    const int lostErrno = errno;
    if (std::fclose(stdout) != 0 || lost) {
        std::fprintf(stderr, "Error: output: cannot write (%s).\n",
                     std::strerror(lost ? lostErrno : errno));
        return 1;
    }
    return status;
}

}  // namespace

int main() {
    std::puts("Enter a string of maximum length 80 characters: ");
    std::string sentence;
    std::string rebuilt = " ";
    try {
        const std::string error = readLine(sentence);
        if (!error.empty()) {
            std::printf("%s\n", error.c_str());
            return closeStdout(1);
        }
        rebuilt.reserve(sentence.size() + 2);  // one space in front, one after each word
    } catch (const std::bad_alloc&) {
        std::printf("Error: input: not enough memory.\n");
        return closeStdout(1);
    }

    std::puts("\nThe words of the sentence are: ");
    long long count = 0;  // 64 bits: a line of more than 4 GiB may hold more words than an int
    Writer out;
    std::size_t pos = 0;
    for (std::string_view word = nextWord(sentence, pos); !word.empty();
         word = nextWord(sentence, pos)) {
        out.put(word);
        out.put("\n");
        rebuilt += word;
        rebuilt += ' ';
        ++count;
    }
    out.flush();

    std::printf("\nYour sentence has %lld words\n", count);
    std::puts("The sentence without punctuation characters is: ");
    // Written whole, NUL bytes included, where puts would stop at the first one.
    std::fwrite(rebuilt.data(), 1, rebuilt.size(), stdout);
    std::putchar('\n');
    return closeStdout(0);
}
