# Sourced by the runners that need a real X server.
# start_xvfb SCREEN: starts Xvfb with screen SCREEN (e.g. 1280x1024x24) on a free display,
# exports DISPLAY and adds the server to the caller's pids; its log goes to $work/xvfb.log.
# The number is drawn at random among the high ones and the server checked by a client: an X
# server started in another PID namespace (the Orca session's) reads the lock files of ours as
# stale, so two servers asking for the lowest free number (-displayfd) may take the same one.
start_xvfb() {
    local number server
    export DISPLAY=""
    for _ in $(seq 20); do
        number=$((RANDOM % 900 + 100))
        [ -e "/tmp/.X$number-lock" ] && continue
        Xvfb ":$number" -screen 0 "$1" -nolisten tcp 2>"$work/xvfb.log" &
        server=$!
        for _ in $(seq 50); do
            xdpyinfo -display ":$number" >/dev/null 2>&1 && { DISPLAY=":$number"; break; }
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
