// partialSumList: asks for the size of an integer array and its elements, then prints the
// running sums of the array: the first element, the sum of the first two, and so on.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Output gathered in one large buffer and handed to standard output with fwrite when the buffer
// is full and whenever flush() is called. A prompt and a sum for each of millions of elements
// cost a copy into memory instead of a call to printf.
class Writer {
public:
    void text(std::string_view bytes) {
        if (bytes.size() > buffer_.size() - used_) {
            flush();
            if (bytes.size() > buffer_.size()) {
                put(bytes.data(), bytes.size());
                return;
            }
        }
        std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }

    // The decimal digits of value, as "%lld" prints them.
    void number(long long value) {
        if (buffer_.size() - used_ < 24) flush();
        char* const at = buffer_.data() + used_;
        // Most sums fit in an int, and 32-bit arithmetic turns them into digits faster.
        const auto end = value >= INT_MIN && value <= INT_MAX
                             ? std::to_chars(at, at + 24, static_cast<int>(value)).ptr
                             : std::to_chars(at, at + 24, value).ptr;
        used_ += static_cast<std::size_t>(end - at);
    }

    // Writes everything buffered, here and in stdout's own buffer.
    void flush() {
        put(buffer_.data(), used_);
        used_ = 0;
        if (std::fflush(stdout) != 0 && error_ == 0) error_ = errno;
    }

    // The errno of the first write that failed, or 0.
    int error() const { return error_; }

private:
    void put(const char* bytes, std::size_t size) {
        if (std::fwrite(bytes, 1, size, stdout) != size && error_ == 0) error_ = errno;
    }

    // Large writes: the system's cost of writing a file falls with the size of each write.
    std::array<char, 1 << 20> buffer_;
    std::size_t used_ = 0;
    int error_ = 0;
};

// The element number of the prompts as decimal text, counted up in place: cheaper than
// formatting each of millions of numbers anew.
class DecimalCounter {
public:
    std::string_view text() const { return {digits_.data() + first_, digits_.size() - first_}; }

    void increment() {
        std::size_t i = digits_.size();
        while (i > first_ && digits_[i - 1] == '9') digits_[--i] = '0';
        if (i == first_) --first_;  // a new leading digit: 99 becomes 100
        ++digits_[i - 1];
    }

private:
    std::array<char, 12> digits_{'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '1'};
    std::size_t first_ = digits_.size() - 1;  // the text starts at "1"
};

// Standard input read in large blocks and cut into tokens: maximal runs of bytes that are not
// white space, of any length. A token inside the block is handed out in place; one that runs
// over the end of the block is gathered in spill_ across as many blocks as it takes.
// From a terminal, a block is only what has been typed, up to its line end, so a read never
// waits for more than the user's next line, and the output is flushed first, so the prompt is
// on the screen while the program waits.
class BlockReader {
public:
    explicit BlockReader(Writer& out) : out_(out), terminal_(isatty(STDIN_FILENO) == 1) {}

    // The next token, valid until the next call; empty at the end of the input and when the
    // input cannot be read (readError() tells the two apart).
    std::string_view next() {
        token_ = {};
        while ((pos_ = skipSpace(pos_)) == end_) {
            if (!refill()) return token_;
        }
        const std::size_t start = pos_;
        pos_ = skipToken(start);
        if (pos_ < end_) {
            token_ = {block_.data() + start, pos_ - start};
            return token_;
        }
        // The token runs on into the next block, and maybe beyond it.
        spill_.assign(block_.data() + start, pos_ - start);
        while (refill()) {
            pos_ = skipToken(0);
            spill_.append(block_.data(), pos_);
            if (pos_ < end_) break;
        }
        if (readError_ == 0) token_ = spill_;
        return token_;
    }

    // The token that next() handed out last.
    std::string_view token() const { return token_; }

    // The errno of a failed read, or 0.
    int readError() const { return readError_; }

private:
    // The bytes std::isspace accepts in the C locale, looked up in a table: every byte of the
    // input is tested.
    static bool isSpace(char c) { return spaces[static_cast<unsigned char>(c)]; }
    static constexpr std::array<bool, 256> spaces = [] {
        std::array<bool, 256> table{};
        for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
            table[static_cast<unsigned char>(c)] = true;
        }
        return table;
    }();

    // The index of the first byte from `from` on that is not white space, or end_.
    std::size_t skipSpace(std::size_t from) const {
        const char* const bytes = block_.data();
        const std::size_t end = end_;
        while (from < end && isSpace(bytes[from])) ++from;
        return from;
    }

    // The index of the first white-space byte from `from` on, or end_.
    std::size_t skipToken(std::size_t from) const {
        const char* const bytes = block_.data();
        const std::size_t end = end_;
        while (from < end && !isSpace(bytes[from])) ++from;
        return from;
    }

