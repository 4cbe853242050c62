#!/usr/bin/env bash
# The game's CPU while its window is out of sight, the way a phone app goes to the background:
# the window is shown for a while, then unmapped (hidden), then shown again. Goal: under 2 % of
# one core while hidden. Runs under its own virtual display; exits 1 on a missed goal.
#   bench/window/hidden-window-bench.sh [BUILD_DIR]
set -euo pipefail
if [ -z "${DISPLAY:-}" ] || [ -z "${HIDDEN_BENCH_INNER:-}" ]; then
    exec env HIDDEN_BENCH_INNER=1 xvfb-run -a -s "-screen 0 600x1000x24" "$0" "$@"
fi
build="${1:-build}"
goal=2
"$build/app/chamber-run" --size 390x844 >/dev/null 2>&1 &
game=$!
trap 'kill $game 2>/dev/null || true' EXIT
window=$(xdotool search --sync --name "Chamber Run" | head -n 1)
hz=$(getconf CLK_TCK)
# Percent of one core over $1 seconds, from the process's user and system ticks.
cpu() {
    local before after
    before=$(awk '{print $14 + $15}' "/proc/$game/stat")
    sleep "$1"
    after=$(awk '{print $14 + $15}' "/proc/$game/stat")
    awk -v t=$((after - before)) -v hz="$hz" -v s="$1" 'BEGIN {printf "%.1f", 100 * t / hz / s}'
}
sleep 3
shown=$(cpu 5)
xdotool windowunmap "$window"
sleep 1
hidden=$(cpu 10)
xdotool windowmap "$window"
sleep 1
again=$(cpu 5)
echo "CPU, % of one core: shown $shown, hidden $hidden (goal under $goal), shown again $again"
awk -v h="$hidden" -v g="$goal" 'BEGIN {exit !(h < g)}' || { echo "missed: hidden $hidden"; exit 1; }
awk -v a="$again" 'BEGIN {exit !(a > 1)}' || { echo "the game did not come back"; exit 1; }
