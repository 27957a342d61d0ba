"""karvo.Chart: the property table as attributes, the bars from sequences, the outputs."""

import math

import numpy as np
import pandas as pd
import pytest

import karvo

# What --info holds besides the published properties.
NOT_PROPERTIES = {"BarList", "Labels", "FPlotWidth", "FPlotHeight", "FLegendWidth", "FPlotLeft",
                  "FPlotTop", "FPainted", "Width", "Height", "cw", "ch", "Paints", "Errors"}


def snake(name):
    out = ""
    for i, c in enumerate(name):
        if c.isupper() and i and (name[i - 1].islower() or name[i - 1].isdigit()):
            out += "_"
        out += c.lower()
    return out


def published():
    """The table's names as the render tool's --info writes them, made apart from the face."""
    return [k for k in karvo.Chart().info() if k not in NOT_PROPERTIES]


def test_every_published_property_is_an_attribute_and_a_keyword():
    names = published()
    assert len(names) >= 16
    assert tuple(snake(n) for n in names) == karvo.Chart.properties
    chart = karvo.Chart()
    for name in names:
        attr = snake(name)
        value = getattr(chart, attr) if attr != "bars" else len(chart.bars)
        setattr(chart, attr, value)
        made = karvo.Chart(**{attr: value})
        assert (getattr(made, attr) if attr != "bars" else len(made.bars)) == value, attr


@pytest.mark.parametrize("attr, given, read", [
    ("title", "Ωmega ✓ at 1200 °C", "Ωmega ✓ at 1200 °C"),
    ("title", "Liquid".encode(), "Liquid"),
    ("caption", "", ""),
    ("upper_limit", 50.5, 50.5),
    ("upper_limit", np.float32(25), 25.0),
    ("value_labels", "auto", "auto"),
    ("value_labels", "vlOutside", "outside"),
    ("value_labels", 3, "base"),
    ("paper_color", "#102030", "#102030"),
    ("paper_color", (16, 32, 48), "#102030"),
    ("paper_color", "clRed", "clRed"),
    ("paper_color", "0, 0, 255", "clBlue"),
    ("legend", False, False),
    ("legend", np.bool_(True), True),
    ("value_mask", 3, 3),
    ("value_mask", 99, 8),          # the writer clamps
    ("current_bar", np.int64(2), 2),
    ("hover_delay", 250.0, 250),
])
def test_property_writes_read_back(attr, given, read):
    chart = karvo.Chart()
    setattr(chart, attr, given)
    assert getattr(chart, attr) == read
    assert getattr(karvo.Chart(**{attr: given}), attr) == read


class Weird:
    pass


