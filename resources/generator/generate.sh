#!/usr/bin/env bash
# Regenerates the game's pictures, icon and spoken sounds into resources/.
# Needs: cmake, a C++ compiler, Qt 6 (Core, Gui), the Liberation and DejaVu fonts,
# espeak-ng with its French voice, and sox.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$(dirname "$here")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Pictures and icon.
cmake -S "$here" -B "$work/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/build" --parallel 2 >/dev/null
mkdir -m 700 "$work/run"
XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen "$work/build/tarvelo-art" "$out"

# Sounds: PCM, mono, 44,100 Hz, 16 bits, with a plain 44-byte header.
rate=44100
raw=(-t raw -r "$rate" -c 1 -b 16 -e signed-integer)

le16() { printf "$(printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }

# write_wav RAW_SAMPLES OUTPUT
write_wav() {
    local data
    data=$(stat -c %s "$1")
    {
        printf 'RIFF'; le32 $((36 + data)); printf 'WAVE'
        printf 'fmt '; le32 16
        le16 1                    # PCM
        le16 1                    # mono
        le32 "$rate"
        le32 $((rate * 2))        # bytes per second
        le16 2                    # bytes per sample frame
        le16 16                   # bits per sample
        printf 'data'; le32 "$data"
        cat "$1"
    } >"$2"
}

# speak NAME FILE_BYTES TEXT: says TEXT in French into NAME.wav, which is made exactly
# FILE_BYTES long. The voice starts after a short silence and is followed by silence;
# if it is too long for the file, it is spoken a little faster.
speak() {
    local name=$1 bytes=$2 text=$3
    local samples=$(((bytes - 44) / 2))
    local lead=$((rate / 10)) tail=$((rate / 20))
    local speed=125 voiced
    while :; do
        espeak-ng -v fr -p 55 -s "$speed" -w "$work/voice.wav" "$text"
        # Trim the silence around the voice, bring it to the target rate and level.
        # No dither, so that the same input always gives the same file.
        sox -D "$work/voice.wav" "${raw[@]}" "$work/voice.raw" \
            silence 1 0.01 0.3% reverse silence 1 0.01 0.3% fade q 0.02 reverse \
            fade q 0.005 rate -v "$rate" norm -1
        voiced=$(($(stat -c %s "$work/voice.raw") / 2))
        if ((lead + voiced + tail <= samples)); then
            break
        fi
        speed=$((speed + 10))
    done
    # Silence before the voice, then silence up to the exact length.
    {
        head -c $((2 * lead)) /dev/zero
        cat "$work/voice.raw"
    } >"$work/padded.raw"
    truncate -s $((2 * samples)) "$work/padded.raw"
    write_wav "$work/padded.raw" "$out/$name.wav"
    echo "$name.wav (espeak-ng speed $speed)"
}

speak bien 91180 "Bien !"
speak encore 262188 "Essaie encore."
speak consigne1 316460 "Place correctement les boules du boulier."
speak consigne2 447532 "Écris le nombre représenté."
