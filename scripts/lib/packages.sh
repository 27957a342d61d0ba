# Installs the Debian packages that are missing (apt-get; through sudo when not root).
ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >&2
}

# What the chart, the Qt host, the demonstration and the tests need.
BUILD_PACKAGES=(cmake g++ make pkg-config libfreetype-dev libfontconfig-dev fontconfig libcairo2-dev
    libharfbuzz-dev libfribidi-dev fonts-liberation2 fonts-wqy-microhei fonts-freefont-ttf
    libpng-dev libgtest-dev qt6-base-dev qt6-base-dev-tools qt6-tools-dev
    libgl-dev xvfb xauth x11-utils imagemagick nlohmann-json3-dev
    python3-pyatspi at-spi2-core dbus-daemon dbus-bin libglib2.0-bin xdotool qt6-multimedia-dev
    orca speech-dispatcher speech-dispatcher-espeak-ng poppler-utils librsvg2-bin libxml2-utils
    ghostscript strace qt6-declarative-dev qt6-declarative-dev-tools qml6-module-qtquick
    qml6-module-qtquick-window qml6-module-qtqml-workerscript)
# The browser tests: Debian's Chromium, and Node.js with npm where the machine has none of its own.
BUILD_PACKAGES+=(chromium)
command -v npm >/dev/null 2>&1 || BUILD_PACKAGES+=(nodejs npm)

# A Slurm controller, node daemon and client with munge, for tests/cluster/run-slurm.
SLURM_PACKAGES=(slurmctld slurmd slurm-client munge strace iproute2)

# The Python module (pybind11) and its tests, notebook and benchmark: Debian's interpreter
# /usr/bin/python3 with its numpy, pandas, matplotlib, pytest and Jupyter's nbconvert and kernel.
PYTHON_PACKAGES=(python3-dev pybind11-dev python3-pybind11 python3-numpy python3-pandas
    python3-matplotlib python3-pytest python3-nbconvert python3-ipykernel jupyter-nbconvert)
