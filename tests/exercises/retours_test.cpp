// Where a wrong answer is wrong, and the words of the end-of-series box.
#include "exercises/retours.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace exercises;

namespace {

// Checks the feedback given after a wrong answer, with one table of cases and one parameterised
// test for each kind. Rods and typed characters are both judged position by position against the
// number asked, giving one flag per rod or character, while the end-of-series texts depend only on
// the level and the points. The number is split into three digits padded with zeros for the rods;
// typed text is aligned on its last character instead, because its length varies.
struct CasTiges {
    const char* nom;
    int demande;
    std::array<int, 3> chiffres; // hundreds, tens, units on the abacus
    std::array<bool, 3> fausses;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it must stay beside the
// struct. Without it a failure would show the raw bytes of the case.
void PrintTo(const CasTiges& c, std::ostream* os) {
    *os << c.nom;
}

const CasTiges casTiges[] = {
    {"abacusAtRestForAUnit", 7, {0, 0, 0}, {false, false, true}},
    {"abacusAtRestForThreeDigits", 345, {0, 0, 0}, {true, true, true}},
    {"rightNumberMarksNothing", 345, {3, 4, 5}, {false, false, false}},
    {"digitsOnTheWrongRods", 12, {0, 2, 1}, {false, true, true}},
    {"onlyTheTensDiffer", 508, {5, 1, 8}, {false, true, false}},
    {"aZeroInTheMiddleMustBeEmpty", 405, {4, 5, 0}, {false, true, true}},
    // A rod may show up to 15: still wrong for a single digit.
    {"aRodAboveNine", 19, {0, 1, 14}, {false, false, true}},
    {"tenOnTheUnitsRodIsNotOneTen", 10, {0, 0, 10}, {false, true, true}},
    {"hundredsAloneWrong", 999, {8, 9, 9}, {true, false, false}},
};

class TigesFausses : public ::testing::TestWithParam<CasTiges> {};

// Digits are compared rod by rod, never as a total: 10 units for the number 10 have the right
// value, yet the tens rod shows 0 instead of 1 and the units rod 10 instead of 0, so both are
// marked.
TEST_P(TigesFausses, MarkTheRodsWhoseDigitDiffers) {
    const CasTiges& c = GetParam();
    EXPECT_EQ(tigesFausses(c.demande, c.chiffres), c.fausses);
}

INSTANTIATE_TEST_SUITE_P(Reponses, TigesFausses, ::testing::ValuesIn(casTiges),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasChiffres {
    const char* nom;
    const char* saisie;
    int demande;
    const char* faux; // one letter per character typed: x wrong, . right
};

void PrintTo(const CasChiffres& c, std::ostream* os) {
    *os << c.nom << " \"" << c.saisie << "\" for " << c.demande;
}

// Alignment starts from the units, and positions beyond the number count as 0. For "4.5" against
// 45, the 5 matches, the point stands where 4 is due and the 4 stands where 0 is due, giving
// "xx.". That is also why extra zeros on the left are right but an extra 1 is wrong.
const CasChiffres casChiffres[] = {
    {"rightAnswer", "345", 345, "..."},
    {"oneWrongDigit", "355", 345, ".x."},
    {"swappedDigits", "354", 345, ".xx"},
    {"allWrong", "678", 345, "xxx"},
    {"aDigitMissingComparesFromTheUnits", "45", 345, ".."},
    {"aDigitMissingAndTheRestShifted", "34", 345, "xx"},
    {"anExtraDigitOnTheLeft", "1345", 345, "x..."},
    {"leadingZerosAreRight", "0045", 45, "...."},
    {"aPointIsWrong", "4.5", 45, "xx."},
    {"aTrailingPointShiftsTheDigits", "7.", 7, "xx"},
    {"aPointAlone", ".", 7, "x"},
    {"zeroForASingleDigit", "0", 7, "x"},
    {"emptyTextMarksNothing", "", 7, ""},
};

class ChiffresFaux : public ::testing::TestWithParam<CasChiffres> {};

TEST_P(ChiffresFaux, MarkTheWrongCharactersTyped) {
    const CasChiffres& c = GetParam();
    QString attendu;
    // Turning the flags into letters makes a failure readable and checks their count too: a
    // missing or extra flag changes the length of the string.
    for (bool f : chiffresFaux(QString::fromLatin1(c.saisie), c.demande))
        attendu += f ? QLatin1Char('x') : QLatin1Char('.');
    EXPECT_EQ(attendu, QString::fromLatin1(c.faux));
}

INSTANTIATE_TEST_SUITE_P(Saisies, ChiffresFaux, ::testing::ValuesIn(casChiffres),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasBilan {
    const char* nom;
    int niveau;
    int points;
    const char* texte;
};

void PrintTo(const CasBilan& c, std::ostream* os) {
    *os << c.nom;
}

// The cases sit on both sides of each change of wording: 1 and 2 points for the plural, 20 and 21
// for passing, and level 24, where passing has no next level to name.
const CasBilan casBilans[] = {
    {"noPoint", 3, 0, "Tu as 0 point. Il en faut 21 pour passer au niveau suivant."},
    {"onePointIsSingular", 3, 1, "Tu as 1 point. Il en faut 21 pour passer au niveau suivant."},
    {"twoPointsArePlural", 3, 2, "Tu as 2 points. Il en faut 21 pour passer au niveau suivant."},
    {"twentyPointsAreOneShort", 1, 20,
     "Tu as 20 points. Il en faut 21 pour passer au niveau suivant."},
    {"fourteenPoints", 5, 14, "Tu as 14 points. Il en faut 21 pour passer au niveau suivant."},
    {"twentyOnePointsOpenTheNextLevel", 1, 21, "Bravo ! Tu as 21 points : tu passes au niveau 2."},
    {"twentySixPoints", 1, 26, "Bravo ! Tu as 26 points : tu passes au niveau 2."},
    {"level23OpensTheLast", 23, 21, "Bravo ! Tu as 21 points : tu passes au niveau 24."},
    {"theLastLevelPassedHasNoNextLevel", 24, 23,
     "Bravo ! Tu as 23 points : tu as réussi le dernier niveau."},
    {"theLastLevelNotPassed", 24, 20,
     "Tu as 20 points. Il en faut 21 pour passer au niveau suivant."},
};

class Bilan : public ::testing::TestWithParam<CasBilan> {};

TEST_P(Bilan, NamesTheScoreAndWhatComesNext) {
    const CasBilan& c = GetParam();
    EXPECT_EQ(bilanSerie(c.niveau, c.points), QString::fromUtf8(c.texte));
    // The box must carry the same sentence as bilanSerie after its fixed first line, so a change
    // of wording has to reach both.
    EXPECT_EQ(messageFinSerie(c.niveau, c.points),
              QStringLiteral("C'est fini pour cette fois.\n") + QString::fromUtf8(c.texte));
}

INSTANTIATE_TEST_SUITE_P(Series, Bilan, ::testing::ValuesIn(casBilans),
                         [](const auto& info) { return std::string(info.param.nom); });

} // namespace
