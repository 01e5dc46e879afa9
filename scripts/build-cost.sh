#!/usr/bin/env bash
# Prints what a clean build costs: CPU-minutes (user + system) of configuring
# and building every target of the test build (libraries, application, tests,
# galleries) in a fresh folder, without ccache, sanitized as the test command
# builds it (CVAIR_SANITIZE=OFF measures it without). With --optimised it
# measures the optimised build of the application and the benchmarks instead.
#   CVAIR_JOBS=N  parallel jobs (default: all cores)
set -euo pipefail
source "$(dirname "$0")/common.sh"
install_missing "${PACKAGES[@]}"

sanitize="${CVAIR_SANITIZE:-ON}"
kind="test build (Debug, sanitizers $sanitize: libraries, application, tests, galleries)"
args=(-DCMAKE_BUILD_TYPE=Debug -DCVAIR_SANITIZE="$sanitize")
if [ "${1:-}" = "--optimised" ]; then
    kind="optimised build (RelWithDebInfo: application, benchmarks)"
    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVAIR_BUILD_TESTS=OFF)
fi

dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
export CCACHE_DISABLE=1
/usr/bin/time -f "%U %S %e" -o "$dir/configure.time" \
    cmake -S "$ROOT" -B "$dir/build" -G Ninja "${args[@]}" >/dev/null
/usr/bin/time -f "%U %S %e" -o "$dir/build.time" \
    cmake --build "$dir/build" --parallel "${CVAIR_JOBS:-$(nproc)}" >"$dir/build.log" || {
    tail -n 30 "$dir/build.log"
    exit 1
}
read -r cu cs ce <"$dir/configure.time"
read -r bu bs be <"$dir/build.time"
awk -v cu="$cu" -v cs="$cs" -v ce="$ce" -v bu="$bu" -v bs="$bs" -v be="$be" -v kind="$kind" -v jobs="${CVAIR_JOBS:-$(nproc)}" 'BEGIN {
    printf "clean %s, %d jobs\n", kind, jobs
    printf "  configure: %.1f CPU-min (user %.1f, system %.1f), %.1f min wall\n", (cu+cs)/60, cu/60, cs/60, ce/60
    printf "  build:     %.1f CPU-min (user %.1f, system %.1f), %.1f min wall\n", (bu+bs)/60, bu/60, bs/60, be/60
    printf "  total:     %.1f CPU-min\n", (cu+cs+bu+bs)/60
}'
