/*
 * Resolves names to executable files along PATH and tells what a file is from its first bytes.
 * findInPath takes its folders from searchPath and puts each candidate to isExecutableFile, so the
 * first match wins. isElf and shebangWords read a small fixed head of the file, and one that
 * cannot be opened gives false or no words, not an error.
 */
#include "run/executable.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

bool isExecutableFile(const std::string& path) {
    struct stat st {};
    // A directory can pass the access test as well, where the bit means search, hence the check
    // for a regular file.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string searchPath() {
    const char* path = std::getenv("PATH");
    return path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
}

std::string findInPath(const std::string& name) {
    const std::string path = searchPath();
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(':', start), path.size());
        const std::string dir = path.substr(start, end - start);
        // Moved on before the empty entry is skipped; otherwise the `continue` would loop on it
        // forever.
        start = end + 1;
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + name;
        if (isExecutableFile(candidate)) return candidate;
    }
    return "";
}

bool isElf(const std::string& path) {
    std::array<char, 4> magic{};
    std::ifstream(path, std::ios::binary).read(magic.data(), magic.size());
    // The literal is split because E is a hexadecimal digit, which "\x7f" would otherwise take
    // into its escape.
    return std::string_view(magic.data(), magic.size()) == std::string_view(
                                                               "\x7f"
                                                               "ELF",
                                                               4);
}

std::vector<std::string> shebangWords(const std::string& path) {
    std::array<char, 256> head{};
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), head.size());
    // A file shorter than the buffer makes the read fail, yet gcount still tells how many bytes
    // arrived.
    std::string line(head.data(), static_cast<std::size_t>(in.gcount()));
    line = line.substr(0, line.find('\n'));
    if (!line.starts_with("#!")) return {};
    std::vector<std::string> words;
    for (std::size_t at = 2; at < line.size();) {
        // Counting the carriage return as a separator keeps it off the last word of a line that
        // ends in CR LF.
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

}  // namespace runner
