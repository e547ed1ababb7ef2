// The mark a pupil renamed or archived leaves behind, so that a copy of the
// game still playing her under her old name saves into her files where they
// are now, rather than making a record of that name again. It lives in the
// work folder, where the roster never looks: .tarvelo/<old name>.renvoi, one
// line saying where the files went: "Léa", or "Archives/Emma" for a pupil put
// away in the archives.
//
// A mark is followed only where no record has the name, so a mark left over
// beside a record changes nothing; a registration under the name, or a
// rename to it, removes it. It is followed only to a name that registration
// would accept, or to a record that exists: a hand-made or stale mark never
// makes a record registration would refuse. One case is left that no mark
// can tell apart: once a new pupil is registered under the old name, a copy
// still playing the first pupil under that name saves into the new pupil's
// record. Reading follows no mark by itself: a reader that must find a pupil
// who moved asks ouEstEleve first (the window, for the settings of the pupil
// playing).
#pragma once

#include "players/fiche.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace players {

QString cheminRenvoi(const QString& nom); // dossierTravail() + nom + ".renvoi"

// "Léa" or "Archives/Emma": a place as a mark writes it.
QString texteEmplacement(const Emplacement& ici);
QByteArray contenuRenvoi(const Emplacement& vers);
// None for bytes that name no place (empty, a "/" left in the name…).
std::optional<Emplacement> analyserRenvoi(const QByteArray& contenu);

// Where `nom`'s mark sends her saves; none when she has no mark (or one that
// does not read, or that is a link). Never throws.
std::optional<Emplacement> lireRenvoi(const QString& nom);
// Why a mark may not send saves to `vers`, to follow a colon ("un élève
// s'appelle déjà « Léo »"); empty when it may: a place with a record, or a
// name registration would accept (players/noms.h) among the entries of its
// folder, `sauf` left out (the name a rename leaves). Never throws.
QString refusDestination(const Emplacement& vers, const QString& sauf = {});
// Where `nom`'s record is now: her own, or, while no record has her name,
// where the marks lead (a few steps at most, never in a circle, never to a
// name refused as above). Takes no lock: for a window that shows who is
// playing.
Emplacement ouEstEleve(const QString& nom);
// Leaves the mark, atomically, replacing a link in its place rather than
// writing through it; the caller holds the locks. Throws FicheError.
void ecrireRenvoi(const QString& nom, const Emplacement& vers);
// Removes the mark, if there is one; returns the errno of a failed removal, 0 otherwise.
int effacerRenvoi(const QString& nom);

} // namespace players
