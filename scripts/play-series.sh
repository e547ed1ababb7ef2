#!/usr/bin/env bash
# Plays one whole series of level 1 through the real window under a virtual X
# server, as a pupil would: registers "Zoé", presses "Jouer", answers the
# questions by clicking beads and the validation picture until the series
# ends, then prints the pupil's record file. Screenshots go to the folder
# given (default: a temporary one).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/pilote-commun.sh"
shots="$(dossier_sortie "${1:-}")"
construire_pilote --xvfb tarvelo_drive

entrer_dans_dossier_neuf
# The user's settings and sound server are left alone: both live in the working folder.
"$here/scripts/serveur-son.sh" start "$work/son"
trap '"$here/scripts/serveur-son.sh" stop "$work/son"' EXIT
if [ ! -f "$work/son/raison" ]; then
  export PULSE_SERVER="unix:$work/son/native"
fi
XDG_CONFIG_HOME="$work/config" HOME="$work" \
  xvfb-run -a -s "-screen 0 1280x800x24" "$build/tests/e2e/tarvelo_drive" series "$shots"
echo "screenshots: $shots"
echo "working directory: $work"
