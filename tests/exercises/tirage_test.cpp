// The draw of the number asked: the generator's bound, the shift, the redraws,
// the spread over many questions and the ranges where nothing can be drawn.
#include "exercises/tirage.h"
#include "tests/support/cas.h"
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace exercises;

namespace {

// Checks how the number asked is drawn, mostly with a scripted generator that hands out queued
// values and records the bound of each call, so a test can prove both the result and the number of
// draws. This seeded generator serves the two tests that need long series. Those series depend on
// order: each number drawn must be added to the memory of the last three before the next draw. The
// review draw is tested on top of the ordinary one, which it falls back on.
class GenerateurReel : public RandomSource {
public:
    explicit GenerateurReel(unsigned graine) : moteur_(graine) {}
    void seed(quint64 value) override { moteur_.seed(static_cast<unsigned>(value)); }
    int bounded(int bound) override {
        // The bound is exclusive but the distribution includes both ends, hence bound - 1. The
        // bound must be at least 1, or the interval would be empty.
        return std::uniform_int_distribution<int>(0, bound - 1)(moteur_);
    }

private:
    std::mt19937 moteur_;
};

// Zeros serve as an empty memory for ranges starting at 1, since they exclude nothing there.
DerniersNombres derniers(int a, int b, int c) {
    DerniersNombres d;
    d.n = {a, b, c};
    return d;
}

} // namespace

// The generator's bound is exclusive, so a maximum of 9 asks for 11 and gives 0 to 10.
TEST(Tirage, AsksTheGeneratorForNumbersUpToMaxPlusOne) {
    FakeRandom random;
    random.queued = {5};
    EXPECT_EQ(tirerNombre(random, 1, 9, 0, DerniersNombres{}), 5);
    EXPECT_EQ(random.bounds, std::vector<int>{11});

    // Forgets the first call, so that the next check sees only the bound of the second.
    random.bounds.clear();
    random.queued = {500};
    EXPECT_EQ(tirerNombre(random, 1, 999, 0, DerniersNombres{}), 500);
    EXPECT_EQ(random.bounds, std::vector<int>{1001});
}

struct CasDecalage {
    const char* nom;
    int nombreMax;
    int decalage;
    int tire; // what the generator gives
    int attendu;
};

class TirageDecale : public ::testing::TestWithParam<CasDecalage> {};

// The sum wraps modulo the maximum plus one: with a maximum of 9, a draw of 8 shifted by 3 makes
// 11, which becomes 1. A draw of 10 is folded back the same way.
TEST_P(TirageDecale, AddsTheShiftAndWrapsOverZeroToMax) {
    const CasDecalage& c = GetParam();
    FakeRandom random;
    random.queued = {c.tire};
    EXPECT_EQ(tirerNombre(random, 1, c.nombreMax, c.decalage, derniers(0, 0, 0)), c.attendu);
    EXPECT_EQ(random.bounds.size(), 1u) << "a single draw was enough";
}

INSTANTIATE_TEST_SUITE_P(Shifts, TirageDecale,
                         ::testing::Values(CasDecalage{"noShift", 9, 0, 9, 9},
                                           CasDecalage{"shiftWithinTheRange", 9, 3, 4, 7},
                                           CasDecalage{"shiftPastTheMax", 9, 3, 8, 1},
                                           CasDecalage{"drawAboveTheMax", 9, 3, 10, 3},
                                           CasDecalage{"shiftLargerThanTheRange", 9, 12, 0, 2},
                                           CasDecalage{"twoDigitRange", 99, 1, 100, 1},
                                           CasDecalage{"threeDigitRange", 999, 123, 900, 23}),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasRetirage {
    const char* nom;
    int nombreMin, nombreMax;
    DerniersNombres derniers;
    std::deque<int> tirages;
    int attendu;
};

class Retirage : public ::testing::TestWithParam<CasRetirage> {};

// As many bounds as queued values means that each refused value cost exactly one more draw and
// that drawing stopped at the first allowed one. In the first case 10 wraps to 0, below the
// minimum, and is refused like the 0 before it.
TEST_P(Retirage, DrawsAgainUntilTheNumberIsAllowed) {
    const CasRetirage& c = GetParam();
    FakeRandom random;
    random.queued = c.tirages;
    EXPECT_EQ(tirerNombre(random, c.nombreMin, c.nombreMax, 0, c.derniers), c.attendu);
    EXPECT_EQ(random.bounds.size(), c.tirages.size());
}

INSTANTIATE_TEST_SUITE_P(
    Redraws, Retirage,
    ::testing::Values(CasRetirage{"zeroTwiceThenANumber", 1, 9, derniers(0, 0, 0), {0, 10, 6}, 6},
                      CasRetirage{"eachOfTheLastThree", 1, 9, derniers(4, 7, 2), {4, 7, 2, 3}, 3},
                      CasRetirage{"belowAHigherMinimum", 5, 9, derniers(0, 0, 0), {3, 4, 5}, 5},
                      CasRetirage{"zeroWhenTheRangeStartsAtZero", 0, 9, derniers(1, 2, 3), {0}, 0}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Tirage, NoNumberRepeatsAnyOfTheThreeBeforeIt) {
    GenerateurReel random(20240305);
    DerniersNombres memoire;
    std::vector<int> poses;
    // The memory is kept when the range changes, so the rule is also checked across the change
    // from one maximum to the next.
    for (int nombreMax : {9, 19, 59, 999}) {
        for (int question = 0; question < 2000; ++question) {
            const int n = tirerNombre(random, 1, nombreMax, 0, memoire);
            ASSERT_GE(n, 1);
            ASSERT_LE(n, nombreMax);
            memoire.ajouter(n);
            poses.push_back(n);
        }
    }
    for (size_t i = 1; i < poses.size(); ++i) {
        // The second condition keeps the look back within the list for the first questions.
        for (size_t recul = 1; recul <= 3 && recul <= i; ++recul)
            ASSERT_NE(poses[i], poses[i - recul]) << "question " << i;
    }
}

TEST(Tirage, EveryAllowedNumberOfOneToNineComesUpAboutEquallyOften) {
    GenerateurReel random(7);
    DerniersNombres memoire;
    std::map<int, int> compte;
    const int questions = 9000;
    for (int q = 0; q < questions; ++q) {
        const int n = tirerNombre(random, 1, 9, 0, memoire);
        memoire.ajouter(n);
        ++compte[n];
    }
    ASSERT_EQ(compte.size(), 9u);
    for (const auto& [n, fois] : compte) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 9);
        // Each number is expected 1000 times, give or take 142 (1000 / 7 in whole numbers).
        EXPECT_NEAR(fois, questions / 9, questions / 9 / 7) << "number " << n;
    }
}

