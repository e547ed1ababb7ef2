#!/usr/bin/env bash
# Screenshots of the game filling classroom screens, each from a series played
# with the keyboard alone (the level's instruction, ready, a question, the
# result of the series, the end panel), into docs/ (or the folder given):
#   ecran-1024x600-*.png     a netbook: the window opens maximised, filling the screen
#   ecran-1920x1080-*.png    an interactive whiteboard, the window maximised
#   ecran-3840x2160-*.png    a 4K board, full screen by F11
# Runs a virtual X server with a small window manager (openbox), so that the
# window has its frame and title bar as on a desktop. TARVELO_BUILD names a
# build folder already configured with the tests (any build type) to use
# instead of build-e2e.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/pilote-commun.sh"
out="$(dossier_sortie "${1:-$here/docs}")"
construire_pilote --screenshots tarvelo_drive

shoot() { # WIDTHxHEIGHT STATE
    local size=$1 state=$2 work shots
    work="$(mktemp -d)"
    shots="$work/shots"
    mkdir "$shots"
    (
        cd "$work"
        xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
            openbox >/dev/null 2>&1 & wm=$!
            sleep 1
            "$0" keyboard "$1" "$2"; rc=$?
            kill $wm
            exit $rc' "$build/tests/e2e/tarvelo_drive" "$shots" "$state"
    )
    for f in "$shots"/*.png; do
        cp "$f" "$out/ecran-$size-$(basename "$f" | sed "s/^$state-//")"
    done
    rm -rf "$work"
}

shoot 1024x600 normal
shoot 1920x1080 maximised
shoot 3840x2160 fullscreen
ls "$out"/ecran-*
