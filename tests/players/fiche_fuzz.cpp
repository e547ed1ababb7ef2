// libFuzzer target for the record parser and the append that follows it:
// whatever the bytes, parsing either gives a level or a message naming the
// pupil, and a record that parses still parses, with the same level and one
// more line, once a line is appended. Built with -DTARVELO_FUZZ=ON and clang.
#include "players/fiche.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString nom = QStringLiteral("Zoé");
    players::Fiche fiche;
    try {
        fiche = players::analyserFiche(octets, nom);
    } catch (const players::FicheError& e) {
        if (!e.message().contains(nom))
            std::abort();
        return 0;
    }
    const QByteArray ajoute = players::contenuAjoute(
        octets, fiche.niveau, QStringLiteral("5-3-24->Niveau 3 : 21 points."));
    const players::Fiche relue = players::analyserFiche(ajoute, nom);
    if (relue.niveau != fiche.niveau ||
        relue.lignes.size() != std::max<qsizetype>(fiche.lignes.size(), 2) + 1 ||
        relue.lignes.last() != QStringLiteral("5-3-24->Niveau 3 : 21 points."))
        std::abort();
    return 0;
}
