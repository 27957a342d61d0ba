# Sourced by the runners that read a program through the accessibility bus, inside their own
# session bus (dbus-run-session) and after start_xvfb.
# start_a11y_bus: starts the accessibility bus launcher and returns once the bus and its registry
# answer; the launcher goes to the caller's pids, its log to $work/bus.log. Started in the
# background beside the program, the launcher raced it: whether the program found the bus as it
# started, and the registry running, depended on which came first; and a client asking for the
# bus before the launcher held its name made the session bus start a second launcher from its
# service file, one that does not know our display and so puts its bus at ~/.cache/at-spi/bus,
# the same path for every runner of the machine that does so.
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
