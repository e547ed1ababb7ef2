// The level table follows the rules it was built by, and out-of-range levels
// are played as the nearest level.
#include "exercises/niveaux.h"
#include "exercises/typesexercice.h"

#include <gtest/gtest.h>

#include <climits>

using namespace exercises;

namespace {

// Checks the level table three ways: against rules recomputed for every level, against six rows
// written out in full, and through the clamping of stored levels to existing ones. The tick
// interval is looked up here from the largest number of a row, which gives a second source to
// compare the table with; a maximum that is not listed gives -1, which no listed range uses.
// Levels count from 1 while the table is indexed from 0, hence the repeated niveau - 1.
int intervallePourLaPlage(int nombreMax) {
    switch (nombreMax) {
    case 9:
        return 1137;
    case 19:
    case 599:
        return 1337;
    case 59:
        return 1237;
    case 99:
        return 1437;
    case 999:
        return 1537;
    }
    return -1;
}

} // namespace

TEST(TableDesNiveaux, EveryRowFollowsTheRulesOfTheTable) {
    // Each block of eight uses a smaller and a larger range.
    const int plages[3][2] = {{9, 19}, {59, 99}, {599, 999}};
    for (int niveau = 1; niveau <= nbNiveaux; ++niveau) {
        SCOPED_TRACE(niveau);
        const LigneNiveau& l = tableNiveaux[niveau - 1];
        // Level 13 has index 12: block 1 and position 4, so it uses the smaller range of 59 and
        // hides the value, and being odd it is a placing level.
        const int bloc = (niveau - 1) / 8;
        const int dansLeBloc = (niveau - 1) % 8;
        // Positions 2, 3, 6 and 7 of a block take the larger range, so both the visible and the
        // hidden half go from small to large.
        const bool grandePlage = dansLeBloc % 4 >= 2;
        const Exercice mode = niveau % 2 == 1 ? Exercice::Placer : Exercice::Ecrire;

        EXPECT_EQ(l.modeExercice, mode);
        EXPECT_EQ(l.nombreMin, 1);
        EXPECT_EQ(l.nombreMax, plages[bloc][grandePlage ? 1 : 0]);
        // The answer field is the kind's: shown exactly at the writing levels.
        EXPECT_EQ(typeExercice(l.modeExercice).saisieVisible, mode == Exercice::Ecrire);
        EXPECT_EQ(l.valeurVisible, dansLeBloc < 4);
        EXPECT_EQ(l.intervalleTic, intervallePourLaPlage(l.nombreMax));
    }
}

struct RangeeLitterale {
    int niveau;
    LigneNiveau ligne;
};

class RangeesDuTableau : public ::testing::TestWithParam<RangeeLitterale> {};

TEST_P(RangeesDuTableau, MatchesTheRowAsWritten) {
    const auto& [niveau, attendu] = GetParam();
    const LigneNiveau& l = ligneNiveau(niveau);
    EXPECT_EQ(l.nombreMin, attendu.nombreMin);
    EXPECT_EQ(l.nombreMax, attendu.nombreMax);
    EXPECT_EQ(l.modeExercice, attendu.modeExercice);
    EXPECT_EQ(l.valeurVisible, attendu.valeurVisible);
    EXPECT_EQ(l.intervalleTic, attendu.intervalleTic);
}

INSTANTIATE_TEST_SUITE_P(
    SomeLevels, RangeesDuTableau,
    ::testing::Values(RangeeLitterale{1, {1, 9, Exercice::Placer, true, 1137}},
                      RangeeLitterale{6, {1, 9, Exercice::Ecrire, false, 1137}},
                      RangeeLitterale{12, {1, 99, Exercice::Ecrire, true, 1437}},
                      RangeeLitterale{13, {1, 59, Exercice::Placer, false, 1237}},
                      RangeeLitterale{19, {1, 999, Exercice::Placer, true, 1537}},
                      RangeeLitterale{24, {1, 999, Exercice::Ecrire, false, 1537}}),
    [](const auto& info) { return "level" + std::to_string(info.param.niveau); });

TEST(TableDesNiveaux, SeriesLastFrom113Point7To153Point7Seconds) {
    // Intervals are in milliseconds: 100 ticks of 1137 make 113,700.
    EXPECT_EQ(ticsParSerie * ligneNiveau(1).intervalleTic, 113'700);
    EXPECT_EQ(ticsParSerie * ligneNiveau(19).intervalleTic, 153'700);
}

struct CasJouable {
    int stocke;
    int joue;
};

class NiveauJouable : public ::testing::TestWithParam<CasJouable> {};

// The second check compares addresses, not contents: ligneNiveau must return a reference into
// tableNiveaux itself. Stored level 25 must give the very element at index 23.
TEST_P(NiveauJouable, PlaysTheNearestExistingLevel) {
    const auto [stocke, joue] = GetParam();
    EXPECT_EQ(niveauJouable(stocke), joue);
    // The row handed out for a stored level is the row of the level played.
    EXPECT_EQ(&ligneNiveau(stocke), &tableNiveaux[joue - 1]);
}

INSTANTIATE_TEST_SUITE_P(StoredLevels, NiveauJouable,
                         ::testing::Values(CasJouable{25, 24}, CasJouable{INT_MAX, 24},
                                           CasJouable{0, 1}, CasJouable{-3, 1},
                                           CasJouable{INT_MIN, 1}, CasJouable{1, 1},
                                           CasJouable{13, 13}, CasJouable{24, 24}),
                         [](const auto& info) {
                             const int n = info.param.stocke;
                             // Test names may not contain a minus sign, so it is spelled out.
                             // Widening before negating matters for INT_MIN, whose opposite does
                             // not fit an int.
                             return n < 0 ? "minus" + std::to_string(-(long long)n)
                                          : "stored" + std::to_string(n);
                         });
