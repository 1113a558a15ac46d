#!/usr/bin/env bash
# The whole Create program (start, clipboard, paste of a 100 x 100 x 10
# source = 110,100 folders, its success box answered) against
# find | xargs mkdir -p, under a private Xvfb. Prints the median of a few
# rounds. Usage: bench/make/create_program_bench.sh [build-dir], default
# build-rel; BRANCHWICK_BENCH_DIR picks the file system. The times are taken
# by polling for the box (a few ms late at most).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build-rel}
create=$build/dist/Create
rounds=${ROUNDS:-7}
[[ -x $create ]] || { echo "no $create" >&2; exit 1; }
source "$here/scripts/xvfb.sh"
start_private_xvfb

top=${BRANCHWICK_BENCH_DIR:-/dev/shm}/branchwick-program-bench
rm -rf "$top"
mkdir -p "$top/src"
for a in $(seq 0 99); do mkdir -p "$top"/src/a$a/b{0..99}/c{0..9}; done
expected=$(find "$top/src" -type d | wc -l)

# The clipboard holds the source as one folder-list entry, owned by xclip.
printf '%s/' "${top//\//\\}\\src" | xclip -selection clipboard -t UTF8_STRING

now() { date +%s.%N; }
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Starts Create on a fresh target, waits for its box, answers it, and prints
# the seconds to the box and to the exit.
create_round() {
  rm -rf "$top/t" && mkdir "$top/t"
  local start box pid window
  start=$(now)
  "$create" "$top/t" &
  pid=$!
  # The work window has the same caption: the box is the window that is
  # up once the last folder exists, and its Return ends with success.
  until [[ -d $top/t/src/a99/b99/c9 ]] &&
      window=$(xdotool search --onlyvisible --name '^Branchwick_Create$' 2>/dev/null | tail -1) &&
      [[ -n $window ]]; do
    sleep 0.002
  done
  box=$(now)
  xdotool windowfocus --sync "$window" key Return
  wait "$pid" || { echo "Create did not end with its success" >&2; exit 1; }
  local end made
  end=$(now)
  made=$(find "$top/t/src" -type d | wc -l)
  [[ $made == "$expected" ]] || { echo "Create made $made of $expected" >&2; exit 1; }
  echo "$(echo "$box - $start" | bc) $(echo "$end - $start" | bc)"
}

xargs_round() {
  rm -rf "$top/t" && mkdir "$top/t"
  local start
  start=$(now)
  (cd "$top" && find src -type d -print0 | (cd "$top/t" && xargs -0 mkdir -p))
  echo "$(now) - $start" | bc
}

: >"$top/create.txt"
: >"$top/xargs.txt"
for _ in $(seq "$rounds"); do
  create_round >>"$top/create.txt"
  xargs_round >>"$top/xargs.txt"
done
echo "source folders: $expected in $top, median of $rounds rounds"
printf '%-40s %8.3f s\n' "Create, start to its success box" "$(cut -d' ' -f1 "$top/create.txt" | median)"
printf '%-40s %8.3f s\n' "Create, start to exit (box answered)" "$(cut -d' ' -f2 "$top/create.txt" | median)"
printf '%-40s %8.3f s\n' "find | xargs mkdir -p" "$(median <"$top/xargs.txt")"
rm -rf "$top"
