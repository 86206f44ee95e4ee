/*
 * Finds the differing characters of two texts in two rounds of the same search.
 * differingCharacters joins the characters into lines and runs editScript on those; each stretch
 * of changed lines then goes to markDiffering, which runs editScript on its characters, smooths
 * the result with keepLongAgreements and sets the flags. Scripts must keep one rule throughout:
 * '=' and '-' together count a's tokens, '=' and '+' together count b's, because the flags are
 * placed by counting. Where editScript gives up, everything it was given is marked.
 */
#include "line_diff.h"

#include <algorithm>
#include <cstddef>

#include "encode.h"

namespace checker {

namespace {

using Characters = std::vector<std::string_view>;

// Marks the characters of a[fromA, toA) and b[fromB, toB) that differ.
void markDiffering(const Characters& a, std::size_t fromA, std::size_t toA, const Characters& b,
                   std::size_t fromB, std::size_t toB, std::vector<bool>& markA,
                   std::vector<bool>& markB) {
    std::optional<std::string> ops = editScript(
        Characters(a.begin() + static_cast<long>(fromA), a.begin() + static_cast<long>(toA)),
        Characters(b.begin() + static_cast<long>(fromB), b.begin() + static_cast<long>(toB)));
    if (!ops) {
        std::fill(markA.begin() + static_cast<long>(fromA), markA.begin() + static_cast<long>(toA),
                  true);
        std::fill(markB.begin() + static_cast<long>(fromB), markB.begin() + static_cast<long>(toB),
                  true);
        return;
    }
    // Applied to characters only: the script of lines is used as it is, so even a single equal
    // line between changes stays unmarked.
    keepLongAgreements(*ops);
    std::size_t i = fromA, j = fromB;
    // '=' and '-' use up a character of a, '=' and '+' one of b. With i and j both at 2, "-+="
    // marks a[2] and b[2] and leaves a[3] and b[3] unmarked.
    for (const char op : *ops) {
        if (op != '+') markA[i] = op == '-', ++i;
        if (op != '-') markB[j] = op == '+', ++j;
    }
}

// The lines of a text's characters: [begin, end) of each, its line feed included.
std::vector<std::pair<std::size_t, std::size_t>> linesOf(const Characters& units) {
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] == "\n") lines.emplace_back(begin, i + 1), begin = i + 1;
    }
    // A last line without a line feed counts too: "a\nb" gives [0, 2) and [2, 3). A text that ends
    // with a line feed gets no empty line after it.
    if (begin < units.size()) lines.emplace_back(begin, units.size());
    return lines;
}

}  // namespace

std::vector<std::string_view> charactersOf(std::string_view text) {
    Characters characters;
    for (std::size_t at = 0; at < text.size();) {
        // At least one byte is taken, so a byte for which utf8Length gives 0 becomes a character
        // by itself and the loop still moves on.
        const std::size_t length = std::max<std::size_t>(1, utf8Length(text.substr(at)));
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

// Merging changes only makes them longer, so each pass turns every such run at once, until a
// pass finds none.
void keepLongAgreements(std::string& ops) {
    struct Run {
        std::size_t begin, end, minus;  // for changes: how many of them are deletions
        bool equal;
    };
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<Run> runs;
        for (std::size_t i = 0; i < ops.size();) {
            Run r{i, i, 0, ops[i] == '='};
            while (r.end < ops.size() && (ops[r.end] == '=') == r.equal) {
                r.minus += ops[r.end] == '-';
                ++r.end;
            }
            runs.push_back(r);
            i = r.end;
        }
        // The larger side of a stretch of changes: its deletions or its insertions.
        const auto weight = [](const Run& r) {
            return std::max(r.minus, r.end - r.begin - r.minus);
        };
        std::string merged;
        merged.reserve(ops.size());
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const Run& run = runs[r];
            const std::size_t length = run.end - run.begin;
            // Runs alternate, so the neighbours of an agreement are both changes. In "--==++" the
            // agreement of 2 lies between weights 2 and 2 and is taken in, giving "----++++"; in
            // "-===+" 3 exceeds 1 and it stays. An agreement at either end of the script is kept.
            if (run.equal && r > 0 && r + 1 < runs.size() && length <= weight(runs[r - 1]) &&
                length <= weight(runs[r + 1])) {
                // Each '=' becomes one '-' and one '+', so the script still covers both texts in
                // full. No pass creates an '=', which is why the passes come to an end.
                merged.append(length, '-');
                merged.append(length, '+');
                changed = true;
            } else {
                merged.append(ops, run.begin, length);
            }
        }
        ops = std::move(merged);
    }
}

