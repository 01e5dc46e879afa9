#!/usr/bin/env bash
# netless.sh CMD [ARGS...]
# Runs CMD in a private network namespace whose only interface is loopback,
# as the test command runs the tests, so nothing it sends can leave this
# machine: for the application, a single test, a benchmark or a self-check
# by hand. As root, or as a user where the system lets one make a user
# namespace; it refuses to run CMD unguarded otherwise.
set -euo pipefail
if [ $# -eq 0 ]; then
    echo "usage: scripts/netless.sh CMD [ARGS...]" >&2
    exit 2
fi
inner='ip link set lo up 2>/dev/null || true
exec "$@"'
if [ "$(id -u)" = 0 ] && unshare --net true 2>/dev/null; then
    exec unshare --net -- bash -c "$inner" netless "$@"
elif unshare --user --map-root-user --net true 2>/dev/null; then
    exec unshare --user --map-root-user --net -- bash -c "$inner" netless "$@"
fi
echo "netless: cannot create a private network namespace here; refusing to run unguarded" >&2
exit 3
