// The kind of mistake an answer shows: every example a teacher is given, and
// the edges of each rule (a rod holding 10 to 15, 0, 999, repeated digits).
#include "exercises/erreurs.h"

#include "tests/support/cas.h"

#include <gtest/gtest.h>

#include <optional>

using namespace exercises;

namespace {

struct CasErreur {
    const char* nom;
    int demande;
    int donne;
    std::optional<Tiges> tiges; // placing levels only
    Erreur attendu;
};

constexpr std::nullopt_t ecrit = std::nullopt;

const CasErreur casErreurs[] = {
    // The examples, as typed and as placed on the rods.
    {"right", 7, 7, ecrit, Erreur::Juste},
    {"rightOnRods", 7, 7, Tiges{0, 0, 7}, Erreur::Juste},
    {"upperBeadTakenForOne", 7, 3, ecrit, Erreur::CinqPourUn},
    {"upperBeadTakenForOneOnRods", 7, 3, Tiges{0, 0, 3}, Erreur::CinqPourUn},
    {"lowerBeadTakenForFive", 3, 7, Tiges{0, 0, 7}, Erreur::CinqPourUn},
    {"fiveTooFew", 8, 3, ecrit, Erreur::Cinq},
    {"fiveTooMany", 12, 17, Tiges{0, 1, 7}, Erreur::Cinq},
    {"digitsSwapped", 19, 91, ecrit, Erreur::Inversion},
    {"digitsSwappedOnRods", 19, 91, Tiges{0, 9, 1}, Erreur::Inversion},
    {"zeroAdded", 19, 109, ecrit, Erreur::Zero},
    {"zeroAddedOnRods", 19, 109, Tiges{1, 0, 9}, Erreur::Zero},
    {"zeroDropped", 105, 15, ecrit, Erreur::Zero},
    {"writtenAsPlaceValues", 642, 60042, ecrit, Erreur::Zero},
    {"oneRodUp", 7, 70, Tiges{0, 7, 0}, Erreur::Tige},
    {"oneRodDown", 30, 3, ecrit, Erreur::Tige},
    {"oneBeadTooFew", 14, 13, ecrit, Erreur::Un},
    {"oneBeadTooManyOnTens", 140, 150, Tiges{1, 5, 0}, Erreur::Un},
    {"emptyAbacus", 7, 0, Tiges{0, 0, 0}, Erreur::Autre},
    // Off by 4 with both digits under 5 is no bead mistaken: 0 and 4 use no upper bead.
    {"offByFourUnderFive", 24, 20, ecrit, Erreur::Autre},
    {"offByFourOnHundreds", 512, 112, Tiges{1, 1, 2}, Erreur::CinqPourUn},
    // The rule looks at one rod: two rods off by 5 are no single bead mistaken.
    {"twoRodsOffByFive", 77, 22, Tiges{0, 2, 2}, Erreur::Autre},
    {"twoRodsOffByOne", 44, 55, ecrit, Erreur::Autre},
    // A rod may hold up to 15.
    {"fifteenOnOneRodIsRightValue", 15, 15, Tiges{0, 0, 15}, Erreur::Juste},
    {"tenForSixIsLowerBeadForFive", 6, 10, Tiges{0, 0, 10}, Erreur::CinqPourUn},
    {"thirteenForNine", 9, 13, Tiges{0, 0, 13}, Erreur::CinqPourUn},
    {"twelveForSeven", 7, 12, Tiges{0, 0, 12}, Erreur::Cinq},
    {"fifteenForFive", 5, 15, Tiges{0, 0, 15}, Erreur::Autre},
    // 15 on the units reads 15 but shows no digits: not a swapped 51.
    {"fifteenOnUnitsForFiftyOne", 51, 15, Tiges{0, 0, 15}, Erreur::Autre},
    {"fourteenOnUnitsForTen", 10, 14, Tiges{0, 0, 14}, Erreur::Autre},
    {"allRodsFull", 999, 1665, Tiges{15, 15, 15}, Erreur::Autre},
    // 0 and 999.
    {"zeroAskedZeroGiven", 0, 0, ecrit, Erreur::Juste},
    {"oneGivenAsZeroIsEmpty", 1, 0, ecrit, Erreur::Autre},
    {"fiveGivenAsZeroIsEmpty", 5, 0, Tiges{0, 0, 0}, Erreur::Autre},
    {"notANumber", 7, -1, ecrit, Erreur::Autre},
    {"nineNineNineRight", 999, 999, Tiges{9, 9, 9}, Erreur::Juste},
    {"nineNineNineUpperForOne", 999, 995, ecrit, Erreur::CinqPourUn},
    {"nineNineNineFiveTooFew", 999, 949, Tiges{9, 4, 9}, Erreur::Cinq},
    {"nineNineNineOneTooFew", 999, 998, ecrit, Erreur::Un},
    {"nineNineNineDigitDropped", 999, 99, ecrit, Erreur::Autre},
    {"nineNineNineDigitAdded", 999, 9999, ecrit, Erreur::Autre},
    // Repeated digits: an answer with the same digits is the number itself or
    // has another count of them.
    {"elevenCannotBeSwapped", 11, 11, ecrit, Erreur::Juste},
    {"elevenOneDropped", 11, 1, ecrit, Erreur::Un},
    {"elevenGivenAsOneHundredTen", 11, 110, ecrit, Erreur::Tige},
    {"elevenGivenAsOneHundredOne", 11, 101, ecrit, Erreur::Zero},
    {"hundredAsTen", 100, 10, Tiges{0, 1, 0}, Erreur::Tige},
    {"hundredAsOne", 100, 1, Tiges{0, 0, 1}, Erreur::Zero},
    {"oneHundredTenSwapped", 110, 101, ecrit, Erreur::Inversion},
    {"repeatedDigitSwapped", 112, 121, Tiges{1, 2, 1}, Erreur::Inversion},
    {"sameDigitsOtherCounts", 112, 122, ecrit, Erreur::Un},
    {"threeDigitsSwapped", 642, 246, ecrit, Erreur::Inversion},
    {"zeroMovedIsSwapped", 105, 150, ecrit, Erreur::Inversion},
    // Two rods up is place values with zeros, not a one-rod slip.
    {"twoRodsUp", 7, 700, ecrit, Erreur::Zero},
    {"oneDigitNoSwap", 7, 8, ecrit, Erreur::Un},
    {"anythingElse", 23, 57, ecrit, Erreur::Autre},
};

class Classer : public ::testing::TestWithParam<CasErreur> {};

TEST_P(Classer, NamesTheFirstKindThatApplies) {
    const CasErreur& c = GetParam();
    EXPECT_EQ(codeErreur(classer(c.demande, c.donne, c.tiges)), codeErreur(c.attendu));
}

INSTANTIATE_TEST_SUITE_P(Answers, Classer, ::testing::ValuesIn(casErreurs), cas::nomDuCas);

TEST(CodeErreur, EveryKindReadsBackFromItsJournalName) {
    EXPECT_EQ(erreurDuCode(u"juste"), Erreur::Juste);
    for (Erreur e : erreursRangees) {
        EXPECT_EQ(erreurDuCode(codeErreur(e)), e) << codeErreur(e).toStdString();
        EXPECT_FALSE(libelleErreur(e).isEmpty());
        EXPECT_FALSE(conseilErreur(e).isEmpty());
    }
    EXPECT_EQ(erreurDuCode(u"Cinq"), std::nullopt);
    EXPECT_EQ(erreurDuCode(u""), std::nullopt);
    EXPECT_EQ(erreurDuCode(u"cinq "), std::nullopt);
}

} // namespace
