#!/usr/bin/env bash
# Start-up to the first painted window and peak memory: a bare Qt window, and
# the game on classes of 0, 1,000 and 10,000 pupils; with a second program
# given (the same benchmark built from another version), that version too on
# 0 and 10,000 pupils. Every kind runs once per round, the order rotated from
# round to round, under /usr/bin/time -v on one X server; the figures are the
# medians of the rounds, and their ratios to the bare window and to the empty class.
# The bare window is bench_startup_nu, next to bench_startup, a program that
# links Qt Widgets alone; "barelibs" is the same window started by
# bench_startup, which links all the game's libraries: the difference is what
# loading those costs. "barevue" is the bare window with its content shown
# through the game's scaled view; "accueil" is the welcome screen alone, built
# from the game's layout without its hidden panels, through that view, and
# "accueilnu" the same without the view: what the window shown at start costs
# by itself, whatever the rest of the game does.
# Usage: bench/app/startup.sh <bench_startup> [<bench_startup of another version>] [rounds]
set -euo pipefail
exe=$(realpath "${1:?path to bench_startup}")
nu=$(dirname "$exe")/bench_startup_nu
[ -x "$nu" ] || nu=$exe
base=${2:-}
[ -n "$base" ] && base=$(realpath "$base")
rounds=${3:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A class folder of n pupils, each with the record a registration writes.
classe() {
  local n=$1 dir=$work/classe$1/Eleves/ZRKT1
  mkdir -p "$dir/Param"
  local prenoms=(anne Bruno claire Émile Elise eric Félix Zoé léo Çaglar Océane Paul)
  for ((i = 0; i < n; i++)); do
    printf '*_*\n1\nTes résultats :\n' > "$dir/${prenoms[i % 12]}$((i / 12))"
  done
}
sizes=(0 1000 10000)
for n in "${sizes[@]}"; do classe "$n"; done

kinds=(bare barelibs barevue accueil accueilnu game0 game1000 game10000)
[ -n "$base" ] && kinds+=(base0 base10000)
# The programs are dropped from the page cache, then started once untimed: the
# kernel then holds them as it holds an installed program read from the disk.
# As the linker leaves them, it holds them in larger blocks and maps a whole
# block into a process at the first read in it: reading the game's 44 KB icon
# then counts up to 1.5 MiB of the program file in its peak memory.
for prog in "$nu" "$exe" ${base:+"$base"}; do
  sync "$prog"
  dd if="$prog" iflag=nocache count=0 status=none
done
cat > runs.sh <<INNER
kinds=(${kinds[*]})
for prog in $nu $exe $base; do "\$prog" bare > /dev/null; done
for ((r = 0; r < $rounds; r++)); do
  for ((k = 0; k < \${#kinds[@]}; k++)); do
    kind=\${kinds[(r + k) % \${#kinds[@]}]}
    case \$kind in
      bare) dir=$work; prog=$nu; arg=bare ;;
      barelibs) dir=$work; prog=$exe; arg=bare ;;
      barevue | accueil | accueilnu) dir=$work; prog=$exe; arg=\$kind ;;
      game*) dir=$work/classe\${kind#game}; prog=$exe; arg=game ;;
      base*) dir=$work/classe\${kind#base}; prog=$base; arg=game ;;
    esac
    debut=\$(date +%s%N)
    fin=\$(cd "\$dir" && /usr/bin/time -v "\$prog" \$arg 2> "$work/\$kind.\$r.txt")
    echo "First paint: \$(( (fin - debut) / 1000 )) us" >> "$work/\$kind.\$r.txt"

  done
done
INNER
xvfb-run -a -s "-screen 0 1280x800x24" bash runs.sh
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
declare -A secs rss cpu
for kind in "${kinds[@]}"; do
  secs[$kind]=$(grep -h 'First paint' $kind.*.txt | awk '{print $(NF-1) / 1e6}' | median)
  rss[$kind]=$(grep -h 'Maximum resident set size' $kind.*.txt | awk '{print $NF}' | median)
  # Processor time of the whole process (to the 10 ms), which a loaded
  # machine disturbs less than the wall clock.
  cpu[$kind]=$(for f in $kind.*.txt; do
    awk -F': ' '/User time|System time/ { t += $2 } END { print t }' "$f"; done | median)
done
echo "medians of $rounds rotated rounds"
for kind in "${kinds[@]}"; do
  awk -v k="$kind" -v s="${secs[$kind]}" -v r="${rss[$kind]}" -v bs="${secs[bare]}" -v br="${rss[bare]}" \
    -v es="${secs[game0]}" -v c="${cpu[$kind]}" -v bc="${cpu[bare]}" \
    'BEGIN { printf "%-10s first paint %6.3f s (%.2fx bare, %.2fx game0)   cpu %5.2f s (%.2fx bare)   peak memory %6.1f MiB (%.3fx bare)\n",
             k, s, s / bs, s / es, c, c / bc, r / 1024, r / br }'
done