# Each raises, names what was given and says what is accepted; none crashes.
BAD_INPUTS = [
    (dict(upper_limit=float("nan")), ValueError, "upper_limit: not a finite number"),
    (dict(upper_limit=math.inf), ValueError, "upper_limit: not a finite number"),
    (dict(upper_limit=1e300), ValueError, "upper_limit: beyond the range"),
    (dict(upper_limit=10**400), ValueError, "upper_limit: beyond the range"),
    (dict(upper_limit="100"), TypeError, "upper_limit: not a number"),
    (dict(title=b"\xff\xfe"), ValueError, "title: not UTF-8 text"),
    (dict(title="\udc80"), ValueError, "title: not UTF-8 text"),
    (dict(title=12), TypeError, "title: not text"),
    (dict(legend="yes"), TypeError, "legend: not true or false"),
    (dict(legend=1), TypeError, "legend: not true or false"),
    (dict(paper_color="clNothing"), ValueError, "paper_color: not a colour; give a colour name"),
    (dict(paper_color=(1, 2, 300)), ValueError, "paper_color: not a colour"),
    (dict(paper_color=(1, 2)), ValueError, "paper_color: not a colour"),
    (dict(paper_color=3.5), TypeError, "paper_color: not a colour"),
    (dict(value_labels="sideways"), ValueError, "value_labels: no such choice; one of vlNone"),
    (dict(value_labels=9), ValueError, "value_labels: no such choice"),
    (dict(value_labels=None), TypeError, "value_labels: not a choice"),
    (dict(current_bar=99), ValueError, "current_bar: no bar 99"),
    (dict(current_bar=-1), ValueError, "current_bar: no bar -1"),
    (dict(value_mask=2.5), ValueError, "value_mask: not an integer"),
    (dict(value_mask=Weird()), TypeError, "value_mask: not an integer"),
    (dict(width=-5), ValueError, "width: no size -5"),
    (dict(width=0), ValueError, "width: no size 0"),
    (dict(height=10**12), ValueError, "height: no size"),
    (dict(width=2.0), TypeError, "width: not an integer"),
    (dict(values=list(range(17))), ValueError, "values: 17 bars; a chart holds at most 16"),
    (dict(values=[1, float("nan")]), ValueError, "values[1]: not a finite number"),
    (dict(values=np.array([1.0, np.inf])), ValueError, "values[1]: not a finite number"),
    (dict(values=[5, 1e300]), ValueError, "values: bar 2: a value beyond the range of a 32-bit"),
    (dict(values="12"), TypeError, "values: not a sequence"),
    (dict(values=[1, "2"]), TypeError, "values[1]: not a number"),
    (dict(values=[[1, 2]]), TypeError, "values[0]: not a number"),
    (dict(values=np.ones((2, 2))), TypeError, "values[0]: not a number"),
    (dict(values=[1, 2], second=[1]), ValueError, "second: 1 items for 2 values"),
    (dict(names=["a"], values=[1, 2]), ValueError, "values: 2 items for 1 names"),
    (dict(values=[1, 2], colors=["clRed", "no colour"]), ValueError, "colors[1]: not a colour"),
    (dict(values=[1], colors=[None]), TypeError, "colors[0]: not a colour"),
    (dict(names=[b"\xc3"]), ValueError, "names[0]: not UTF-8 text"),
    (dict(bars=[karvo.Bar()] * 17), ValueError, "bars: 17 bars"),
    (dict(bars=[("a", "clRed", 1, 2)]), TypeError, "bars[0]: not a karvo.Bar"),
    (dict(no_such_thing=1), TypeError, "unexpected keyword argument 'no_such_thing'"),
    (dict(values=[1, 2], yerr=-1), ValueError, "yerr: a negative error"),
    (dict(values=[1, 2], yerr=[1]), ValueError, "yerr: 1 items for 2 bars"),
    (dict(values=[1, 2], yerr=([1, 1], [1])), ValueError, "yerr[1]: 1 items for 2 bars"),
    (dict(values=[1, 2], yerr=[0.5, float("nan")]), ValueError, "yerr[1]: not a finite number"),
    (dict(values=[1], yerr="1"), TypeError, "yerr: not a sequence"),
]


@pytest.mark.parametrize("kwargs, error, words", BAD_INPUTS)
def test_bad_input_raises_naming_it(kwargs, error, words):
    with pytest.raises(error, match=words.replace("(", r"\(").replace("[", r"\[")):
        karvo.Chart(**kwargs)
    # The same value written to the attribute: refused too, and the chart left as it was.
    [(key, value)] = kwargs.items() if len(kwargs) == 1 else [(None, None)]
    if key in karvo.Chart.properties or key in ("names", "values", "bars", "width", "height"):
        chart = karvo.Chart()
        before = chart.info()
        with pytest.raises(error, match=words.split(":")[0].replace("[", r"\[")):
            setattr(chart, key, value)
        assert chart.info() == before


@pytest.mark.parametrize("call, error, words", [
    (lambda c: c.to_png(width=-1), ValueError, "width: no size -1"),
    (lambda c: c.to_png(width=30000, height=30000), ValueError, "larger than a bitmap holds"),
    (lambda c: c.to_png(scale=0), ValueError, "scale: not a device pixel ratio"),
    (lambda c: c.to_png(scale=float("nan")), ValueError, "scale: not a device pixel ratio"),
    (lambda c: c.to_png(scale=9), ValueError, "scale: not a device pixel ratio"),
    (lambda c: c.to_svg(height=0), ValueError, "height: no size 0"),
    (lambda c: c.to_pdf(width="wide"), TypeError, "width: not an integer"),
    (lambda c: c.save("chart.gif"), ValueError, "path: no format"),
    (lambda c: c.save(42), TypeError, "path: not a path"),
    (lambda c: karvo.Bar(value=float("nan")), ValueError, "value: not a finite number"),
    (lambda c: karvo.Bar(color="clNope"), ValueError, "color: not a colour"),
])
def test_bad_output_arguments_raise(call, error, words):
    with pytest.raises(error, match=words):
        call(karvo.Chart())


