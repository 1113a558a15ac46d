#!/usr/bin/env bash
# Installs what is missing, builds the install files (not the tests or
# benchmarks) and starts Branchwick with the given arguments.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install_deps.sh"
BUILD_TARGET=dist "$top/scripts/build.sh" build
exec "$top/build/dist/Branchwick" "$@"
