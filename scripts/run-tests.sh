#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless inside a
# private network namespace that has only loopback, so no test can reach
# another host, beside the desktop services the tests of them use (a DNS-SD
# daemon and a Secret Service, started there by test-services.sh).
source "$(dirname "$0")/common.sh"
install_missing "${PACKAGES[@]}" "${SERVICE_PACKAGES[@]}"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
# AddressSanitizer and UndefinedBehaviorSanitizer unless CVAIR_SANITIZE=OFF
# (a quicker build for iterating); the run command's build never has them.
# A warning fails the build unless CVAIR_WERROR=OFF.
configure_build "$BUILD_DIR" "${BUILD_TYPE:-Debug}" -DCVAIR_SANITIZE="${CVAIR_SANITIZE:-ON}" \
    -DCVAIR_WERROR="${CVAIR_WERROR:-ON}"
build "$BUILD_DIR"

export QT_QPA_PLATFORM=offscreen
# The services see no settings or files of this machine's user:
# test-services.sh points HOME and the XDG folders into this scratch home
# (the keyring lives there). Each test has a home of its own besides
# (tests/CMakeLists.txt), made empty before each run.
scratch="$BUILD_DIR/test-home"
rm -rf "$scratch"
mkdir -p "$scratch"
export CVAIR_TEST_HOME="$scratch"
# Most tests spend their time waiting (a settle time, a timer, a loopback
# answer) rather than computing, so on an idle machine twice as many tests
# as cores keep it busy. What else the machine runs on our cores takes that
# room: each thread ready to run there as the tests start (the median of a
# few looks, our own build done by then) is one test fewer, down to half the
# cores and at least two. CTest's --test-load is no help: while other work
# holds the load above its bound it starts no test at all, however long that
# lasts. CVAIR_TEST_JOBS sets the number itself.
runnable_here() {
    local allowed
    allowed=$(awk '/^Cpus_allowed_list/ {print $2}' /proc/self/status)
    # A thread's state is the field after its name, the processor it last ran on
    # the 36th after that; the look's own threads count one.
    # A thread that ends while it is read makes cat fail; the rest still count.
    { cat /proc/[0-9]*/task/[0-9]*/stat 2>/dev/null || true; } | awk -v allowed="$allowed" '
        BEGIN {
            n = split(allowed, ranges, ",")
            for (i = 1; i <= n; i++) {
                m = split(ranges[i], ends, "-")
                for (c = ends[1]; c <= (m > 1 ? ends[2] : ends[1]); c++) mine[c] = 1
            }
        }
        { sub(/^.*\) /, ""); if ($1 == "R" && ($37 in mine)) ++count }
        END { print (count > 1 ? count - 1 : 0) }'
}
if [ -n "${CVAIR_TEST_JOBS:-}" ]; then
    jobs="$CVAIR_TEST_JOBS"
else
    cores="${CVAIR_JOBS:-$(nproc)}"
    looks=()
    for _ in 1 2 3 4 5; do
        looks+=("$(runnable_here)")
        sleep 0.2
    done
    busy=$(printf '%s\n' "${looks[@]}" | sort -n | sed -n 3p)
    floor=$((cores / 2 > 2 ? cores / 2 : 2))
    jobs=$((2 * cores - busy))
    [ "$jobs" -ge "$floor" ] || jobs="$floor"
    echo "run-tests: $jobs tests at once, $busy threads of other work ready on $cores cores"
fi
# Mount and process namespaces too: the services' /run is the namespace's own,
# and they end with it.
inner='ip link set lo up 2>/dev/null || true
exec bash "$2/scripts/test-services.sh" ctest --test-dir "$0" --output-on-failure --parallel "$1"'
if [ "$(id -u)" = 0 ] && unshare --net --mount --pid --fork --mount-proc true 2>/dev/null; then
    exec unshare --net --mount --pid --fork --mount-proc -- bash -c "$inner" "$BUILD_DIR" "$jobs" "$ROOT"
elif unshare --user --map-root-user --net --mount --pid --fork --mount-proc true 2>/dev/null; then
    exec unshare --user --map-root-user --net --mount --pid --fork --mount-proc -- bash -c "$inner" "$BUILD_DIR" "$jobs" "$ROOT"
fi
echo "run-tests: cannot create a private network namespace; refusing to run the tests unguarded" >&2
exit 3