@pytest.mark.parametrize("values", [
    [10, 20.5, 30], (10, 20.5, 30), np.array([10, 20.5, 30]), np.array([10, 20.5, 30], np.float32),
    pd.Series([10, 20.5, 30]),
])
def test_values_from_sequences(values):
    chart = karvo.Chart(values=values, second=np.arange(3), names=["A", "B", "C"])
    assert chart.values == [10, 20.5, 30]
    assert chart.second == [0, 1, 2]
    assert chart.names == ["A", "B", "C"]
    assert len(chart.bars) == 3


def test_series_index_gives_the_names():
    shares = pd.Series({"Liquid": 53.7, "Spinel": 14.2, 1200: 7.5})
    chart = karvo.Chart(values=shares)
    assert chart.names == ["Liquid", "Spinel", "1200"]
    chart.values = pd.Series([1.0, 2.0], index=["a", "b"])
    assert chart.names == ["a", "b"]
    assert [b.name for b in chart.bars] == ["a", "b"]
    assert chart.info()["BarList"][1]["Name"] == "b"
    # Names given win over the index.
    assert karvo.Chart(values=shares, names=["x", "y", "z"]).names == ["x", "y", "z"]


def test_keywords_apply_after_the_bars_they_come_with():
    chart = karvo.Chart(current_bar=14, values=list(range(1, 15)))
    assert chart.current_bar == 14 and len(chart.bars) == 14


def test_sequences_keep_what_they_do_not_give():
    chart = karvo.Chart(names=["a", "b"], values=[1, 2], colors=["clRed", (0, 0, 255)])
    chart.second = [3, 4]
    chart.colors = ["#00ff00", "clYellow"]
    assert chart.bars == [karvo.Bar("a", "clLime", 1, 3), karvo.Bar("b", "clYellow", 2, 4)]
    chart.values = [5, 6, 7]  # a new count
    assert chart.names[:2] == ["a", "b"] and len(chart.bars) == 3


def test_bars_give_and_take_records():
    bars = [karvo.Bar("Liquid", "clBlue", 53.73, 7.6), karvo.Bar("Spinel", (255, 0, 0), 1, 2)]
    chart = karvo.Chart(bars=bars)
    assert chart.bars == [karvo.Bar("Liquid", "clBlue", np.float32(53.73), np.float32(7.6)),
                          karvo.Bar("Spinel", "clRed", 1, 2)]
    chart.bars = chart.bars[:1]
    assert chart.names == ["Liquid"]
    chart.bars = 0
    assert chart.bars == []
    assert repr(karvo.Bar("x", "#010203", 1, 2)) == "karvo.Bar('x', '#010203', 1.0, 2.0)"


def test_yerr_as_matplotlib_takes_it():
    # One error for all, one a bar, or a pair of sequences: below and above.
    chart = karvo.Chart(values=[50, 20], yerr=2)
    assert chart.yerr == [[2, 2], [2, 2]]
    chart.yerr = [1, 0.5]
    assert [(b.low, b.high) for b in chart.bars] == [(49, 51), (19.5, 20.5)]
    chart.yerr = np.array([[1, 2], [3, 4]])
    assert chart.yerr == [[1, 2], [3, 4]]
    assert chart.info()["BarList"][0]["FirstLow"] == 49
    assert chart.info()["BarList"][0]["FirstHigh"] == 53
    assert chart.bars[0] == karvo.Bar(chart.names[0], "clWhite", 50, chart.second[0], low=49, high=53)
    assert karvo.Chart(values=[1]).yerr == [[None], [None]]
    # A range is both ends or none.
    with pytest.raises(ValueError, match="low: a range is both low and high"):
        karvo.Bar(value=1, low=0.5)
    with pytest.raises(ValueError, match="low: range: its low end above its high end"):
        karvo.Bar(value=1, low=2, high=1)
    assert repr(karvo.Bar("x", "#010203", 1, 2, low=0.5, high=1.5)) == \
        "karvo.Bar('x', '#010203', 1.0, 2.0, low=0.5, high=1.5)"


def sixteen_bars(**kwargs):
    return karvo.Chart(names=[f"P{i}" for i in range(16)], values=np.linspace(5, 95, 16),
                       second=np.linspace(90, 10, 16), second_serie_marks=True,
                       value_labels="auto", legend=True, **kwargs)


