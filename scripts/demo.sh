#!/usr/bin/env bash
# Runs the client against the reference server with demo data.
set -euo pipefail
BUILD_DIR=${1:-build}
echo "The reference server is not built yet; starting the client alone."
exec "$BUILD_DIR/bin/zunar2"
