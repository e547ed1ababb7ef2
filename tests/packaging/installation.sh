#!/usr/bin/env bash
# Checks of what `cmake --install` puts on a desktop, on a staged install.
# installation.sh stage BUILD STAGE         installs BUILD into STAGE/usr
# installation.sh fichiers STAGE LIST       the installed files are exactly LIST
# installation.sh icones STAGE              every icon has the size its folder names
# installation.sh bureau STAGE ID           the desktop entry validates and its command runs
# installation.sh metainfo STAGE ID         the AppStream metainfo validates
# installation.sh modules STAGE             the installed program finds its modules
# installation.sh manuel STAGE              both manual pages name what --help names
set -euo pipefail
what=$1
stage=$2
usr="$stage/usr"

case "$what" in
stage)
    build=$2
    stage=$3
    rm -rf "$stage"
    DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
    ;;
fichiers)
    diff -u "$3" <(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
    ;;
icones)
    status=0
    while read -r png; do
        size=$(basename "$(dirname "$(dirname "$png")")")
        actual=$(identify -format '%wx%h' "$png")
        if [ "$actual" != "$size" ]; then
            echo "$png: $actual, expected $size"
            status=1
        fi
    done < <(find "$usr/share/icons/hicolor" -name '*.png')
    grep -q '<svg ' "$usr/share/icons/hicolor/scalable/apps/$3.svg"
    exit $status
    ;;
bureau)
    id=$3
    entry="$usr/share/applications/$id.desktop"
    desktop-file-validate "$entry"
    grep -qx "Icon=$id" "$entry"
    # The entry's own command line, with --version added, is one the program takes.
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    read -r -a command <<<"$exec_line"
    [ "${command[0]}" = tarvelo ]
    "$usr/bin/tarvelo" "${command[@]:1}" --version
    ;;
metainfo)
    id=$3
    file="$usr/share/metainfo/$id.metainfo.xml"
    appstreamcli validate --no-net "$file"
    grep -q "<id>$id</id>" "$file"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$file"
    grep -q '<summary xml:lang="fr">' "$file"
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$file"
    grep -q '<content_rating type="oars-1.1"' "$file"
    ;;
modules)
    # The program links neither Qt Multimedia nor Qt Charts nor Qt PrintSupport:
    # it loads them with its modules, from the folder it was installed with.
    if readelf -d "$usr/bin/tarvelo" | grep -E 'NEEDED.*(Multimedia|Charts|PrintSupport)'; then
        echo "the program links what its modules should load"
        exit 1
    fi
    class=$(mktemp -d)
    trap 'rm -rf "$class"' EXIT
    mkdir -p "$class/Eleves/ZRKT1"
    printf '*_*\n2\nTes r\xc3\xa9sultats :\n03-02-25->Niveau 1 : 26 points.\n' \
        > "$class/Eleves/ZRKT1/Zoé"
    (cd "$class" && "$usr/bin/tarvelo" --bilan bilan.csv)
    grep -q 'Zoé' "$class/bilan.csv"
    ;;
manuel)
    # Every option of the help, and every form of a file name it gives (such
    # as "-journal.csv"), is in the English and in the French page.
    mots=$("$usr/bin/tarvelo" --help | grep -oE '(^|[ (])--?[a-z][a-z.-]*[a-z]' |
        sed 's/^[ (]*//' | LC_ALL=C sort -u)
    [ -n "$mots" ]
    status=0
    for page in "$usr/share/man/man6/tarvelo.6.gz" "$usr/share/man/fr/man6/tarvelo.6.gz"; do
        texte=$(zcat "$page" | sed 's/\\%//g; s/\\-/-/g')
        while read -r mot; do
            if ! grep -qF -- "$mot" <<<"$texte"; then
                echo "$page: no $mot"
                status=1
            fi
        done <<<"$mots"
    done
    exit $status
    ;;
*)
    echo "unknown check: $what" >&2
    exit 2
    ;;
esac
