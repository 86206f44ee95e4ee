// What the hint rules read in a text and in the run's input: the numbers a text holds, the
// line an offset lies on, a text in lower case, and the texts and numbers the program reads.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "judge/differences.h"
#include "judge/escape.h"
#include "judge/hint_rules.h"

namespace runner::hinting {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// A piece of text shown on one line in a hint, quoted.
std::string quote(std::string_view text) { return "\"" + escaped(text) + "\""; }

std::string lineOf(std::string_view text, std::size_t offset) {
    return "line " + std::to_string(positionOf(text, offset).line);
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower(c);
    return out;
}

// The numbers of text, and the text around them with each number replaced by one '#'.
// Digits that continue a word ("num1") are part of the word.
std::pair<std::vector<Number>, std::string> numbers(std::string_view text) {
    std::vector<Number> found;
    std::string skeleton;
    for (std::size_t i = 0; i < text.size();) {
        const bool afterWord = i > 0 && (isLetter(text[i - 1]) || isDigit(text[i - 1]) ||
                                         text[i - 1] == '_' || text[i - 1] == '.');
        std::size_t j = i;
        if (!afterWord && (text[j] == '-' || text[j] == '+')) ++j;
        if (afterWord || j >= text.size() || !isDigit(text[j])) {
            skeleton += text[i++];
            continue;
        }
        while (j < text.size() && isDigit(text[j])) ++j;
        if (j + 1 < text.size() && text[j] == '.' && isDigit(text[j + 1])) {
            ++j;
            while (j < text.size() && isDigit(text[j])) ++j;
        }
        found.push_back({i, text.substr(i, j - i)});
        skeleton += '#';
        i = j;
    }
    return {found, skeleton};
}

// The bytes of text that continue a UTF-8 character.
std::size_t continuationBytes(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    }));
}

// The texts the program reads: its stdin and the files it is given.
std::vector<std::string_view> inputTexts(const Case& c) {
    std::vector<std::string_view> texts = {c.input};
    for (const Entry& e : c.files) {
        if (e.kind == Entry::Kind::file) texts.push_back(e.content);
    }
    return texts;
}

// The numbers the program reads, as written and as values.
std::vector<std::pair<std::string_view, double>> inputNumbers(const Case& c) {
    std::vector<std::pair<std::string_view, double>> values;
    for (const std::string_view text : inputTexts(c)) {
        for (const Number& n : numbers(text).first)
            values.emplace_back(n.text, std::strtod(std::string(n.text).c_str(), nullptr));
    }
    return values;
}

bool inputHolds(const Case& c, std::string_view bytes) {
    const std::vector<std::string_view> texts = inputTexts(c);
    return std::any_of(texts.begin(), texts.end(), [bytes](std::string_view text) {
        return text.find(bytes) != std::string_view::npos;
    });
}

}  // namespace runner::hinting
