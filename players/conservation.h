// How long the answers' journals are kept, a setting of the whole class, and
// the clean-up that removes older lines at start-up.
//
// The class's own settings live beside the pupils' ones, in
// Eleves/ZRKT1/Param/classe.reglages (no pupil's parameters file has that name:
// theirs end with ".param"): one `clé=valeur` line each, such as
// "journal=6" (months). A line this version does not know is kept byte for
// byte; a missing file or line is the default.
#pragma once

#include "players/fiche.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Clock;

namespace players {

QString cheminReglagesClasse(); // dossierParam + "classe.reglages"

// The months a journal's line may be kept, as the teacher chooses them.
inline const QList<int> dureesConservation{3, 6, 12, 24};
inline constexpr int conservationParDefaut = 12;

// The months the class file's bytes give; the default for a line missing or
// a value not among dureesConservation.
int conservationDe(const QByteArray& contenu);
// The class file's bytes with `cle`=`valeur`: the line of that key replaced
// in its place, or added at the end; every other line as it was.
QByteArray avecReglage(const QByteArray& contenu, const QByteArray& cle, const QByteArray& valeur);

// The months this class keeps its journals (the default when the file cannot
// be read). Never throws.
int lireConservationJournal();
// Stores the months (one of dureesConservation) under the class file's lock,
// written atomically. Throws FicheError.
void fixerConservationJournal(int mois);

// The first moment a line may keep: `mois` months before `aujourdhui`, at midnight.
QDateTime limiteConservation(QDate aujourdhui, int mois);
// A journal's bytes without the lines dated before `limite` by their first
// field (the journal's date-time, to the second); a line whose first field is
// no such date is kept, every line kept byte for byte. `retirees` counts the
// lines left out.
QByteArray elaguerJournal(const QByteArray& contenu, const QDateTime& limite,
                          int* retirees = nullptr);

// What the start-up's clean-up of the journals did.
struct BilanConservation {
    int journaux = 0;    // journals rewritten
    int lignes = 0;      // lines removed from them
    QStringList laisses; // journals another copy was writing: left for the next start-up
    QStringList erreurs; // sentences for the teacher
};

// Removes from every journal of the class and of its archives the lines
// older than the class keeps them (the date from `horloge`), each journal
// under its pupil's lock, taken without waiting: a journal another copy is
// writing is left as it is. Each journal is written anew and renamed over
// the old one. For the disk worker: never on the window's thread.
BilanConservation appliquerConservation(const Clock& horloge);

} // namespace players
