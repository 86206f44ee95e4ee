#include "pool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

namespace checker {

namespace {

// A file of /proc, read whole; empty where its process has gone (a read then fails with ESRCH).
std::string readProc(const std::string& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            text.clear();
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// How many threads of this process and of every process below it (the runs, in their jails or
// not) are running or ready to run now, by the state in /proc/PID/task/TID/stat; the thread
// that asks is not counted. A case asleep until its timeout has none; one that computes has
// at least one, however little of the processor the machine's other work leaves it.
unsigned runnableThreads() {
    const std::string self = std::to_string(::gettid());
    unsigned runnable = 0;
    std::vector<std::string> todo = {std::to_string(::getpid())};
    while (!todo.empty()) {
        const std::string pid = std::move(todo.back());
        todo.pop_back();
        std::error_code error;
        for (std::filesystem::directory_iterator task("/proc/" + pid + "/task", error), end;
             !error && task != end; task.increment(error)) {
            const std::string stat = readProc(task->path() / "stat");
            const std::size_t name = stat.rfind(')');
            if (name != std::string::npos && name + 2 < stat.size() && stat[name + 2] == 'R' &&
                task->path().filename() != self)
                ++runnable;
            std::istringstream children(readProc(task->path() / "children"));
            for (std::string child; children >> child;) todo.push_back(child);
        }
    }
    return runnable;
}

}  // namespace

Pool::Gauge ownGauge() {
    return [] { return static_cast<double>(runnableThreads()); };
}

Pool::Pool(unsigned threads, unsigned most, Gauge gauge, std::chrono::milliseconds lookEvery)
    : share_(std::max(threads, 1u)),
      most_(std::max(most, share_)),
      gauge_(gauge ? std::move(gauge) : ownGauge()),
      allowed_(share_) {
    {
        const std::lock_guard lock(mutex_);
        addThreads();
    }
    if (most_ > share_ && lookEvery.count() > 0)
        watcher_ = std::thread([this, lookEvery] { watch(lookEvery); });
}

Pool::~Pool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        for (auto& [number, group] : groups_) group.queue.clear();
        queued_ = 0;
    }
    wake_.notify_all();
    stop_.notify_all();
    if (watcher_.joinable()) watcher_.join();
    for (auto& thread : threads_) thread.join();
}

void Pool::addThreads() {
    while (threads_.size() < allowed_) threads_.emplace_back([this] { work(); });
}

unsigned Pool::allowed() const {
    const std::lock_guard lock(mutex_);
    return allowed_;
}

void Pool::look() {
    const double reading = gauge_();
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    // The busiest of the last looks: a run that is starting (an interpreter loading, a jail
    // being made) may want no processor at one look and all of one at the next.
    std::rotate(recent_.rbegin(), recent_.rbegin() + 1, recent_.rend());
    recent_.front() = reading;
    const double busy = *std::max_element(recent_.begin(), recent_.end());
    // The processors of the share that nothing uses: while jobs wait to start, two more may
    // run at each look at most, so that what they want shows before more start. Past the
    // share, none starts until the jobs that run are down to it.
    const double idle = share_ - busy;
    if (idle >= 1 && queued_ > 0 && running_ >= allowed_) {
        allowed_ = std::min(most_, allowed_ + std::min(2u, static_cast<unsigned>(idle)));
        addThreads();
        wake_.notify_all();
    } else if (idle < 0 && allowed_ > share_) {
        // Below the jobs that run now by as many as the processors are over: none starts
        // until that many have ended.
        const auto over = static_cast<unsigned>(std::ceil(-idle));
        const unsigned now = std::min(allowed_, running_);
        allowed_ = std::max(share_, now > over ? now - over : 0u);
    }
}

void Pool::watch(std::chrono::milliseconds every) {
    std::unique_lock lock(mutex_);
    while (!stop_.wait_for(lock, every, [this] { return stopping_.load(); })) {
        lock.unlock();
        look();
        lock.lock();
    }
}

std::map<unsigned, Pool::Group>::iterator Pool::nextGroup() {
    auto best = groups_.end();
    for (auto it = groups_.begin(); it != groups_.end(); ++it) {
        if (!it->second.queue.empty() &&
            (best == groups_.end() || it->second.running < best->second.running))
            best = it;
    }
    return best;
}

void Pool::work() {
    for (;;) {
        std::function<void()> job;
        std::map<unsigned, Group>::iterator group;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || (queued_ > 0 && running_ < allowed_); });
            if (stopping_) return;
            group = nextGroup();
            job = std::move(group->second.queue.front());
            group->second.queue.pop_front();
            --queued_;
            ++group->second.running;
            ++running_;
        }
        job();
        {
            const std::lock_guard lock(mutex_);
            --running_;
            if (--group->second.running == 0 && group->second.queue.empty()) groups_.erase(group);
        }
        wake_.notify_one();
    }
}

}  // namespace checker