    // Fills the block from the start; false when nothing more can be read.
    bool refill() {
        pos_ = 0;
        end_ = 0;
        if (readError_ != 0) return false;
        if (terminal_) {
            out_.flush();
            int c = 0;
            while (end_ < block_.size() && (c = std::getc(stdin)) != EOF) {
                block_[end_++] = static_cast<char>(c);
                if (c == '\n') break;
            }
            if (end_ == 0 && std::ferror(stdin) != 0) readError_ = errno != 0 ? errno : EIO;
        } else {
            // read hands over what has arrived (a whole block, from a file), so the program
            // never waits for input beyond the values it needs.
            ssize_t n = 0;
            do {
                n = ::read(STDIN_FILENO, block_.data(), block_.size());
            } while (n < 0 && errno == EINTR);
            if (n < 0) {
                readError_ = errno;
            } else {
                end_ = static_cast<std::size_t>(n);
            }
        }
        return end_ > 0;
    }

    Writer& out_;
    const bool terminal_;
    std::array<char, 1 << 16> block_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::string spill_;
    std::string_view token_;
    int readError_ = 0;
};

// How reading one value ended.
enum class Read { ok, ended, unreadable, notInteger, outOfRange };

// The next token as an integer: an optional sign and decimal digits within the int range.
Read readInteger(BlockReader& in, int& value) {
    const std::string_view token = in.next();
    if (token.empty()) return in.readError() != 0 ? Read::unreadable : Read::ended;
    std::string_view digits = token;
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-')) return Read::notInteger;
    }
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (error == std::errc::invalid_argument || stop != end) return Read::notInteger;
    if (error == std::errc::result_out_of_range) return Read::outOfRange;
    return Read::ok;
}

// Stores in sums slot i the total of source slots 0 to i, for i below count. The sums are
// 64-bit, so no sum of 32-bit elements can leave their range.
void partialSums(std::span<const int> source, std::span<long long> sums, int count) {
    long long sum = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        sum += source[i];
        sums[i] = sum;
    }
}

// The token quoted for a message when it is short and printable, otherwise nothing.
std::string quoted(std::string_view token) {
    if (token.size() > 20) return "";
    for (const char c : token) {
        if (c < 0x21 || c > 0x7e) return "";
    }
    return " (\"" + std::string(token) + "\")";
}

// The error line for a value that could not be read; thing names the value.
std::string inputError(const BlockReader& in, Read outcome, const std::string& thing) {
    const std::string start = "Error: input: ";
    const std::string_view token = in.token();
    switch (outcome) {
    case Read::ended: return start + "the input ended before " + thing + ".";
    case Read::unreadable: return start + "cannot read (" + std::strerror(in.readError()) + ").";
    case Read::notInteger: return start + thing + " is not an integer" + quoted(token) + ".";
    case Read::outOfRange:
    case Read::ok: break;
    }
    return start + thing + " is outside the integer range" + quoted(token) + ".";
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

// Ends the run: writes what is buffered and closes standard output, reporting the first
// write that failed, if any.
int finish(Writer& out, int status) {
    out.flush();
    if (out.error() != 0) errno = out.error();
    return closeStdout(status);
}

// Ends the run with an error line after what was printed so far.
int stop(Writer& out, std::string_view line) {
    out.text(line);
    out.text("\n");
    return finish(out, 1);
}

}  // namespace

int main() {
    static Writer out;  // static: its buffer is too large for the stack
    BlockReader in(out);
    int size = 0;
    std::vector<int> source;

    try {
        out.text("Enter the array size: ");
        if (const Read r = readInteger(in, size); r != Read::ok) {
            return stop(out, inputError(in, r, "the array size"));
        }
        if (size < 0) {
            return stop(out, "Error: input: the array size is negative" + quoted(in.token()) + ".");
        }

        // The array grows with the elements actually typed, never from the size alone.
        DecimalCounter element;
        for (int i = 0; i < size; ++i, element.increment()) {
            out.text("Enter Element#");
            out.text(element.text());
            out.text(" of the array :");
            int value = 0;
            if (const Read r = readInteger(in, value); r != Read::ok) {
                return stop(out, inputError(in, r, "element " + std::string(element.text())));
            }
            source.push_back(value);
        }

        // Left unfilled until partialSums writes every slot: no pass of zeros over the sums.
        const auto sumsStorage = std::make_unique_for_overwrite<long long[]>(source.size());
        const std::span<long long> sums(sumsStorage.get(), source.size());
        partialSums(source, sums, size);
        out.text("\nThe array pf partial sums is :\n");
        for (const long long sum : sums) {
            out.number(sum);
            out.text("  ");
        }
    } catch (const std::bad_alloc&) {
        return stop(out, "Error: input: not enough memory.");
    }
    return finish(out, 0);
}
