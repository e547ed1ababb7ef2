#!/bin/sh
# One class folder mounted twice through sshfs, from an sshd of its own on
# 127.0.0.1: on such a share the fcntl lock of a record is granted on both
# mounts at once. Two copies save series to one record, one through each
# mount; no line may be lost. Skipped (77) without sshfs, sshd or FUSE.
#
#   partage_sshfs.sh <sauveur_partage> [series per copy]
set -u
sauveur=$1
series=${2:-200}

command -v sshfs >/dev/null 2>&1 || { echo "sshfs absent"; exit 77; }
sshd=$(command -v sshd || echo /usr/sbin/sshd)
[ -x "$sshd" ] || { echo "sshd absent"; exit 77; }
[ -e /dev/fuse ] || { echo "FUSE absent"; exit 77; }
demonter=$(command -v fusermount3 || command -v fusermount || echo umount)

ici=$(mktemp -d /tmp/partage-sshfs.XXXXXX)
pid_sshd=
fin() {
    for m in "$ici/m1" "$ici/m2"; do
        mountpoint -q "$m" 2>/dev/null && { "$demonter" -u "$m" 2>/dev/null || umount -l "$m"; }
    done
    [ -n "$pid_sshd" ] && kill "$pid_sshd" 2>/dev/null
    rm -rf "$ici"
}
trap fin EXIT

ssh-keygen -q -t ed25519 -N '' -f "$ici/hote" || exit 77
ssh-keygen -q -t ed25519 -N '' -f "$ici/cle" || exit 77
cp "$ici/cle.pub" "$ici/autorisees"
mkdir -p "$ici/classe/Eleves/ZRKT1/Param" "$ici/classe/Eleves/ZRKT1/.tarvelo" "$ici/m1" "$ici/m2"
printf 'Ton niveau :\n3\nTes r\303\251sultats :\n' >"$ici/classe/Eleves/ZRKT1/Zoe"
mkdir -p /run/sshd 2>/dev/null

# A port of its own: tried until sshd takes one.
for essai in 1 2 3 4 5; do
    port=$((20000 + $(od -An -N2 -tu2 /dev/urandom) % 30000))
    cat >"$ici/sshd_config" <<FIN
ListenAddress 127.0.0.1
Port $port
HostKey $ici/hote
AuthorizedKeysFile $ici/autorisees
PidFile $ici/sshd.pid
StrictModes no
UsePAM no
PasswordAuthentication no
PermitRootLogin prohibit-password
Subsystem sftp internal-sftp
FIN
    "$sshd" -f "$ici/sshd_config" -E "$ici/sshd.log" || continue
    sleep 0.5
    [ -s "$ici/sshd.pid" ] && { pid_sshd=$(cat "$ici/sshd.pid"); break; }
done
[ -n "$pid_sshd" ] || { echo "sshd ne démarre pas"; cat "$ici/sshd.log"; exit 77; }

for m in m1 m2; do
    sshfs -p "$port" -o "IdentityFile=$ici/cle,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes,dir_cache=no" \
        "$(id -un)@127.0.0.1:$ici/classe" "$ici/$m" || { echo "sshfs ne monte pas"; exit 77; }
done

"$sauveur" "$ici/m1" Zoe A "$series" & a=$!
"$sauveur" "$ici/m2" Zoe B "$series" & b=$!
wait $a; ra=$?
wait $b; rb=$?

fiche="$ici/classe/Eleves/ZRKT1/Zoe"
statut=0
[ $ra -eq 0 ] && [ $rb -eq 0 ] || { echo "un des sauveurs a échoué ($ra, $rb)"; statut=1; }
for marque in A B; do
    attendu=$(seq 0 $((series - 1)) | sed "s/^/$marque /")
    trouve=$(grep "^$marque " "$fiche")
    if [ "$attendu" != "$trouve" ]; then
        echo "lignes de $marque : $(echo "$trouve" | grep -c .) sur $series, ou dans le désordre"
        statut=1
    fi
done
[ "$(wc -l <"$fiche")" -eq $((3 + 2 * series)) ] || { echo "fiche de $(wc -l <"$fiche") lignes"; statut=1; }
[ $statut -eq 0 ] && echo "$((2 * series)) lignes, aucune perdue"
exit $statut
