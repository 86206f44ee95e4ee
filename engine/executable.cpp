/*
 * Resolves a bare command name by trying the folders of PATH in order, each candidate with the
 * same executable test that callers can use alone.
 */
#include "executable.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace runner {

bool isExecutableFile(const std::string& path) {
    struct stat st {};
    // The check for a regular file is needed because access() also grants X_OK on directories that
    // may be searched.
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
        // The last entry has no colon after it, so its end is the size; start then passes the size
        // and the loop ends.
        const std::size_t end = std::min(path.find(':', start), path.size());
        const std::string dir = path.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + name;
        if (isExecutableFile(candidate)) return candidate;
    }
    return "";
}

}  // namespace runner
