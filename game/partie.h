// The game played in the window, without the window: who plays, the level and
// its row, the beads, the question and the last numbers drawn, points, misses,
// ticks, the learning mode and the series with its line waiting to be saved.
// Qt Core only. Each command changes the state and says by its return value
// what the window has to show; like players::Serie, it decides what a way out
// of a series writes and never writes a file itself.
#pragma once

#include "abacus/boulier.h"
#include "exercises/jauge.h"
#include "exercises/niveaux.h"
#include "exercises/tirage.h"
#include "exercises/typesexercice.h"
#include "players/journal.h"
#include "players/parametres.h"
#include "players/serie.h"
#include "services/services.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace game {

// The state of the game, read only outside Partie.
struct EtatPartie {
    QString joueur;            // the current pupil's name
    bool joueurChoisi = false; // "nobody chosen" kept apart from any name
    int niveau = 1;
    int points = 0;
    exercises::Exercice modeExercice = exercises::Exercice::Aucun; // none until a level or learning
    int modeApprentissage = 0;
    int occupe = 0; // answering closed while 1
    int nombreCible = 0;
    int nombreMin = 0;
    int nombreMax = 0;
    bool valeurVisible = true;
    exercises::DerniersNombres derniersNombres;
    int essaisRates = 0;
    int compteurTemps = 0;
    exercises::Couleur couleurJauge = exercises::couleurDepart();
    int decalageTirage = 0;
    bool departDonne = false; // the start picture was clicked since the level was prepared
    abacus::Boulier boulier;  // the beads' states; the bead widgets mirror it
};

// What an answer gives.
enum class Resultat {
    Vide,  // nothing typed at a writing level: not judged
    Juste, // a point, and the next question is to be drawn
    Faux,
};
struct Verdict {
    Resultat resultat = Resultat::Vide;
    bool reponseOfferte = false; // this miss opens "La réponse"
    bool marquer = false;        // this miss shows where the answer is wrong
    bool operator==(const Verdict&) const = default;
};

// What the last judged answer was, for the pupil's journal.
struct ReponseJugee {
    exercises::Erreur erreur = exercises::Erreur::Juste; // exercises/erreurs.h
    // The line the journal keeps of it; none while nobody is chosen.
    std::optional<players::LigneJournal> journal;
};

class Partie {
public:
    Partie(RandomSource& random, const Clock& clock);

    const EtatPartie& etat() const { return etat_; }
    // What the kind of exercise played shows, asks, judges, says and marks.
    const exercises::TypeExercice& typeExercice() const {
        return exercises::typeExercice(etat_.modeExercice);
    }
    const abacus::Boulier& boulier() const { return etat_.boulier; }
    // The series played or last played, and its line waiting to be written.
    const players::Serie& serie() const { return serie_; }

    // ---- The pupil ----
    // At start: the random source seeded from the clock, nobody chosen.
    void demarrer();
    // `nom` plays from now on, whether or not a record of that name exists.
    void choisirJoueur(const QString& nom);
    // Nobody chosen again, as at start-up (the pupil chosen was archived).
    void oublierJoueur();
    // The chosen pupil's record says `niveau`.
    void ficheLue(int niveau);
    // The pupil's settings as the parameters file says now. A series in
    // progress keeps those it started with; the next one takes these.
    void reglages(const players::Reglages& reglages) { reglagesEleve_ = reglages; }
    // The settings in effect: the series' from its start picture until the
    // next level preparation, the pupil's otherwise.
    const players::Reglages& reglagesActifs() const {
        return etat_.departDonne ? reglagesSerie_ : reglagesEleve_;
    }
    // The points that open the next level, for this pupil and this series.
    int seuil() const { return reglagesActifs().seuil; }
    // The start picture was clicked and the series has not ended yet.
    bool serieEnCours() const {
        return etat_.departDonne && serie_.phase() == players::Phase::EnCours;
    }
    bool sansChrono() const { return reglagesActifs().duree == players::Duree::SansChrono; }

    // ---- The beads ----
    void remettreAuRepos();
    // A click on bead `bead` of `tige`; returns the value the abacus now shows.
    int cliquerBoule(abacus::Tige tige, int bead);
    void montrerChiffre(abacus::Tige tige, int chiffre);
    void afficherNombre(int nombre);
    int valeurBoulier() const { return etat_.boulier.valeurBoulier(); }

