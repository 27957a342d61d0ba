"""The demonstration as a desktop program, driven as a user and a screen reader would.

Run by run-desktop-session:  desktop_session.py KARVO_DEMO SYSTEM_FILE WORK_DIR FAILURE_PNG.
Starts the program in a fresh settings folder; reads the menu bar and the window's reading
order on the accessibility bus; opens a system file through File > Open System; prints to a PDF
file through the real print dialog and reads it back with pdftotext; chooses the dark palette
through the menu, resizes and quits. Started again, the window comes back at its size in the
dark palette, and File > Open Recent (by keys through the menu) opens the file again; started
with --reset, it has forgotten them. On
failure a screenshot of the screen is written to FAILURE_PNG.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi

from bus_report import on_the_bus

TITLE = "Oxide System Phase Composition"
UPPER = "Phase Composition At T=1200C"
LOWER = "Composition Of Liquid"

demo, system_file, work, failure_png = sys.argv[1:5]
program = None

# The menus' items and the keys a screen reader announces beside them (None: an item without a
# shortcut, announced with its mnemonic).
MENUS = {
    "File": [("Open System…", "Ctrl+O"), ("Open Recent", None), ("Save Charts As…", "Ctrl+S"),
             ("Print…", "Ctrl+P"), ("Print Preview…", None), ("Quit", "Ctrl+Q")],
    "Edit": [("Copy Upper Chart", "Ctrl+C")],
    "View": [("Value Labels", None), ("Hover Tips", None), ("Palette", None),
             ("Colour-Blind-Safe Colours", None), ("Decimal Comma", None),
             ("Hatch Patterns", None), ("Data Table", "Ctrl+T")],
    "Help": [("Keyboard and Screen Readers", "F1"), ("About karvo-demo", None)],
}


def fail(message):
    print(on_the_bus())
    subprocess.run(["import", "-window", "root", failure_png], check=False)
    if program is not None:
        program.kill()
    log = os.path.join(work, "demo.log")
    if os.path.exists(log):
        print("--- demonstration's stderr")
        print(open(log, encoding="utf-8", errors="replace").read())
    sys.exit(f"FAIL: {message}\nscreenshot: {failure_png}")


def check(condition, message):
    if not condition:
        fail(message)
    print(f"ok: {message}")


def wait_for(what, probe, timeout=30.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            value = probe()
        except Exception:  # the tree may change under us while the program updates
            value = None
        if value:
            return value
        time.sleep(0.1)
    fail(f"timed out waiting for {what}")


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True,
                          text=True).stdout


def start(*arguments):
    global program
    program = subprocess.Popen([demo, *arguments],
                               stderr=open(os.path.join(work, "demo.log"), "a"))


def quit_by_key(window):
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "ctrl+q")
    try:
        status = program.wait(timeout=20)
    except subprocess.TimeoutExpired:
        fail("Ctrl+Q did not end the program")
    check(status == 0, f"Ctrl+Q ends the program with status 0 (got {status})")


def frame_named(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        for window in app or []:
            if window is not None and window.name == name and \
                    window.getRole() == pyatspi.ROLE_FRAME:
                return window
    return None


def x_window(title):
    return wait_for(f"the X window {title!r}",
                    lambda: xdotool("search", "--name", f"^{title}$").split()[0])


def walk(node, found):
    """Every node below node, depth first, in reading order."""
    for child in node:
        if child is not None:
            found.append(child)
            walk(child, found)
    return found


def menu_items(frame):
    bar = next(n for n in walk(frame, []) if n.getRole() == pyatspi.ROLE_MENU_BAR)
    result = {}
    for top in bar:
        popup = top.getChildAtIndex(0)
        items = []
        for item in popup:
            if item is None or item.getRole() == pyatspi.ROLE_SEPARATOR:
                continue
            action = item.queryAction()
            keys = [action.getKeyBinding(i) for i in range(action.nActions)]
            items.append((item.name, next((k for k in keys if k), "")))
        result[top.name] = items
    return result


def checked(frame, name):
    item = next(n for n in walk(frame, []) if n.getRole() in (
        pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_MENU_ITEM)
        and n.name == name)
    return item.getState().contains(pyatspi.STATE_CHECKED)


def first_run():
    start()
    frame = wait_for("the window on the bus", lambda: frame_named(TITLE))
    window = x_window(TITLE)

    menus = wait_for("the menus", lambda: menu_items(frame))
    for menu, expected in MENUS.items():
        shown = menus.get(menu, [])
        wanted = [(n, k if k else shown[i][1] if i < len(shown) else None)
                  for i, (n, k) in enumerate(expected)]
        check(shown == wanted, f"the {menu} menu reads {shown}")

    order = [n for n in walk(frame, []) if n.getRole() == pyatspi.ROLE_CHART or
             n.name == "Concentration Units"]
    names = [n.name for n in order]
    check(names[:1] == ["Concentration Units"] and names[1:] == [UPPER, LOWER],
          f"reading order: the left panel, the upper chart, the lower ({names})")

    # File > Open System by its key; the file dialog takes the name typed.
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "ctrl+o")
    wait_for("the file dialog", lambda: xdotool("search", "--name", "^Open System$"))
    time.sleep(0.5)
    xdotool("type", "--delay", "5", system_file)
    xdotool("key", "Return")
    titled = os.path.basename(system_file) + " \u2014 " + TITLE
    frame = wait_for(f"the title {titled!r}", lambda: frame_named(titled))
    window = x_window(titled)
    check(True, f"the window's title names the file: {titled!r}")

    # File > Print through the real dialog: print to a PDF file.
    pdf = os.path.join(work, "printed.pdf")
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "ctrl+p")
    app = frame.getApplication()
    dialog = wait_for("the print dialog", lambda: next(
        w for w in app if w is not None and w.getRole() == pyatspi.ROLE_DIALOG and
        w.name == "Print"))
    nodes = walk(dialog, [])
    output = next(n for n in nodes if n.getRole() == pyatspi.ROLE_TEXT and
                  n.name.startswith("Output file"))
    output.queryEditableText().setTextContents(pdf)
    press = next(n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Print")
    press.queryAction().doAction(0)
    wait_for("the PDF file", lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0)
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout
    check(UPPER in text and LOWER in text and text.index(UPPER) < text.index(LOWER),
          "the printed PDF holds both charts' titles, the upper first")
    pages = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    check(re.search(r"^Pages:\s+1$", pages, re.M), "both charts on one page")

    # View > Palette > Dark through the menu by its keys; a new size; quit.
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "alt+v")
    time.sleep(0.3)
    xdotool("key", "p")
    time.sleep(0.3)
    xdotool("key", "a")
    wait_for("the dark palette to be checked", lambda: checked(frame, "Dark"))
    xdotool("windowsize", "--sync", window, "900", "700")
    time.sleep(0.5)
    quit_by_key(window)


def second_run():
    start()
    frame = wait_for("the window on the bus again", lambda: frame_named(TITLE))
    window = x_window(TITLE)
    time.sleep(0.5)
    geometry = xdotool("getwindowgeometry", window)
    check("Geometry: 900x700" in geometry, f"the window comes back at its size ({geometry.strip()})")
    check(checked(frame, "Dark"), "the dark palette comes back")
    # The window's face is dark: the pixel at the left panel's middle.
    shot = os.path.join(work, "second.png")
    subprocess.run(["import", "-window", window, shot], check=True)
    pixel = subprocess.run(["convert", shot, "-format", "%[fx:int(255*luminance)]", "-crop",
                            "1x1+90+400", "info:"], capture_output=True, text=True).stdout
    check(pixel.strip().isdigit() and int(pixel) < 100, f"the window is dark (luminance {pixel})")

    # File > Open Recent > 1, through the menu by its keys.
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "alt+f")
    time.sleep(0.3)
    xdotool("key", "r")
    time.sleep(0.3)
    xdotool("key", "1")
    titled = os.path.basename(system_file) + " \u2014 " + TITLE
    wait_for(f"Open Recent to show {titled!r}", lambda: frame_named(titled))
    check(True, "File > Open Recent > 1 opens the file opened in the last run")
    quit_by_key(x_window(titled))


def reset_run():
    start("--reset")
    frame = wait_for("the window after --reset", lambda: frame_named(TITLE))
    window = x_window(TITLE)
    time.sleep(0.5)
    geometry = xdotool("getwindowgeometry", window)
    check("Geometry: 772x" in geometry and "Geometry: 900x700" not in geometry,
          f"--reset forgets the size ({geometry.strip()})")
    check(checked(frame, "Desktop") and not checked(frame, "Dark"),
          "--reset forgets the palette")
    quit_by_key(window)


def main():
    first_run()
    second_run()
    reset_run()
    print("all checks passed")


if __name__ == "__main__":
    main()
