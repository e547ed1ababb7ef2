// The series a pupil plays, from the start picture until its line is in that
// pupil's record: who plays it, the level played, its points, its phase, and
// what each way of leaving it writes, where. Qt Core only: the window asks,
// writes what it is told through players/, then reports how the write went.
#pragma once

#include "exercises/niveaux.h"
#include "players/fiche.h"

#include <QDate>
#include <QString>
#include <optional>

namespace players {

// The ways a series is left, or a concluded one is written later.
enum class Chemin {
    FinDuTemps,      // the series timer ran out
    Fermeture,       // the window is closed
    Quitter,         // "Fichier" > "Quitter"
    ChoisirJoueur,   // "Fichier" > "Choisir un  joueur"
    NiveauPrecedent, // "Fichier" > "Niveau précédent"
    NiveauSuivant,   // "Fichier" > "Niveau suivant"
    Commencer,       // the start picture of the next series
};

enum class Phase {
    Aucune,      // none started, or left unsaved when a level was prepared again
    EnCours,     // started with the start picture
    Conclue,     // concluded, its line not yet written (the save failed)
    Enregistree, // its line written, or it had nothing to write
};

// What the window holds when a path is taken.
struct Contexte {
    QString joueur; // the pupil chosen now, maybe not the one who played
    int niveau = 0; // the window's level
    int points = 0; // the window's score
    QDate jour;
};

// What a path does. Decided before anything is written: a failed write then
// changes nothing that the decision did not say changes anyway.
struct Decision {
    // A line and a level to store; a level alone when its line is empty.
    std::optional<Ecriture> ecriture;
    // The window's level afterwards, when the path sets it.
    std::optional<int> niveauMemoire;
    // The level is set before the write and stays set if it fails (the end of a
    // series raises it whatever happens to its line); otherwise only once written.
    bool niveauAvantEcriture = false;
    bool operator==(const Decision&) const = default;
};

class Serie {
public:
    Phase phase() const { return phase_; }
    const QString& eleve() const { return eleve_; }
    int niveauJoue() const { return niveauJoue_; }
    // The points it was concluded with; 0 before its conclusion.
    int points() const { return points_; }

    // The start picture: `eleve` plays at `niveau`; `niveauLu` is the level read in
    // the record, so that a save can tell a level another copy stored since.
    // `seuil` points open the next level.
    void commencer(const QString& eleve, int niveau, int niveauLu,
                   int seuil = exercises::pointsPourPasser);
    int seuil() const { return seuil_; }
    // A level is prepared again: a series in progress is over without a line;
    // a concluded one keeps waiting for its line to be written.
    void abandonner();

    Decision decider(Chemin chemin, const Contexte& contexte) const;
    // Tells how the write of `decider`'s decision went (true also when nothing was to be written).
    void terminer(Chemin chemin, const Contexte& contexte, bool ecrite);

private:
    Phase phase_ = Phase::Aucune;
    QString eleve_;
    int niveauJoue_ = 0;
    int niveauLu_ = 0;
    int points_ = 0;
    int seuil_ = exercises::pointsPourPasser;
    std::optional<Ecriture> enAttente_; // set while Conclue
};

} // namespace players