TEST(Tirage, FourNumbersForcedToTakeTurns) {
    // In 1..4 only one number is never among the last three.
    FakeRandom random;
    DerniersNombres memoire = derniers(1, 2, 3);
    // After 4 is added, 1 leaves the memory and becomes the only choice, then 2, and so on: the
    // oldest number is the one dropped.
    for (int attendu : {4, 1, 2, 3, 4, 1}) {
        const int n = tirerNombre(random, 1, 4, 0, memoire);
        ASSERT_EQ(n, attendu);
        memoire.ajouter(n);
    }
}

struct CasImpossible {
    const char* nom;
    int nombreMin, nombreMax;
    DerniersNombres derniers;
};

class TirageImpossible : public ::testing::TestWithParam<CasImpossible> {};

// An impossible range has to be recognised before the first draw, since redrawing until a number
// is allowed would never end.
TEST_P(TirageImpossible, ReturnsMinusOneWithoutDrawing) {
    const CasImpossible& c = GetParam();
    FakeRandom random;
    EXPECT_EQ(tirerNombre(random, c.nombreMin, c.nombreMax, 0, c.derniers), -1);
    EXPECT_TRUE(random.bounds.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, TirageImpossible,
    ::testing::Values(CasImpossible{"allThreeNumbersOfTheRangeJustAsked", 1, 3, derniers(3, 1, 2)},
                      CasImpossible{"onlyNumberJustAsked", 4, 4, derniers(0, 4, 0)},
                      CasImpossible{"minimumAboveMaximum", 5, 3, DerniersNombres{}},
                      CasImpossible{"levelNeverPrepared", 0, 0, derniers(0, 0, 0)},
                      CasImpossible{"rangeOfNegativeNumbers", -9, -1, DerniersNombres{}},
                      CasImpossible{"maximumZeroMinimumOne", 1, 0, DerniersNombres{}}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- "Révision des erreurs" ----

struct CasRevision {
    const char* nom;
    QList<int> aReviser;
    DerniersNombres derniers;
    std::deque<int> tirages; // what the generator gives, in order
    int attendu;
    // The bounds tell which path was taken: 3 decides whether this is a review turn, a following 1
    // to 3 is the count of candidates, and 21 is the ordinary draw for a maximum of 19.
    std::vector<int> bornes; // the bounds it was asked for
};

class Revision : public ::testing::TestWithParam<CasRevision> {};

// A first draw of 0 makes it a review turn, and the second is an index into the candidates in list
// order: {12, 7, 15} with index 1 gives 7. Candidates are counted after removing duplicates,
// numbers out of range and the last three, so {9, 9, 9, 4} asks for a bound of 2. If none is left,
// the ordinary draw follows; an empty list skips even the first draw.
TEST_P(Revision, OneQuestionInThreeIsAWrongNumberStillAllowed) {
    const CasRevision& c = GetParam();
    FakeRandom random;
    random.queued = c.tirages;
    EXPECT_EQ(tirerNombreRevision(random, 1, 19, 0, c.derniers, c.aReviser), c.attendu);
    EXPECT_EQ(random.bounds, c.bornes);
}

INSTANTIATE_TEST_SUITE_P(
    Tirages, Revision,
    ::testing::Values(
        CasRevision{
            "revisionTurnTakesAWrongNumber", {12, 7, 15}, derniers(0, 0, 0), {0, 1}, 7, {3, 3}},
        CasRevision{"otherTurnsDrawAsUsual", {12, 7, 15}, derniers(0, 0, 0), {1, 4}, 4, {3, 21}},
        CasRevision{"neverOneOfTheLastThree", {12, 7, 15}, derniers(7, 1, 12), {0, 0}, 15, {3, 1}},
        CasRevision{
            "outOfRangeNumbersAreLeftOut", {0, 25, 100, 9}, derniers(0, 0, 0), {0, 0}, 9, {3, 1}},
        CasRevision{
            "aNumberWrongTwiceCountsOnce", {9, 9, 9, 4}, derniers(0, 0, 0), {0, 1}, 4, {3, 2}},
        CasRevision{"noneAllowedDrawsAsUsual", {7, 12}, derniers(7, 12, 3), {0, 5}, 5, {3, 21}},
        CasRevision{"nothingToReviseAsksNoExtraDraw", {}, derniers(0, 0, 0), {5}, 5, {21}}),
    cas::nomDuCas);
