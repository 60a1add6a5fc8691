#!/usr/bin/env bash
# Launch to first presented cover frame, in a real X window (Xvfb), with dummy audio and a warm
# page cache: the game and the floor program run alternately, each through the present probe,
# which reports the time of the first frame that shows something, the peak memory then, and the
# peak memory a second later (the game's sounds decoded, its sheets' pixels let go).
#
#   tests/startup/measure.sh [build folder] [runs]        game against floor, min/median/max
#   tests/startup/measure.sh --starts N [program]         N starts of one program in a row,
#                                                         counting those that never showed a cover
set -euo pipefail
cd "$(dirname "$0")/../.."

starts=0
if [ "${1:-}" = "--starts" ]; then
  starts=$2
  program=${3:-build/Verbolune}
  build=build
else
  build=${1:-build}
  runs=${2:-30}
fi
probe=$PWD/$build/libverbolune_present_probe.so
[ -f "$probe" ] || { echo "build the targets verbolune_floor and verbolune_present_probe first" >&2; exit 1; }

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# One launch of a program through the probe: prints "<ms> <peak kB> <settled peak kB>", or
# "fail <status>".
launch() {
  local out status=0
  out=$(DISPLAY=$display SDL_AUDIODRIVER=dummy LD_PRELOAD=$probe ASAN_OPTIONS=verify_asan_link_order=0 \
        STARTUP_LAUNCH_NS=$(date +%s%N) timeout 60 "$1" 2>"$work/stderr") || status=$?
  # An error (a sound that failed once the cover was shown, say) fails the run even if the
  # probe saw the cover and ended the process first.
  if [[ $out =~ first_frame_ms\ ([0-9.]+)\ vmhwm_kb\ ([0-9]+)\ settled_vmhwm_kb\ ([0-9]+) ]] &&
     ! grep -q "Error" "$work/stderr"; then
    echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}"
  else
    echo "fail $status"
    head -c 400 "$work/stderr" >&2
  fi
}

# min, median, max of a column of numbers.
stats() { sort -g | awk '{v[NR]=$1} END {m = NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2; printf "%.1f %.1f %.1f\n", v[1], m, v[NR]}'; }

if [ "$starts" -gt 0 ]; then
  # A copy of the program (it looks for its assets beside its real path) beside a link to the
  # built assets, wherever it was built.
  cp "$PWD/$program" "$work/$(basename "$program")"
  ln -s "$PWD/build/assets" "$work/assets"
  failed=0
  for i in $(seq "$starts"); do
    result=$(launch "$work/$(basename "$program")")
    if [[ $result == fail* ]]; then failed=$((failed + 1)); echo "start $i: $result" >&2; fi
  done
  echo "$starts starts of $program: $((starts - failed)) showed the cover, $failed failed"
  [ "$failed" -eq 0 ]
  exit
fi

game=$PWD/$build/Verbolune
floor=$PWD/$build/verbolune_floor
for _ in 1 2; do launch "$game" >/dev/null; launch "$floor" >/dev/null; done  # warm the page cache
: >"$work/game"; : >"$work/floor"
for _ in $(seq "$runs"); do
  launch "$game" >>"$work/game"
  launch "$floor" >>"$work/floor"
done
if grep -q fail "$work/game" "$work/floor"; then
  echo "failed runs:"; grep -H fail "$work/game" "$work/floor"; exit 1
fi
read -r gmin gmed gmax < <(cut -d' ' -f1 "$work/game" | stats)
read -r fmin fmed fmax < <(cut -d' ' -f1 "$work/floor" | stats)
read -r _ gmem _ < <(cut -d' ' -f2 "$work/game" | stats)
read -r _ fmem _ < <(cut -d' ' -f2 "$work/floor" | stats)
read -r _ gset _ < <(cut -d' ' -f3 "$work/game" | stats)
read -r _ fset _ < <(cut -d' ' -f3 "$work/floor" | stats)
awk -v runs="$runs" -v gmin="$gmin" -v gmed="$gmed" -v gmax="$gmax" -v gmem="$gmem" -v gset="$gset" \
    -v fmin="$fmin" -v fmed="$fmed" -v fmax="$fmax" -v fmem="$fmem" -v fset="$fset" 'BEGIN {
  row = "%-6s first cover frame ms: min %6.1f  median %6.1f  max %6.1f   VmHWM median MB: at it %6.1f, 1 s later %6.1f\n"
  printf row, "game", gmin, gmed, gmax, gmem / 1024, gset / 1024
  printf row, "floor", fmin, fmed, fmax, fmem / 1024, fset / 1024
  printf "game / floor: first frame %.2f (medians); VmHWM %.2f at it, %.2f 1 s later; %d runs each, interleaved\n", \
    gmed / fmed, gmem / fmem, gset / fset, runs
}'
