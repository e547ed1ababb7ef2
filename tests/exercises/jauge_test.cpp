// The gauge's arithmetic over a whole series and for any text size; the
// pictures themselves are checked on the widget.
#include "exercises/jauge.h"

#include <gtest/gtest.h>

using namespace exercises;

TEST(CouleurJauge, StepsTowardRedAndIsPureRedFromTick84ToTheEnd) {
    Couleur c = couleurDepart();
    for (int tic = 1; tic <= 100; ++tic) {
        SCOPED_TRACE(tic);
        const Couleur avant = c;
        c = couleurApresTic(c, tic);
        for (int composante : {c.r, c.g, c.b}) {
            EXPECT_GE(composante, 0);
            EXPECT_LE(composante, 255);
        }
        if (tic >= 84)
            EXPECT_EQ(c, (Couleur{255, 0, 0}));
        else
            EXPECT_EQ(c, (Couleur{avant.r + 3, avant.g - 3, avant.b - 2}));
    }
}

struct CasTexte {
    QSize texte;
    QPoint score;
    QPoint ombre;
};

class PositionDuTexte : public ::testing::TestWithParam<CasTexte> {};

TEST_P(PositionDuTexte, CentresTheTextWithItsShadowFiveLeftAndThreeUp) {
    const CasTexte& c = GetParam();
    EXPECT_EQ(positionScore(largeurJauge, hauteurJauge, c.texte), c.score);
    EXPECT_EQ(positionOmbre(largeurJauge, hauteurJauge, c.texte), c.ombre);
}

// Halvings truncate toward zero, also when the text is wider than the gauge.
INSTANTIATE_TEST_SUITE_P(TextSizes, PositionDuTexte,
                         ::testing::Values(CasTexte{{32, 74}, {27, 192}, {22, 189}},
                                           CasTexte{{31, 75}, {28, 191}, {23, 188}},
                                           CasTexte{{87, 458}, {0, 0}, {-5, -3}},
                                           CasTexte{{100, 459}, {-6, 0}, {-11, -3}},
                                           CasTexte{{0, 0}, {43, 229}, {38, 226}}));
