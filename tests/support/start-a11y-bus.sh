# Sourced by the runners that read a program through the accessibility bus, inside their own
# session bus (dbus-run-session) and after start_xvfb.
# start_a11y_bus: starts the accessibility bus launcher and returns once the bus and its registry
# answer; the launcher goes to the caller's pids, its log to $work/bus.log. A Qt program looks for
# the launcher's name once as it starts and otherwise waits for a notice that it may miss, so a
# program started beside a launcher that has not yet taken its name may never join the bus
# ("timed out waiting for the window on the bus"). And a client asking for the bus before the
# launcher has its name makes the session bus start a second launcher, without our display.
start_a11y_bus() {
    local address
    /usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/bus.log" &
    pids+=($!)
    if ! gdbus wait --session --timeout 60 org.a11y.Bus 2>>"$work/bus.log" ||
        ! address="$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress 2>>"$work/bus.log")"; then
        echo "the accessibility bus did not start"
        cat "$work/bus.log"
        exit 1
    fi
    address="$(echo $address)"
    # The registry starts on the bus's first call to it: made here, not by the program's first
    # message, so that both the program and the reader find it running.
    if ! dbus-send --bus="$address" --print-reply --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/accessible/root org.freedesktop.DBus.Peer.Ping >/dev/null 2>>"$work/bus.log"; then
        echo "the accessibility registry did not start on $address"
        cat "$work/bus.log"
        exit 1
    fi
}
