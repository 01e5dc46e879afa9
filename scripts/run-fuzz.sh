#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang 16 in build-fuzz/ and runs
# each for the given time, at most CVAIR_FUZZ_PARALLEL (default 3) at once:
#
#   bash scripts/run-fuzz.sh [SECONDS per target, default 60] [TARGET...]
#
# CVAIR_FUZZ_RUNS=N also ends a target after N executions, whichever comes
# first. CVAIR_FUZZ_TIMEOUT (seconds, default 20) is how long one input may
# take before it counts as a hang: raise it when the machine is busy or the
# run is niced, where a process can wait that long for a core.
#
# TARGET is a folder name under fuzz/corpus (json_value, property_list, …);
# none runs every target. A run starts from the seeds in fuzz/corpus/<target>
# and keeps what it learns in build-fuzz/corpus/<target>. A finding is saved
# in build-fuzz/findings/<target>/: fix it, then commit the input to
# fuzz/reproducers/<target>/ so the test build replays it. Prints the
# executions and seconds each target ran, and fails when one found a fault.
source "$(dirname "$0")/common.sh"
PACKAGES+=(clang-16 libclang-rt-16-dev)
install_missing "${PACKAGES[@]}"

seconds="${1:-60}"
shift || true
BUILD_DIR="${BUILD_DIR:-$ROOT/build-fuzz}"
# -O1 keeps the search fast and the reports readable; the test build's
# -g1 follows from the Debug flags.
CXX=clang++-16 CC=clang-16 configure_build "$BUILD_DIR" Debug \
    -DCVAIR_BUILD_FUZZ=ON -DCVAIR_BUILD_TESTS=OFF -DCVAIR_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS=-O1

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets < <(ls "$ROOT/fuzz/corpus")
fi
build "$BUILD_DIR" "${targets[@]/#/fuzz_}"

mkdir -p "$BUILD_DIR/logs"
run_one() {
    local name="$1"
    local corpus="$BUILD_DIR/corpus/$name" findings="$BUILD_DIR/findings/$name/"
    local log="$BUILD_DIR/logs/$name.log"
    mkdir -p "$corpus" "$findings"
    local start=$SECONDS rc=0
    local limit=()
    if [ -n "${CVAIR_FUZZ_RUNS:-}" ]; then limit=(-runs="$CVAIR_FUZZ_RUNS"); fi
    "$BUILD_DIR/fuzz/fuzz_$name" -max_total_time="$seconds" "${limit[@]}" -print_final_stats=1 -timeout="${CVAIR_FUZZ_TIMEOUT:-20}" \
        -rss_limit_mb=4096 -artifact_prefix="$findings" "$corpus" "$ROOT/fuzz/corpus/$name" >"$log" 2>&1 || rc=$?
    local runs
    runs="$(awk '/stat::number_of_executed_units/ {print $2}' "$log" | tail -n 1)"
    if [ "$rc" = 0 ]; then
        echo "$name: ${runs:-?} executions in $((SECONDS - start)) s, clean"
    else
        echo "$name: FAULT after $((SECONDS - start)) s (exit $rc), see $log and $findings"
    fi
    return "$rc"
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
parallel="${CVAIR_FUZZ_PARALLEL:-3}"
failed=0
running=0
for name in "${targets[@]}"; do
    if [ "$running" -ge "$parallel" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    run_one "$name" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit "$failed"
