"""Charts on Python threads: paints run without the GIL; one chart shared by two threads."""

import threading
import time

import karvo


def test_the_gil_is_free_while_a_chart_paints():
    chart = karvo.Chart(values=list(range(16)), value_labels="auto")
    ticks = []
    span = {}
    done = threading.Event()

    def paint():
        span["start"] = time.perf_counter()
        chart.to_png(width=5000, height=5000)
        span["end"] = time.perf_counter()
        done.set()

    for _ in range(3):
        ticks.clear()
        done.clear()
        worker = threading.Thread(target=paint)
        worker.start()
        while not done.is_set():
            ticks.append(time.perf_counter())
        worker.join()
        start, end = span["start"], span["end"]
        # This thread ran Python in the middle of the paint: only without the GIL can it.
        middle = [t for t in ticks if start + (end - start) / 4 < t < end - (end - start) / 4]
        if middle:
            return
    raise AssertionError("no Python ran while a chart painted: the GIL is held")


def test_one_chart_used_from_two_threads():
    chart = karvo.Chart(values=[1, 2, 3])
    errors = []

    def writer():
        try:
            for i in range(200):
                chart.values = [i % 7 + 1] * (i % 16 + 1)
                chart.title = f"Title {i}"
                chart.upper_limit = 50 + i % 50
        except Exception as e:  # noqa: BLE001
            errors.append(e)

    def painter():
        try:
            for i in range(60):
                assert chart.to_png(width=120, height=90).startswith(b"\x89PNG")
                assert chart.to_svg().startswith("<?xml")
                assert len(chart.bars) == len(chart.names)
                chart.info()
        except Exception as e:  # noqa: BLE001
            errors.append(e)

    threads = [threading.Thread(target=writer), threading.Thread(target=painter),
               threading.Thread(target=painter)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert errors == []
    assert chart.title == "Title 199" and len(chart.bars) == 199 % 16 + 1
