#!/usr/bin/env bash
# Installs what is missing, builds the application alone (optimised, with
# debug info, no tests) and starts Corvaneth Air.
source "$(dirname "$0")/common.sh"
install_missing "${PACKAGES[@]}"
BUILD_DIR="${BUILD_DIR:-$ROOT/build-app}"
# A warning fails the build unless CVAIR_WERROR=OFF.
configure_build "$BUILD_DIR" RelWithDebInfo -DCVAIR_BUILD_TESTS=OFF -DCVAIR_WERROR="${CVAIR_WERROR:-ON}"
build "$BUILD_DIR" corvaneth-air
exec "$BUILD_DIR/src/corvaneth-air" "$@"
