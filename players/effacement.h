// Erasing a pupil wholly, when her family or the school asks for it: her
// record, parameters and journal (in the class or in its archives), the marks
// that keep her old names (players/renvoi.h) and the lock files of those
// names. Nothing of hers stays in the class folder.
//
// An erase is crash-safe as a move is: under the registrations' lock and the
// locks of her names, it first writes its plan into the work folder,
// .tarvelo/<prénom>.effacement, whose one line is her place ("Zoé" or
// "Archives/Zoé"); then it removes her files, the record first (the roster
// stops showing her at once), then the marks, and removes the plan last.
// A plan found at start-up is an erase a copy stopped in the middle: it is
// finished then, under the same locks. Each step repeated changes nothing.
// Entries are removed, never followed: a record that is a link loses the
// link, not what it leads to; a folder that leads out of the class is refused.
#pragma once

#include "players/fiche.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace players {

QString cheminEffacement(const QString& nom); // dossierTravail() + nom + ".effacement"

// One file an erase removes: its path and what it is for the teacher
// ("sa fiche", "ses réglages", "son journal", "un renvoi de son ancien prénom « Zoe »").
struct FichierEleve {
    QString chemin;
    QString quoi;
};

// What erasing the pupil at `eleve` would remove now, her own files first. Never throws.
QList<FichierEleve> fichiersAEffacer(const Emplacement& eleve);
// "Effacer Zoé ? Sa fiche, ses réglages, son journal et 1 renvoi de son ancien
// prénom seront effacés définitivement…": the confirmation naming her and
// what will go. Never throws.
QString questionEffacement(const Emplacement& eleve);

// Erases the pupil at `eleve` wholly (see above) and returns the paths
// removed. Throws FicheError, having changed nothing, when she does not exist,
// a lock cannot be had or a folder leads out of the class; and, when a file
// cannot be removed midway, saying what was erased and what was not (the
// rest is erased at the next start-up).
QStringList effacerEleve(const Emplacement& eleve);
// The pupil of the class named `nom`: what undoing an import erases.
QStringList effacerEleve(const QString& nom);

// The pupil someone names on the command line: her name as typed, or one
// the registration would take for it (case, accents, look-alike letters),
// in the class or in the archives; "Archives/Emma" names the archived one.
// `eleve` is set when exactly one pupil answers; otherwise `refus` says why,
// with the candidates ("Emma (classe), Emma (archives)") or the pupils there are.
struct EleveCherche {
    std::optional<Emplacement> eleve;
    QString refus;
};
EleveCherche chercherEleve(const QString& saisie);

// The erases left unfinished, finished now, the registrations' lock held by
// the caller (a registration, an import, a rename, a restore): the names
// whose erase is still to finish, which no pupil may take until it is, lest
// the next start-up erase the new pupil's files.
QStringList terminerEffacementsEnAttente();
// Throws FicheError, worded for `echec` ("Le prénom de Léa n'a pas été changé"),
// when `nom` (in any case or form) is one of `enAttente`.
void refuserSiEffacementEnAttente(const QString& echec, const QStringList& enAttente,
                                  const QString& nom);

// The erases a copy left unfinished, finished now; the registrations' lock
// taken without waiting (a copy that holds it finishes them itself). Returns
// a sentence for each one that could not be finished.
QStringList terminerEffacementsLaisses();

} // namespace players