std::optional<std::string> editScript(const std::vector<std::string_view>& a,
                                      const std::vector<std::string_view>& b) {
    std::size_t start = 0;
    while (start < a.size() && start < b.size() && a[start] == b[start]) ++start;
    // Stopping at start keeps the common end from overlapping the common beginning: "aa" and "aaa"
    // share 2 tokens in front and none behind, which gives "==+".
    std::size_t endA = a.size(), endB = b.size();
    while (endA > start && endB > start && a[endA - 1] == b[endB - 1]) --endA, --endB;
    const long n = static_cast<long>(endA - start), m = static_cast<long>(endB - start);
    std::string middle;
    if (n == 0 || m == 0) {
        middle = std::string(static_cast<std::size_t>(n), '-') +
                 std::string(static_cast<std::size_t>(m), '+');
    } else {
        // n and m are both at least 1 here, so the division is defined. Up to 20,000 tokens
        // together allow 1000 edits; 60,000 allow 333.
        const long maxD = std::clamp(20'000'000 / (n + m), 1L, 1000L);
        const auto same = [&](long x, long y) {
            return a[start + static_cast<std::size_t>(x)] == b[start + static_cast<std::size_t>(y)];
        };
        // v[k]: the furthest x on diagonal k = x - y; trace[d]: v's entries -d..d before
        // step d, for finding the way back.
        const long offset = maxD + 1;
        std::vector<long> v(static_cast<std::size_t>(2 * maxD + 3), 0);
        const auto at = [&](long k) -> long& { return v[static_cast<std::size_t>(k + offset)]; };
        std::vector<std::vector<long>> trace;
        long found = -1;
        for (long d = 0; d <= maxD && found < 0; ++d) {
            // The copy reaches one diagonal beyond d on each side, 2d + 3 entries, so diagonal k
            // lies at index k + d + 1, where the way back reads it.
            trace.emplace_back(v.begin() + (offset - d - 1), v.begin() + (offset + d + 2));
            for (long k = -d; k <= d; k += 2) {
                // Coming from diagonal k + 1 is an insertion (x stays), from k - 1 a deletion (x
                // grows by one); the one that gets further wins, and the outermost diagonals have
                // one choice only. At d = 0 this reads the zero stored for diagonal 1, so the
                // search starts at x = 0.
                long x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
                long y = x - k;
                while (x < n && y < m && same(x, y)) ++x, ++y;
                at(k) = x;
                if (x >= n && y >= m) {
                    found = d;
                    break;
                }
            }
        }
        if (found < 0) return std::nullopt;
        long x = n, y = m;
        for (long d = found; d >= 0; --d) {
            const std::vector<long>& w = trace[static_cast<std::size_t>(d)];
            const auto before = [&](long k) { return w[static_cast<std::size_t>(k + d + 1)]; };
            const long k = x - y;
            // Must make the same choice as the search did, from the values saved before step d, or
            // the way back would leave the path that was found.
            const long prevK =
                (k == -d || (k != d && before(k - 1) < before(k + 1))) ? k + 1 : k - 1;
            const long prevX = d == 0 ? 0 : before(prevK), prevY = d == 0 ? 0 : prevX - prevK;
            while (x > prevX && y > prevY) --x, --y, middle += '=';
            if (d == 0) break;
            // Steps are collected from the end to the beginning, hence the reverse below. For
            // "abc" and "abd" the walk yields "+-", which becomes "==-+" with the common
            // beginning.
            middle += x == prevX ? '+' : '-';
            x = prevX, y = prevY;
        }
        std::reverse(middle.begin(), middle.end());
    }
    return std::string(start, '=') + middle + std::string(a.size() - endA, '=');
}

// Where a shortest edit script between two stretches would take too long to find, all their
// characters are marked.
std::pair<std::vector<bool>, std::vector<bool>> differingCharacters(const Characters& a,
                                                                    const Characters& b) {
    std::vector<bool> markA(a.size(), false), markB(b.size(), false);
    const auto linesA = linesOf(a), linesB = linesOf(b);
    const auto text = [](const Characters& units,
                         const std::vector<std::pair<std::size_t, std::size_t>>& lines) {
        std::vector<std::string_view> tokens;
        for (const auto& [begin, end] : lines) {
            // One view over the whole line, from its first character to the end of its last: this
            // needs the characters to lie side by side in one text, as charactersOf gives them.
            tokens.emplace_back(
                units[begin].data(),
                static_cast<std::size_t>(units[end - 1].data() + units[end - 1].size() -
                                         units[begin].data()));
        }
        return tokens;
    };
    const std::optional<std::string> ops = editScript(text(a, linesA), text(b, linesB));
    if (!ops) {
        markDiffering(a, 0, a.size(), b, 0, b.size(), markA, markB);
        return {markA, markB};
    }
    // Each stretch of differing lines: its lines [la, la2) in a and [lb, lb2) in b.
    std::size_t la = 0, lb = 0;
    for (std::size_t k = 0; k < ops->size();) {
        if ((*ops)[k] == '=') {
            ++la, ++lb, ++k;
            continue;
        }
        std::size_t la2 = la, lb2 = lb;
        for (; k < ops->size() && (*ops)[k] != '='; ++k) ((*ops)[k] == '-' ? la2 : lb2)++;
        // Where only b has lines in the stretch, la2 equals la and a's range is empty, placed at
        // the next line or at the end of a; b's is treated alike. For "a\nb\nc\n" and "a\nB\nc\n"
        // both ranges are [2, 4).
        const std::size_t fromA = la < linesA.size() ? linesA[la].first : a.size();
        const std::size_t toA = la2 > la ? linesA[la2 - 1].second : fromA;
        const std::size_t fromB = lb < linesB.size() ? linesB[lb].first : b.size();
        const std::size_t toB = lb2 > lb ? linesB[lb2 - 1].second : fromB;
        markDiffering(a, fromA, toA, b, fromB, toB, markA, markB);
        la = la2, lb = lb2;
    }
    return {markA, markB};
}

}  // namespace checker
