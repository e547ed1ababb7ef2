#include "players/serie.h"

#include "exercises/niveaux.h"

namespace players {

namespace {

bool conclut(Chemin chemin) {
    return chemin == Chemin::FinDuTemps || chemin == Chemin::Fermeture ||
           chemin == Chemin::Quitter || chemin == Chemin::ChoisirJoueur;
}

bool commande(Chemin chemin) {
    return chemin == Chemin::NiveauPrecedent || chemin == Chemin::NiveauSuivant;
}

// "Niveau précédent" stores the level it leaves, "Niveau suivant" the one it enters.
int niveauCommande(Chemin chemin, int niveau) {
    return chemin == Chemin::NiveauSuivant ? niveau + 1 : niveau;
}

int niveauApresCommande(Chemin chemin, int niveau) {
    return chemin == Chemin::NiveauSuivant ? niveau + 1 : niveau - 1;
}

// A level command with nothing to write stores the new level alone, so that
// a level moved on purpose is still moved when the pupil comes back.
Ecriture niveauSeul(Chemin chemin, const Contexte& c) {
    const int niveau = niveauApresCommande(chemin, c.niveau);
    return Ecriture{c.joueur, QString(), niveau, niveau, true, false};
}

} // namespace

void Serie::commencer(const QString& eleve, int niveau, int niveauLu, int seuil) {
    phase_ = Phase::EnCours;
    seuil_ = seuil;
    eleve_ = eleve;
    niveauJoue_ = niveau;
    niveauLu_ = niveauLu;
    points_ = 0;
    enAttente_.reset();
}

void Serie::abandonner() {
    if (phase_ == Phase::EnCours)
        phase_ = Phase::Aucune;
}

Decision Serie::decider(Chemin chemin, const Contexte& c) const {
    Decision d;
    switch (phase_) {
    case Phase::EnCours: {
        if (chemin == Chemin::Commencer)
            break; // started again before its end: nothing to write
        const int points = c.points;
        const QString ligne = ligneResultat(c.jour, niveauJoue_, points);
        if (commande(chemin)) {
            d.niveauMemoire = niveauApresCommande(chemin, c.niveau);
            d.ecriture = points > 0 ? Ecriture{eleve_,    ligne, niveauCommande(chemin, c.niveau),
                                               niveauLu_, true,  false}
                                    : niveauSeul(chemin, c);
            break;
        }
        const bool reussie = exercises::seriePassee(points, seuil_);
        const int niveau = reussie ? niveauJoue_ + 1 : niveauJoue_;
        if (eleve_ == c.joueur) {
            d.niveauMemoire = niveau;
            d.niveauAvantEcriture = true;
        }
        if (points > 0)
            d.ecriture = Ecriture{eleve_, ligne, niveau, niveauLu_, false, reussie};
        break;
    }
    case Phase::Conclue:
        d.ecriture = enAttente_;
        if (commande(chemin)) {
            d.niveauMemoire = niveauApresCommande(chemin, c.niveau);
            // The pupil who played asks for a level: that choice is stored with the line.
            // Another pupil's command leaves the waiting line's level as it was concluded.
            if (enAttente_->eleve == c.joueur) {
                d.ecriture->niveau = niveauCommande(chemin, c.niveau);
                d.ecriture->impose = true;
            }
        }
        break;
    case Phase::Aucune:
    case Phase::Enregistree:
        if (commande(chemin)) {
            d.niveauMemoire = niveauApresCommande(chemin, c.niveau);
            d.ecriture = niveauSeul(chemin, c);
        }
        break;
    }
    return d;
}

void Serie::terminer(Chemin chemin, const Contexte& c, bool ecrite) {
    const Decision d = decider(chemin, c);
    if (!d.ecriture)
        ecrite = true; // nothing to write cannot fail
    if (phase_ == Phase::EnCours && conclut(chemin))
        points_ = c.points;
    if (ecrite) {
        if (phase_ == Phase::EnCours && chemin == Chemin::Commencer)
            return;
        if (phase_ != Phase::Aucune)
            phase_ = Phase::Enregistree;
        enAttente_.reset();
        return;
    }
    if (chemin == Chemin::Commencer) {
        // The next series starts all the same; the window has told that this line is lost.
        phase_ = Phase::Aucune;
        enAttente_.reset();
        return;
    }
    if (phase_ == Phase::EnCours && conclut(chemin)) {
        // Concluded once: a later path writes this line, never a second conclusion.
        phase_ = Phase::Conclue;
        enAttente_ = d.ecriture;
    }
    // A failed level command changes nothing.
}

} // namespace players
