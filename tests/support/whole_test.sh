#!/bin/sh
# Runs a test executable as one ctest test. Exits 77 (skipped, to ctest) when
# it passed with some cases skipped; a failure stays a failure, even where
# other cases skipped.
log=$(mktemp) || exit 1
"$@" >"$log" 2>&1
status=$?
cat "$log"
if [ "$status" -eq 0 ] && grep -q '^\[  SKIPPED \]' "$log"; then status=77; fi
rm -f "$log"
exit "$status"
