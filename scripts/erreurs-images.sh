#!/usr/bin/env bash
# The small pictures of the README's table of mistakes, one per kind
# (faute-<kind>.png, two small abacuses: the number asked and the one set),
# into docs/ (or the folder given). No display needed. TARVELO_BUILD names a
# build folder already configured with the tests to use instead of build-e2e.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/pilote-commun.sh"
out="$(dossier_sortie "${1:-$here/docs}")"
construire_pilote --test tarvelo_erreurs_images
"$build/tests/e2e/tarvelo_erreurs_images" "$out"
