#!/usr/bin/env bash
# Runs tests/acces/lecteur.py against the real program, on a private session
# bus (dbus-run-session) and a virtual X server (Qt's bridge to the
# accessibility bus works with the xcb platform only), in a class folder made
# for it: Zoé at level 1, series without a timer.
#   lecteur-bus.sh PROGRAMME
# Exit code 77 (skipped, reason printed) when something the bus needs is missing.
set -u
programme=$(realpath "$1")
ici=$(cd "$(dirname "$0")" && pwd)

passer() {
  echo "SKIP: $*"
  exit 77
}
command -v dbus-run-session >/dev/null || passer "dbus-run-session absent (paquet dbus-daemon)"
command -v xvfb-run >/dev/null || passer "xvfb-run absent (paquet xvfb)"
[ -x /usr/libexec/at-spi-bus-launcher ] || passer "bus d'accessibilité absent (paquet at-spi2-core)"
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
  2>/dev/null || passer "lecteur absent (paquets python3-gi et gir1.2-atspi-2.0)"

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
eleves="$travail/classe/Eleves/ZRKT1"
mkdir -p "$eleves/Param" "$travail/config"
printf '*_*\n1\nTes r\303\251sultats :\n' >"$eleves/Zoé"
printf 'oui\n1\nMaju\n4\n1\n26\nduree=0\n' >"$eleves/Param/Zoé.param"
# Nothing reaches the user's own settings.
export HOME="$travail" XDG_CONFIG_HOME="$travail/config" XDG_RUNTIME_DIR="$travail"
chmod 700 "$travail"
timeout --kill-after=10 240 xvfb-run -a -s "-screen 0 1280x800x24" \
  dbus-run-session -- /usr/bin/python3 "$ici/lecteur.py" "$programme" "$travail/classe"
code=$?
[ "$code" = 124 ] && echo "ÉCHEC : plus de 240 s"
exit "$code"
