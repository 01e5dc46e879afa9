#!/usr/bin/env bash
# Prints what a clean build costs: CPU-minutes (user + system) of configuring
# and building the default targets of the test build (libraries, application,
# tests; the galleries too when not sanitized) in a fresh folder, without
# ccache, sanitized as the test command builds it (CVAIR_SANITIZE=OFF
# measures it without). With --optimised it measures the optimised build of
# the application and the benchmarks instead.
# Also per 1 k lines of C++ (sources and headers) in src/ and tests/, which
# keeps the figure comparable as the code grows.
#   CVAIR_JOBS=N  parallel jobs (default: all cores)
#   CVAIR_NINJA_LOG=FILE  keeps the build's .ninja_log there (where the time went)
set -euo pipefail
source "$(dirname "$0")/common.sh"
install_missing "${PACKAGES[@]}"

sanitize="${CVAIR_SANITIZE:-ON}"
kind="test build (Debug, sanitizers $sanitize: libraries, application, tests)"
[ "$sanitize" = ON ] || kind="test build (Debug, sanitizers OFF: libraries, application, tests, galleries)"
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
[ -z "${CVAIR_NINJA_LOG:-}" ] || cp "$dir/build/.ninja_log" "$CVAIR_NINJA_LOG"
lines="$(git -C "$ROOT" ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' | xargs -0 cat -- | wc -l)"
read -r cu cs ce <"$dir/configure.time"
read -r bu bs be <"$dir/build.time"
awk -v cu="$cu" -v cs="$cs" -v ce="$ce" -v bu="$bu" -v bs="$bs" -v be="$be" -v kind="$kind" -v jobs="${CVAIR_JOBS:-$(nproc)}" -v lines="$lines" 'BEGIN {
    printf "clean %s, %d jobs\n", kind, jobs
    printf "  configure: %.1f CPU-min (user %.1f, system %.1f), %.1f min wall\n", (cu+cs)/60, cu/60, cs/60, ce/60
    printf "  build:     %.1f CPU-min (user %.1f, system %.1f), %.1f min wall\n", (bu+bs)/60, bu/60, bs/60, be/60
    printf "  total:     %.1f CPU-min\n", (cu+cs+bu+bs)/60
    printf "  per 1 k lines: %.2f CPU-s (%.1f k lines of C++ in src/ and tests/)\n", (cu+cs+bu+bs)/(lines/1000), lines/1000
}'
