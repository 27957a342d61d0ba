"""karvo: bar charts of phase compositions, painted and written without a toolkit.

    import karvo
    chart = karvo.Chart(title="Liquid", names=["SiO2", "CaO"], values=[60, 40])
    chart.save("liquid.png")
"""

from ._karvo import MAX_BARS, Bar, Chart, System, __version__

__all__ = ["Bar", "Chart", "System", "MAX_BARS", "__version__"]
