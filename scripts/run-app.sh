#!/usr/bin/env bash
# Installs what is missing, builds and starts Corvaneth Air.
source "$(dirname "$0")/common.sh"
install_missing
build_all
exec "$BUILD_DIR/src/corvaneth-air" "$@"
