#!/usr/bin/env python3
"""Writes the seed inputs of the chart, canvas, Qt and figure fuzz targets, in the byte encoding
that their TFuzzInput readers decode (see KarvoFuzz.cpp, CanvasFuzz.cpp, WidgetFace.cpp,
QuickFace.cpp and FigureFuzz.cpp for the operation codes)."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def u32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def f32(v):
    return struct.pack("<f", v)


def text(b):
    return bytes([len(b)]) + b if len(b) < 255 else bytes([255]) + struct.pack("<H", len(b)) + b


def coord(v):
    # Selector 2: a 16-bit value taken modulo (extent + 64).
    return bytes([2]) + u32(v & 0xFFFF)


class Operations:
    """A sequence of operations: each a code byte and its operands."""

    def __init__(self):
        self.b = b""

    def op(self, code, *parts):
        self.b += bytes([code]) + b"".join(parts)
        return self


class Chart(Operations):
    """Operations of karvo_fuzz."""

    def title(self, t): return self.op(0, text(t))
    def caption(self, t): return self.op(1, text(t))
    def marks(self, on): return self.op(3, bytes([on]))
    def legend(self, on): return self.op(4, bytes([on]))
    def downbar(self, on): return self.op(5, bytes([on]))
    def paper(self, c): return self.op(6, u32(c))
    def bars(self, n): return self.op(8, bytes([n]))
    def current(self, n): return self.op(9, bytes([n]))
    def mask(self, n): return self.op(10, u32(n))
    def limit(self, bits): return self.op(11, bits)
    def name(self, i, t): return self.op(12, bytes([i, 0]), text(t), b"\x01")
    def color(self, i, c): return self.op(12, bytes([i, 1]), u32(c), b"\x01")
    def first(self, i, v): return self.op(12, bytes([i, 2]), v, b"\x01")
    def second(self, i, v): return self.op(12, bytes([i, 3]), v, b"\x01")
    def bounds(self, w, h, wsel=12, hsel=12):
        return self.op(15, u32(0), u32(0), bytes([wsel]), u32(w), bytes([hsel]), u32(h))
    def paint(self): return self.op(16, b"\x01")
    def down(self, button, x, y): return self.op(18, bytes([button, 0]), coord(x), coord(y))
    def move(self, x, y): return self.op(19, b"\x00", coord(x), coord(y))
    def up(self, button, x, y): return self.op(20, bytes([button, 0]), coord(x), coord(y))
    def handler(self, which, action, arg): return self.op(21, bytes([which, action]), u32(arg))
    def key(self, what, *parts): return self.op(23, bytes([what]), *parts)
    def ratio(self, index): return self.op(24, b"\x01", u32(index))
    def labels(self, mode): return self.op(25, bytes([0, mode]))
    def hover(self, on): return self.op(25, bytes([1, on]))
    def delay(self, ms): return self.op(25, b"\x02", u32(ms))
    def elapse(self): return self.op(25, b"\x03")
    def leave(self): return self.op(26)
    # LogScale, LowerLimit, a record's range (low, high), one below the limit or upside down.
    def log(self, on): return self.op(27, bytes([0, 0, on, 1]))
    def lower(self, bits): return self.op(27, bytes([1, 0]), bits, b"\x01")
    def range(self, i, low, high): return self.op(27, bytes([2, i]), low, high, b"\x01")
    def crafted_range(self, i, below): return self.op(27, bytes([3, i]), u32(0), u32(0), bytes([below, 1]))


def karvo_seeds():
    nan, inf = u32(0x7FC00000), u32(0x7F800000)
    yield "default-tip", Chart().paint().down(1, 77, 129).move(90, 129).up(1, 77, 129).paint()
    demo = Chart().bounds(578, 279).title(b"Phases at 1600 \xc2\xb0C").bars(5).marks(1)
    for i, v in enumerate([45.5, 20.25, 14.0, 12.0, 8.25]):
        demo.name(i, b"Phase %d" % (i + 1)).first(i, f32(v)).second(i, f32(v * 0.8))
    yield "demo-like", demo.paint().down(0, 100, 140).paint().down(1, 300, 140).up(1, 300, 140)
    yield "zero-limit", Chart().limit(f32(0.0)).paint().limit(f32(100.0)).paint()
    yield "nan-limit", Chart().limit(nan).paint().first(0, inf).second(1, nan).marks(1).paint()
    yield "huge-size", Chart().paint().bounds(1, 1, 15, 15).paint().bounds(385, 260).paint()
    yield "invalid-utf8", (Chart().title(b"\xff\xfe\xc3(" * 20).caption(b"\xe2\x82")
                           .name(0, b"\xf0\x9f\x98\x80" * 60).paint().down(1, 60, 129))
    yield "zero-bars-current", Chart().bars(0).current(1).paint().bars(3).paint()
    scripts = Chart().title("مرحبا بالعالم (1600 °C)".encode()).caption("abc אבג 12 def".encode())
    for i, n in enumerate(["中文名字", "हिन्दी", "\u0301" * 50, "\ud800", "\U0010fffd\u0378"]):
        scripts.name(i, n.encode("utf-8", "surrogatepass"))
    yield "any-script", scripts.paint().down(1, 60, 129)
    yield "handlers", (Chart().handler(0, 2, 3).handler(1, 10, 0).handler(3, 7, 0).paint()
                       .down(0, 77, 129).up(0, 77, 129).paint())
    # Ratios by their index in RatioFrom's table: 1.5, 2, 3, then 8.5 (taken as 8).
    keys = Chart().bounds(578, 279).bars(6).ratio(2).paint().key(4, b"\x01").key(0, b"\x01")
    keys = keys.paint().ratio(4).key(2).paint().key(0, b"\x03").ratio(6).paint().key(3)
    yield "keys-focus-ratios", keys.key(1, u32(3)).key(5).ratio(9).paint().ratio(0).paint()
    labels = Chart().bounds(760, 520).bars(9).mask(0).labels(4).hover(1).delay(0)
    for i, v in enumerate([0.0, 0.5, 50.0, 100.0, 140.0, -3.0, 99.5, 12.0, 7.0]):
        labels.first(i, f32(v)).second(i, f32(v / 2))
    labels = labels.paint().move(200, 300).elapse().paint().move(400, 300).elapse().leave()
    yield "labels-hover", labels.labels(5).labels(1).paint().labels(2).paint().labels(3).paint()
    ranged = Chart().bounds(578, 279).bars(5).marks(1).labels(4).log(1)
    for i, v in enumerate([0.005, 0.05, 1.0, 50.0, 100.0]):
        ranged.first(i, f32(v)).second(i, f32(v * 3))
    ranged = ranged.range(0, f32(0.001), f32(0.02)).range(1, f32(0.02), f32(0.09))
    ranged = ranged.range(2, f32(5.0), f32(1.0)).range(3, nan, f32(60.0)).lower(nan)
    ranged = ranged.lower(f32(0.0)).paint().lower(f32(0.001)).crafted_range(4, 1).paint()
    yield "scale-and-ranges", (ranged.crafted_range(4, 0).limit(f32(0.0001)).paint().log(0)
                               .paint().down(1, 100, 140))
    yield "small-and-system-colours", (Chart().bounds(150, 150).paper(0x80000018)
                                       .color(2, 0x800000FF).mask(-3).paint().bounds(219, 300)
                                       .legend(0).paint())


class Widget(Operations):
    """Operations of qt_fuzz's widget face."""

    def bars(self, n): return self.op(0, b"\x02", u32(n))
    def name(self, bar, t): return self.op(0, b"\x0a", bytes([bar + 2]), text(t), u32(0xFF0000FF), f32(40.0), f32(20.0))
    def key(self, index, modifiers=0, how=0): return self.op(2, bytes([index, modifiers, how]))
    def focus(self, how): return self.op(3, bytes([how]))
    def screen(self, index, w, h): return self.op(4, bytes([index, 10, 10, w, h]))
    def paint(self): return self.op(5)
    def child(self, index): return self.op(7, b"\x00", bytes([index + 2]))
    def at(self, x, y): return self.op(7, b"\x01", coord(x), coord(y))
    def press_held(self, which=0): return self.op(8, bytes([which, 0]))
    def destroy(self): return self.op(9, b"\x01")
    def recreate(self): return self.op(9)


