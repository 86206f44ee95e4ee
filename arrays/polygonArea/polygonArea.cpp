// polygonArea: asks for the number of corners of a polygon and the x and y coordinates of each
// corner, then prints the area enclosed by the outline through the corners in the order typed.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Output gathered in one large buffer and handed to standard output with fwrite when the buffer
// is full and whenever flush() is called. A prompt for each of a million corners costs a copy
// into memory instead of a call to printf.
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

    // The decimal digits of value, as "%d" prints them.
    void number(int value) {
        if (buffer_.size() - used_ < 16) flush();
        char* const at = buffer_.data() + used_;
        used_ += static_cast<std::size_t>(std::to_chars(at, at + 16, value).ptr - at);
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
enum class Read { ok, ended, unreadable, notNumber, notInteger, outOfRange };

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

// The next token as a real, accepted exactly when strtod takes the whole token. from_chars
// reads the usual decimal forms quickly; a token it refuses or finds out of range ("+5",
// hexadecimal, "1e400", "1e-400") is left to strtod, which then decides.
Read readReal(BlockReader& in, double& value) {
    const std::string_view token = in.next();
    if (token.empty()) return in.readError() != 0 ? Read::unreadable : Read::ended;
    const char* const end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value);
    if (error == std::errc{} && stop == end) return Read::ok;
    const std::string terminated(token);
    char* parsed = nullptr;
    value = std::strtod(terminated.c_str(), &parsed);
    return parsed == terminated.c_str() + terminated.size() ? Read::ok : Read::notNumber;
}

// Twice the signed area by the trapezoid sum over the n edges of the closed outline, halved
// and made positive. x and y hold count + 1 corners, the last a copy of the first.
double calculatePolygonArea(std::span<const double> x, std::span<const double> y, int count) {
    double sum = 0.0;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i) {
        sum += (x[i] + x[i - 1]) * (y[i] - y[i - 1]);
    }
    return std::fabs(sum) / 2.0;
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
    case Read::notNumber: return start + thing + " is not a number" + quoted(token) + ".";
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
    int count = 0;
    std::vector<double> x;
    std::vector<double> y;

    try {
        out.text("Enter number of distince corners for polygon: ");
        if (const Read r = readInteger(in, count); r != Read::ok) {
            return stop(out, inputError(in, r, "the count"));
        }
        if (count <= 2) {
            out.text("Error Number of corners.");
            return finish(out, -1);
        }

        // The arrays grow with the corners actually typed, never from the count alone.
        for (int i = 0; i < count; ++i) {
            const int corner = i + 1;
            out.text("Enter the x and Y coordinates of corner#");
            out.number(corner);
            out.text(": ");
            double cornerX = 0.0;
            double cornerY = 0.0;
            if (const Read r = readReal(in, cornerX); r != Read::ok) {
                return stop(out, inputError(in, r, "the x coordinate of corner " +
                                                           std::to_string(corner)));
            }
            if (const Read r = readReal(in, cornerY); r != Read::ok) {
                return stop(out, inputError(in, r, "the y coordinate of corner " +
                                                           std::to_string(corner)));
            }
            x.push_back(cornerX);
            y.push_back(cornerY);
        }
        x.push_back(x[0]);
        y.push_back(y[0]);
    } catch (const std::bad_alloc&) {
        return stop(out, "Error: input: not enough memory.");
    }

    const double area = calculatePolygonArea(x, y, count);
    out.flush();
    std::printf("\nPolygon Area = %f sqr meters", area);
    return finish(out, 0);
}
