#include "exercises/typesexercice.h"

#include "exercises/reponse.h"
#include "services/resourcenames.h"

#include <array>

namespace exercises {

namespace {

// Nothing asked: nothing to judge.
std::optional<Jugement> rienAJuger(const ReponseDonnee&, int) {
    return std::nullopt;
}

// The beads as they stand, whatever was typed.
std::optional<Jugement> jugerBoulier(const ReponseDonnee& reponse, int demande) {
    return Jugement{reponse.valeurBoulier, reponse.tiges,
                    classer(demande, reponse.valeurBoulier, reponse.tiges)};
}

// The text typed; an empty field is not an answer yet, and a text that is no
// whole number (a point, a pasted text) is simply wrong.
std::optional<Jugement> jugerSaisie(const ReponseDonnee& reponse, int demande) {
    if (reponse.saisie.isEmpty())
        return std::nullopt;
    const int donne = lireReponse(reponse.saisie).value_or(-1);
    return Jugement{donne, std::nullopt, classer(demande, donne)};
}

} // namespace

const TypeExercice& typeExercice(Exercice exercice) {
    // Built at the first call, so that the resources' names are there.
    static const std::array<TypeExercice, 3> types{{
        {.exercice = Exercice::Aucun,
         .nombreDemande = NombreDemande::Aucun,
         .saisieVisible = false,
         .valeurCachee = false,
         .source = SourceReponse::Aucune,
         .juger = rienAJuger,
         .consigne = {},
         .sonConsigne = {},
         .marques = Marques::Aucune},
        {.exercice = Exercice::Placer,
         .nombreDemande = NombreDemande::Etiquette,
         .saisieVisible = false,
         .valeurCachee = false,
         .source = SourceReponse::Boulier,
         .juger = jugerBoulier,
         .consigne = QStringLiteral("Place correctement les boules du boulier"),
         .sonConsigne = res::consignePlacer,
         .marques = Marques::Tiges},
        {.exercice = Exercice::Ecrire,
         .nombreDemande = NombreDemande::Boulier,
         .saisieVisible = true,
         .valeurCachee = true,
         .source = SourceReponse::Saisie,
         .juger = jugerSaisie,
         .consigne = QStringLiteral("Écris le nombre représenté."),
         .sonConsigne = res::consigneEcrire,
         .marques = Marques::Chiffres},
    }};
    for (const TypeExercice& type : types)
        if (type.exercice == exercice)
            return type;
    return types.front();
}

} // namespace exercises
