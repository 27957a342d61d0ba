"""Checks a screenshot of the demonstration's window at device pixel ratio 2: the upper chart's
first bar (pure blue) has sharp edges, and the scale labels beside it are drawn at device
pixels, not made of 2 x 2 blocks."""
import sys

BLUE = (0, 0, 255)
BLACK = (0, 0, 0)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:  # magic, width, height, maximum, each after white space or comments
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b"P6" and fields[3] == b"255", fields
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    return width, height, lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])


def first_blue_body(width, height, at):
    """The topmost run of at least 20 blue pixels that reaches 40 rows down through blue and the
    black grid lines across it (a legend's swatch does not), as (left, top, right, bottom)."""
    for y in range(height):
        x = 0
        while x < width:
            if at(x, y) != BLUE:
                x += 1
                continue
            x0 = x
            while x < width and at(x, y) == BLUE:
                x += 1
            if x - x0 < 20:
                continue
            y1 = y
            while y1 < height and at(x0, y1) in (BLUE, BLACK):
                y1 += 1
            while at(x0, y1 - 1) != BLUE:
                y1 -= 1
            if y1 - y >= 40:
                return x0, y, x, y1
    return None


def main():
    width, height, at = read_ppm(sys.argv[1])
    body = first_blue_body(width, height, at)
    if not body:
        print("no blue bar body in the window")
        return 1
    x0, y0, x1, y1 = body
    failures = []
    if x1 - x0 < 48:  # 32 logical pixels at the demonstration's size
        failures.append(f"the bar body is {x1 - x0} pixels wide: not scaled to 2")
    # Sharp edges: the pixel beside the body and the one beyond it have one colour (every line
    # of the chart is two device pixels wide at least); a blend would be a lone pixel between.
    for y in range(y0 + 2, y1 - 2):
        if at(x0, y) != BLUE:  # a grid line
            continue
        for inner, outer in ((x0 - 1, x0 - 2), (x1, x1 + 1)):
            if at(inner, y) != at(outer, y):
                failures.append(f"blended edge at ({inner}, {y}): {at(inner, y)} {at(outer, y)}")
    for x in range(x0 + 2, x1 - 2):
        if at(x, y0 - 1) != at(x, y0 - 2):
            failures.append(f"blended top at ({x}, {y0 - 1}): {at(x, y0 - 1)} {at(x, y0 - 2)}")
    # The scale labels left of the plot: a picture enlarged from one of half the size is made
    # of uniform 2 x 2 blocks in one of the four alignments.
    def mixed_blocks(px, py):
        count = 0
        for y in range(y0 + py, y1 - 1, 2):
            for x in range(x0 - 80 + px, x0 - 8, 2):
                if len({at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y + 1)}) > 1:
                    count += 1
        return count
    mixed = min(mixed_blocks(px, py) for px in (0, 1) for py in (0, 1))
    if mixed < 20:
        failures.append(f"the scale labels look enlarged: {mixed} mixed 2 x 2 blocks")
    for f in failures[:10]:
        print(f)
    print(f"window {width} x {height}, bar body {body}, mixed blocks {mixed}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