def widget_seeds():
    chart = Widget().bars(6).name(1, "Liquid".encode()).name(2, "中文 مرحبا".encode()).paint()
    yield "read-and-press", chart.child(0).child(5).at(60, 120).press_held(1).paint()
    keys = Widget().bars(5).paint().focus(0).key(1).key(1).key(4, 0, 4).key(6).key(5, 1)
    yield "keys", keys.key(3).key(0, 4).focus(1).paint().child(4)
    yield "screens", Widget().screen(2, 100, 80).paint().at(40, 100).screen(1, 60, 60).paint()
    yield "gone", Widget().paint().child(2).destroy().press_held().recreate().paint().press_held()


def canvas_seeds():
    def header(w, h, b0, b1):
        return bytes([w, h, b0[0], b0[1], b1[0], b1[1]])

    def step(canvas, code, *parts):
        return bytes([canvas, code]) + b"".join(parts)

    c = coord
    yield "lines", header(40, 30, (20, 20), (10, 10)) + step(0, 10, b"\x02\x03") + step(
        0, 0, c(2), c(2)) + step(0, 1, c(35), c(25)) + step(0, 1, c(2), c(28))
    yield "shapes", header(50, 50, (30, 30), (0, 0)) + step(0, 12, u32(0xFF), b"\x00") + step(
        0, 2, c(5), c(5), c(45), c(40)) + step(0, 3, b"\x04", c(1), c(1), c(48), c(3), c(20),
                                                c(47), c(2), c(30))
    yield "text", header(120, 40, (60, 20), (0, 0)) + step(0, 13, b"\x00") + step(
        0, 14, b"\x02", b"\x10") + step(0, 6, c(3), c(3), text(b"Liquid, 45.50 [+5.25]")) + step(
        1, 15, b"\x0f", u32(0xFF)) + step(1, 6, c(50), c(10), text(b"\xff\xfe\xe2\x82"))
    yield "text-scripts", header(120, 40, (60, 20), (0, 0)) + step(0, 13, b"\x00") + step(
        0, 6, c(3), c(3), text("ab אבג مرحبا 中文 हिन्दी".encode())) + step(
        0, 6, c(-20), c(30), text("\u0301".encode() * 50 + b"\xed\xa0\x80"))
    yield "copies", header(64, 64, (32, 32), (48, 16)) + step(1, 12, u32(0xFF00), b"\x00") + step(
        1, 5, c(0), c(0), c(32), c(32)) + step(0, 16, b"\x01") + step(0, 9, b"\x00", c(10),
                                                                    c(10)) + step(
        0, 8, b"\x01", c(0), c(0), c(64), c(64), c(8), c(8), c(40), c(40)) + step(
        1, 16, b"\x00") + step(1, 9, b"\x00", c(3), c(3))
    yield "wide-pens", header(60, 60, (0, 0), (0, 0)) + step(0, 10, b"\x00", u32(2**31 - 1)) + step(
        0, 2, c(10), c(10), c(20), c(20)) + step(0, 10, b"\x01", b"\x05") + step(
        0, 4, b"\x03", c(0), c(0), c(59), c(59), c(0), c(59))
    yield "outlined-bars", header(50, 40, (0, 0), (0, 0)) + step(0, 12, u32(0xFF), b"\x00") + step(
        0, 11, u32(0xFF)) + step(0, 10, b"\x02\x03") + step(0, 3, b"\x04", c(5), c(5), c(40),
                                                              c(5), c(40), c(30), c(5), c(30))
    yield "disposing", header(40, 40, (40, 40), (40, 24)) + step(1, 12, u32(0xFF), b"\x00") + step(
        1, 5, c(3), c(3), c(37), c(30)) + step(2, 18, b"\x00") + step(2, 1, c(0), c(0)) + step(
        1, 18, b"\x01") + step(0, 8, b"\x01", c(0), c(0), c(40), c(40), c(0), c(0), c(40),
                                                                   c(40)) + step(1, 19)
    yield "resizes", header(10, 10, (5, 5), (5, 5)) + step(1, 17, b"\x00", b"\x20\x20\x01") + step(
        1, 17, b"\x01", b"\x20\x20\x02\x01") + step(2, 17, b"\x00", b"\x20\x20\x00")


