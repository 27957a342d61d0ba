#include "Batch.h"

#include "BatchProgress.h"
#include "LoneChart.h"
#include "RenderOptions.h"
#include "ShellWords.h"
#include "ToolErrors.h"
#include "ToolMessages.h"

#include <karvo/platform/SafeFile.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace karvo;

namespace {

// A line longer than this is no command line; it fails alone, and is never held whole.
constexpr std::size_t MaxLineBytes = 64 * 1024;

struct TFileCloser {
    void operator()(std::FILE* F) const { std::fclose(F); }
};

// The file's lines, handed out one at a time to whichever thread asks.
class TLineSource {
public:
    explicit TLineSource(std::FILE* File) : FFile(File) {}

    struct TLine {
        long Number = 0;
        std::string Text;
        bool TooLong = false;
        bool Binary = false; // holds a NUL byte
    };

    bool Next(TLine& Line) {
        const std::lock_guard Lock(FMutex);
        Line = {++FNumber, {}, false, false};
        // The lock above guards the file, so the stream's own lock per character is not needed.
        int C = getc_unlocked(FFile);
        if (C == EOF) return false;
        for (; C != EOF && C != '\n'; C = getc_unlocked(FFile)) {
            if (C == 0) Line.Binary = true;
            if (Line.Text.size() < MaxLineBytes)
                Line.Text += static_cast<char>(C);
            else
                Line.TooLong = true;
        }
        return true;
    }

private:
    std::mutex FMutex;
    std::FILE* FFile;
    long FNumber = 0;
};

// One line's chart; its exit status, or -1 for a line without a command (blank, a comment).
int RunLine(const TLineSource::TLine& Line) {
    if (Line.Binary) throw EUsageError("not text (a NUL byte)");
    if (Line.TooLong) throw EUsageError("longer than " + std::to_string(MaxLineBytes) + " bytes");
    const std::vector<std::string> Words = SplitShellWords(Line.Text);
    if (Words.empty()) return -1;
    const std::vector<std::string_view> Args(Words.begin(), Words.end());
    const TRenderOptions Options = ParseRenderOptions(Args);
    if (Options.Help || Options.Version || Options.Demo || Options.Info || !Options.Batch.empty() ||
        Options.Output.empty() || Options.Output == "-")
        throw EUsageError("a batch line renders one chart to its own file: -o FILE, without "
                          "--demo, --info, --batch, --help or --version");
    return RenderLoneChart(Options);
}

// The first bytes hold no NUL: what a text file is, as far as reading it ahead tells.
bool LooksLikeText(std::FILE* File) {
    char Head[4096];
    const std::size_t N = std::fread(Head, 1, sizeof Head, File);
    std::rewind(File);
    return std::find(Head, Head + N, '\0') == Head + N;
}

// Whether a line that another shard renders holds a command (a line that cannot be split does:
// its shard reports it).
bool HoldsCommand(const TLineSource::TLine& Line) {
    if (Line.Binary || Line.TooLong) return true;
    try {
        return !SplitShellWords(Line.Text).empty();
    } catch (const EUsageError&) {
        return true;
    }
}

// The charts of the shard: what the progress line counts towards.
long CountCharts(std::FILE* File, TBatchShard Shard) {
    TLineSource Lines(File);
    TLineSource::TLine Line;
    long Charts = 0;
    while (Lines.Next(Line))
        Charts += Shard.Holds(Line.Number) && HoldsCommand(Line);
    std::rewind(File);
    return Charts;
}

void RaiseTo(std::atomic<int>& Worst, int Status) {
    int Seen = Worst.load();
    while (Status > Seen && !Worst.compare_exchange_weak(Seen, Status)) {
    }
}

} // namespace

int RunBatch(const std::string& File, int Jobs, TBatchShard Shard, bool Quiet) {
    const std::unique_ptr<std::FILE, TFileCloser> In(std::fopen(File.c_str(), "rb"));
    if (!In) throw EUsageError("--batch: cannot open " + File + ": " + std::strerror(errno));
    if (!LooksLikeText(In.get())) throw EUsageError("--batch: " + File + " is not a text file");

    std::atomic<int> Worst{0};
    // Each file is flushed before its rename, as alone, but many together and off the painting
    // threads: one flush per file in series held a second thread to half its speed on a disk.
    // A file that fails there is reported with its line, as one that failed while painting.
    TCommitGroup Commits([&](const std::string& Tag, const EFileError& E) {
        SayError(Tag + E.what());
        RaiseTo(Worst, 1);
    });
    const bool ShowProgress = ShowsBatchProgress(Quiet);
    TBatchProgress Progress(ShowProgress, ShowProgress ? CountCharts(In.get(), Shard) : 0);
    TLineSource Lines(In.get());
    std::atomic<long> Charts{0};
    std::atomic<bool> ChartsElsewhere{false};
    const auto Work = [&] {
        TLineSource::TLine Line;
        while (Lines.Next(Line)) {
            if (!Shard.Holds(Line.Number)) {
                if (!ChartsElsewhere.load(std::memory_order_relaxed) && HoldsCommand(Line))
                    ChartsElsewhere = true;
                continue;
            }
            const std::string Where = File + ":" + std::to_string(Line.Number) + ": ";
            const TMessagePlace Place(Where);
            const TCommitGroup::TUse Use(Commits, Where);
            const int Status = RunReportingErrors([&] { return RunLine(Line); });
            if (Status < 0) continue;
            ++Charts;
            Progress.Done();
            RaiseTo(Worst, Status);
        }
    };
    const unsigned Threads =
        Jobs > 0 ? unsigned(Jobs) : std::max(1u, std::thread::hardware_concurrency());
    {
        std::vector<std::jthread> Workers;
        for (unsigned T = 1; T < Threads; ++T)
            Workers.emplace_back(Work);
        Work();
    }
    Commits.Finish();
    if (Charts == 0 && !ChartsElsewhere) throw EUsageError("--batch: " + File + " holds no chart");
    return Worst;
}
