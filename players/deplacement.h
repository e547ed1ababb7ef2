// Moving a pupil's files together (her record, parameters and journal), for
// the management operations of players/gestion.h: each file moved without
// ever replacing one, all or nothing, under the locks every mover takes, in
// the order it takes them (the folder's registrations, then the pupil's files).
//
// A move can be cut short anywhere (a crash, a power cut). So it first writes
// its plan into the mark of the name the files leave (players/renvoi.h), then
// moves the files, the record last, then leaves the mark of a finished move.
// A mark that still holds a plan is a move to finish: the next start-up, a
// save or a search for that name, a registration or another move finishes it
// under the same locks, or, when a file is in the way, puts back what it had
// moved. A step repeated after a crash changes nothing, so the one who
// finishes it may be cut short too. For players/ only.
#pragma once

#include "players/fiche.h"
#include "players/renvoi.h"
#include "players/stockage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace players {

struct Deplacement {
    QString de;
    QString vers;
    QString sorte = {}; // of sortesDeFichiers
};

// What moving a pupil's files is for, in the first words of its messages:
// "Le prénom de Emma n'a pas été changé en « Léa »".
struct Operation {
    QString echec;
};
// The operation a plan from `de` to `vers` carries out: a rename, an archive or a restore.
Operation operationDe(const Emplacement& de, const Emplacement& vers);

QByteArray natif(const QString& chemin);
// Whether there is an entry at `chemin` (a dangling link too).
bool existe(const QString& chemin);
bool estUnLien(const QString& chemin);

// The three files of one pupil at `de`, each with where it goes at `vers`, in
// the order a move takes them (sortesDeFichiers: the record last).
QList<Deplacement> tousLesFichiers(const Emplacement& de, const Emplacement& vers);
// Those that exist at `de`.
QList<Deplacement> fichiersDe(const Emplacement& de, const Emplacement& vers);
// Throws FicheError: "<op.echec> : <pourquoi>. Rien n'a changé."
[[noreturn]] void refuser(const Operation& op, const QString& pourquoi);
// A sentence of another message, to follow a colon: without its capital and its full stop.
QString enSuite(QString phrase);
// Every file that must not be there yet is not (the same file is no other,
// for a name changed only in case).
void verifierCibles(const Operation& op, const QList<Deplacement>& liste);
// Every folder that holds, or would hold, a file of `de` or of `vers` is a
// folder of the class: one that is a link out of it (a parameters folder
// leading to the teacher's documents) would have the move carry files that
// are not the pupil's, or put hers out of the class.
void verifierDossiers(const Operation& op, const Emplacement& de, const Emplacement& vers);
// The folder `dossier` (ending with "/") made if missing; it must be a
// folder of the class, not a link leading out of it.
void preparerDossier(const Operation& op, const QString& dossier);
// Moves every file of `liste`, all or nothing: when one cannot be moved,
// those moved already, and those of `avant` (moved by a try a crash cut
// short), go back and `annuler` runs. Throws FicheError naming what happened.
void deplacerTout(const Operation& op, const QList<Deplacement>& liste,
                  const QList<Deplacement>& avant, const std::function<void()>& annuler);

// Moves `liste`, the files of `fichiersDe(de, vers)`, every check made and the
// locks held: the plan first, then the files, then the mark of a finished
// move (none for a restore: her saves go to her own name again). When a file
// cannot be moved, the others go back and the mark is as it was before.
// Throws FicheError naming what happened.
void deplacerEleve(const Operation& op, const Emplacement& de, const Emplacement& vers,
                   const QList<Deplacement>& liste);

// Whether finishing a move waits for the locks another copy holds.
enum class Attente { Oui, Non };

// Finishes the move that `nom`'s mark holds the plan of, if a copy left one:
// under the folder's registrations lock and the locks of both names, the plan
// read again, the names and folders checked as a move checks them, the files
// still at the start moved, the mark left as a finished move's; a file in the
// way, a name registration refuses or a folder out of the class undoes it,
// putting back what had moved. With Attente::Non, returns false at once when
// another copy holds a lock (it is moving her files itself); true otherwise.
// Throws FicheError, also when it undid the move, saying what happened.
bool terminerDeplacement(const QString& nom, Attente attente);

// A move left unfinished that could not be finished: undone, or still to finish.
struct DeplacementEnPanne {
    Emplacement de;
    Emplacement vers;
    QString message;
    bool enCours = false; // its plan is still in the mark
};
// Every move left unfinished in the work folder, finished as above; the
// folder's registrations lock is held by the caller (a move, a registration).
QList<DeplacementEnPanne> terminerDeplacementsSous(Attente attente);
// The same at start-up, taking the registrations lock without waiting (a copy
// that holds it finishes them itself).
QList<DeplacementEnPanne> terminerDeplacementsLaisses();
// Refuses the operation `op` when `nom` (in any case or form) is one of the
// places of a move still to finish.
void refuserSiEnPanne(const Operation& op, const QList<DeplacementEnPanne>& pannes,
                      const QString& nom);

// For the tests: called with the name of each change a move is about to make
// on the disk, so that a test can stop a copy of the game right there.
inline std::function<void(const QString& etape)> etapeDeplacement;
inline void annoncerEtape(const QString& etape) {
    if (etapeDeplacement)
        etapeDeplacement(etape);
}

// Runs `action`, the message of a failure it did not word itself (a lock that
// cannot be had) put after the operation's.
template <class Action> auto sousVerrous(const Operation& op, const Action& action) {
    try {
        return action();
    } catch (const FicheError& e) {
        if (e.message().startsWith(op.echec))
            throw;
        throw FicheError(
            QStringLiteral("%1 : %2. Rien n'a changé.").arg(op.echec, enSuite(e.message())));
    }
}

} // namespace players
