#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts Branchwick with the given arguments.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install_deps.sh"
"$top/scripts/build.sh" build
program="$top/build/dist/Branchwick"
if [[ ! -x "$program" ]]; then
  echo "Built the suite; Branchwick itself is not part of this build yet."
  exit 0
fi
exec "$program" "$@"
