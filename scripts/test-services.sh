#!/usr/bin/env bash
# test-services.sh CMD [ARGS...]
# Inside the tests' private namespaces (network and mount: run-tests.sh), starts
# the desktop services the application uses, so that the tests of them run
# against the real ones, and runs CMD beside them:
# - a system bus of its own (dbus-daemon with services/system-bus.conf) and on
#   it avahi-daemon, on loopback only (services/avahi-daemon.conf), as root
#   without chroot: the namespace is its sandbox;
# - a session bus of its own (dbus-daemon with services/session-bus.conf) and
#   gnome-keyring-daemon's Secret Service, its login keyring made and
#   unlocked in the tests' scratch home with a password of this run
#   (CVAIR_TEST_KEYRING_PASSWORD, so a test that locked it can unlock it).
# A service that cannot start is said here once; the tests that need it skip
# and say why. The namespace has its own process numbers (run-tests.sh), so
# every daemon ends with CMD.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
note() { echo "test-services: $*" >&2; }
has() { command -v "$1" >/dev/null; }

# /run of this namespace alone: the daemons' sockets and pid files never meet
# the machine's, nor those of another test run beside this one.
private_run=""
mount -t tmpfs -o mode=0755 cvair-run /run 2>/dev/null && private_run=1

# The tests' home, never the user's: run-tests.sh hands in its scratch home
# (CVAIR_TEST_HOME); started alone, as for one test, a scratch home of this
# namespace's own, so the login keyring below is not made in the real home.
if [ -z "${CVAIR_TEST_HOME:-}" ]; then
    if [ -n "$private_run" ]; then
        CVAIR_TEST_HOME=/run/cvair-home
    else
        CVAIR_TEST_HOME="$(mktemp -d "${TMPDIR:-/tmp}/cvair-test-home.XXXXXX")"
    fi
fi
mkdir -p "$CVAIR_TEST_HOME/home" "$CVAIR_TEST_HOME/config" "$CVAIR_TEST_HOME/data" "$CVAIR_TEST_HOME/cache"
export CVAIR_TEST_HOME HOME="$CVAIR_TEST_HOME/home" XDG_CONFIG_HOME="$CVAIR_TEST_HOME/config" \
    XDG_DATA_HOME="$CVAIR_TEST_HOME/data" XDG_CACHE_HOME="$CVAIR_TEST_HOME/cache"

if [ -z "$private_run" ]; then
    note "no private /run here: the DNS-SD and keyring tests skip"
    exec "$@"
fi
mkdir -p /run/cvair-services /run/avahi-daemon
export XDG_RUNTIME_DIR="/run/user/$(id -u)"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"

if ! has dbus-daemon || ! has avahi-daemon; then
    note "no dbus-daemon or avahi-daemon (avahi-daemon): the DNS-SD tests skip"
elif ! dbus-daemon --config-file="$here/services/system-bus.conf" --fork --nopidfile >/dev/null; then
    note "the system bus did not start: the DNS-SD tests skip"
else
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=/run/cvair-services/system_bus_socket
    # -D returns once the daemon is up on the bus.
    avahi-daemon -f "$here/services/avahi-daemon.conf" --no-drop-root --no-chroot --no-rlimits -D \
        >/dev/null 2>&1 || note "avahi-daemon did not start: the DNS-SD tests skip"
fi

if ! has dbus-daemon || ! has gnome-keyring-daemon; then
    note "no dbus-daemon or gnome-keyring-daemon (gnome-keyring): the keyring tests skip"
elif ! address="$(dbus-daemon --config-file="$here/services/session-bus.conf" --fork --nopidfile \
    --print-address=1 2>/dev/null)"; then
    note "the session bus did not start: the keyring tests skip"
else
    export DBUS_SESSION_BUS_ADDRESS="$address"
    CVAIR_TEST_KEYRING_PASSWORD="$(head -c 18 /dev/urandom | base64)"
    export CVAIR_TEST_KEYRING_PASSWORD
    # The first call makes (or unlocks) the login keyring, the second puts the
    # Secret Service on the bus.
    printf '%s' "$CVAIR_TEST_KEYRING_PASSWORD" |
        gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null 2>&1 &&
        gnome-keyring-daemon --start --components=secrets >/dev/null 2>&1
    ready=""
    # Up to 10 s on a loaded machine; a tenth of a second as a rule.
    for _ in $(seq 500); do
        if dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
            string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; then
            ready=1
            break
        fi
        sleep 0.02
    done
    [ -n "$ready" ] || note "gnome-keyring-daemon did not start: the keyring tests skip"
fi
exec "$@"
