#!/usr/bin/env bash
# Pictures of the pupils' data windows ("Données des élèves", one pupil's
# data, the erase's confirmation, "Nouvelle année scolaire") over a made-up
# class, drawn offscreen, into docs/ (or the folder given). TARVELO_BUILD
# names a build folder configured with the tests (build-test by default).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARVELO_BUILD:-$here/build-test}"
out="$(realpath "${1:-$here/docs}")"
nice -n 10 cmake --build "$build" --target tarvelo_donnees_photos -j2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/CE1-A"
(cd "$work/CE1-A" && QT_QPA_PLATFORM=offscreen "$build/tests/e2e/tarvelo_donnees_photos" "$out")
