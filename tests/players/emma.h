// Emma's files as the tests of the teacher's operations on pupils lay them
// out before moving her, and the writes a copy of the game makes for a pupil:
// a series' line and an answer for her journal.
#pragma once

#include "players/fiche.h"
#include "players/journal.h"

#include <QByteArray>
#include <QDate>
#include <QTime>

namespace emma {

inline const QByteArray
    fiche("Ton niveau :\n4\nTes r\xC3\xA9sultats :\n1-3-24->Niveau 3 : 22 points.\n");
inline const QByteArray parametres("oui\n1\nMaju\n4\n1\n26\nseuil=15\n");
inline const QByteArray journal("2024-03-01T10:31:07;3;7;7;0.1.2;4.2;juste\n");

// A series' line for `nom`'s record, at level 4.
inline players::Ecriture ligne(const QString& nom, const QString& texte) {
    return players::Ecriture{nom, texte, 4, 4, false, false};
}

// A right answer to `demande` at level 4.
inline players::LigneJournal reponse(int demande) {
    return players::LigneJournal{players::heureDuJournal(QDate(2024, 3, 5), QTime(10, 0)),
                                 4,
                                 demande,
                                 demande,
                                 {},
                                 31,
                                 exercises::Erreur::Juste};
}

} // namespace emma
