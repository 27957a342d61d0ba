/*
 * Collects the median of each benchmark as Google Benchmark reports it, then prints a comparison
 * table, the vector file sizes and one line of ratios. ReportRuns fills FMedians, keyed by
 * function name and holding seconds and counters; the printing methods only read it, so they have
 * to come after the runs. A case from the list without a stored median is left out of the tables,
 * and a ratio that needs it comes out as 0.
 */
#include "SummaryReporter.h"

#include <algorithm>
#include <cstdio>

void TSummaryReporter::ReportRuns(const std::vector<Run>& Runs) {
    // Only the medians are shown: the other aggregates and single repetitions would bury them.
    std::vector<Run> Medians;
    for (const Run& R : Runs) {
        // Medians exist only when the benchmarks run with repetitions; without them nothing is
        // stored or shown.
        if (R.run_type != Run::RT_Aggregate || R.aggregate_name != "median") continue;
        Medians.push_back(R);
        // The key is the bare function name, without the suffixes of the full run name, so it can
        // match TCaseInfo's Name. A later median of the same name overwrites the earlier one.
        TMedian& M = FMedians[R.run_name.function_name];
        // The adjusted times are in the run's own unit, and the multiplier is that unit's count
        // per second: 250 us / 1e6 is stored as 0.00025 s.
        const double Unit = benchmark::GetTimeUnitMultiplier(R.time_unit);
        M.Seconds = R.GetAdjustedCPUTime() / Unit;
        M.RealSeconds = R.GetAdjustedRealTime() / Unit;
        for (const auto& [Name, Counter] : R.counters)
            M.Counters[Name] = Counter.value;
    }
    if (!Medians.empty()) ConsoleReporter::ReportRuns(Medians);
}

