"""Reads screenshots of the demonstration's window for the hover test.
  hover_window.py bar WINDOW.ppm      prints "X Y", a point inside the upper chart's first bar
  hover_window.py tip WINDOW.ppm X Y  prints how many pixels of a value tip's red leg lie
                                      within 40 pixels of (X, Y)"""
import sys

from hidpi_window import first_blue_body, read_ppm

RED = (255, 0, 0)


def main():
    mode, path = sys.argv[1], sys.argv[2]
    width, height, at = read_ppm(path)
    if mode == "bar":
        body = first_blue_body(width, height, at)
        if not body:
            print("no blue bar body in the window", file=sys.stderr)
            return 1
        x0, y0, x1, y1 = body
        print((x0 + x1) // 2, (y0 + y1) // 2)
        return 0
    x, y = int(sys.argv[3]), int(sys.argv[4])
    count = sum(1 for v in range(max(0, y - 40), min(height, y + 40))
                for u in range(max(0, x - 40), min(width, x + 40)) if at(u, v) == RED)
    print(count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