def figure(w, h, title, caption, bars, current=0, mask=2, flags=1, limit=100.0, suffix=b""):
    """A figure fuzzer's chart (FigureFuzz.cpp): sizes in steps of 3 and 2 pixels, then the
    texts, options and colours, then each bar's name, colour and two values."""
    b = bytes([(w - 1) // 3, (h - 1) // 2]) + text(title) + text(caption)
    b += bytes([len(bars), current, mask, flags]) + f32(limit)
    b += u32(0xC0C0C0 << 2 | 2) + u32(0xFFFFFF << 2 | 2) + text(suffix)
    for name, colour, first, second in bars:
        b += text(name) + u32(colour << 2 | 2) + f32(first) + f32(second)
    return b


def figure_seeds():
    phases = [(b"Liquid", 0xFF0000, 53.73, 40), (b"Cristobalite", 0x00FF00, 30, 35),
              (b"Tridymite", 0x0000FF, 16.27, 25)]
    yield "phases", figure(385, 260, b"1200 \xc2\xb0C", b"Mole Fraction in %", phases, 1, 2, 1 | 4)
    yield "any-script", figure(
        385, 260, "\u76f8\u56fe Phases".encode(), "Mol-% \u0645\u0627\u0621".encode(),
        [("\u6db2\u4f53".encode(), 0x808000, 50, 10), (b"Zirkon Caf\xc3\xa9", 0x800080, 25, 5)],
        0, 3, 1, 100.0, b" %")
    yield "hostile-names", figure(
        200, 150, b"<&>\"'\x00\x01\xff\xfe]]>", b"\xef\xbf\xbe\xed\xa0\x80",
        [(b"</text><script>", 0x000000, -5, 200), (b"\x1b[31m", 0xFFFFFF, 1e30, 0)], 2, 8, 2 | 16)
    yield "tiny", figure(4, 3, b"T", b"", [(b"a", 0x123456, 1, 1)])


class Quick(Operations):
    """Operations of qt_fuzz's Quick face: properties and methods by their index in the item's
    own."""

    def prop(self, index, kind, *value): return self.op(0, bytes([index, kind]), *value)
    def invoke(self, index, *args): return self.op(2, bytes([index]), *args)
    def key(self, index, mods=0, release=1): return self.op(3, bytes([index, mods, 0, release]))
    def mouse(self, kind, x, y, button=0): return self.op(4, bytes([kind]), coord(x), coord(y),
                                                          bytes([button]))
    def leave(self): return self.op(5)
    def focus(self, on): return self.op(6, bytes([on]))
    def read(self): return self.op(8)
    def act(self, *path): return self.op(9, bytes(path))


def quick_seeds():
    yield "mixed", (Quick().prop(0, 3, text(b"Phases")).prop(6, 0, u32(9)).prop(7, 0, u32(3))
                    .prop(4, 5, b"\x02").focus(1).key(1).key(4, 0, 1).mouse(0, 100, 120, 1)
                    .mouse(1, 150, 120).mouse(2, 150, 120, 1).leave().read().act(0, 2).act(0, 0))
    yield "wrong-types", (Quick().prop(2, 3, text(b"nan")).prop(8, 1, f32(float("nan")))
                          .prop(5, 4, u32(0x80FF0000)).invoke(0, bytes([3]), text(b"x"))
                          .invoke(1, bytes([0]), u32(17)).read())


def qt_seeds():
    """qt_fuzz's first byte picks the face: even the widget, odd the Quick item."""
    for face, selector, seeds in (("widget", 0, widget_seeds()), ("quick", 1, quick_seeds())):
        for name, data in seeds:
            yield face + "-" + name, bytes([selector]) + data.b


def main():
    for folder, seeds in (("karvo", karvo_seeds()), ("canvas", canvas_seeds()),
                          ("qt", qt_seeds()), ("figure", figure_seeds())):
        path = os.path.join(HERE, "corpus", folder)
        os.makedirs(path, exist_ok=True)
        for name, data in seeds:
            data = data.b if isinstance(data, Operations) else data
            with open(os.path.join(path, name), "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
