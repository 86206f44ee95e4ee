// A program for the runner's own tests, for what the system's own programs do not show plainly:
//   runner_probe alloc MIB     touches MIB mebibytes, then prints "allocated"
//   runner_probe reserve MIB   reserves MIB mebibytes of address space, as a JVM reserves its
//                              heap (no access, nothing written), then does alloc 16
//   runner_probe connect PORT  connects to 127.0.0.1:PORT over TCP, then prints "connected"
//   runner_probe socket NAME   leaves a Unix domain socket named NAME
//   runner_probe nest N        leaves N directories one inside the other: d/d/d...
// A failure is one line on stderr and exit status 1.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

static int allocate(std::size_t mebibytes) {
    try {
        const std::size_t size = mebibytes << 20;
        const std::unique_ptr<char[]> block(new char[size]);
        std::memset(block.get(), 1, size);
        // Clang drops an allocation that nothing reads: this says the memory is used.
        asm volatile("" : : "r"(block.get()) : "memory");
        std::puts("allocated");
        return 0;
    } catch (const std::bad_alloc&) {
        std::fputs("out of memory\n", stderr);
        return 1;
    }
}

static int connectTo(unsigned short port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "cannot connect (%s)\n", std::strerror(errno));
        return 1;
    }
    close(fd);
    std::puts("connected");
    return 0;
}

static int leaveSocket(const char* name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, name, sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "cannot bind (%s)\n", std::strerror(errno));
        return 1;
    }
    close(fd);
    return 0;
}

static int nest(unsigned long depth) {
    for (unsigned long i = 0; i < depth; ++i) {
        if (mkdir("d", 0700) != 0 || chdir("d") != 0) {
            std::fprintf(stderr, "cannot nest (%s)\n", std::strerror(errno));
            return 1;
        }
    }
    return 0;
}

static int reserve(std::size_t mebibytes) {
    if (mmap(nullptr, mebibytes << 20, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1,
             0) == MAP_FAILED) {
        std::fputs("cannot reserve\n", stderr);
        return 1;
    }
    return allocate(16);
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "alloc") {
        return allocate(std::strtoull(argv[2], nullptr, 10));
    }
    if (argc == 3 && std::string_view(argv[1]) == "reserve") {
        return reserve(std::strtoull(argv[2], nullptr, 10));
    }
    if (argc == 3 && std::string_view(argv[1]) == "connect") {
        return connectTo(static_cast<unsigned short>(std::strtoul(argv[2], nullptr, 10)));
    }
    if (argc == 3 && std::string_view(argv[1]) == "socket") return leaveSocket(argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == "nest")
        return nest(std::strtoul(argv[2], nullptr, 10));
    std::fputs(
        "usage: runner_probe alloc MIB | reserve MIB | connect PORT | socket NAME | nest N\n",
        stderr);
    return 2;
}
