// Moving a pupil's files together (her record, parameters and journal), for
// the management operations of players/gestion.h: each file moved without
// ever replacing one, all or nothing, under the locks every mover takes, in
// the order it takes them. For players/ only.
#pragma once

#include "players/fiche.h"
#include "players/stockage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace players {

struct Deplacement {
    QString de;
    QString vers;
};

// What moving a pupil's files is for, in the first words of its messages:
// "Le prénom de Emma n'a pas été changé en « Léa »".
struct Operation {
    QString echec;
};

QByteArray natif(const QString& chemin);
// Whether there is an entry at `chemin` (a dangling link too).
bool existe(const QString& chemin);
bool estUnLien(const QString& chemin);

// The files of one pupil at `de` that exist, each with where it goes at `vers`.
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
// Moves every file, all or nothing: when one cannot be moved, those moved
// already go back and `annuler` runs. Throws FicheError naming what happened.
void deplacerTout(const Operation& op, const QList<Deplacement>& liste,
                  const std::function<void()>& annuler);

// The locks an archive or a restore takes, in the order every mover takes
// them: the folder's registrations, then the pupil's files.
struct VerrousDeplacement {
    explicit VerrousDeplacement(const QString& nom)
        : inscriptions(VerrouFichiers::desInscriptions(), cheminFiche(nom), nom),
          eleve(VerrouFichiers::deEleve(nom), cheminFiche(nom), nom) {}
    void verifier() const {
        inscriptions.verifier();
        eleve.verifier();
    }
    VerrouFichiers inscriptions;
    VerrouFichiers eleve;
};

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