def test_outputs_are_their_formats():
    chart = sixteen_bars(title="Sixteen")
    assert chart.to_png().startswith(b"\x89PNG\r\n\x1a\n")
    assert chart.to_pdf().startswith(b"%PDF-")
    assert chart.to_eps().startswith(b"%!PS-Adobe")
    svg = chart.to_svg()
    assert svg.startswith("<?xml") and "<svg" in svg and "Sixteen" in svg
    assert chart.to_array(width=200, height=100, scale=2).shape == (200, 400, 4)
    assert chart.to_array().shape == (chart.height, chart.width, 4)


def test_to_array_holds_the_pixels():
    chart = karvo.Chart(border=False, paper_color="#102030", width=64, height=48)
    pixels = chart.to_array()
    assert pixels.dtype == np.uint8
    assert tuple(pixels[1, 1]) == (0x10, 0x20, 0x30, 255)
    # The same picture as the PNG, read back by matplotlib's PNG reader.
    import io
    import matplotlib.image
    png = matplotlib.image.imread(io.BytesIO(chart.to_png()), format="png")
    assert np.array_equal((png[..., :3] * 255).round().astype(np.uint8), pixels[..., :3])


def test_a_picture_size_is_for_that_picture_only():
    chart = karvo.Chart(width=300, height=200)
    chart.to_png(width=50, height=40)
    chart.to_svg(width=90, height=60)
    assert (chart.width, chart.height) == (300, 200)
    assert chart.info()["Width"] == 300


def test_jupyter_reprs():
    chart = sixteen_bars()
    svg = chart._repr_svg_()
    assert svg.startswith("<svg"), "an inline SVG is a bare element, no XML declaration"
    assert chart._repr_png_().startswith(b"\x89PNG")
    bundle = chart._repr_mimebundle_()
    assert bundle["image/png"].startswith(b"\x89PNG")
    assert "karvo.Chart" in bundle["text/plain"]
    assert "image/png" not in chart._repr_mimebundle_(exclude={"image/png"})
    assert set(chart._repr_mimebundle_(include={"text/plain"})) == {"text/plain"}


def test_info_is_the_render_tools():
    chart = karvo.Chart(title="Info", values=[1.5, 2], value_labels="auto")
    info = chart.info()
    assert info["Title"] == "Info" and info["ValueLabels"] == "vlAuto"
    assert [b["FirstSerie"] for b in info["BarList"]] == [1.5, 2]
    assert info["Paints"] >= 1 and info["Errors"] == 0 and info["FPainted"] is True


def test_save_by_suffix_through_the_safe_writer(tmp_path):
    chart = sixteen_bars()
    for suffix, head in [("png", b"\x89PNG"), ("SVG", b"<?xml"), ("pdf", b"%PDF"), ("eps", b"%!PS")]:
        path = tmp_path / f"chart.{suffix}"
        chart.save(path)
        assert path.read_bytes().startswith(head)
    chart.save(str(tmp_path / "big.png"), width=100, height=80, scale=2)
    assert (tmp_path / "big.png").read_bytes()[16:24] == (200).to_bytes(4, "big") + (160).to_bytes(4, "big")
    with pytest.raises(OSError, match="cannot write"):
        chart.save(tmp_path / "no" / "such" / "folder.png")
    assert sorted(p.name for p in tmp_path.iterdir()) == sorted(
        ["chart.png", "chart.SVG", "chart.pdf", "chart.eps", "big.png"])


def test_system_charts(system_file):
    system = karvo.System(system_file)
    assert system.phases[0] == "Liquid" and system.temperatures == (1200, 1000)
    phases = karvo.Chart.from_system(system_file)
    assert phases.names == system.phases
    assert phases.values[0] == pytest.approx(53.73, abs=1e-4)
    liquid = system.composition("Liquid", unit="mass")
    assert liquid.title == "Composition Of Liquid" and liquid.caption.startswith("Mass")
    assert liquid.names == system.composition(0).names
    assert len(liquid.bars) == 9
    assert karvo.System().phases  # the built-in system
    with pytest.raises(ValueError, match="phase: no phase named"):
        system.composition("Gas")
    with pytest.raises(ValueError, match="unit: no unit"):
        system.chart(unit="volume")


def test_bad_system_file(tmp_path):
    bad = tmp_path / "bad.json"
    bad.write_text('{"version": 1, "phases": [}')
    with pytest.raises(ValueError, match="bad.json"):
        karvo.System(bad)
    with pytest.raises(ValueError, match="missing.json"):
        karvo.Chart.from_system(tmp_path / "missing.json")
