#!/usr/bin/env bash
# Installs what building and running need, builds the install files (not the
# tests or benchmarks) and starts Branchwick with the given arguments. The
# build's output goes to build/start.log, shown only when the build fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install_deps.sh" "$top/scripts/build_packages.txt"
mkdir -p "$top/build"
log="$top/build/start.log"
echo "Building the install files into build/dist/ (log: build/start.log)"
if ! BUILD_TARGET=dist "$top/scripts/build.sh" build -DBRANCHWICK_TESTS=OFF -DBRANCHWICK_BENCH=OFF >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "The build failed; the whole log is build/start.log" >&2
  exit 1
fi
echo "Starting Branchwick: build/dist/Branchwick${*:+ $*}"
exec "$top/build/dist/Branchwick" "$@"
