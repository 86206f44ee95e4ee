// A fixed set of worker threads that run jobs in the order they were submitted. The caller
// keeps the futures and reads them in its own order, so the report comes out in table order
// however the runs overlap.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace checker {

class Pool {
public:
    explicit Pool(unsigned threads);
    // Drops the jobs not started yet (their futures report a broken promise), then waits for
    // the running ones.
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Queues job; the future gives its result, or rethrows what it threw.
    template <class Job>
    auto submit(Job job) -> std::future<decltype(job())> {
        auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
        auto result = task->get_future();
        {
            const std::lock_guard lock(mutex_);
            queue_.emplace_back([task] { (*task)(); });
        }
        wake_.notify_one();
        return result;
    }

    // True once the pool is going: nobody waits for a result any more, and a long job may end
    // early without one.
    bool stopping() const { return stopping_; }

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::atomic<bool> stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace checker
