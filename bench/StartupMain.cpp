// karvo_startup: times whole processes that write the upper chart (578 x 279) to a PNG file,
// karvo-render against a minimal Qt Charts program, alternating which runs first, and prints
// the medians and startup= (theirs over ours, in CPU time).
//   karvo_startup KARVO_RENDER QTCHARTS_PROGRAM FOLDER [ROUNDS]
#include "ChartPictures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct TTimes {
    double Cpu = 0;  // seconds, user and system
    double Wall = 0; // seconds
};

// Formats the colour as a dollar sign and eight upper-case hex digits, zero-padded, so a value of
// 0xFF becomes $000000FF.
std::string Hex(karvo::TColor C) {
    char Text[16];
    std::snprintf(Text, sizeof Text, "$%08X", static_cast<unsigned>(C));
    return Text;
}

// karvo-render's command line for the picture.
std::vector<std::string> RenderArguments(const TChartPicture& P, const std::string& Output) {
    std::vector<std::string> A = {"--size",
                                  std::to_string(P.Width) + "x" + std::to_string(P.Height)};
    // Each assignment takes two entries, the switch and then its text, so a title with spaces
    // stays one argument: no shell ever splits the list.
    const auto Set = [&](const std::string& Assignment) {
        A.push_back("--set");
        A.push_back(Assignment);
    };
    Set("Title=" + P.Title);
    Set("Caption=" + P.Caption);
    Set("Border=False");
    Set("PaperColor=" + Hex(P.Paper));
    Set("UpperLimit=" + std::to_string(P.UpperLimit));
    Set("DownBar=" + std::string(P.DownBar ? "True" : "False"));
    Set("Bars=" + std::to_string(P.Bars.size()));
    Set("CurrentBar=" + std::to_string(P.CurrentBar));
    for (std::size_t K = 0; K < P.Bars.size(); ++K) {
        // Bars are numbered from 1 on the command line, so K = 0 gives "1." and its fields read
        // "1.Name=...", "1.Color=..." and so on. Four fields of two entries make eight arguments
        // per bar.
        const std::string Bar = std::to_string(K + 1) + ".";
        for (const std::string& Field : {"Name=" + P.Bars[K].Name, "Color=" + Hex(P.Bars[K].Color),
                                         "FirstSerie=" + std::to_string(P.Bars[K].First),
                                         "SecondSerie=" + std::to_string(P.Bars[K].Second)}) {
            A.push_back("--bar");
            A.push_back(Bar + Field);
        }
    }
    A.push_back("-o");
    A.push_back(Output);
    return A;
}

// Runs the program to its end with its output on /dev/null; exits on a failure.
TTimes Run(const std::vector<std::string>& Command) {
    // The pointers refer to Command's own strings without copying them, so Command has to stay
    // unchanged until the spawn. The cast only meets posix_spawn's signature, which does not
    // modify the strings.
    std::vector<char*> Argv;
    for (const std::string& S : Command)
        Argv.push_back(const_cast<char*>(S.c_str()));
    // The argument list must end in a null pointer, which is how its length is found.
    Argv.push_back(nullptr);
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    // Only descriptor 1 is redirected; standard error stays inherited, so a failing program's
    // messages still reach the terminal.
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    // The clock starts before the spawn, so wall time includes creating the process and loading
    // its libraries.
    const auto Start = std::chrono::steady_clock::now();
    pid_t Pid = 0;
    // Argv[0] is used as a path, without a search through PATH. A failure comes back as a nonzero
    // return value.
    const int Spawned = posix_spawn(&Pid, Argv[0], &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    int Status = 0;
    rusage Usage{};
    // The order matters: wait4 runs only after a successful spawn, and Status is read only once
    // wait4 has filled it. wait4 also gives this child's own usage, not a running total over all
    // children. Death by a signal counts as failure too.
    if (Spawned != 0 || wait4(Pid, &Status, 0, &Usage) != Pid || !WIFEXITED(Status) ||
        WEXITSTATUS(Status) != 0) {
        std::fprintf(stderr, "karvo_startup: %s failed\n", Argv[0]);
        std::exit(1);
    }
    const auto Seconds = [](timeval T) { return double(T.tv_sec) + double(T.tv_usec) * 1e-6; };
    return {Seconds(Usage.ru_utime) + Seconds(Usage.ru_stime),
            std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count()};
}

// Takes a copy, so sorting leaves the caller's list alone. V must not be empty. {3, 1, 2} gives 2;
// {4, 1, 3, 2} averages the middle two to 2.5.
double Median(std::vector<double> V) {
    std::sort(V.begin(), V.end());
    return V.size() % 2 ? V[V.size() / 2] : (V[V.size() / 2 - 1] + V[V.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: karvo_startup KARVO_RENDER QTCHARTS_PROGRAM FOLDER [ROUNDS]\n");
        return 2;
    }
    const std::string Folder = argv[3];
    // Text that is not a number reads as 0 and is raised to 1, so the medians have at least one
    // value.
    const int Rounds = argc >= 5 ? std::max(1, std::atoi(argv[4])) : 20;
    std::vector<std::string> Ours = RenderArguments(UpperPicture(), Folder + "/karvo.png");
    Ours.insert(Ours.begin(), argv[1]);
    const std::vector<std::string> Theirs = {argv[2], Folder + "/qtcharts.png"};

    // Once each untimed, so that both find their libraries in the page cache.
    Run(Ours);
    Run(Theirs);
    std::vector<double> OurCpu, OurWall, TheirCpu, TheirWall;
    for (int I = 0; I < Rounds; ++I) {
        // Even rounds start with ours and odd rounds with theirs, so an effect of running second
        // falls on both. A and B are in running order; O and T put them back by program.
        const bool OursFirst = I % 2 == 0;
        const TTimes A = Run(OursFirst ? Ours : Theirs);
        const TTimes B = Run(OursFirst ? Theirs : Ours);
        const TTimes& O = OursFirst ? A : B;
        const TTimes& T = OursFirst ? B : A;
        OurCpu.push_back(O.Cpu);
        OurWall.push_back(O.Wall);
        TheirCpu.push_back(T.Cpu);
        TheirWall.push_back(T.Wall);
    }
    std::printf("Medians of %d runs each, alternating, writing the 578 x 279 chart to PNG\n",
                Rounds);
    std::printf("%-26s %10s %10s\n", "program", "cpu ms", "wall ms");
    std::printf("%-26s %10.2f %10.2f\n", "karvo-render", Median(OurCpu) * 1e3,
                Median(OurWall) * 1e3);
    std::printf("%-26s %10.2f %10.2f\n", "Qt Charts (minimal)", Median(TheirCpu) * 1e3,
                Median(TheirWall) * 1e3);
    std::printf("\nstartup=%.1f\n", Median(TheirCpu) / Median(OurCpu));
    return 0;
}
