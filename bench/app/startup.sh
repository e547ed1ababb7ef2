#!/usr/bin/env bash
# Start-up time and peak memory of the game and of a bare Qt window, each the
# median of 5 alternating runs under /usr/bin/time -v, on one X server.
# Usage: bench/app/startup.sh <path to bench_startup>
set -euo pipefail
exe=$(realpath "${1:?path to bench_startup}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cat > runs.sh <<INNER
for i in 1 2 3 4 5; do
  for kind in game bare; do
    /usr/bin/time -v "$exe" \$kind 2> "\$kind.\$i.txt" >/dev/null
  done
done
INNER
xvfb-run -a -s "-screen 0 1280x800x24" bash runs.sh
median() { sort -n | sed -n 3p; }
for kind in game bare; do
  secs=$(grep -h 'Elapsed (wall clock)' $kind.*.txt | awk '{print $NF}' | awk -F: '{print $(NF-1)*60+$NF}' | median)
  rss=$(grep -h 'Maximum resident set size' $kind.*.txt | awk '{print $NF}' | median)
  awk -v k="$kind" -v s="$secs" -v r="$rss" \
    'BEGIN { printf "%-5s start-up to first paint: %6.3f s   peak memory: %6.1f MiB\n", k, s, r / 1024 }'
done
