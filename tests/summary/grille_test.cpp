// The mistakes grid over pupils' journals: the series cut from the journal,
// the last ten series counted, the shares, the dominant kind and its advice,
// the median answer time per level, and the "bloqué" flag from the record.
#include "summary/bilan.h"
#include "summary/grille.h"
#include "tests/support/cas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace players;
using namespace summary;
using exercises::Erreur;

namespace {

// One answer `minutes` after the start of the day, at `niveau`, of kind `e`.
LigneJournal reponse(int minutes, int niveau, Erreur e, int dixiemes = 30) {
    // Every answer falls on the same day, counted from 08:00: minute 10 is 08:10. The number asked
    // is 7, and the answer is 7 when right and 3 for any mistake, so the kind comes from `e` and
    // not from the numbers.
    return LigneJournal{heureDuJournal(QDate(2026, 12, 15), QTime(8, 0)).addSecs(minutes * 60),
                        niveau,
                        7,
                        e == Erreur::Juste ? 7 : 3,
                        std::nullopt,
                        dixiemes,
                        e};
}

// `n` answers of kind `e` in the series starting at `debut` minutes.
void ajouter(QList<LigneJournal>& j, int debut, int niveau, Erreur e, int n, int dixiemes = 30) {
    // The n answers share one time and one level, so they fall in one series.
    for (int i = 0; i < n; ++i)
        j.append(reponse(debut, niveau, e, dixiemes));
}

// One journal and what the grid must say of it. `series` counts all those cut from the journal,
// while the answers, kinds and medians come from the last ten only: onlyTheLastTenSeries has 11
// series but 12 answers, since the 4 of the first are left out.
struct CasGrille {
    const char* nom;
    QList<LigneJournal> journal;
    int series;
    int reponses;
    std::vector<std::pair<Erreur, int>> nombres; // the kinds counted, the others 0
    std::optional<Erreur> dominante;
    std::vector<std::pair<int, int>> medianes; // level, tenths
};

// Each block is start minute, level, kind and number of answers. Blocks are appended as given, so
// a case lists them in time order; those with the same start and level make one series.
QList<LigneJournal> journal(std::initializer_list<std::tuple<int, int, Erreur, int>> blocs) {
    QList<LigneJournal> j;
    for (const auto& [debut, niveau, e, n] : blocs)
        ajouter(j, debut, niveau, e, n);
    return j;
}

// The dominance cases sit around the limits: 3 of 4 mistakes is dominant, 2 of 2 are too few, 3 of
// 7 is under half, and 3 of 6 is half but tied with another kind. The series cases do the same
// with the pause: 3 minutes keeps one series, 4 minutes makes two.
const CasGrille casGrilles[] = {
    {"empty", {}, 0, 0, {}, std::nullopt, {}},
    {"allRight", journal({{0, 1, Erreur::Juste, 5}}), 1, 5, {}, std::nullopt, {{1, 30}}},
    {"oneKindDominates",
     journal({{0, 1, Erreur::CinqPourUn, 3}, {0, 1, Erreur::Un, 1}, {0, 1, Erreur::Juste, 6}}),
     1,
     10,
     {{Erreur::CinqPourUn, 3}, {Erreur::Un, 1}},
     Erreur::CinqPourUn,
     {{1, 30}}},
    {"twoMistakesAreTooFewForAdvice",
     journal({{0, 1, Erreur::Cinq, 2}, {0, 1, Erreur::Juste, 6}}),
     1,
     8,
     {{Erreur::Cinq, 2}},
     std::nullopt,
     {{1, 30}}},
    {"underHalfOfTheMistakesIsNoDominance",
     journal({{0, 1, Erreur::Tige, 3}, {0, 1, Erreur::Un, 2}, {0, 1, Erreur::Zero, 2}}),
     1,
     7,
     {{Erreur::Tige, 3}, {Erreur::Un, 2}, {Erreur::Zero, 2}},
     std::nullopt,
     {{1, 30}}},
    {"twoKindsEqualIsNoDominance",
     journal({{0, 1, Erreur::Inversion, 3}, {0, 1, Erreur::Zero, 3}}),
     1,
     6,
     {{Erreur::Inversion, 3}, {Erreur::Zero, 3}},
     std::nullopt,
     {{1, 30}}},
    // A pause of more than three minutes, or another level, starts another series.
    {"aLevelChangeStartsASeries",
     journal({{0, 1, Erreur::Juste, 2}, {1, 2, Erreur::Juste, 2}}),
     2,
     4,
     {},
     std::nullopt,
     {{1, 30}, {2, 30}}},
    {"threeMinutesApartIsOneSeries",
     journal({{0, 1, Erreur::Juste, 1}, {3, 1, Erreur::Juste, 1}}),
     1,
     2,
     {},
     std::nullopt,
     {{1, 30}}},
    {"fourMinutesApartIsTwoSeries",
     journal({{0, 1, Erreur::Juste, 1}, {4, 1, Erreur::Juste, 1}}),
     2,
     2,
     {},
     std::nullopt,
     {{1, 30}}},
    // Only the last ten series count: the mistakes of the first are forgotten.
    {"onlyTheLastTenSeries",
     journal({{0, 1, Erreur::Autre, 4},
              {10, 1, Erreur::Juste, 1},
              {20, 1, Erreur::Juste, 1},
              {30, 1, Erreur::Juste, 1},
              {40, 1, Erreur::Juste, 1},
              {50, 1, Erreur::Juste, 1},
              {60, 1, Erreur::Juste, 1},
              {70, 1, Erreur::Juste, 1},
              {80, 1, Erreur::Juste, 1},
              {90, 1, Erreur::Un, 3},
              {100, 1, Erreur::Juste, 1}}),
     11,
     12,
     {{Erreur::Un, 3}},
     Erreur::Un,
     {{1, 30}}},
};

class Grille : public ::testing::TestWithParam<CasGrille> {};

TEST_P(Grille, CountsTheMistakesOfTheLastSeries) {
    const CasGrille& c = GetParam();
    EXPECT_EQ(seriesDuJournal(c.journal).size(), c.series);
    const GrilleEleve g = grilleEleve(c.journal);
    EXPECT_EQ(g.reponses, c.reponses);
    // Goes through every ranked kind, so one that the case does not list must count 0.
    for (Erreur e : exercises::erreursRangees) {
        int attendu = 0;
        for (const auto& [k, n] : c.nombres)
            if (k == e)
                attendu = n;
        EXPECT_EQ(g.nombre(e), attendu) << exercises::codeErreur(e).toStdString();
        // The share is of all answers, not of the mistakes: 3 in 10 answers gives 0.3 even though
        // there are only 4 mistakes. Without answers there is no share at all, rather than a
        // division by zero.
        if (c.reponses > 0)
            EXPECT_DOUBLE_EQ(*g.part(e), double(attendu) / c.reponses);
        else
            EXPECT_EQ(g.part(e), std::nullopt);
    }
    // Holds because these cases have 7 mistakes at most; past fautesGardees the list is cut while
    // the total goes on, as GrilleFautes shows.
    EXPECT_EQ(g.fautes.size(), g.totalFautes());
    EXPECT_EQ(g.dominante(), c.dominante);
    EXPECT_EQ(g.conseil(), c.dominante ? exercises::conseilErreur(*c.dominante) : QString());
    QMap<int, int> medianes;
    for (const auto& [niveau, d] : c.medianes)
        medianes[niveau] = d;
    // The whole map is compared, so a level too many fails as well as a wrong time.
    EXPECT_EQ(g.medianeParNiveau, medianes);
}

INSTANTIATE_TEST_SUITE_P(Journaux, Grille, ::testing::ValuesIn(casGrilles), cas::nomDuCas);

// The times are given out of order at level 3: 50, 10, 90 sort to 10, 50, 90, whose middle is 50.
// Level 4 has an even number, so 20 and 40 give 30, and the 1000 does not pull the result up as it
// would a mean.
TEST(GrilleMediane, IsTheMiddleTimeOrTheMeanOfTheTwoMiddleOnesPerLevel) {
    QList<LigneJournal> j;
    for (int d : {50, 10, 90})
        ajouter(j, 0, 3, Erreur::Juste, 1, d);
    for (int d : {10, 20, 40, 1000})
        ajouter(j, 10, 4, Erreur::Juste, 1, d);
    const GrilleEleve g = grilleEleve(j);
    EXPECT_EQ(g.medianeParNiveau.value(3), 50);
    EXPECT_EQ(g.medianeParNiveau.value(4), 30);
    // Durations are whole tenths of a second: 42 reads as 4,2 s.
    EXPECT_EQ(texteDuree(42), QStringLiteral("4,2 s"));
}

TEST(GrilleFautes, KeepsTheNewestWrongAnswersOnly) {
    QList<LigneJournal> j;
    // The time taken doubles as a serial number, which shows below which answers were kept: the
    // first five, 0 to 4, are dropped and the list starts at 5.
    for (int i = 0; i < fautesGardees + 5; ++i)
        j.append(reponse(0, 1, Erreur::Un, i));
    const GrilleEleve g = grilleEleve(j);
    ASSERT_EQ(g.fautes.size(), fautesGardees);
    EXPECT_EQ(g.fautes.front().dixiemes, 5);
    EXPECT_EQ(g.fautes.back().dixiemes, fautesGardees + 4);
    // The limit applies to the list only; the count still includes the dropped answers.
    EXPECT_EQ(g.nombre(Erreur::Un), fautesGardees + 5);
}

// ---- Stuck at a level ----

struct CasBloque {
    const char* nom;
    std::vector<std::pair<int, int>> series; // level, points, oldest first
    bool bloque;
};

// The pass mark is 21: a last score of 20 still leaves the pupil stuck, while a 21 among the last
// three does not. Only the newest run matters, so an earlier pass at another level changes
// nothing, and three low scores followed by a 22 are no longer a block.
const CasBloque casBloques[] = {
    {"noSeries", {}, false},
    {"twoUnder", {{3, 10}, {3, 12}}, false},
    {"threeUnderAtOneLevel", {{3, 10}, {3, 12}, {3, 20}}, true},
    {"threeUnderAfterAPass", {{2, 21}, {3, 10}, {3, 12}, {3, 5}}, true},
    {"oneAtThePassMark", {{3, 10}, {3, 21}, {3, 5}}, false},
    {"threeUnderAtTwoLevels", {{2, 10}, {3, 12}, {3, 5}}, false},
    {"underBeforeThenPassed", {{3, 10}, {3, 12}, {3, 5}, {3, 22}}, false},
};

class Bloque : public ::testing::TestWithParam<CasBloque> {};

TEST_P(Bloque, ThreeSeriesInARowUnderThePassMarkAtOneLevel) {
    BilanEleve e;
    // All series carry the same date, so the order in the list alone tells which is newest.
    for (const auto& [niveau, points] : GetParam().series)
        e.series.append(Resultat{QDate(2024, 3, 5), niveau, points});
    EXPECT_EQ(e.bloque(), GetParam().bloque);
}

INSTANTIATE_TEST_SUITE_P(Series, Bloque, ::testing::ValuesIn(casBloques), cas::nomDuCas);

// A wrong answer at `minute`: `demande` asked, `donne` given, rods or none.
LigneJournal faute(int minute, int demande, int donne, std::optional<exercises::Tiges> tiges) {
    // Level and kind stay the same for every mistake, so the groups differ only by number asked,
    // answer and beads.
    LigneJournal l = reponse(minute, 1, Erreur::Un);
    l.demande = demande;
    l.donne = donne;
    l.tiges = tiges;
    return l;
}

// Guards against a list of thirty lines saying "8 → 4" four times: the same
// number asked with the same answer (and the same beads) is one line, counted,
// placed where it was last made.
TEST(FautesGroupees, CountsEachRepeatedMistakeOnceNewestFirst) {
    const exercises::Tiges quatre{0, 0, 4}, neuf{0, 0, 9};
    // Minutes 0, 2, 4 and 6 repeat 8 → 4, and minutes 1 and 5 repeat 12 → 13. Ordered by their
    // last occurrence, 7, 6, 5 and 3, the groups come out as 7 → ?, 8 → 4, 12 → 13 and 8 → 9.
    const QList<LigneJournal> fautes{faute(0, 8, 4, quatre), faute(1, 12, 13, std::nullopt),
                                     faute(2, 8, 4, quatre), faute(3, 8, 9, neuf),
                                     faute(4, 8, 4, quatre), faute(5, 12, 13, std::nullopt),
                                     faute(6, 8, 4, quatre), faute(7, 7, -1, std::nullopt)};
    const QList<FauteGroupee> groupes = fautesGroupees(fautes);
    QStringList textes;
    for (const FauteGroupee& g : groupes)
        textes << texteFaute(g);
    // An answer of -1 is shown as "?", and a mistake made once carries no count.
    EXPECT_EQ(textes, (QStringList{"7 → ?", "8 → 4 (×4)", "12 → 13 (×2)", "8 → 9"}));
    // Stops the test here on a wrong size, since the next line reads groupes[1].
    ASSERT_EQ(groupes.size(), 4);
    EXPECT_EQ(groupes[1].faute, fautes[6]) << "the newest of the group";
    EXPECT_TRUE(fautesGroupees({}).isEmpty());
}

TEST(CsvJournal, OneRowPerAnswerWithFrenchDatesDecimalsAndKinds) {
    LigneJournal l = reponse(0, 4, Erreur::CinqPourUn, 42);
    l.tiges = exercises::Tiges{0, 0, 3};
    LigneJournal m = reponse(1, 2, Erreur::Autre, 105);
    // With an answer of -1 and no rods, both cells stay empty in the second row: 7;;;10,5.
    m.donne = -1;
    const QByteArray attendu = "\xEF\xBB\xBFPr\xC3\xA9nom;Date;Heure;Niveau;Nombre demand\xC3\xA9;"
                               "R\xC3\xA9ponse;Tiges;Dur\xC3\xA9"
                               "e (s);Erreur\r\n"
                               "Zo\xC3\xA9;15/12/2026;08:00:00;4;7;3;0.0.3;4,2;Boule de 5 prise "
                               "pour 1\r\n"
                               "'=Bob;15/12/2026;08:01:00;2;7;;;10,5;Autre\r\n";
    // The name "=Bob" comes out with an apostrophe in front, so that a spreadsheet takes it as
    // text and not as a formula.
    EXPECT_EQ(csvJournal({{QStringLiteral("Zoé"), {l}}, {QStringLiteral("=Bob"), {m}}}), attendu);
}

} // namespace
