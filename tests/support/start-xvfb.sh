# Sourced by the runners that need a real X server.
# start_xvfb SCREEN: starts Xvfb with screen SCREEN (e.g. 1280x1024x24) on a free display,
# exports DISPLAY and adds the server to the caller's pids; its log goes to $work/xvfb.log.
# The number is drawn at random among the high ones and the server checked by a client: an X
# server started in another PID namespace (the Orca session's) reads the lock files of ours as
# stale, so two servers asking for the lowest free number (-displayfd) may take the same one.
# The client's answer counts only when the display's lock file names our server: another
# runner's server may have taken the number between our look at the lock and our start.
# -noreset: without it the server resets whenever its last client leaves (xdpyinfo here, the
# accessibility bus launcher after setting its root window property) and drops a client that
# connects during the reset, which then says "could not connect to display".
start_xvfb() {
    local number server
    export DISPLAY=""
    for _ in $(seq 20); do
        number=$((RANDOM % 900 + 100))
        [ -e "/tmp/.X$number-lock" ] && continue
        Xvfb ":$number" -screen 0 "$1" -nolisten tcp -noreset 2>"$work/xvfb.log" &
        server=$!
        for _ in $(seq 50); do
            if xdpyinfo -display ":$number" >/dev/null 2>&1; then
                [ "$(tr -d ' \n' <"/tmp/.X$number-lock" 2>/dev/null)" = "$server" ] &&
                    DISPLAY=":$number"
                break
            fi
            kill -0 "$server" 2>/dev/null || break
            sleep 0.1
        done
        [ -n "$DISPLAY" ] && { pids+=("$server"); return 0; }
        kill "$server" 2>/dev/null || true
    done
    echo "no X server could be started"
    cat "$work/xvfb.log"
    exit 1
}

# show_logs "NAME=FILE"...: prints each file of $work that is not empty under its name, for a
# run that failed.
show_logs() {
    local log
    for log in "$@"; do
        [ -s "$work/${log#*=}" ] || continue
        echo "--- ${log%%=*}"
        cat "$work/${log#*=}"
    done
}
