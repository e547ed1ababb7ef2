#!/usr/bin/env bash
# Screenshots of "Paramètres de la classe" over a made-up class of 24 pupils,
# of a class list read before its import, of the import's report and of the
# column chosen for a list without titles, in a netbook's screen (the window
# as it opens) and on an interactive whiteboard (maximised):
#   classe-parametres-1024x600.png, classe-apercu-1024x600.png,
#   classe-import-1024x600.png, classe-colonnes-1024x600.png, and the same
#   in 1920x1080
# into docs/ (or the folder given), under a virtual X server with a small
# window manager. TARVELO_BUILD names a build folder already configured with
# the tests to use instead of build-e2e.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/pilote-commun.sh"
out="$(dossier_sortie "${1:-$here/docs}")"
construire_pilote --screenshots tarvelo_classe_drive

shoot() { # WIDTHxHEIGHT [maximised]
    local work
    work="$(mktemp -d)"
    (
        cd "$work"
        xvfb-run -a -s "-screen 0 ${1}x24" bash -c '
            openbox >/dev/null 2>&1 & wm=$!
            sleep 1
            "$0" "$1" "$2" "$3"; rc=$?
            kill $wm
            exit $rc' "$build/tests/e2e/tarvelo_classe_drive" "$out" "$1" "${2:-}"
    )
    rm -rf "$work"
}

shoot 1024x600
shoot 1920x1080 maximised
ls "$out"/classe-*
