// Worker threads that run jobs in the order they were submitted. The caller keeps the futures
// and reads them in its own order, so the report comes out in table order however the runs
// overlap.
//
// A job may name a group (a learner of a class, say): a free worker takes the next job of the
// group that has the fewest jobs running, the earliest group of those, so that the groups
// queued run side by side rather than one after another. Each learner's runs then share a few
// sandboxes, kept from run to run, where one learner at a time would need a sandbox per worker.
//
// A job that waits (a case asleep until its timeout, not using the processor) does not hold a
// processor: a pool made with room for more jobs than its share of processors looks at how
// many threads of the checker and of every process below it (the runs) want a processor, and
// while fewer than its share do, it lets more jobs run at once, up to the most it may; once
// more do, it starts none until the jobs that run have come down to the share. Jobs that keep
// the processors busy run no more at once than the share.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace checker {

class Pool {
public:
    // How many processors the jobs want now: what the pool looks at.
    using Gauge = std::function<double()>;

    // threads jobs at once, always; with most greater, up to most while the jobs use less than
    // threads processors, by the gauge (by default ownGauge()), looked at every tenth of a
    // second. A pool made with lookEvery 0 looks only when look() is called.
    explicit Pool(unsigned threads, unsigned most = 0, Gauge gauge = nullptr,
                  std::chrono::milliseconds lookEvery = std::chrono::milliseconds(100));
    // Drops the jobs not started yet (their futures report a broken promise), then waits for
    // the running ones.
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Queues job in group; the future gives its result, or rethrows what it threw.
    template <class Job>
    auto submit(Job job, unsigned group = 0) -> std::future<decltype(job())> {
        auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
        auto result = task->get_future();
        {
            const std::lock_guard lock(mutex_);
            groups_[group].queue.emplace_back([task] { (*task)(); });
            ++queued_;
        }
        wake_.notify_one();
        return result;
    }

    // True once the pool is going: nobody waits for a result any more, and a long job may end
    // early without one.
    bool stopping() const { return stopping_; }

    // Looks at the gauge once and lets more or fewer jobs run at once by it.
    void look();
    // How many jobs may run at once now.
    unsigned allowed() const;

private:
    void work();
    void watch(std::chrono::milliseconds every);
    void addThreads();  // up to allowed_, with mutex_ held

    const unsigned share_;  // jobs at once that the processors are for
    const unsigned most_;
    Gauge gauge_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // for the workers
    std::condition_variable stop_;  // for the watcher
    struct Group {
        std::deque<std::function<void()>> queue;
        unsigned running = 0;
    };
    // The group whose next job a free worker takes, with mutex_ held and a job queued.
    std::map<unsigned, Group>::iterator nextGroup();
    std::map<unsigned, Group> groups_;  // those with jobs queued or running
    std::size_t queued_ = 0;
    unsigned allowed_;
    unsigned running_ = 0;
    std::array<double, 3> recent_{};  // the gauge's last readings, the latest first
    std::atomic<bool> stopping_ = false;
    std::vector<std::thread> threads_;
    std::thread watcher_;
};

// The threads of this process and of every process below it that run or are ready to run now,
// from /proc: the processors they want.
Pool::Gauge ownGauge();

}  // namespace checker
