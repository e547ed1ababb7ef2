// The mark a pupil renamed or archived leaves behind, so that a copy of the
// game still playing her under her old name saves into her files where they
// are now, rather than making a record of that name again. It lives in the
// work folder, where the roster never looks: .tarvelo/<old name>.renvoi. Its
// first line says where the files went: "Léa", or "Archives/Emma" for a pupil
// put away in the archives; a finished move leaves that line alone.
//
// A move writes the mark before it moves anything, with its whole plan after
// the first line, and once every file is there leaves the first line alone
// (a restore removes the mark: her saves go to her own name again):
//
//   Léa
//   depuis=Emma
//   fichiers=parametres,journal,fiche
//
// "depuis" is where the files come from (the old name, "Archives/Emma" for a
// restore, whose first line is then "Emma"), "fichiers" those that were there
// when the move began, in the order it moves them. A mark with a plan found
// under the pupil's lock is a move that a copy stopped in the middle (a
// crash, a power cut): the next start-up, and any save or search for that
// name, finishes it (or, when a file is in the way, undoes it) before anything
// else (players/deplacement.h).
// Further lines of the form "clé=valeur" are left for later versions. A copy of
// an earlier version reads a mark of one line only: it takes a plan for no
// mark, but it meets one only while the mover holds the pupil's lock, or once
// a move was cut short.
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
#include <QStringList>
#include <optional>

namespace players {

QString cheminRenvoi(const QString& nom); // dossierTravail() + nom + ".renvoi"

// The kinds of a pupil's files as a plan names them, in the order a move
// takes them: the record last, so that the roster shows her at her new place
// only once her other files are there.
inline const QStringList sortesDeFichiers{QStringLiteral("parametres"), QStringLiteral("journal"),
                                          QStringLiteral("fiche")};

struct Renvoi {
    Emplacement vers; // the first line
    // A move not finished yet: where the files come from, and which ones (of
    // sortesDeFichiers) were there when it began.
    std::optional<Emplacement> depuis;
    QStringList fichiers;
    bool operator==(const Renvoi&) const = default;
};

// "Léa" or "Archives/Emma": a place as a mark writes it.
QString texteEmplacement(const Emplacement& ici);
// The mark of a finished move: its first line alone.
QByteArray contenuRenvoi(const Emplacement& vers);
// The mark with its plan.
QByteArray contenuRenvoi(const Renvoi& renvoi);
// None for bytes that name no place (empty, a "/" left in the name, a plan
// that does not read or is none of a rename, an archive or a restore…).
std::optional<Renvoi> analyserMarque(const QByteArray& contenu);
// The first line's place.
std::optional<Emplacement> analyserRenvoi(const QByteArray& contenu);

// `nom`'s mark; none when she has none (or one that does not read, that is a
// link, or whose plan comes from another name). Never throws.
std::optional<Renvoi> lireMarque(const QString& nom);
// Where `nom`'s mark sends her saves, its first line; none as above.
std::optional<Emplacement> lireRenvoi(const QString& nom);
// Why a mark may not send saves to `vers`, to follow a colon ("un élève
// s'appelle déjà « Léo »"); empty when it may: a place with a record, or a
// name registration would accept (players/noms.h) among the entries of its
// folder, `sauf` left out (the name a rename leaves). Never throws.
QString refusDestination(const Emplacement& vers, const QString& sauf = {});
// Where `nom`'s record is now: her own, or, while no record has her name,
// where the marks lead (a few steps at most, never in a circle, never to a
// name refused as above). A move of hers left unfinished is finished first,
// when no other copy holds its locks; otherwise it takes no lock: for a
// window that shows who is playing.
Emplacement ouEstEleve(const QString& nom);
// Leaves the mark, atomically, replacing a link in its place rather than
// writing through it; the caller holds the locks. Throws FicheError.
void ecrireRenvoi(const QString& nom, const Emplacement& vers);
void ecrireRenvoi(const QString& nom, const Renvoi& renvoi);
// Removes the mark, if there is one; returns the errno of a failed removal, 0 otherwise.
int effacerRenvoi(const QString& nom);

} // namespace players