    // ---- Levels ----
    // The level's row applied: a stored level out of 1..24 plays the nearest one.
    const exercises::LigneNiveau& preparerNiveau();
    // Whatever series was running is over; the next starts with the start picture.
    void abandonnerSerie();
    void ouvrirApprentissage();
    void fermerApprentissage() { etat_.modeApprentissage = 0; }

    // ---- Questions and answers ----
    // Score, ticks and gauge colour back to the start of a series.
    void reinitialiser();
    // The start picture: the series starts for the pupil at the level.
    void commencer();
    // The next question: a number of the level's range, never one of the three
    // just asked; none when no level was prepared.
    std::optional<int> proposer();
    // "Révision des erreurs": when on, about one question in three is one of
    // `nombres` (the pupil's wrong numbers of her last series at this level).
    void reviser(bool active, QList<int> nombres);
    // An answer may be given: the start picture was clicked and nothing is pending.
    bool peutRepondre() const { return etat_.occupe == 0 && etat_.departDonne; }
    // Judges the answer as the kind of exercise reads it (exercises/typesexercice.h):
    // the abacus at a placing level, `saisie` at a writing level. A judged answer
    // (not an empty one) is then `derniereReponse`, timed from the question's
    // draw by the clock.
    Verdict repondre(const QString& saisie);
    const ReponseJugee& derniereReponse() const { return derniereReponse_; }
    // Where the last wrong answer is wrong: the rods, hundreds first (placing
    // levels), or the characters of `saisie` (writing levels).
    std::array<bool, 3> tigesFausses() const;
    QList<bool> chiffresFaux(const QString& saisie) const;
    // The loudspeaker may play the instruction.
    bool peutEcouterConsigne() const { return etat_.occupe == 0 && etat_.modeApprentissage == 0; }

    // A question left with "La suite" counts as done; true when it was the last
    // of a series without timer (answering then closes).
    bool passerQuestion();
    // The series without timer has had its last question.
    bool questionsFinies() const;

    // ---- Timers ----
    // One tick of the series; true when it is the last one (answering then closes).
    // A series without timer is not ended by ticks.
    bool tic();
    // The ticks of the series started: 100 at normal pace, more when longer;
    // 0 without timer.
    int ticsSerie() const { return players::ticsDeSerie(reglagesSerie_.duree); }
    // How far the series has gone, 0 to 100, as the gauge shows it: by ticks,
    // or by questions done without timer.
    int progression() const;
    // The draw moves on, whatever the pupil does.
    void avancerTirage() { ++etat_.decalageTirage; }

    // ---- Level commands and ways out ----
    // Whether "Niveau précédent" or "Niveau suivant" may act now.
    bool peutChangerNiveau(players::Chemin chemin) const;
    // Whether leaving for another pupil concludes the series.
    bool conclutEnPartant() const { return etat_.modeApprentissage == 0 && etat_.joueurChoisi; }
    // What `chemin` writes and the level it sets. A level set before the write
    // is set now. Then the window writes, and tells how it went with `ecrite`;
    // a level set once written is set by `appliquerNiveauDecide` afterwards.
    players::Decision decider(players::Chemin chemin);
    void ecrite(bool reussie);
    void appliquerNiveauDecide();

private:
    RandomSource& random_;
    const Clock& clock_;
    EtatPartie etat_;
    players::Serie serie_;
    int niveauLu_ = 0;      // line 2 of the current pupil's record at the last load
    qint64 questionMs_ = 0; // when the current question was drawn
    ReponseJugee derniereReponse_;
    bool revision_ = false;
    QList<int> aReviser_;
    players::Reglages reglagesEleve_;
    players::Reglages reglagesSerie_;
    int questionsFaites_ = 0; // in the series started, answered right or passed

    struct Sortie {
        players::Chemin chemin;
        players::Contexte contexte;
        players::Decision decision;
    };
    std::optional<Sortie> sortie_; // between decider and appliquerNiveauDecide

    // The abacus's rods, hundreds first.
    exercises::Tiges tiges() const;
    void noterReponse(const exercises::Jugement& jugement);
    // One more question done in a series without timer; true when it was the last.
    bool compterQuestion();
};

} // namespace game
