// The 24 levels: number range, kind of exercise (exercises/typesexercice.h
// describes each), whether the abacus value stays visible, and the interval of
// the series timer (a series lasts 100 ticks).
#pragma once

#include <array>

namespace exercises {

inline constexpr int nbNiveaux = 24;
inline constexpr int ticsParSerie = 100;
inline constexpr int pointsPourPasser = 21;
// Whether a series of `points` passes the level for a pupil whose pass mark
// is `seuil` (pointsPourPasser unless her settings say otherwise). Every
// place that says "passed" asks this.
constexpr bool seriePassee(int points, int seuil) {
    return points >= seuil;
}
// A series without timer ends after this many questions.
inline constexpr int questionsSansChrono = 25;

// What the pupil does at a level; Aucun before any level or the learning mode.
enum class Exercice { Aucun = 0, Placer = 1, Ecrire = 2 };

struct LigneNiveau {
    int nombreMin;
    int nombreMax;
    Exercice modeExercice; // never Aucun in the table
    bool valeurVisible;    // the abacus value stays visible, unless the kind hides it
    int intervalleTic;     // ms
};

// Row 0 is level 1.
extern const std::array<LigneNiveau, nbNiveaux> tableNiveaux;

// The level actually played for a stored level: above 24 plays 24, below 1 plays 1.
int niveauJouable(int niveau);
const LigneNiveau& ligneNiveau(int niveauJoue); // niveauJoue in 1..24

} // namespace exercises
