#!/usr/bin/env bash
# Opens "Bilan de la classe" over a made-up class of 30 pupils under a virtual
# X server and takes screenshots, then writes the class sheet and one pupil's
# sheet as PDF and turns their first pages into PNG; then a stuck pupil on
# whole screens of 1024 × 600 and 1920 × 1080. Everything goes to the
# folder given (default: a temporary one).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/pilote-commun.sh"
shots="$(dossier_sortie "${1:-}")"
construire_pilote --xvfb tarvelo_bilan_drive

entrer_dans_dossier_neuf
xvfb-run -a -s "-screen 0 1100x780x24" "$build/tests/e2e/tarvelo_bilan_drive" "$shots" "${2:-Emma}"
pdftoppm -r 100 -png -f 1 -l 1 "$shots/bilan-classe.pdf" "$shots/bilan-classe"
# A stuck pupil (three series with no point) found without scrolling, sorted
# by the remark, on a netbook's screen and on a whiteboard's.
for ecran in 1024x600 1920x1080; do
  entrer_dans_dossier_neuf
  xvfb-run -a -s "-screen 0 ${ecran}x24" "$build/tests/e2e/tarvelo_bilan_drive" "$shots" Théo bloque
done
pdftoppm -r 100 -png -f 1 -l 1 "$shots/fiche-eleve.pdf" "$shots/fiche-eleve"
echo "screenshots and sheets: $shots"
echo "class folder: $work/Eleves/ZRKT1"
