# Shared by the scripts beside it: installs what is missing, configures and
# builds. The tests build in build/ (Debug), the application and the
# benchmarks in build-app/ (optimised, with debug info).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-l10n-tools qt6-wayland libgl-dev
    qcoro-qt6-dev libsecret-1-dev
    libavahi-client-dev libssl-dev libplist-dev libbenchmark-dev
    adwaita-icon-theme fonts-dejavu-core iproute2 util-linux mold time
)
# The desktop services the tests run against (test-services.sh starts them):
# the DNS-SD daemon and its publishing tool, a Secret Service, the buses.
SERVICE_PACKAGES=(avahi-daemon avahi-utils gnome-keyring dbus-daemon dbus-bin)

# install_missing PACKAGE...
install_missing() {
    local missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" = 0 ] || sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# configure_build DIR BUILD_TYPE [CMAKE ARGS...]
# CVAIR_CMAKE_ARGS adds arguments of the caller's (split at blanks) after
# the script's own, so they win: CVAIR_CMAKE_ARGS=-DCVAIR_SHARED_LIBS=OFF.
configure_build() {
    local dir="$1" type="$2"
    shift 2
    local extra=()
    read -r -a extra <<<"${CVAIR_CMAKE_ARGS:-}"
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
    # Paths relative to the checkout, so a fresh clone elsewhere (CI) reuses
    # what an earlier build on this machine compiled.
    export CCACHE_BASEDIR="$ROOT"
    export CCACHE_NOHASHDIR=true
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" "${extra[@]}" >/dev/null
}

# build DIR [TARGETS...]
build() {
    local dir="$1"
    shift
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --build "$dir" --parallel "${CVAIR_JOBS:-$(nproc)}" "${targets[@]}" && return 0
    # A compiler that finds no room for its object file fails with a line
    # that a log cut to its end does not show; the room left does.
    local free_mb
    free_mb=$(df -Pm "$dir" | awk 'NR == 2 {print $4}')
    if [ "${free_mb:-0}" -lt 2048 ]; then
        echo "The build failed with ${free_mb} MB free on the disk of $dir; the test build needs about 3 GB there." >&2
    fi
    return 1
}
