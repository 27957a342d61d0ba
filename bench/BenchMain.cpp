// karvo_bench: every case in one run, so that the ratios compare like with like.
//   karvo_bench [Google Benchmark flags]     times every case, prints medians and ratios
//   karvo_bench --save-png DIR               renders each case once and saves DIR/<case>.png
//   karvo_bench --callgrind CASE [N]         N renders of one case (default 50) with
//                                            callgrind collecting only around them
//   karvo_bench --list                       names the cases
#include "BenchCase.h"
#include "HeapCounter.h"
#include "SummaryReporter.h"

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// FindCase and Register keep addresses of elements of this vector, so every case has to be added
// here, before it is handed out; a later push_back could move them.
std::vector<TCaseInfo> AllCases() {
    std::vector<TCaseInfo> Cases;
    AddKarvoCases(Cases);
    AddFloorCases(Cases);
    AddQtChartsCases(Cases);
    AddQCustomPlotCases(Cases);
    AddCairoCases(Cases);
    return Cases;
}

long MinorFaults() {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return Usage.ru_minflt;
}

const TCaseInfo* FindCase(const std::vector<TCaseInfo>& Cases, const std::string& Name) {
    for (const TCaseInfo& C : Cases)
        if (C.Name == Name) return &C;
    return nullptr;
}

// A failed save is reported and the loop goes on, so one bad path does not cost the other
// pictures; the exit status is 1 however many failed.
int SavePictures(const std::vector<TCaseInfo>& Cases, const QString& Dir) {
    QDir().mkpath(Dir);
    int Failures = 0;
    for (const TCaseInfo& C : Cases) {
        auto Instance = C.Make();
        Instance->Render();
        const QString Path = Dir + "/" + QString::fromStdString(C.Name) + ".png";
        if (!Instance->Picture().save(Path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(Path));
            ++Failures;
        }
    }
    return Failures == 0 ? 0 : 1;
}

int RunUnderCallgrind(const TCaseInfo& C, int Iterations) {
    auto Instance = C.Make();
    Instance->Render(); // caches warm, as in the timed runs
    Instance->Render();
    // The macro flips collection rather than setting it: callgrind has to start with
    // --collect-atstart=no for the first toggle to switch it on and the second off. Outside
    // valgrind both do nothing.
    CALLGRIND_TOGGLE_COLLECT;
    for (int I = 0; I < Iterations; ++I)
        Instance->Render();
    CALLGRIND_TOGGLE_COLLECT;
    std::printf("%s: %d renders collected\n", C.Name.c_str(), Iterations);
    return 0;
}

// The lambda runs only later, inside RunSpecifiedBenchmarks, and holds both arguments by
// reference, so the case and its slot must outlive that call and stay where they are.
void Register(const TCaseInfo& C, std::unique_ptr<TBenchCase>& Instance) {
    benchmark::RegisterBenchmark(
        C.Name.c_str(),
        [&C, &Instance](benchmark::State& State) {
            // Google Benchmark may call this function several times for one case, with growing
            // iteration counts. The instance is made at the first call and kept, so that
            // construction and the first render stay out of times and counts.
            if (!Instance) {
                Instance = C.Make();
                Instance->Render();
            }
            const THeapCounts Before = HeapCounts();
            const long FaultsBefore = MinorFaults();
            {
                TCounting Counting;
                for (auto _ : State)
                    Instance->Render();
            }
            const long Faults = MinorFaults() - FaultsBefore;
            const THeapCounts After = HeapCounts();
            const double N = double(State.iterations());
            State.counters["allocs"] = double(After.Small - Before.Small) / N;
            State.counters["pixmaps"] = double(After.Large - Before.Large) / N;
            State.counters["opens"] = double(After.Opens - Before.Opens) / N;
            State.counters["fontopens"] = double(After.FontOpens - Before.FontOpens) / N;
            State.counters["faults"] = double(Faults) / N;
            State.counters["bytes"] = double(Instance->FileBytes());
            // The rate is pixels times iterations over time, and the inversion makes it seconds
            // per pixel: 161262 pixels in 161.262 microseconds give 1e-9.
            State.counters["s/px"] =
                benchmark::Counter(double(C.Pixels), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
        })
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime();
}

} // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform plugin while QApplication is constructed, so this has to come first;
    // a value from the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is told of the program name alone, which leaves the options for the code below.
    // QApplication keeps a reference to the count, so it has to live as long as App.
    int QtArgc = 1;
    QApplication App(QtArgc, argv);
    const std::vector<TCaseInfo> Cases = AllCases();

    if (argc >= 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const TCaseInfo& C : Cases)
            std::printf("%s\n", C.Name.c_str());
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--save-png") == 0)
        return SavePictures(Cases, QString::fromLocal8Bit(argv[2]));
    if (argc >= 3 && std::strcmp(argv[1], "--callgrind") == 0) {
        const TCaseInfo* C = FindCase(Cases, argv[2]);
        if (!C) {
            std::fprintf(stderr, "no case %s (see --list)\n", argv[2]);
            return 2;
        }
        return RunUnderCallgrind(*C, argc >= 4 ? std::atoi(argv[3]) : 50);
    }

    std::vector<std::unique_ptr<TBenchCase>> Instances(Cases.size());
    for (std::size_t I = 0; I < Cases.size(); ++I)
        Register(Cases[I], Instances[I]);
    // Initialize takes the flags it knows out of argv; what is left is unknown and ends the run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    TSummaryReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    Reporter.PrintSummary(Cases);
    benchmark::Shutdown();
    return 0;
}
