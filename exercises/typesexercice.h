// The kinds of exercise, each described once: what it shows, where its answer
// comes from, how it judges that answer, what it says at the start of a level
// and what it marks on a wrong answer. The game and the window ask this table
// rather than the kind itself, so that a new kind is one more entry and its
// judging function. Plain rules, no widget.
#pragma once

#include "exercises/erreurs.h"
#include "exercises/niveaux.h"

#include <QString>
#include <optional>

namespace exercises {

// Where the number asked is shown.
enum class NombreDemande {
    Aucun,     // nothing is asked
    Etiquette, // written in the label above the abacus
    Boulier,   // drawn by the beads, which then do not move
};

// Where the answer comes from.
enum class SourceReponse {
    Aucune,  // nothing is asked, nothing is judged
    Boulier, // the value the abacus shows
    Saisie,  // the text typed in the answer field
};

// What a wrong answer marks, once it has been tried often enough.
enum class Marques {
    Aucune,
    Tiges,    // the rods whose digit is wrong, hundreds first
    Chiffres, // the characters of the text typed that are wrong
};

// Everything a pupil may have answered with when she validates.
struct ReponseDonnee {
    int valeurBoulier = 0; // the value the abacus shows
    Tiges tiges{};         // its rods, hundreds first, each 0 to 15
    QString saisie;        // the text of the answer field
};

// A judged answer.
struct Jugement {
    int donne = -1;             // the number the answer says; -1 when it says none
    std::optional<Tiges> tiges; // the rods, when the answer was set on the abacus
    Erreur erreur = Erreur::Autre;
    bool juste() const { return erreur == Erreur::Juste; }
};

// The answer given against the number asked; none when there is nothing to
// judge (an empty answer field), which is neither right nor wrong.
using Juge = std::optional<Jugement> (*)(const ReponseDonnee& reponse, int demande);

struct TypeExercice {
    Exercice exercice;

    // What it shows.
    NombreDemande nombreDemande;
    bool saisieVisible; // the answer field is shown
    bool valeurCachee;  // the value box is hidden during a question: it would give the answer

    // What it asks.
    SourceReponse source;

    // How it judges.
    Juge juger;

    // What it says at the start of a level: the sentence shown and the sound
    // of the same words; both empty when nothing is asked.
    QString consigne;
    QString sonConsigne;

    // What it marks on a wrong answer.
    Marques marques;

    // The beads move at a click or a key unless they show the number asked.
    bool boulesMobiles() const { return nombreDemande != NombreDemande::Boulier; }
};

// The description of `exercice`; every kind has one.
const TypeExercice& typeExercice(Exercice exercice);

} // namespace exercises
