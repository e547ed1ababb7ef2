/*
 * Keeps one pupil's game moving from level to question to result, each command changing the shared
 * state that the window then reads. preparerNiveau copies the level's row, commencer freezes the
 * settings and opens the series, then proposer and repondre alternate, with occupe closing answers
 * between a right one and the next draw. A series ends by tic when timed, by compterQuestion when
 * not. Leaving it takes three calls in order: decider, ecrite with the outcome of the write, then
 * appliquerNiveauDecide.
 */
#include "game/partie.h"

#include "exercises/retours.h"
#include "exercises/typesexercice.h"
#include "players/fiche.h"

#include <algorithm>

using abacus::Tige;
using exercises::Exercice;

namespace game {

Partie::Partie(RandomSource& random, const Clock& clock) : random_(random), clock_(clock) {}

// ---- The pupil ----

void Partie::demarrer() {
    random_.seed(static_cast<quint64>(clock_.currentSecs()));
    etat_.joueur = players::pasDeJoueur;
    etat_.joueurChoisi = false;
}

// Changes the name alone: the previous pupil's level and settings stay in force until ficheLue and
// reglages replace them.
void Partie::choisirJoueur(const QString& nom) {
    etat_.joueur = nom;
    etat_.joueurChoisi = true;
}

void Partie::oublierJoueur() {
    etat_.joueur = players::pasDeJoueur;
    etat_.joueurChoisi = false;
}

// The level is kept twice because etat_.niveau moves afterwards (brought into range by
// preparerNiveau, changed by a way out), while niveauLu_ stays as the record gave it, for
// commencer to hand to the series.
void Partie::ficheLue(int niveau) {
    etat_.niveau = niveau;
    niveauLu_ = niveau;
}

// ---- The beads ----

void Partie::remettreAuRepos() {
    etat_.boulier.remettreAuRepos();
}

int Partie::cliquerBoule(Tige tige, int bead) {
    etat_.boulier.tringle(tige).cliquer(bead);
    return valeurBoulier();
}

void Partie::montrerChiffre(Tige tige, int chiffre) {
    etat_.boulier.tringle(tige).montrer(chiffre);
}

void Partie::afficherNombre(int nombre) {
    etat_.boulier.remettreAuRepos();
    etat_.boulier.afficher(nombre);
}

// ---- Levels ----

const exercises::LigneNiveau& Partie::preparerNiveau() {
    // A stored level above the last plays the last; one below the first plays
    // the first, so that the series timer always has a level's interval.
    etat_.niveau = exercises::niveauJouable(etat_.niveau);
    const exercises::LigneNiveau& ligne = exercises::ligneNiveau(etat_.niveau);
    etat_.nombreMin = ligne.nombreMin;
    etat_.nombreMax = ligne.nombreMax;
    etat_.modeExercice = ligne.modeExercice;
    etat_.valeurVisible = ligne.valeurVisible;
    return ligne;
}

void Partie::abandonnerSerie() {
    etat_.occupe = 0;
    serie_.abandonner();
    etat_.departDonne = false;
}

// Closing the learning mode resets only its flag, so Placer stays the exercise until
// preparerNiveau applies a level's row again.
void Partie::ouvrirApprentissage() {
    etat_.modeExercice = Exercice::Placer;
    etat_.modeApprentissage = 1;
}

// ---- Questions and answers ----

void Partie::reinitialiser() {
    etat_.couleurJauge = exercises::couleurDepart();
    etat_.points = 0;
    etat_.compteurTemps = 0;
    questionsFaites_ = 0;
}

void Partie::commencer() {
    etat_.departDonne = true;
    // Copied before the threshold is read below: reglages called during the series then changes
    // neither its threshold nor its length.
    reglagesSerie_ = reglagesEleve_;
    questionsFaites_ = 0;
    serie_.commencer(etat_.joueur, etat_.niveau, niveauLu_, reglagesSerie_.seuil);
}

std::optional<int> Partie::proposer() {
    const int n = revision_ ? exercises::tirerNombreRevision(random_, etat_.nombreMin,
                                                             etat_.nombreMax, etat_.decalageTirage,
                                                             etat_.derniersNombres, aReviser_)
                            : exercises::tirerNombre(random_, etat_.nombreMin, etat_.nombreMax,
                                                     etat_.decalageTirage, etat_.derniersNombres);
    if (n < 0)
        return std::nullopt; // no level prepared: nothing to ask
    // Remembered at once, so that the next draw can avoid it.
    etat_.derniersNombres.ajouter(n);
    etat_.nombreCible = n;
    etat_.occupe = 0;
    etat_.essaisRates = 0;
    questionMs_ = clock_.currentMSecs();
    return n;
}

void Partie::reviser(bool active, QList<int> nombres) {
    revision_ = active;
    aReviser_ = std::move(nombres);
}

Verdict Partie::repondre(const QString& saisie) {
    const std::optional<exercises::Jugement> jugement =
        typeExercice().juger({valeurBoulier(), tiges(), saisie}, etat_.nombreCible);
    // An unjudged answer leaves everything as it was: no miss counted, no journal line, and
    // derniereReponse still describes the previous one.
    if (!jugement)
        return {};
    noterReponse(*jugement);
    if (jugement->juste()) {
        ++etat_.points;
        etat_.occupe = 1; // until the next question is drawn
        // The result can be ignored here since occupe already closes answering; the end of the
        // series is read from questionsFinies.
        compterQuestion();
        return {Resultat::Juste, false, false};
    }
    ++etat_.essaisRates;
    // The answer is offered on the second miss exactly, so a third returns false there, while
    // marking stays on for each miss from its threshold onwards.
    return {Resultat::Faux, etat_.essaisRates == 2,
            etat_.essaisRates >= exercises::essaisAvantMarques};
}

exercises::Tiges Partie::tiges() const {
    const abacus::Boulier& b = etat_.boulier;
    return {b.compterBoules(Tige::Centaines), b.compterBoules(Tige::Dizaines),
            b.compterBoules(Tige::Unites)};
}

void Partie::noterReponse(const exercises::Jugement& jugement) {
    derniereReponse_.erreur = jugement.erreur;
    derniereReponse_.journal.reset();
    if (!etat_.joueurChoisi)
        return;
    // Measured from the draw, not from the previous try, so a second attempt at the same question
    // includes the time of the first. 12 340 ms gives 123 tenths.
    const qint64 maintenant = clock_.currentMSecs();
    // A clock set back while the pupil thinks gives no time below nothing.
    const qint64 dixiemes = std::clamp<qint64>((maintenant - questionMs_) / 100, 0, 9'999'999);
    const QDateTime horloge = QDateTime::fromMSecsSinceEpoch(maintenant - maintenant % 1000);
    derniereReponse_.journal =
        players::LigneJournal{players::heureDuJournal(horloge.date(), horloge.time()),
                              exercises::niveauJouable(etat_.niveau),
                              etat_.nombreCible,
                              jugement.donne,
                              jugement.tiges,
                              static_cast<int>(dixiemes),
                              derniereReponse_.erreur};
}

std::array<bool, 3> Partie::tigesFausses() const {
    return exercises::tigesFausses(etat_.nombreCible, tiges());
}

QList<bool> Partie::chiffresFaux(const QString& saisie) const {
    return exercises::chiffresFaux(saisie, etat_.nombreCible);
}

// False has two meanings: questions remain, or the series is timed and nothing was counted.
bool Partie::passerQuestion() {
    if (!compterQuestion())
        return false;
    etat_.occupe = 1;
    return true;
}

bool Partie::questionsFinies() const {
    return etat_.departDonne && sansChrono() && questionsFaites_ >= players::questionsSansChrono;
}

bool Partie::compterQuestion() {
    // Only in the series, until its last question: a question asked after the end counts no more.
    if (!etat_.departDonne || !sansChrono() || questionsFinies())
        return false;
    ++questionsFaites_;
    // Must follow the increment, because progression reads questionsFaites_.
    etat_.couleurJauge = exercises::couleurA(progression());
    return questionsFinies();
}

// ---- Timers ----

bool Partie::tic() {
    // Zero means no timer. Once the counter reaches fin, later ticks stop at this test, so true is
    // returned a single time per series.
    const int fin = ticsSerie();
    if (fin == 0 || etat_.compteurTemps >= fin)
        return false;
    ++etat_.compteurTemps;
    etat_.couleurJauge = exercises::couleurA(progression());
    if (etat_.compteurTemps != fin)
        return false;
    etat_.occupe = 1;
    return true;
}

int Partie::progression() const {
    if (sansChrono())
        return questionsFaites_ * exercises::ticsParSerie / players::questionsSansChrono;
    // sansChrono follows the settings in effect but ticsSerie those of the last series started:
    // after an untimed series is abandoned, a pupil with a timed setting gets 0 here, and the
    // floor of 1 prevents a division by zero.
    const int fin = std::max(1, ticsSerie());
    // Multiplied before dividing to keep integer precision: with ticsParSerie at 100, tick 50 of
    // 200 gives 25, where 50 / 200 first would give 0.
    return etat_.compteurTemps * exercises::ticsParSerie / fin;
}

// ---- Level commands and ways out ----

bool Partie::peutChangerNiveau(players::Chemin chemin) const {
    // Needs a chosen pupil and no learning mode; the bounds below are strict, so level 1 has no
    // previous and the last level no next. Other ways out get false.
    if (etat_.modeApprentissage != 0 || !etat_.joueurChoisi)
        return false;
    if (chemin == players::Chemin::NiveauPrecedent)
        return etat_.niveau > 1;
    if (chemin == players::Chemin::NiveauSuivant)
        return etat_.niveau < exercises::nbNiveaux;
    return false;
}

players::Decision Partie::decider(players::Chemin chemin) {
    // Taken before the level may change below, so that ecrite later gives the series the same
    // level and points the decision was made on.
    const players::Contexte contexte{etat_.joueur, etat_.niveau, etat_.points, clock_.today()};
    const players::Decision decision = serie_.decider(chemin, contexte);
    if (decision.niveauMemoire && decision.niveauAvantEcriture)
        etat_.niveau = *decision.niveauMemoire;
    sortie_ = Sortie{chemin, contexte, decision};
    return decision;
}

void Partie::ecrite(bool reussie) {
    if (sortie_)
        serie_.terminer(sortie_->chemin, sortie_->contexte, reussie);
    // A failed write drops the pending way out, so appliquerNiveauDecide then changes nothing; a
    // level already set by decider is not taken back.
    if (!reussie)
        sortie_.reset();
}

void Partie::appliquerNiveauDecide() {
    if (!sortie_)
        return;
    const players::Decision& d = sortie_->decision;
    if (d.niveauMemoire && !d.niveauAvantEcriture)
        etat_.niveau = *d.niveauMemoire;
    // Cleared so that a second call cannot apply the same level again.
    sortie_.reset();
}

} // namespace game
