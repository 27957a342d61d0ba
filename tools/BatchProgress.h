// The progress line of a batch on a terminal: done of total, charts per second, time left.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// While it lives, one line on stderr is written again a few times a second, and cleared at the
// end; messages of the batch clear it before they are written (SayError). Made with Show false
// it writes nothing at all.
class TBatchProgress {
public:
    TBatchProgress(bool Show, long Total);
    ~TBatchProgress();
    TBatchProgress(const TBatchProgress&) = delete;
    TBatchProgress& operator=(const TBatchProgress&) = delete;

    // One more chart of the total done, whether it succeeded or not.
    void Done() { FDone.fetch_add(1, std::memory_order_relaxed); }

    // "1,234 of 2,000 charts, 850 charts/s, 1 s left", as it reads after Seconds.
    static std::string Line(long Done, long Total, double Seconds);

private:
    void Run();

    long FTotal;
    std::atomic<long> FDone{0};
    std::chrono::steady_clock::time_point FStart;
    std::mutex FMutex;
    std::condition_variable FStop;
    bool FStopping = false;
    std::thread FThread;
};

// Whether the batch's progress is shown: stderr is a terminal and --quiet was not given.
bool ShowsBatchProgress(bool Quiet);