void TSummaryReporter::PrintSummary(const std::vector<TCaseInfo>& Cases) const {
    // Returns a pointer into the map, or null for a case that has no median.
    const auto Find = [this](const std::string& Name) -> const TMedian* {
        const auto It = FMedians.find(Name);
        return It == FMedians.end() ? nullptr : &It->second;
    };
    const TMedian* Ours = Find("karvo_upper");
    const auto Counter = [](const TMedian& M, const char* Name) {
        const auto It = M.Counters.find(Name);
        return It == M.Counters.end() ? 0.0 : It->second;
    };

    std::printf("\nMedians of process CPU time per render (wall time beside it); 'x ours' is the\n"
                "case's time over karvo_upper's, so above 1 means slower than our paint\n");
    std::printf("%-26s %10s %10s %9s %8s %8s %8s %6s %8s\n", "case", "cpu us", "wall us",
                "ns/pixel", "x ours", "allocs", "pixmaps", "opens", "faults");
    for (const TCaseInfo& C : Cases) {
        const TMedian* M = Find(C.Name);
        if (!M) continue;
        // Without a usable karvo_upper time the column shows 0, and the rest of the row still
        // prints.
        const double Ratio = Ours && Ours->Seconds > 0 ? M->Seconds / Ours->Seconds : 0;
        // Stored seconds are scaled here for display. For 578 x 279 = 161262 pixels, a median of
        // 161.262 us prints as 1.000 ns/pixel.
        std::printf("%-26s %10.2f %10.2f %9.3f %8.2f %8.1f %8.1f %6.1f %8.1f\n", C.Name.c_str(),
                    M->Seconds * 1e6, M->RealSeconds * 1e6, M->Seconds * 1e9 / double(C.Pixels),
                    Ratio, Counter(*M, "allocs"), Counter(*M, "pixmaps"), Counter(*M, "opens"),
                    Counter(*M, "faults"));
    }
    PrintFiles(Cases);
    // The tables above stand without karvo_upper, but the ratios line is dropped as a whole.
    if (!Ours) return;

    const auto Ratio = [this](const char* A, const char* B) { return TimeRatio(A, B); };
    // A vector file's ratio is over the faster peer: the one a user would pick instead.
    const double Pdf = std::min(Ratio("qtcharts_upper_pdf", "karvo_upper_pdf"),
                                Ratio("qcustomplot_upper_pdf", "karvo_upper_pdf"));
    // Time per pixel of the largest size over that of the smallest: growth beyond 1 would be a
    // step worse than linear in area.
    const TCaseInfo* SmallestSize = nullptr;
    const TCaseInfo* LargestSize = nullptr;
    // Allocations and font opens: the most that any of our cases made per render.
    double Allocs = 0, FontOpens = 0;
    for (const TCaseInfo& C : Cases) {
        const TMedian* M = Find(C.Name);
        if (!M) continue;
        // Peers and vector files are left out of these maxima.
        if (C.Kind == TCaseKind::ckOurs || C.Kind == TCaseKind::ckScaling) {
            Allocs = std::max(Allocs, Counter(*M, "allocs"));
            FontOpens = std::max(FontOpens, Counter(*M, "fontopens"));
        }
        if (C.Kind != TCaseKind::ckScaling) continue;
        // Strict comparisons keep the first of equal sizes. With a single scaling case both
        // pointers name it, and scaling prints 1.00.
        if (!SmallestSize || C.Pixels < SmallestSize->Pixels) SmallestSize = &C;
        if (!LargestSize || C.Pixels > LargestSize->Pixels) LargestSize = &C;
    }
    const auto PerPixel = [&](const TCaseInfo* C) {
        // Find cannot return null here, because a case becomes smallest or largest only after its
        // median was found.
        return C ? Find(C->Name)->Seconds / double(C->Pixels) : 0.0;
    };
    const double Smallest = PerPixel(SmallestSize), Largest = PerPixel(LargestSize);
    // hidpi: the same chart at device pixel ratio 2 (four times the pixels) over its paint at 1.
    std::printf(
        "\nratios: floor=%.2f qtcharts=%.1f qcustomplot=%.1f cairo=%.2f scaling=%.2f "
        "changing=%.2f tick_qtcharts=%.1f tick_qcustomplot=%.1f hidpi=%.2f pdf=%.1f svg=%.1f "
        "allocs=%g fontopens=%g\n",
        Ratio("karvo_upper", "floor_six_passes"), Ratio("qtcharts_upper", "karvo_upper"),
        Ratio("qcustomplot_upper", "karvo_upper"), Ratio("cairo_upper", "karvo_upper"),
        Smallest > 0 ? Largest / Smallest : 0.0,
        Ratio("karvo_changing_3840x2160", "floor_memset_3840x2160"),
        Ratio("qtcharts_tick", "karvo_tick"), Ratio("qcustomplot_tick", "karvo_tick"),
        Ratio("karvo_upper_hidpi", "karvo_upper"), Pdf,
        Ratio("qtcharts_upper_svg", "karvo_upper_svg"), Allocs, FontOpens);
}

// Gives A's time over B's, so 30 us against 10 us is 3. A result of 0 means that a median is
// missing or B's time is not positive.
double TSummaryReporter::TimeRatio(const std::string& A, const std::string& B) const {
    const auto MA = FMedians.find(A), MB = FMedians.find(B);
    if (MA == FMedians.end() || MB == FMedians.end() || MB->second.Seconds <= 0) return 0;
    return MA->second.Seconds / MB->second.Seconds;
}

void TSummaryReporter::PrintFiles(const std::vector<TCaseInfo>& Cases) const {
    bool Heading = false;
    for (const TCaseInfo& C : Cases) {
        const auto It = FMedians.find(C.Name);
        if (C.Kind != TCaseKind::ckVector || It == FMedians.end()) continue;
        // The heading waits for the first vector case with a median, so a run without any prints
        // no empty table.
        if (!Heading)
            std::printf("\nVector files of the upper chart\n%-26s %10s\n", "case", "bytes");
        Heading = true;
        // A case that recorded no bytes counter is still listed, with 0.
        const auto Bytes = It->second.Counters.find("bytes");
        std::printf("%-26s %10.0f\n", C.Name.c_str(),
                    Bytes == It->second.Counters.end() ? 0.0 : Bytes->second);
    }
}
