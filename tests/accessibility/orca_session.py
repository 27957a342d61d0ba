"""What the Orca screen reader speaks, key by key, in the demonstration.

Run by run-orca-session with Orca starting:  orca_session.py KARVO_DEMO WORK_DIR. Waits for
Orca to be ready, starts the program, waits for Orca to speak its window, presses each step's
keys with xdotool and compares the lines Orca spoke (the SPEECH OUTPUT lines of its debug log)
with the table; then looks for warnings of Qt's bridge and the bus in the outputs.
KARVO_ORCA_EXPLORE=1 prints what was heard instead of comparing.
"""
import os
import re
import subprocess
import sys
import time

TITLE = "Oxide System Phase Composition"
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(\{.*\})?\s*$")

# Keys pressed (xdotool key names) and the lines Orca speaks after them, in order. The window
# opens with the first radio button focused: Shift+Tab goes back to the lower chart, whose bars
# are read but not chosen (downBar false), then to the upper chart; a move there changes the
# lower chart, which then has other bars to read.
UPPER = "Phase Composition At T=1200C chart."
STEPS = [
    ("shift+Tab", ["Composition Of Liquid chart.", "Mole Fraction in %, 9 bars."]),
    ("shift+Tab", [UPPER, "Mole Fraction in %, 5 bars, Liquid 53.73 %"]),
    ("Right", ["(Zr,U,Ca)O2 (tetr) ss.", "2 of 5.", "14.17 %"]),
    ("Home", ["Liquid.", "1 of 5.", "53.73 %"]),
    ("End", ["Uranite (U,Zr,Ca,Fe,Mg)O2 ss.", "5 of 5.", "16.11 %"]),
    ("Menu", ["notification Uranite (U,Zr,Ca,Fe,Mg)O2 ss, 16.11 %"]),
    ("Tab", ["Composition Of Uranite (U,Zr,Ca,Fe,Mg)O2 ss chart.", "Mole Fraction in %, 2 bars."]),
    ("Right", ["CaO.", "1 of 2.", "3.92 %"]),
    ("End", ["UO2.", "2 of 2.", "96.08 %"]),
    ("shift+F10", ["notification UO2, 96.08 %"]),
    ("shift+Tab", [UPPER, "Mole Fraction in %, 5 bars, Uranite (U,Zr,Ca,Fe,Mg)O2 ss 16.11 %"]),
]

# What Qt's bridge or the accessibility bus print when an event cannot be carried.
WARNINGS = re.compile(r"no ValueInterface|invalid signature|Cannot create accessible|"
                      r"AtSpiAdaptor|invalid accessible")


class SpeechLog:
    """Reads the lines Orca spoke since the last call."""

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                text = log.read()
        except FileNotFoundError:
            return []
        # Only whole lines: a line still being written is read next time.
        end = text.rfind("\n") + 1
        self.offset += len(text[:end].encode("utf-8", errors="replace"))
        return [m.group(1) for m in map(SPOKEN.search, text[:end].splitlines()) if m]

    def settle(self, quiet=1.0, first=6.0, timeout=15.0):
        """The lines spoken until Orca has been quiet for quiet seconds after its first line
        (or for first seconds when it says nothing)."""
        heard, start = [], time.monotonic()
        last = start
        while time.monotonic() < start + timeout:
            lines = self.read()
            if lines:
                heard += lines
                last = time.monotonic()
            elif time.monotonic() - last >= (quiet if heard else first):
                break
            time.sleep(0.1)
        return heard


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def wait_for_line(log, line, timeout=30.0):
    """Everything spoken up to and including line; fails after timeout."""
    heard, end = [], time.monotonic() + timeout
    while time.monotonic() < end:
        heard += log.read()
        if line in heard:
            return heard
        time.sleep(0.1)
    sys.exit(f"FAIL: Orca did not say {line!r} within {timeout} s (heard {heard})")


def main():
    demo, work = sys.argv[1:3]
    explore = os.environ.get("KARVO_ORCA_EXPLORE") == "1"
    log = SpeechLog(os.path.join(work, "orca.log"))
    wait_for_line(log, "Screen reader on.")
    with open(os.path.join(work, "demo.log"), "w") as err:
        subprocess.Popen([demo], stderr=err, stdout=err)
    window = xdotool("search", "--sync", "--name", TITLE).split()[0]
    xdotool("windowfocus", "--sync", window)
    wait_for_line(log, TITLE + " frame.")
    log.settle(first=1.0)
    failures = []
    for keys, expected in STEPS:
        xdotool("key", keys)
        heard = log.settle()
        if explore:
            print(f"{keys}: {heard}")
        elif heard != expected:
            failures.append(f"{keys}: expected {expected}\n{' ' * len(keys)}  heard    {heard}")
        else:
            print(f"ok: {keys}: {heard}")
    for name in ("demo.log", "bus.log", "orca.out"):
        with open(os.path.join(work, name), errors="replace") as output:
            failures += [f"{name}: {line.rstrip()}" for line in output if WARNINGS.search(line)]
    if failures:
        sys.exit("FAIL:\n" + "\n".join(failures))
    print("all steps heard as expected, no warning from the bridge or the bus")


if __name__ == "__main__":
    main()
