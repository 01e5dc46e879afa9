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
# answer) rather than computing, so twice as many tests as build jobs keep
# the cores busy; CVAIR_TEST_JOBS sets the number itself.
jobs="${CVAIR_TEST_JOBS:-$((2 * ${CVAIR_JOBS:-$(nproc)}))}"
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
