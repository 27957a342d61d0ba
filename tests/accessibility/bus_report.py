"""What a reader finds on the accessibility bus, for the report of a failed session."""
import pyatspi


def on_the_bus():
    """Each program on the bus and its windows."""
    try:
        lines = [f"{app.name!r}: {[w.name for w in app if w is not None]}"
                 for app in pyatspi.Registry.getDesktop(0) if app is not None]
    except Exception as error:  # the bus itself may be what failed
        return f"on the accessibility bus: cannot read it ({error})"
    return "on the accessibility bus: " + ("; ".join(lines) if lines else "no program")
