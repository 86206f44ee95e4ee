#include "pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>

namespace {

using namespace std::chrono_literals;

TEST(Pool, EachFutureHoldsItsOwnJobsResultWhateverFinishesFirst) {
    checker::Pool pool(4);
    std::vector<std::future<int>> results;
    for (int i = 0; i < 12; ++i) {
        results.push_back(pool.submit([i] {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(2 * (12 - i)));  // later ones end sooner
            return i * i;
        }));
    }
    for (int i = 0; i < 12; ++i) EXPECT_EQ(results[static_cast<std::size_t>(i)].get(), i * i);
}

TEST(Pool, RunsAsManyJobsAtOnceAsItHasThreads) {
    constexpr int threads = 4;
    checker::Pool pool(threads);
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    std::vector<std::future<bool>> together;
    for (int i = 0; i < threads; ++i) {
        together.push_back(pool.submit([&] {
            std::unique_lock lock(mutex);
            ++started;
            changed.notify_all();
            // True once every job is running at the same time.
            return changed.wait_for(lock, 10s, [&] { return started == threads; });
        }));
    }
    for (auto& f : together) EXPECT_TRUE(f.get());
}

TEST(Pool, AJobsExceptionReachesItsFuture) {
    checker::Pool pool(2);
    auto failing = pool.submit([]() -> int { throw std::runtime_error("cannot run"); });
    auto fine = pool.submit([] { return 7; });
    EXPECT_THROW(failing.get(), std::runtime_error);
    EXPECT_EQ(fine.get(), 7);
}

TEST(Pool, JobsNotStartedWhenThePoolGoesAreDropped) {
    std::atomic<bool> ran = false;
    std::future<void> queued;
    {
        checker::Pool pool(1);
        // The one thread, once it runs the first job, is busy until the pool is going, however
        // late this thread gets there: the second job is still queued then.
        pool.submit([&pool] {
            while (!pool.stopping()) std::this_thread::sleep_for(1ms);
        });
        queued = pool.submit([&] { ran = true; });
    }
    EXPECT_FALSE(ran);
    try {
        queued.get();
        FAIL() << "the dropped job's future holds a result";
    } catch (const std::future_error& e) {
        EXPECT_EQ(e.code(), std::future_errc::broken_promise);
    }
}

// Two learners' jobs queued one after the other: the two workers take one of each first.
TEST(Pool, TheGroupsQueuedRunSideBySide) {
    checker::Pool pool(2);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<unsigned> started;
    std::vector<std::future<void>> done;
    for (const unsigned group : {0u, 1u}) {
        for (int i = 0; i < 4; ++i) {
            done.push_back(pool.submit(
                [&, group] {
                    std::unique_lock lock(mutex);
                    started.push_back(group);
                    changed.notify_all();
                    // The first two wait for each other: neither worker is free before both
                    // have taken a job, so the first two to start are the first two taken.
                    changed.wait_for(lock, 10s, [&] { return started.size() >= 2; });
                },
                group));
        }
    }
    for (auto& f : done) f.get();
    ASSERT_EQ(started.size(), 8u);
    EXPECT_NE(started[0], started[1]);
}

// With one worker, each group's jobs run in the order they were queued, and of the groups
// with none running, the earliest goes first.
TEST(Pool, EachGroupRunsInItsOwnOrderTheEarliestGroupFirst) {
    checker::Pool pool(1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Holds the one worker until every job is queued.
    auto gate = pool.submit([released] { released.wait(); });
    std::vector<std::string> order;
    std::vector<std::future<void>> done;
    for (const auto& [group, name] : std::vector<std::pair<unsigned, std::string>>{
             {1, "1a"}, {0, "0a"}, {1, "1b"}, {0, "0b"}}) {
        done.push_back(pool.submit([&order, name = name] { order.push_back(name); }, group));
    }
    release.set_value();
    gate.get();
    for (auto& f : done) f.get();
    EXPECT_EQ(order, (std::vector<std::string>{"0a", "0b", "1a", "1b"}));
}

// A job that waits for another, not using the processor, does not keep it from running: the
// pool looks, finds the processors idle, and lets one more job run.
TEST(Pool, AJobThatWaitsLetsAnotherRunWhileTheProcessorsAreIdle) {
    checker::Pool pool(
        1, 2, [] { return 0.0; }, 0ms);
    std::promise<void> aStarted, bRan;
    auto a = pool.submit([&] {
        aStarted.set_value();
        return bRan.get_future().wait_for(10s) == std::future_status::ready;
    });
    aStarted.get_future().wait();
    auto b = pool.submit([&] { bRan.set_value(); });
    pool.look();
    EXPECT_TRUE(a.get());
    b.get();
}

// While the processors are busy, or were at one of the last looks, no more jobs start than the
// pool's share; while they are idle, more do, up to the most; once they are over, the jobs
// that run must come down to the share before another starts.
TEST(Pool, StartsMoreJobsThanItsShareOnlyWhileTheProcessorsAreIdle) {
    std::atomic<double> busy = 1.0;
    checker::Pool pool(
        1, 2, [&] { return busy.load(); }, 0ms);
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::promise<void> aStarted, bStarted;
    auto a = pool.submit([&] {
        aStarted.set_value();
        released.wait();
    });
    aStarted.get_future().wait();
    auto b = pool.submit([&] {
        bStarted.set_value();
        released.wait();
    });
    auto c = pool.submit([] {});
    pool.look();
    EXPECT_EQ(pool.allowed(), 1u);
    // Idle at the latest look, but not at the one before.
    busy = 0.0;
    pool.look();
    EXPECT_EQ(pool.allowed(), 1u);
    pool.look();
    pool.look();
    EXPECT_EQ(pool.allowed(), 2u);
    bStarted.get_future().wait();
    pool.look();  // idle, but at the most already
    EXPECT_EQ(pool.allowed(), 2u);
    busy = 3.0;
    pool.look();
    EXPECT_EQ(pool.allowed(), 1u);
    release.set_value();
    a.get();
    b.get();
    c.get();
}

}  // namespace
