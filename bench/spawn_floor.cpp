// spawn_floor RUNS INPUT -- COMMAND ARGS...: starts COMMAND RUNS times, one per core at a time,
// each with INPUT's bytes on a pipe as stdin and stdout and stderr read to the end, and prints
// "RUNS SECONDS MEDIAN_MS": the wall time of them all and the median time of one run, from its
// start to its end. The floor against which the checker's cost per run is measured.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 5 || std::string(argv[3]) != "--") {
        std::fprintf(stderr, "usage: spawn_floor RUNS INPUT -- COMMAND ARGS...\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::ifstream file(argv[2], std::ios::binary);
    const std::string input(std::istreambuf_iterator<char>(file), {});
    char** command = argv + 4;
    using Clock = std::chrono::steady_clock;
    std::vector<double> each(static_cast<std::size_t>(runs));
    std::atomic<int> next{0};
    const auto one = [&] {
        for (int i; (i = next++) < runs;) {
            const auto began = Clock::now();
            int in[2], out[2];
            if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) std::exit(1);
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_adddup2(&actions, in[0], 0);
            posix_spawn_file_actions_adddup2(&actions, out[1], 1);
            posix_spawn_file_actions_adddup2(&actions, out[1], 2);
            pid_t pid;
            if (posix_spawn(&pid, command[0], &actions, nullptr, command, environ) != 0)
                std::exit(1);
            posix_spawn_file_actions_destroy(&actions);
            close(in[0]);
            close(out[1]);
            (void)!write(in[1], input.data(), input.size());
            close(in[1]);
            char buffer[65536];
            while (read(out[0], buffer, sizeof buffer) > 0) {
            }
            close(out[0]);
            waitpid(pid, nullptr, 0);
            each[static_cast<std::size_t>(i)] =
                std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        }
    };
    const auto began = Clock::now();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
        workers.emplace_back(one);
    for (auto& w : workers) w.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::nth_element(each.begin(), each.begin() + runs / 2, each.end());
    std::printf("%d %.4f %.4f\n", runs, seconds, each[static_cast<std::size_t>(runs / 2)]);
}
