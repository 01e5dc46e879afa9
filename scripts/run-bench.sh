#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in the optimised build and
# runs each of them (arguments go to every benchmark, e.g. --benchmark_filter=).
source "$(dirname "$0")/common.sh"
install_missing "${PACKAGES[@]}"
BUILD_DIR="${BUILD_DIR:-$ROOT/build-app}"
# The run command's configuration, so the two share one build.
configure_build "$BUILD_DIR" RelWithDebInfo -DCVAIR_BUILD_TESTS=OFF -DCVAIR_WERROR="${CVAIR_WERROR:-ON}"
# The benchmark programs, without CMake's helper targets beside them (bench_x_autogen).
mapfile -t benches < <(cmake --build "$BUILD_DIR" --target help | sed -n 's/^\(bench_[a-z0-9_]*\):.*/\1/p' | grep -v '_autogen')
build "$BUILD_DIR" "${benches[@]}"
# One benchmark that fails does not keep the others from running; the run
# fails at the end, naming it.
failed=()
for b in "${benches[@]}"; do
    "$BUILD_DIR/bench/$b" "$@" || failed+=("$b (exit $?)")
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "run-bench: failed: ${failed[*]}" >&2
    exit 1
fi
