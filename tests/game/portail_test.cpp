// The adult gate's clock, at the edges the window's tests do not reach: the
// last millisecond of the pause and of the minute, and a clock set back.
#include "game/portail.h"
#include "tests/support/cas.h"

#include <gtest/gtest.h>

using game::Portail;

namespace {

constexpr qint64 t0 = 1'700'000'000'000;

struct CasPause {
    const char* nom;
    qint64 apres; // ms after the third wrong answer
    qint64 reste;
};

class PausePortail : public ::testing::TestWithParam<CasPause> {};

struct CasMinute {
    const char* nom;
    qint64 apres; // ms after the last input
    bool ouvert;
    qint64 reste;
};

class MinutePortail : public ::testing::TestWithParam<CasMinute> {};

} // namespace

TEST_P(PausePortail, LastsThirtySecondsFromTheThirdWrongAnswer) {
    Portail p;
    EXPECT_FALSE(p.compterReponse(false, t0 - 2000));
    EXPECT_FALSE(p.compterReponse(false, t0 - 1000));
    EXPECT_TRUE(p.compterReponse(false, t0));
    EXPECT_EQ(p.pauseRestante(t0 + GetParam().apres), GetParam().reste);
}

INSTANTIATE_TEST_SUITE_P(Instants, PausePortail,
                         ::testing::Values(CasPause{"atOnce", 0, 30'000},
                                           CasPause{"lastMillisecond", 29'999, 1},
                                           CasPause{"over", 30'000, 0},
                                           // Set back, the clock ends it: the teacher is
                                           // never kept out for the time it went back.
                                           CasPause{"clockSetBack", -3'600'000, 0}),
                         cas::nomDuCas);

TEST_P(MinutePortail, ClosesAMinuteAfterTheLastInput) {
    Portail p;
    p.ouvrir(t0 - 40'000);
    p.activite(t0);
    EXPECT_EQ(p.expirer(t0 + GetParam().apres), GetParam().reste);
    EXPECT_EQ(p.ouvert(), GetParam().ouvert);
}

INSTANTIATE_TEST_SUITE_P(Instants, MinutePortail,
                         ::testing::Values(CasMinute{"lastMillisecond", 59'999, true, 1},
                                           CasMinute{"aMinute", 60'000, false, 0},
                                           // Set back, the clock closes it rather than
                                           // leaving it open for the time it went back.
                                           CasMinute{"clockSetBack", -1, false, 0}),
                         cas::nomDuCas);
