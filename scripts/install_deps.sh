#!/usr/bin/env bash
# Installs the Debian packages of the given lists (one a line, # for comments)
# that are not there yet: install_deps.sh LIST...
set -euo pipefail

missing=()
for list in "$@"; do
  while read -r package; do
    [[ -z "$package" || "$package" == \#* ]] && continue
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
  done <"$list"
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
# apt's progress goes to a log, shown only when it fails.
log=$(mktemp "${TMPDIR:-/tmp}/branchwick-install.XXXXXX")
if ! { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
  >"$log" 2>&1; then
  cat "$log" >&2
  echo "installing failed; the log is $log" >&2
  exit 1
fi
rm -f "$log"
