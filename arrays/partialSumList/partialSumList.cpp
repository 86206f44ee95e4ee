// partialSumList: asks for the size of an integer array and its elements, then prints the
// running sums of the array: the first element, the sum of the first two, and so on.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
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

// Output gathered in a buffer and handed to the file in large writes, when the buffer is full
// and at flush(): a prompt or a line for each of millions of values costs a copy, not a call to
// printf. Once a write has failed, nothing more is written.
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

// The numbers of the prompts as decimal text, counted up in place: cheaper than formatting
// each of millions of numbers anew.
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
// the block is gathered in spill_ from as many blocks as it spans. The output is flushed before
// each read, so that a prompt is on the screen while the program waits for its answer.
class BlockReader {
public:
    BlockReader(std::FILE* file, Writer& out) : file_(file), out_(out) {}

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
        out_.flush();
        const long count = readBlock(file_, block_.data(), block_.size());
        error = count < 0 ? errno : 0;
        pos_ = 0;
        end_ = count > 0 ? static_cast<std::size_t>(count) : 0;
        return count > 0;
    }

    std::FILE* file_;
    Writer& out_;
    std::array<char, 1 << 16> block_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::string spill_;
    std::string_view token_;
};

// The token quoted for a message when it is short and printable, otherwise nothing.
std::string quoted(std::string_view token) {
    if (token.size() > 20) return "";
    for (const char c : token) {
        if (c < 0x21 || c > 0x7e) return "";
    }
    return " (\"" + std::string(token) + "\")";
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

// The name of a value in a message: what, then its number unless that is 0. Put together only
// for a message: a name for each of millions of values read would cost more than the reading.
std::string named(std::string_view what, int number) {
    std::string name(what);
    if (number != 0) name.append(" ").append(std::to_string(number));
    return name;
}

// Reads the next token of in as the integer named by what and number. Returns the error line
// to print when it cannot be used, or an empty text when value holds the number read.
std::string readInteger(BlockReader& in, std::string_view what, int number, int& value) {
    int error = 0;
    if (!in.next(error)) {
        if (error != 0)
            return std::string("Error: input: cannot read (") + std::strerror(error) + ").";
        return "Error: input: the input ended before " + named(what, number) + ".";
    }
    const Parsed parsed = parseInteger(in.token(), value);
    if (parsed == Parsed::ok) return "";
    const char* const problem =
        parsed == Parsed::notInteger ? " is not an integer" : " is outside the integer range";
    return "Error: input: " + named(what, number) + problem + quoted(in.token()) + ".";
}

// Stores in sums slot i the total of source slots 0 to i, for i below count. The sums are
// 64-bit, so no sum of 32-bit elements can leave their range.
void partialSums(std::span<const int> source, std::span<long long> sums, int count) {
    long long sum = 0;
    for (int i = 0; i < count; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        sum += source[slot];
        sums[slot] = sum;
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
    BlockReader in(stdin, out);
    int size = 0;
    std::vector<int> source;

    out.text("Enter the array size: ");
    try {
        if (const std::string error = readInteger(in, "the array size", 0, size); !error.empty()) {
            return stop(out, error);
        }
        if (size < 0) {
            return stop(out, "Error: input: the array size is negative" + quoted(in.token()) + ".");
        }

        // The array grows with the elements actually typed, never from the size alone.
        DecimalCounter shown;
        for (int i = 0; i < size; ++i, shown.increment()) {
            const int element = i + 1;
            out.text("Enter Element#");
            out.text(shown.text());
            out.text(" of the array :");
            int value = 0;
            if (const std::string error = readInteger(in, "element", element, value);
                !error.empty()) {
                return stop(out, error);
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
