// The gauge's arithmetic over a whole series and for any text size; the
// pictures themselves are checked on the widget.
#include "exercises/jauge.h"

#include <gtest/gtest.h>

#include <vector>

using namespace exercises;

namespace {

// The colour after every tick of a series, tick 0 first.
std::vector<Couleur> couleursDUneSerie() {
    std::vector<Couleur> couleurs{couleurDepart()};
    for (int tic = 1; tic <= 100; ++tic)
        couleurs.push_back(couleurApresTic(couleurs.back(), tic));
    return couleurs;
}

} // namespace

// Checkpoints worked out by hand from aqua (0, 255, 250), which each tick moves
// by red +3, green -3, blue -2 until the background turns red.
TEST(CouleurJauge, PassesThroughTheCheckpointsOfASeries) {
    const struct {
        const char* nom;
        int tic;
        Couleur couleur;
    } points[] = {
        {"start", 0, {0, 255, 250}},      // aqua
        {"firstTick", 1, {3, 252, 248}},  // one step
        {"halfway", 50, {150, 105, 150}}, // 3 x 50, 255 - 150, 250 - 100
        {"lastStep", 83, {249, 6, 84}},   // 3 x 83, 255 - 249, 250 - 166
        {"turnsRed", 84, {255, 0, 0}},    // not (252, 3, 82): pure red at once
        {"endOfTheSeries", 100, {255, 0, 0}},
    };
    const std::vector<Couleur> couleurs = couleursDUneSerie();
    for (const auto& p : points) {
        SCOPED_TRACE(p.nom);
        EXPECT_EQ(couleurs[p.tic], p.couleur);
    }
}

TEST(CouleurJauge, ReddensTickByTickWithinRangeAndStaysRedFromTick84) {
    const std::vector<Couleur> couleurs = couleursDUneSerie();
    for (int tic = 1; tic <= 100; ++tic) {
        SCOPED_TRACE(tic);
        const Couleur& c = couleurs[tic];
        for (int composante : {c.r, c.g, c.b}) {
            EXPECT_GE(composante, 0);
            EXPECT_LE(composante, 255);
        }
        const Couleur& avant = couleurs[tic - 1];
        if (tic >= 84) {
            EXPECT_EQ(c, (Couleur{255, 0, 0}));
        } else {
            EXPECT_GT(c.r, avant.r);
            EXPECT_LT(c.g, avant.g);
            EXPECT_LT(c.b, avant.b);
        }
    }
}

struct CasTexte {
    const char* nom;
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
INSTANTIATE_TEST_SUITE_P(
    TextSizes, PositionDuTexte,
    ::testing::Values(CasTexte{"evenSize", {32, 74}, {27, 192}, {22, 189}},
                      CasTexte{"oddSize", {31, 75}, {28, 191}, {23, 188}},
                      CasTexte{"theGaugesSize", {87, 458}, {0, 0}, {-5, -3}},
                      CasTexte{"largerThanTheGauge", {100, 459}, {-6, 0}, {-11, -3}},
                      CasTexte{"emptyText", {0, 0}, {43, 229}, {38, 226}}),
    [](const auto& info) { return std::string(info.param.nom); });
