#!/usr/bin/env bash
# The README's pictures of the pupils' pictures: the roster of a made-up class
# of 25 pupils open on a netbook's screen, and a page of their name cards
# made from the PDF:
#   eleves-images-1024x600.png, cartes-des-noms.png
# into docs/ (or the folder given), under a virtual X server with a small
# window manager. TARVELO_BUILD names a build folder already configured with
# the tests to use instead of build-e2e.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/pilote-commun.sh"
out="$(dossier_sortie "${1:-$here/docs}")"
construire_pilote --screenshots tarvelo_images_drive

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(
    cd "$work"
    xvfb-run -a -s "-screen 0 1024x600x24" bash -c '
        openbox >/dev/null 2>&1 & wm=$!
        sleep 1
        "$0" "$1"; rc=$?
        kill $wm
        exit $rc' "$build/tests/e2e/tarvelo_images_drive" "$out"
)
# The first page of cards, small enough for the README.
pdftoppm -png -r 50 -f 1 -l 1 -singlefile "$out/cartes-des-noms.pdf" "$out/cartes-des-noms"
rm "$out/cartes-des-noms.pdf"
ls "$out"/eleves-images-* "$out"/cartes-des-noms.png
