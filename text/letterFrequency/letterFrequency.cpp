// letterFrequency: writes, for every word of input.txt in turn, how many times the lower-case
// letter a occurs in it, as a two-column table in output.txt.
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace {

constexpr const char* inputName = "input.txt";
constexpr const char* outputName = "output.txt";
constexpr std::string_view header = "   word       frequency of a\n";

// The white space that "%s" skips in the C locale: space, \t, \n, \v, \f and \r.
constexpr bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Block reader: hands out the white-space-delimited words of a file in order. The file is read
// with fread in blocks of 64 KiB, and a word is handed out as a view into its block.
// A word that runs over the end of a block is gathered whole in carry_, from as many blocks as
// it spans, so memory grows with the longest word, never with the file.
class WordReader {
public:
    explicit WordReader(std::FILE* file) : file_(file) {}

    // Sets word to the next word, valid until the next call. False once no word is left: at
    // the end of the file, or after a read error, which error() then gives.
    bool next(std::string_view& word) {
        while (true) {
            pos_ = skip(pos_, true);
            if (pos_ != end_) break;
            if (!refill()) return false;
        }
        const char* start = pos_;
        pos_ = skip(pos_, false);
        if (pos_ != end_) {
            word = std::string_view(start, static_cast<std::size_t>(pos_ - start));
            return true;
        }
        // The word reaches the end of the block and may go on in the next ones.
        carry_.assign(start, pos_);
        while (pos_ == end_ && refill()) {
            start = pos_;
            pos_ = skip(pos_, false);
            carry_.append(start, pos_);
        }
        word = carry_;
        return true;
    }

    // The errno of the read that failed, or 0.
    int error() const { return error_; }

private:
    // The first position from p on, within the block, whose byte is not (space true) or is
    // (space false) white space; end_ when there is none.
    const char* skip(const char* p, bool space) const {
        const char* const end = end_;
        while (p != end && isSpace(*p) == space) ++p;
        return p;
    }

    // Reads the next block; false when nothing was left to read.
    bool refill() {
        if (done_) return false;
        const std::size_t count = std::fread(block_.data(), 1, block_.size(), file_);
        if (count < block_.size()) {
            done_ = true;
            if (std::ferror(file_) != 0) error_ = errno != 0 ? errno : EIO;
        }
        pos_ = block_.data();
        end_ = pos_ + count;
        return count > 0;
    }

    std::FILE* file_;
    std::array<char, 1 << 16> block_;
    const char* pos_ = nullptr;  // the unread part of the block is [pos_, end_)
    const char* end_ = nullptr;
    bool done_ = false;
    int error_ = 0;
    std::string carry_;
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

// Buffered writer: collects the report in one buffer and hands it to the file with fwrite when
// the buffer is full, so that millions of short lines cost a few large writes.
class Writer {
public:
    explicit Writer(std::FILE* file) : file_(file) {}

    void put(std::string_view bytes) {
        if (bytes.size() > buffer_.size() - used_) {
            drain();
            if (bytes.size() > buffer_.size()) {
                write(bytes);
                return;
            }
        }
        std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }

    // Writes the decimal digits of value, as "%d" does.
    void putInt(int value) {
        char digits[16];
        const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
        put(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
    }

    // Hands everything buffered to the file, then flushes the file itself.
    void flush() {
        drain();
        if (error_ == 0 && std::fflush(file_) != 0) error_ = errno != 0 ? errno : EIO;
    }

    // The errno of the first write that failed, or 0: once a write failed, nothing more is written.
    int error() const { return error_; }

private:
    void drain() {
        write(std::string_view(buffer_.data(), used_));
        used_ = 0;
    }

    void write(std::string_view bytes) {
        if (error_ == 0 && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
            error_ = errno != 0 ? errno : EIO;
        }
    }

    std::FILE* file_;
    std::array<char, 1 << 16> buffer_;
    std::size_t used_ = 0;
    int error_ = 0;
};

// One line of the report, byte for byte as "%10s\t\t%d\n" prints it: the word right-justified
// in a field of ten characters (a longer word whole), two tabs, the frequency, a line feed.
// Written by hand so that a NUL byte stays in the word and a line costs no formatting call.
void writeLine(Writer& report, std::string_view word, int frequency) {
    constexpr std::string_view spaces = "          ";
    if (word.size() < spaces.size()) report.put(spaces.substr(word.size()));
    report.put(word);
    report.put("\t\t");
    report.putInt(frequency);
    report.put("\n");
}

std::string fileError(const char* name, const char* what, int error) {
    return std::string("Error: ") + name + ": " + what + " (" + std::strerror(error) + ").";
}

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
    const char letter = 'a';
    std::FILE* in = std::fopen(inputName, "r");
    std::FILE* out = std::fopen(outputName, "w");  // created or emptied even without an input
    const int outErrno = errno;
    if (in == nullptr) {
        if (out != nullptr) std::fclose(out);
        std::printf("Error.");
        return closeStdout(-1);
    }
    if (out == nullptr) {
        std::fclose(in);
        std::printf("%s\n", fileError(outputName, "cannot open", outErrno).c_str());
        return closeStdout(1);
    }

    Writer report(out);
    report.put(header);
    WordReader words(in);
    std::string error;
    std::string_view word;
    try {
        while (report.error() == 0 && words.next(word)) {
            if (word.size() > INT_MAX) {
                error = std::string("Error: ") + inputName + ": a word is longer than " +
                        std::to_string(INT_MAX) + " characters.";
                break;
            }
            writeLine(report, word, getFrequency(word, letter));
        }
    } catch (const std::bad_alloc&) {
        error = std::string("Error: ") + inputName + ": not enough memory.";
    }
    if (error.empty() && words.error() != 0) {
        error = fileError(inputName, "cannot read", words.error());
    }
    std::fclose(in);

    report.flush();
    if (error.empty() && report.error() != 0) {
        error = fileError(outputName, "cannot write", report.error());
    }
    if (std::fclose(out) != 0 && error.empty()) {
        error = fileError(outputName, "cannot close", errno);
    }
    if (!error.empty()) {
        std::printf("%s\n", error.c_str());
        return closeStdout(1);
    }
    return closeStdout(0);
}
