// Result lines read back: the one parser behind the class summary.
#include "players/fiche.h"
#include "players/resultat.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace players;

namespace {

// Checks the parser of result lines in two ways. A table pairs raw text with the expected
// Resultat, or with nullopt when the text must be refused, and one parameterised test walks
// through it. A separate round trip feeds the output of ligneResultat to analyserResultat and
// expects the same date, level and points back, so a change to the written format has to be
// matched in the parser.
struct CasResultat {
    const char* nom;
    const char* ligne;
    std::optional<Resultat> attendu;
    // GoogleTest finds this overload by argument-dependent lookup and prints the case name in
    // place of the struct's raw bytes.
    friend void PrintTo(const CasResultat& c, std::ostream* os) { *os << c.nom; }
};

// Takes the year first, while the line's text starts with the day: "5-3-24" is expected as r(2024,
// 3, 5, ...).
Resultat r(int annee, int mois, int jour, int niveau, int points) {
    return Resultat{QDate(annee, mois, jour), niveau, points};
}

class AnalyseResultat : public ::testing::TestWithParam<CasResultat> {};

TEST_P(AnalyseResultat, ReadsTheDateTheLevelAndThePointsOrNothing) {
    const CasResultat& c = GetParam();
    const std::optional<Resultat> lu = analyserResultat(QString::fromUtf8(c.ligne));
    // Must be an ASSERT: if only one side held a value, the test stops here, before c.attendu is
    // dereferenced below. When both are empty, the refusal was expected and nothing is left to
    // compare.
    ASSERT_EQ(lu.has_value(), c.attendu.has_value()) << c.ligne;
    if (lu) {
        EXPECT_EQ(lu->date, c.attendu->date);
        EXPECT_EQ(lu->niveau, c.attendu->niveau);
        EXPECT_EQ(lu->points, c.attendu->points);
    }
}

// The last argument turns each nom into part of the test's name, so a new case needs a unique one
// made of ASCII letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lignes, AnalyseResultat,
    ::testing::Values(
        CasResultat{"valid", "5-3-24->Niveau 3 : 21 points.", r(2024, 3, 5, 3, 21)},
        CasResultat{"twoDigitDayAndMonth", "14-12-23->Niveau 12 : 7 points.",
                    r(2023, 12, 14, 12, 7)},
        CasResultat{"year00Is2000", "1-1-00->Niveau 1 : 30 points.", r(2000, 1, 1, 1, 30)},
        CasResultat{"nineNineOhNine", "9-9-09->Niveau 24 : 0 points.", r(2009, 9, 9, 24, 0)},
        CasResultat{"level25AfterTheLastLevel", "31-10-26->Niveau 25 : 22 points.",
                    r(2026, 10, 31, 25, 22)},
        CasResultat{"leadingZerosWrittenByHand", "05-03-24->Niveau 3 : 21 points.",
                    r(2024, 3, 5, 3, 21)},
        CasResultat{"onePointInTheSingularWrittenByHand", "5-3-24->Niveau 3 : 1 point.",
                    r(2024, 3, 5, 3, 1)},
        CasResultat{"noPointInTheSingular", "5-3-24->Niveau 3 : 0 point.", r(2024, 3, 5, 3, 0)},
        CasResultat{"twoPointsInTheSingular", "5-3-24->Niveau 3 : 2 point.", std::nullopt},
        CasResultat{"missingDate", "->Niveau 3 : 21 points.", std::nullopt},
        CasResultat{"missingArrow", "5-3-24 Niveau 3 : 21 points.", std::nullopt},
        CasResultat{"dayThatDoesNotExist", "30-2-24->Niveau 3 : 21 points.", std::nullopt},
        CasResultat{"month13", "1-13-24->Niveau 3 : 21 points.", std::nullopt},
        CasResultat{"fourDigitYear", "5-3-2024->Niveau 3 : 21 points.", std::nullopt},
        CasResultat{"oneDigitYear", "5-3-4->Niveau 3 : 21 points.", std::nullopt},
        CasResultat{"negativeLevel", "5-3-24->Niveau -3 : 21 points.", std::nullopt},
        CasResultat{"missingPoints", "5-3-24->Niveau 3 :  points.", std::nullopt},
        CasResultat{"pointsTooLong", "5-3-24->Niveau 3 : 1234567 points.", std::nullopt},
        CasResultat{"noFullStop", "5-3-24->Niveau 3 : 21 points", std::nullopt},
        CasResultat{"trailingSpace", "5-3-24->Niveau 3 : 21 points. ", std::nullopt},
        CasResultat{"carriageReturnLeftByAnotherEditor", "5-3-24->Niveau 3 : 21 points.\r",
                    std::nullopt},
        CasResultat{"otherCase", "5-3-24->niveau 3 : 21 points.", std::nullopt},
        CasResultat{"historyHeader", "Tes r\xC3\xA9sultats :", std::nullopt},
        CasResultat{"empty", "", std::nullopt},
        CasResultat{"junk", "@@\xC3\xA9\xE2\x82\xAC 12 -> 3", std::nullopt}),
    [](const auto& info) { return std::string(info.param.nom); });

// Every line the game writes must read back as what was written.
TEST(AnalyseResultat, ReadsBackEveryLineTheGameWrites) {
    // The years stay within 2000 to 2099 because a line holds two digits of the year: 00 reads as
    // 2000 and 99 as 2099. 29 February 2024 adds a leap day. With four levels and four scores, 80
    // lines are checked.
    for (const QDate jour : {QDate(2000, 1, 1), QDate(2009, 9, 9), QDate(2024, 2, 29),
                             QDate(2026, 12, 15), QDate(2099, 12, 31)})
        for (int niveau : {1, 9, 24, 25})
            for (int score : {0, 7, 21, 40}) {
                const QString ligne = ligneResultat(jour, niveau, score);
                const std::optional<Resultat> lu = analyserResultat(ligne);
                ASSERT_TRUE(lu) << ligne.toStdString();
                // The extra parentheses keep the commas inside the braces from splitting the
                // macro's arguments.
                EXPECT_EQ(*lu, (Resultat{jour, niveau, score})) << ligne.toStdString();
            }
}

} // namespace
