"""The demonstration as a screen reader sees it, through the desktop's accessibility bus.

Run by run-atspi-session with the program already started: reads both charts and their
bars, presses a bar of the upper chart through its action and sees the lower chart follow,
then moves the current bar with real key presses, and opens the data table with its key.
"""
import subprocess
import sys
import time

import pyatspi

from bus_report import on_the_bus

TITLE = "Oxide System Phase Composition"
UPPER = "Phase Composition At T=1200C"


def wait_for(what, probe, timeout=60.0):
    """Polls probe until it returns something true; fails with what after timeout."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            value = probe()
        except Exception:  # the tree may change under us while the program updates
            value = None
        if value:
            return value
        time.sleep(0.1)
    sys.exit(f"FAIL: timed out waiting for {what}\n{on_the_bus()}")


def check(condition, message):
    if not condition:
        sys.exit(f"FAIL: {message}")
    print(f"ok: {message}")


def find_frame():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == TITLE:
                return window
    return None


def with_role(node, role, found):
    """The nodes of that role under node (not looking inside them), appended to found."""
    if node.getRole() == role:
        found.append(node)
        return found
    for child in node:
        if child is not None:
            with_role(child, role, found)
    return found


def bars_of(chart):
    return [chart.getChildAtIndex(i) for i in range(chart.childCount)]


def selected(bar):
    return bar.getState().contains(pyatspi.STATE_SELECTED)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def main():
    frame = wait_for("the window on the bus", find_frame)
    check(frame.getRole() == pyatspi.ROLE_FRAME, f"the window is a frame named {TITLE!r}")

    charts = wait_for("two charts", lambda: (lambda c: c if len(c) == 2 else None)(
        with_role(frame, pyatspi.ROLE_CHART, [])))
    upper = next(c for c in charts if c.name == UPPER)
    lower = next(c for c in charts if c is not upper)
    check(upper.description.startswith("Mole Fraction in %, 5 bars, "),
          f"the upper chart's description tells its caption and count: {upper.description!r}")
    check(lower.name.startswith("Composition Of "), f"the lower chart is named {lower.name!r}")

    bars = bars_of(upper)
    check(len(bars) == 5, "the upper chart has a child for each of its five phases")
    for bar in bars:
        check(bar.name and bar.description.endswith(" %") and bar.name not in bar.description,
              f"bar {bar.name!r} reads {bar.description!r}")
    check(selected(bars[0]) and not selected(bars[1]), "the first phase is the selected one")
    check(len(bars_of(lower)) > 0, "the lower chart lists the components")

    # A press through the bar's action chooses the third phase; the lower chart follows.
    third = bars[2]
    action = third.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"a bar offers the action Press (has {names})")
    action.doAction(names.index("Press"))
    wanted = "Composition Of " + third.name
    wait_for(f"the lower chart to be named {wanted!r}", lambda: lower.name == wanted)
    check(selected(bars_of(upper)[2]), "the pressed bar is selected")
    components = [b.name for b in bars_of(lower)]
    check(components and all(components), f"the lower chart lists {components}")

    # Real keys: focus the upper chart with a click beside its plot, then Right and Home.
    window = subprocess.run(["xdotool", "search", "--name", TITLE], check=True,
                            capture_output=True, text=True).stdout.split()[0]
    xdotool("windowfocus", "--sync", window)
    x, y, _, _ = upper.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", "--sync", str(x + 4), str(y + 4), "click", "1")
    wait_for("the upper chart to take focus",
             lambda: upper.getState().contains(pyatspi.STATE_FOCUSED))
    xdotool("key", "Right")
    fourth = bars_of(upper)[3]
    wait_for("Right to select the fourth phase", lambda: selected(bars_of(upper)[3]))
    wait_for("the lower chart to follow the key",
             lambda: lower.name == "Composition Of " + fourth.name)
    xdotool("key", "Home")
    wait_for("Home to select the first phase", lambda: selected(bars_of(upper)[0]))

    # Ctrl+T: the data table, the keyboard in its upper table, each table named after its chart
    # and each cell under its column's heading.
    xdotool("key", "ctrl+t")
    tables = wait_for("the data table's two tables on the screen", lambda: (
        lambda t: t if len(t) == 2 else None)([
            t for t in with_role(frame, pyatspi.ROLE_TABLE, []) if t.getState().contains(pyatspi.STATE_SHOWING)]))
    upper_table = next((t for t in tables if t.name == UPPER), None)
    check(upper_table is not None, f"a table is named {UPPER!r} ({[t.name for t in tables]})")
    wait_for("the upper table to take focus",
             lambda: upper_table.getState().contains(pyatspi.STATE_FOCUSED))
    lower_table = next(t for t in tables if t is not upper_table)
    check(lower_table.name == "Composition Of " + bars[0].name,
          f"the other table is named {lower_table.name!r}")
    table = upper_table.queryTable()
    check(table.nRows == 5, "the upper table has a row for each phase")
    heading = table.getColumnHeader(1)
    check(heading is not None and heading.name.startswith("Mole % at "),
          f"its value column is headed {heading.name if heading else None!r}")
    check(table.getAccessibleAt(0, 0).name == bars[0].name,
          f"its first row is the first phase, {bars[0].name!r}")
    print("all checks passed")


if __name__ == "__main__":
    main()
