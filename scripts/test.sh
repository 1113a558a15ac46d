#!/usr/bin/env bash
# The whole test suite: everything in the normal build, the naming and format checks, the
# Qt-free logic again under ASan and UBSan, the tests labelled parallel under
# ThreadSanitizer, the logic through clang's thread-safety analysis, then the
# fuzz targets for a bounded time. Each stage of
# tests reports what passed, failed and was skipped; with CI=true (CI runs as
# root, where mounts and FUSE work) a skipped test is a failure.
# Exits non-zero when any stage fails. The last line is
# "tests: N passed, N failed, N skipped", counting each test once.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top" || exit 1
"$top/scripts/install_deps.sh" "$top/scripts/build_packages.txt" "$top/scripts/packages.txt" || exit 1
# shellcheck source=xvfb.sh
source "$top/scripts/xvfb.sh"
start_private_xvfb || exit 1

jobs=$(nproc)
failed=()
counts=()  # one line per stage of tests, repeated at the end
# One line per test run: status, a tab, the test's name.
results=$(mktemp)
trap 'rm -f "$results"; kill "$XVFB_PID" 2>/dev/null || true' EXIT

run_stage() {
  local name=$1
  shift
  echo "== $name"
  if ! "$@"; then failed+=("$name"); fi
}

# The skipped cases of one ctest run with the reason each gave, from its log.
skipped_cases() {
  awk '
    /^[0-9]+\/[0-9]+ Test: / { test = substr($0, index($0, ": ") + 2) }
    /: Skipped$/ { awaiting = 1; next }
    awaiting && !/^\[  SKIPPED \]/ { reason = $0; awaiting = 0; next }
    /^\[  SKIPPED \] [^ ]+ \(/ {
      awaiting = 0
      name = $4
      shown = (test == name) ? name : test ": " name
      print "  skipped: " shown (reason == "" ? "" : " (" reason ")")
      reason = ""
    }' "$1"
}

# ctest in one build folder with the given selection; records each test's
# result and prints the stage's counts and the names of what it skipped.
run_tests() {
  local dir=$1 log="$top/$1/ctest.log" status all bad skipped
  shift
  # Listed first: a listing leaves the log of the run empty.
  all=$(ctest --test-dir "$top/$dir" -N "$@" | sed -nE 's/^ *Test +#[0-9]+: //p')
  ctest --test-dir "$top/$dir" --output-on-failure --timeout 600 -j "$jobs" "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  # "The following tests FAILED:" / "did not run:" list "\t 12 - name (Failed)".
  bad=$(sed -nE '/^The following tests FAILED:/,/^$/ s/^\s*[0-9]+ - (.*) \([^()]*\)$/\1/p' "$log")
  skipped=$(sed -nE '/^The following tests did not run:/,/^$/ s/^\s*[0-9]+ - (.*) \((Skipped|Disabled)\)$/\1/p' "$log")
  local name passed=0 failed_here=0 skipped_here=0
  while IFS= read -r name; do
    [[ -z "$name" ]] && continue
    if grep -qxF -- "$name" <<<"$bad"; then
      printf 'failed\t%s\n' "$name" >>"$results"
      failed_here=$((failed_here + 1))
    elif grep -qxF -- "$name" <<<"$skipped"; then
      printf 'skipped\t%s\n' "$name" >>"$results"
      skipped_here=$((skipped_here + 1))
    else
      printf 'passed\t%s\n' "$name" >>"$results"
      passed=$((passed + 1))
    fi
  done <<<"$all"
  counts+=("$dir: $passed passed, $failed_here failed, $skipped_here skipped")
  echo "-- ${counts[-1]}"
  if [[ $skipped_here -gt 0 ]]; then
    skipped_cases "$top/$dir/Testing/Temporary/LastTest.log"
    if [[ "${CI:-}" == true ]]; then
      echo "-- $dir: a skipped test is a failure under CI"
      status=1
    fi
  fi
  return "$status"
}

# The naming rules of .clang-tidy over the suite's own sources (not the
# tests), each file on its own, side by side.
check_names() {
  local tidy files
  tidy=$(command -v clang-tidy-14 || command -v clang-tidy) || return 1
  files=$(sed -nE 's/^\s*"file": "(.*)",?$/\1/p' "$top/build/compile_commands.json" |
    grep -E "^$top/(EXE|Copy|Make|Install|Uninstall|shared|platform|bench)/" | sort -u)
  echo "-- $(wc -l <<<"$files") files"
  xargs -P "$jobs" -n 1 "$tidy" -p "$top/build" --quiet --warnings-as-errors='*' <<<"$files" 2>/dev/null
}

# The layout of .clang-format over every C++ file of the repository: a file
# it would change fails the stage, named with the first lines it would change.
check_format() {
  local format files status=0
  format=$(command -v clang-format-14 || command -v clang-format) || return 1
  files=$(git -C "$top" ls-files '*.cpp' '*.h')
  echo "-- $(wc -l <<<"$files") files"
  while IFS= read -r file; do
    if ! "$format" --dry-run --Werror "$top/$file" 2>/dev/null; then
      echo "-- not formatted: $file"
      "$format" "$top/$file" | diff -u "$top/$file" - | sed -n '3,12p'
      status=1
    fi
  done <<<"$files"
  return $status
}

run_fuzzers() {
  local fuzzer status=0
  for fuzzer in "$top"/build-fuzz/tests/fuzz/fuzz_*; do
    [[ -x "$fuzzer" ]] || continue
    local name corpus seeds=()
    name=$(basename "$fuzzer")
    echo "-- $name"
    # Found inputs go to the build folder; the seeds in the repo stay as they are.
    corpus="$top/build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    [[ -d "$top/tests/fuzz/seeds/$name" ]] && seeds=("$top/tests/fuzz/seeds/$name")
    "$fuzzer" -max_total_time="${FUZZ_SECONDS:-60}" -rss_limit_mb=2048 -print_final_stats=1 \
      "$corpus" "${seeds[@]}" > "$top/build-fuzz/$name.log" 2>&1 || status=1
    tail -n 12 "$top/build-fuzz/$name.log"
  done
  return $status
}

run_stage "build" "$top/scripts/build.sh" build -DBRANCHWICK_TESTS=ON -DBRANCHWICK_BENCH=ON
run_stage "tests" run_tests build
run_stage "naming check" check_names
run_stage "format check" check_format

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
BUILD_TYPE=Debug run_stage "sanitizer build" "$top/scripts/build.sh" build-sanitize \
  -DBRANCHWICK_SANITIZE=ON -DBRANCHWICK_LOGIC_ONLY=ON -DBRANCHWICK_BENCH=OFF
run_stage "tests under sanitizers" run_tests build-sanitize

# The walk and the creation runs put their work on worker threads.
BUILD_TYPE=Debug run_stage "thread sanitizer build" "$top/scripts/build.sh" build-tsan \
  -DBRANCHWICK_TSAN=ON -DBRANCHWICK_LOGIC_ONLY=ON -DBRANCHWICK_BENCH=OFF
TSAN_OPTIONS=halt_on_error=1 run_stage "parallel tests under ThreadSanitizer" \
  run_tests build-tsan -L '^parallel$'

# What their locks guard, as the annotations say, checked by clang's analysis:
# the Qt-free logic compiles with its findings as errors; nothing runs there.
CXX=clang++ BUILD_TYPE=Debug run_stage "thread-safety analysis" "$top/scripts/build.sh" build-thread-safety \
  -DBRANCHWICK_LOGIC_ONLY=ON -DBRANCHWICK_TESTS=OFF -DBRANCHWICK_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-Wthread-safety -Werror=thread-safety"

if [[ -d "$top/tests/fuzz" ]]; then
  CXX=clang++ run_stage "fuzz build" "$top/scripts/build.sh" build-fuzz -DBRANCHWICK_FUZZ=ON
  run_stage "fuzzing" run_fuzzers
fi

# Each test once: failed in any stage, else skipped in any, else passed.
# Under CI a skip is a failure.
declare -A outcome
while IFS=$'\t' read -r status name; do
  case "${outcome[$name]:-}:$status" in
    failed:* | *:failed) outcome[$name]=failed ;;
    skipped:* | *:skipped) outcome[$name]=skipped ;;
    *) outcome[$name]=passed ;;
  esac
done <"$results"
passed=0 failed_tests=0 skipped_tests=0
for name in "${!outcome[@]}"; do
  case "${outcome[$name]}" in
    passed) passed=$((passed + 1)) ;;
    failed) failed_tests=$((failed_tests + 1)) ;;
    skipped) skipped_tests=$((skipped_tests + 1)) ;;
  esac
done
if [[ "${CI:-}" == true ]]; then
  failed_tests=$((failed_tests + skipped_tests))
  skipped_tests=0
fi

printf -- '-- %s\n' "${counts[@]}"
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "FAILED stages: ${failed[*]}"
else
  echo "all stages passed"
fi
echo "tests: $passed passed, $failed_tests failed, $skipped_tests skipped"
[[ ${#failed[@]} -eq 0 ]]
