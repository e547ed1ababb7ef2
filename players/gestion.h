// The teacher's management of the class's pupils: renaming one, putting one
// away in the archives and bringing her back, and registering a whole class
// list read from a text or CSV file. Each pupil's files (record, parameters,
// journal) move together or not at all, under the folder's registration lock
// and the pupil's own, and a copy of the game still playing a pupil who moved
// follows her there (players/renvoi.h). The class list is read by
// players/listeclasse.h, the files moved by players/deplacement.h.
#pragma once

#include "players/fiche.h"
#include "players/listeclasse.h"
#include "players/noms.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace players {

// ---- Registering ----

// Registers the name typed as "Inscrire" does: the same form and refusals
// (examinerNom over the folder's entries), then the record and the parameters
// file all or nothing (inscrireFiche). A name another copy registered in the
// meantime is refused as Existant. Throws FicheError when a file cannot be written.
NomExamine inscrireEleve(const QString& saisie);

enum class Issue { Inscrit, DejaInscrit, Refuse };

struct EleveImporte {
    QString saisie; // as the list gives it
    QString nom;    // as registered, or the pupil already there it was taken for
    Issue issue = Issue::Refuse;
    QString raison;       // Refuse: why, in a sentence
    bool doublon = false; // DejaInscrit: the same name came earlier in the list
};

// What an import tells as it goes, and whether it should stop; both called on
// the importing thread, between two groups of names.
struct SuiviImport {
    std::function<void(int faits, int total)> avance;
    std::function<bool()> arreter; // true: the names not begun are left
};

// How many names an import registers under one hold of the registrations'
// lock (another copy's registration waits for them, well within its wait).
inline constexpr int nomsParLot = 16;

// Each name registered as inscrireEleve does, with the same refusals, in
// groups of nomsParLot under one hold of the registrations' lock: the folder
// listed once a group, each entry's keys worked out once for the whole list,
// the records of a group written at once. A failure to write one (a full
// disk) is that name's refusal, and the next names are still tried. Stopped
// by `suivi.arreter`, it returns the names handled so far, in order: fewer
// than `noms`.
QList<EleveImporte> importerEleves(const QStringList& noms, const SuiviImport& suivi = {});
// The final box's text: what was read from `fichier`, then, when the import
// was stopped (fewer pupils than the list's names), where; the pupils
// registered (in one paragraph), those already there and those refused with
// the reason (one a line).
QString rapportImport(const QString& fichier, const ListeClasse& liste,
                      const QList<EleveImporte>& eleves);

// ---- Renaming, archiving ----

// Renames the pupil `ancien` to the name typed: the new name examined as a
// registration would be, among the folder's entries other than `ancien`
// itself (so that "emma" may become "Emma"). A refusal is returned; a name
// equal to the old one changes nothing. Otherwise her record, parameters and
// journal move together, never over an existing file, and a mark sends the
// saves of a copy still playing her to the new name. Throws FicheError, with
// everything left as it was, when a file cannot be moved.
NomExamine renommerEleve(const QString& ancien, const QString& saisie);

// Moves the pupil's files to the archives (Archives/ below the students
// folder, laid out as the class), which the roster and the summary never
// list; a copy still playing her saves there. Throws FicheError, with
// everything left as it was, when that cannot be done, also when the
// archives already hold a pupil of that name.
void archiverEleve(const QString& nom);
// The archived pupils, sorted as the roster is.
QStringList listerArchives();
// Brings an archived pupil's files back into the class, when her name is
// free by the rules of a registration: the refusal is returned otherwise.
// Throws FicheError, with everything left as it was, when a file cannot be moved.
NomExamine restaurerEleve(const QString& nom);

// ---- Their words for the teacher ----

// Why a name was refused, to follow a colon: "un élève s'appelle déjà « Zoé »",
// "« Journal » est un nom réservé au jeu", "ce prénom est trop long"…
QString raisonRefus(const NomExamine& examen);
// The box after moving several pupils: those moved after `titreFaits`, then
// each failure on its line after `titreEchecs`.
QString bilanDeplacements(const QString& titreFaits, const QStringList& faits,
                          const QString& titreEchecs, const QStringList& echecs);

} // namespace players
