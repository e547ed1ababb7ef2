// The mark a pupil renamed or archived leaves behind, so that a copy of the
// game still playing her under her old name saves into her files where they
// are now, rather than making a record of that name again. It lives in the
// work folder, where the roster never looks: .tarvelo/<old name>.renvoi, one
// line saying where the files went: "Léa", or "Archives/Emma" for a pupil put
// away in the archives.
//
// A mark is followed only where no record has the name, so a mark left over
// beside a record changes nothing; a registration under the name, or a
// rename to it, removes it. One case is left that no mark can tell apart:
// once a new pupil is registered under the old name, a copy still playing the
// first pupil under that name saves into the new pupil's record. Reading
// follows no mark by itself: a reader that must find a pupil who moved asks
// ouEstEleve first (the window, for the settings of the pupil playing).
#pragma once

#include "players/fiche.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace players {

QString cheminRenvoi(const QString& nom); // dossierTravail() + nom + ".renvoi"

QByteArray contenuRenvoi(const Emplacement& vers);
// None for bytes that name no place (empty, a "/" left in the name…).
std::optional<Emplacement> analyserRenvoi(const QByteArray& contenu);

// Where `nom`'s mark sends her saves; none when she has no mark (or one that
// does not read, or that is a link). Never throws.
std::optional<Emplacement> lireRenvoi(const QString& nom);
// Where `nom`'s record is now: her own, or, while no record has her name,
// where the marks lead (a few steps at most, never in a circle). Takes no
// lock: for a window that shows who is playing.
Emplacement ouEstEleve(const QString& nom);
// Leaves the mark, atomically, replacing a link in its place rather than
// writing through it; the caller holds the locks. Throws FicheError.
void ecrireRenvoi(const QString& nom, const Emplacement& vers);
// Removes the mark, if there is one; returns the errno of a failed removal, 0 otherwise.
int effacerRenvoi(const QString& nom);

} // namespace players
