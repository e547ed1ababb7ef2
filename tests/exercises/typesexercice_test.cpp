// The table of exercise kinds: how each kind judges an answer, what it says
// and marks, and the rules every entry must keep so that the window shows a
// kind coherently (the answer field when the answer is typed, no value box nor
// moving beads when the abacus shows the number asked).
#include "exercises/typesexercice.h"
#include "services/resourcenames.h"
#include "tests/support/cas.h"

#include <gtest/gtest.h>

using namespace exercises;

namespace {

// The rules run through ValuesIn and the comparison of instructions both walk this array, so a
// kind left out of it is checked by neither. A new kind must be added here and given its own name
// in nomDuType.
constexpr Exercice tousLesExercices[] = {Exercice::Aucun, Exercice::Placer, Exercice::Ecrire};

// ---- Judging ----

struct CasJugement {
    const char* nom;
    Exercice exercice;
    int demande;
    Tiges tiges;            // the abacus, hundreds first
    const char16_t* saisie; // the answer field
    bool juge;              // false: nothing to judge
    int donne;              // the number the answer says, -1 for none
    Erreur erreur;
};

// Weighs the rods without carrying or limiting them, so a rod holding ten counts as it stands: {0,
// 2, 1} gives 21, and {0, 0, 10} gives 10, the same value as {0, 1, 0}.
int valeur(const Tiges& t) {
    return t[0] * 100 + t[1] * 10 + t[2];
}

class Jugements : public ::testing::TestWithParam<CasJugement> {};

// The kind gets the abacus and the text together and must pick the one it judges. The telling rows
// make the two disagree: placing 12 with {0, 2, 1} and "12" typed is the inversion 21, and writing
// 19 with {0, 1, 9} and "91" typed is the inversion 91.
TEST_P(Jugements, TheKindReadsItsOwnAnswerAndClassesIt) {
    const CasJugement& c = GetParam();
    const ReponseDonnee reponse{valeur(c.tiges), c.tiges, QString::fromUtf16(c.saisie)};
    const std::optional<Jugement> j = typeExercice(c.exercice).juger(reponse, c.demande);
    ASSERT_EQ(j.has_value(), c.juge);
    if (!j)
        return;
    EXPECT_EQ(j->donne, c.donne);
    EXPECT_EQ(j->erreur, c.erreur);
    EXPECT_EQ(j->juste(), c.erreur == Erreur::Juste);
    // The rods are kept for the journal only when the answer was set on the abacus.
    const std::optional<Tiges> tiges =
        c.exercice == Exercice::Placer ? std::optional<Tiges>(c.tiges) : std::nullopt;
    // A writing answer must carry no rods even when the abacus shows some, as with {0, 1, 9} in
    // writingJudgesTheTextNotTheAbacus.
    EXPECT_EQ(j->tiges, tiges);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Reponses, Jugements, ::testing::Values(
    CasJugement{"placingRight", Exercice::Placer, 12, {0, 1, 2}, u"", true, 12, Erreur::Juste},
    CasJugement{"placingJudgesTheAbacusNotTheText", Exercice::Placer, 12, {0, 1, 2}, u"7", true, 12, Erreur::Juste},
    CasJugement{"placingWrongEvenWithTheNumberTyped", Exercice::Placer, 12, {0, 2, 1}, u"12", true, 21, Erreur::Inversion},
    CasJugement{"placingEmptyAbacusIsJudged", Exercice::Placer, 7, {0, 0, 0}, u"", true, 0, Erreur::Autre},
    CasJugement{"placingUpperBeadTakenForOne", Exercice::Placer, 7, {0, 0, 3}, u"", true, 3, Erreur::CinqPourUn},
    CasJugement{"placingTenOnOneRod", Exercice::Placer, 6, {0, 0, 10}, u"", true, 10, Erreur::CinqPourUn},
    CasJugement{"writingRight", Exercice::Ecrire, 19, {0, 0, 0}, u"19", true, 19, Erreur::Juste},
    CasJugement{"writingLeadingZeroIsRight", Exercice::Ecrire, 19, {0, 0, 0}, u"019", true, 19, Erreur::Juste},
    CasJugement{"writingJudgesTheTextNotTheAbacus", Exercice::Ecrire, 19, {0, 1, 9}, u"91", true, 91, Erreur::Inversion},
    CasJugement{"writingEmptyIsNotJudged", Exercice::Ecrire, 19, {0, 1, 9}, u"", false, 0, Erreur::Juste},
    CasJugement{"writingNoNumberIsWrong", Exercice::Ecrire, 7, {0, 0, 0}, u"3.", true, -1, Erreur::Autre},
    CasJugement{"writingAPointAloneIsWrong", Exercice::Ecrire, 7, {0, 0, 7}, u".", true, -1, Erreur::Autre},
    CasJugement{"writingZeroIsWrong", Exercice::Ecrire, 7, {0, 0, 0}, u"0", true, 0, Erreur::Autre},
    CasJugement{"nothingAskedJudgesNoText", Exercice::Aucun, 7, {0, 0, 7}, u"7", false, 0, Erreur::Juste},
    CasJugement{"nothingAskedJudgesNoAbacus", Exercice::Aucun, 0, {0, 0, 0}, u"", false, 0, Erreur::Juste}),
    cas::nomDuCas);
// clang-format on

// ---- What each kind says and marks ----

struct CasType {
    const char* nom;
    Exercice exercice;
    const char16_t* consigne;
    QString son;
    Marques marques;
};

class Types : public ::testing::TestWithParam<CasType> {};

TEST_P(Types, SayTheirInstructionAndMarkTheirAnswer) {
    const CasType& c = GetParam();
    const TypeExercice& t = typeExercice(c.exercice);
    EXPECT_EQ(t.consigne, QString::fromUtf16(c.consigne));
    EXPECT_EQ(t.sonConsigne, c.son);
    EXPECT_EQ(t.marques, c.marques);
}

INSTANTIATE_TEST_SUITE_P(
    Consignes, Types,
    ::testing::Values(CasType{"placing", Exercice::Placer,
                              u"Place correctement les boules du boulier", res::consignePlacer,
                              Marques::Tiges},
                      CasType{"writing", Exercice::Ecrire, u"Écris le nombre représenté.",
                              res::consigneEcrire, Marques::Chiffres},
                      CasType{"nothingAsked", Exercice::Aucun, u"", QString(), Marques::Aucune}),
    cas::nomDuCas);

// ---- Rules every entry keeps ----

class ChaqueType : public ::testing::TestWithParam<Exercice> {
protected:
    const TypeExercice& type() const { return typeExercice(GetParam()); }
};

// Checks the lookup itself: if typeExercice gave one kind the entry of another, the rules below
// would still run, but on the wrong entry.
TEST_P(ChaqueType, HasItsOwnEntry) {
    EXPECT_EQ(type().exercice, GetParam());
}

TEST_P(ChaqueType, ShowsTheAnswerFieldExactlyWhenTheAnswerIsTyped) {
    EXPECT_EQ(type().saisieVisible, type().source == SourceReponse::Saisie);
}

TEST_P(ChaqueType, ANumberDrawnOnTheAbacusIsNotGivenAwayNorMoved) {
    const bool surBoulier = type().nombreDemande == NombreDemande::Boulier;
    EXPECT_EQ(type().valeurCachee, surBoulier) << "the value box would give the answer";
    EXPECT_EQ(type().boulesMobiles(), !surBoulier);
    if (surBoulier) {
        // If the answer were read from the abacus too, the number drawn there would already be the
        // right answer before the pupil did anything.
        EXPECT_NE(type().source, SourceReponse::Boulier);
    }
}

TEST_P(ChaqueType, MarksWhereItsAnswerComesFrom) {
    // There is no default case, so a compiler that warns about unhandled enum values points here
    // when a source is added; without its own case a new source would pass with nothing checked.
    switch (type().source) {
    case SourceReponse::Aucune:
        EXPECT_EQ(type().marques, Marques::Aucune);
        break;
    case SourceReponse::Boulier:
        EXPECT_EQ(type().marques, Marques::Tiges);
        break;
    case SourceReponse::Saisie:
        EXPECT_EQ(type().marques, Marques::Chiffres);
        break;
    }
}

TEST_P(ChaqueType, SaysSomethingExactlyWhenItAsksSomething) {
    const bool demande = type().source != SourceReponse::Aucune;
    EXPECT_EQ(type().nombreDemande != NombreDemande::Aucun, demande);
    EXPECT_EQ(!type().consigne.isEmpty(), demande);
    EXPECT_EQ(!type().sonConsigne.isEmpty(), demande);
}

// GoogleTest wants these names unique and made of letters, digits or underscores. Aucun leaves the
// switch for the last return, which also catches a kind without a case: it would share the name
// "nothingAsked", and GoogleTest would refuse the duplicate.
std::string nomDuType(const ::testing::TestParamInfo<Exercice>& info) {
    switch (info.param) {
    case Exercice::Aucun:
        break;
    case Exercice::Placer:
        return "placing";
    case Exercice::Ecrire:
        return "writing";
    }
    return "nothingAsked";
}

INSTANTIATE_TEST_SUITE_P(Table, ChaqueType, ::testing::ValuesIn(tousLesExercices), nomDuType);

TEST(TypesExercice, NoTwoKindsSayTheSameInstruction) {
    // Walks the ordered pairs, so two speaking kinds are compared both ways. A silent kind is
    // skipped as a, which lets several kinds have no instruction; as b its empty text differs from
    // the instruction of a speaking kind.
    for (Exercice a : tousLesExercices)
        for (Exercice b : tousLesExercices)
            if (a != b && !typeExercice(a).consigne.isEmpty()) {
                EXPECT_NE(typeExercice(a).consigne, typeExercice(b).consigne);
                EXPECT_NE(typeExercice(a).sonConsigne, typeExercice(b).sonConsigne);
            }
}

} // namespace
