"""The Python module against matplotlib: the same chart (16 bars, two series with marks, value
labels, legend) made and written as PNG, SVG and PDF, warm in one process; fresh processes that
import and write one PNG (CPU time); 400 charts painted on two threads against one. Prints the
figures and, last, the ratios line.

    python3 bench/python_bench.py [ROUNDS]
"""

import io
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import numpy as np

import karvo

ROUNDS = int(sys.argv[1]) if len(sys.argv) > 1 else 5
NAMES = [f"Phase {i + 1}" for i in range(16)]
FIRST = np.linspace(12, 96, 16).round(2)
SECOND = np.linspace(90, 8, 16).round(2)
COLORS = ["#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b", "#e377c2", "#7f7f7f",
          "#bcbd22", "#17becf", "#393b79", "#637939", "#8c6d31", "#843c39", "#7b4173", "#3182bd"]
WIDTH, HEIGHT = 640, 400


def karvo_chart(first=FIRST):
    return karvo.Chart(title="Phase fractions", names=NAMES, values=first, second=SECOND,
                       colors=COLORS, second_serie_marks=True, value_labels="auto", legend=True,
                       width=WIDTH, height=HEIGHT)


def karvo_file(fmt):
    chart = karvo_chart()
    return {"png": chart.to_png, "svg": chart.to_svg, "pdf": chart.to_pdf}[fmt]()


def matplotlib_file(fmt):
    from matplotlib.backends.backend_agg import FigureCanvasAgg
    from matplotlib.figure import Figure

    fig = Figure(figsize=(WIDTH / 100, HEIGHT / 100), dpi=100)
    FigureCanvasAgg(fig)
    ax = fig.add_subplot()
    x = np.arange(16)
    bars = ax.bar(x, FIRST, color=COLORS, edgecolor="black", label=NAMES)
    ax.plot(x, SECOND, linestyle="none", marker="v", color="black", label="second")
    ax.bar_label(bars, fmt="%.2f", fontsize=6)
    ax.set_ylim(0, 100)
    ax.set_title("Phase fractions")
    ax.set_xticks(x)
    ax.legend(handles=list(bars), fontsize=6, loc="center left", bbox_to_anchor=(1, 0.5))
    out = io.BytesIO()
    fig.savefig(out, format=fmt)
    return out.getvalue()


def per_chart(make, fmt, count):
    make(fmt)  # warm: fonts, caches, imports
    times = []
    for _ in range(ROUNDS):
        start = time.perf_counter()
        for _ in range(count):
            make(fmt)
        times.append((time.perf_counter() - start) / count)
    return statistics.median(times)


def cpu_of(code):
    """CPU seconds (user + system) of a fresh python3 running code, median of ROUNDS."""
    times = []
    env = dict(os.environ, MPLBACKEND="Agg")
    for _ in range(ROUNDS):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        subprocess.run([sys.executable, "-c", code], check=True, env=env)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        times.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
    return statistics.median(times)


def threads_over_one():
    charts = [karvo_chart(np.roll(FIRST, i)) for i in range(400)]

    def paint(part):
        for c in part:
            c.to_png()

    switches = {}

    def run(n):
        parts = [charts[i::n] for i in range(n)]
        workers = [threading.Thread(target=paint, args=(p,)) for p in parts]
        before = resource.getrusage(resource.RUSAGE_SELF)
        start = time.perf_counter()
        for w in workers:
            w.start()
        for w in workers:
            w.join()
        took = time.perf_counter() - start
        after = resource.getrusage(resource.RUSAGE_SELF)
        # Waits (a lock, the GIL) are voluntary switches; being put off a busy core involuntary.
        switches[n] = (after.ru_nvcsw - before.ru_nvcsw, after.ru_nivcsw - before.ru_nivcsw)
        return took

    run(2)  # warm: each chart's first paint sizes its screen
    one = statistics.median(run(1) for _ in range(ROUNDS))
    two = statistics.median(run(2) for _ in range(ROUNDS))
    return one, two, switches[2]


def main():
    ratios = {}
    print(f"{'format':8} {'karvo ms':>10} {'matplotlib ms':>14} {'ratio':>8} {'karvo bytes':>12} "
          f"{'matplotlib bytes':>17}")
    for fmt in ("png", "svg", "pdf"):
        ours = per_chart(karvo_file, fmt, 40)
        theirs = per_chart(matplotlib_file, fmt, 4)
        size_ours = len(karvo_file(fmt))
        size_theirs = len(matplotlib_file(fmt))
        ratios[f"py_{fmt}"] = theirs / ours
        print(f"{fmt:8} {ours * 1e3:10.2f} {theirs * 1e3:14.2f} {theirs / ours:8.1f} {size_ours:12d} "
              f"{size_theirs:17d}")

    with tempfile.TemporaryDirectory() as tmp:
        values = ", ".join(f"{v:.2f}" for v in FIRST)
        ours = cpu_of(f"import karvo\nkarvo.Chart(values=[{values}], value_labels='auto')"
                      f".save({os.path.join(tmp, 'k.png')!r})")
        theirs = cpu_of("import matplotlib\nmatplotlib.use('Agg')\nimport matplotlib.pyplot as plt\n"
                        f"fig, ax = plt.subplots()\nbars = ax.bar(range(16), [{values}])\n"
                        f"ax.bar_label(bars)\nfig.savefig({os.path.join(tmp, 'm.png')!r})")
    ratios["py_cold"] = theirs / ours
    print(f"cold process, import and one PNG: karvo {ours * 1e3:.0f} ms CPU, matplotlib "
          f"{theirs * 1e3:.0f} ms CPU")

    one, two, (waits, preempted) = threads_over_one()
    ratios["py_threads"] = one / two
    print(f"400 charts to PNG: one thread {one:.3f} s, two threads {two:.3f} s (last run on two: "
          f"{waits} voluntary context switches, {preempted} involuntary; load "
          f"{os.getloadavg()[0]:.1f} on {os.cpu_count()} cores)")
    print("ratios: " + " ".join(f"{k}={v:.1f}" if k != "py_threads" else f"{k}={v:.2f}"
                   for k, v in ratios.items()))


if __name__ == "__main__":
    main()
