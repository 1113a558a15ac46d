#!/usr/bin/env bash
# The whole test suite: everything in the normal build, the Qt-free logic
# again under ASan and UBSan, the tests of the parallel walk and creation
# under ThreadSanitizer, then the fuzz targets for a bounded time.
# Exits non-zero when any stage fails.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
"$top/scripts/install_deps.sh" || exit 1
# shellcheck source=xvfb.sh
source "$top/scripts/xvfb.sh"
start_private_xvfb || exit 1

jobs=$(nproc)
failed=()

run_stage() {
  local name=$1
  shift
  echo "== $name"
  if ! "$@"; then failed+=("$name"); fi
}

passed=0
failed_tests=0
run_tests() {
  local dir=$1 log="$top/$1/ctest.log" status
  shift
  ctest --test-dir "$top/$dir" --output-on-failure --timeout 600 -j "$jobs" "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  # "NN% tests passed, F tests failed out of T"
  local summary
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [[ -n "$summary" ]]; then
    local f t
    f=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
    t=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$summary")
    passed=$((passed + t - f))
    failed_tests=$((failed_tests + f))
  fi
  return "$status"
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

run_stage "build" "$top/scripts/build.sh" build
run_stage "tests" run_tests build

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
BUILD_TYPE=Debug run_stage "sanitizer build" "$top/scripts/build.sh" build-sanitize \
  -DBRANCHWICK_SANITIZE=ON -DBRANCHWICK_LOGIC_ONLY=ON -DBRANCHWICK_BENCH=OFF
run_stage "tests under sanitizers" run_tests build-sanitize

# The walk and the creation runs use worker threads; these are their tests.
parallel_tests='WalkFolders|SourceScan|ListSourceTree|WalkSourceTree|CreationRun|StoppedRun|MissingDestination'
parallel_tests+='|CreateListedFolders|PasteStructures|CreationPipeline|FolderTreeMaker|SlowShare|HeldFolder|StopReport|StoppedScans'
BUILD_TYPE=Debug run_stage "thread sanitizer build" "$top/scripts/build.sh" build-tsan \
  -DBRANCHWICK_TSAN=ON -DBRANCHWICK_LOGIC_ONLY=ON -DBRANCHWICK_BENCH=OFF
TSAN_OPTIONS=halt_on_error=1 run_stage "parallel tests under ThreadSanitizer" \
  run_tests build-tsan -R "$parallel_tests"

if [[ -d "$top/tests/fuzz" ]]; then
  CXX=clang++ run_stage "fuzz build" "$top/scripts/build.sh" build-fuzz -DBRANCHWICK_FUZZ=ON
  run_stage "fuzzing" run_fuzzers
fi

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "FAILED stages: ${failed[*]}"
  echo "tests: $passed passed, $failed_tests failed"
  exit 1
fi
echo "all stages passed"
echo "tests: $passed passed, $failed_tests failed"
