// What the gauge shows, read back pixel by pixel from a rendering of the widget.
#include "window/jaugewidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

using namespace exercises;

namespace {

const QColor aqua(0, 255, 255);
const QColor citron(0, 255, 0);
const QColor rouge(255, 0, 0);
const QColor gris(128, 128, 128);
const QColor noir(0, 0, 0);

constexpr int W = largeurJauge;
constexpr int H = hauteurJauge;

QColor enQColor(Couleur c) {
    return QColor(c.r, c.g, c.b);
}

class JaugeFixture : public ::testing::Test {
protected:
    JaugeFixture() { jauge.resize(W, H); }

    QImage image() { return jauge.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    static Couleur couleurApres(int tics) {
        Couleur c = couleurDepart();
        for (int t = 1; t <= tics; ++t)
            c = couleurApresTic(c, t);
        return c;
    }

    JaugeWidget jauge;
};

// Pixels of exactly one colour and the box that holds them.
struct Taches {
    int nombre = 0;
    QRect boite;
};

Taches taches(const QImage& img, const QColor& couleur) {
    Taches t;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixelColor(x, y) == couleur) {
                ++t.nombre;
                t.boite |= QRect(x, y, 1, 1);
            }
        }
    }
    return t;
}

} // namespace

// ------------------------------------------------------------ gauge by tick

struct LigneTic {
    int tics;
    Couleur couleur; // the background after this tick
    QRect barre;     // the elapsed-time rectangle, in pixels; empty when nothing is drawn
};

class JaugeParTic : public JaugeFixture, public ::testing::WithParamInterface<LigneTic> {};

TEST_P(JaugeParTic, ColourAndBarAreWhereTheTickPutsThem) {
    const LigneTic& l = GetParam();
    EXPECT_EQ(couleurApres(l.tics), l.couleur);
    const QRect calcule = rectangleTemps(W, H, l.tics);
    if (l.barre.isEmpty())
        EXPECT_TRUE(calcule.isEmpty()) << "nothing is drawn for this tick";
    else
        EXPECT_EQ(calcule, l.barre);
}

TEST_P(JaugeParTic, RendersBackgroundOutlineAndBarPixelForPixel) {
    const LigneTic& l = GetParam();
    jauge.dessinerProgression(l.tics, l.couleur);
    const QImage img = image();
    ASSERT_EQ(img.size(), QSize(W, H));

    // The background fills the gauge, its 3-pixel aqua outline is centred on the
    // gauge's edge, so two pixels of it show on each side; the bar is filled
    // lime with a 1-pixel red line on its own border pixels.
    const auto attendu = [&](int x, int y) {
        if (l.barre.contains(x, y)) {
            const bool bord = x == l.barre.left() || x == l.barre.right() || y == l.barre.top() ||
                              y == l.barre.bottom();
            return bord ? rouge : citron;
        }
        if (x < 2 || y < 2 || x >= W - 2 || y >= H - 2)
            return aqua;
        return enQColor(l.couleur);
    };
    int fausses = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (img.pixelColor(x, y) != attendu(x, y) && ++fausses <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is "
                              << img.pixelColor(x, y).name().toStdString() << ", expected "
                              << attendu(x, y).name().toStdString();
            }
        }
    }
    EXPECT_EQ(fausses, 0);

    // The fill starts one pixel below the bar's top edge, in the middle column.
    int premiereLigneCitron = -1;
    for (int y = 0; y < H && premiereLigneCitron < 0; ++y) {
        if (img.pixelColor(W / 2, y) == citron)
            premiereLigneCitron = y;
    }
    if (l.barre.isEmpty())
        EXPECT_EQ(premiereLigneCitron, -1);
    else
        EXPECT_EQ(premiereLigneCitron, l.barre.top() + 1);
}

INSTANTIATE_TEST_SUITE_P(TicksOfASeries, JaugeParTic,
                         ::testing::Values(LigneTic{0, {0, 255, 250}, QRect(2, 456, 83, 4)},
                                           LigneTic{1, {3, 252, 248}, QRect()},
                                           LigneTic{50, {150, 105, 150}, QRect(2, 231, 83, 225)},
                                           LigneTic{83, {249, 6, 84}, QRect(2, 80, 83, 376)},
                                           LigneTic{84, {255, 0, 0}, QRect(2, 76, 83, 380)},
                                           LigneTic{100, {255, 0, 0}, QRect(2, 2, 83, 454)}),
                         [](const auto& info) { return "tick" + std::to_string(info.param.tics); });

TEST_F(JaugeFixture, BeforeAnythingIsDrawnTheWholeGaugeIsAqua) {
    EXPECT_FALSE(jauge.aEteDessinee());
    EXPECT_EQ(taches(image(), aqua).nombre, W * H);
}

// ------------------------------------------------------------------- score

class ScoreSurLaJauge : public JaugeFixture, public ::testing::WithParamInterface<int> {
protected:
    // The text box of the score in the gauge's font, top left corner first.
    QRect boiteDuTexte(int score) {
        const QString texte = QString::number(score);
        const int w = mesure.horizontalAdvance(texte);
        const int h = mesure.height();
        return QRect((W - w) / 2, (H - h) / 2, w, h);
    }

    const QFontMetrics mesure{QFont("Times", 48, QFont::Bold), &jauge};
};

TEST_P(ScoreSurLaJauge, IsWrittenInBlackInItsBoxOverAGreyShadowUpAndLeft) {
    const int score = GetParam();
    jauge.dessinerProgression(50, couleurApres(50));
    jauge.dessinerScore(score);
    const QImage img = image();

    const QRect boite = boiteDuTexte(score);
    const QRect boiteOmbre = boite.translated(-5, -3);
    ASSERT_TRUE(QRect(0, 0, W, H).contains(boite.united(boiteOmbre)))
        << "the text does not fit in the gauge";

    const Taches texte = taches(img, noir);
    const Taches ombre = taches(img, gris);
    ASSERT_GT(texte.nombre, 20);
    ASSERT_GT(ombre.nombre, 20);
    EXPECT_TRUE(boite.contains(texte.boite));
    EXPECT_TRUE(boiteOmbre.contains(ombre.boite));
    // Digits stand on the baseline, an ascent below the top of the box.
    EXPECT_NEAR(texte.boite.bottom() + 1, boite.top() + mesure.ascent(), 2);
    // The shadow's left and top edges are not covered by the text. A pixel almost
    // covered by the grey rounds to exact grey more readily than one almost
    // covered by the black rounds to exact black: allow that one pixel.
    EXPECT_NEAR(ombre.boite.left(), texte.boite.left() - 5, 1);
    EXPECT_NEAR(ombre.boite.top(), texte.boite.top() - 3, 1);
    // The text is transparent: the bar and the background still show around it.
    EXPECT_GT(taches(img, citron).nombre, 0);
    EXPECT_GT(taches(img, enQColor(couleurApres(50))).nombre, 0);
    EXPECT_EQ(jauge.score(), score);
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreSurLaJauge, ::testing::Values(0, 7, 21, 48),
                         [](const auto& info) { return "score" + std::to_string(info.param); });

// A three-digit score ran over both edges of the narrow gauge.
class ScoreLarge : public JaugeFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ScoreLarge, StaysInsideTheGaugeWithItsShadow) {
    jauge.dessinerProgression(100, couleurApres(100));
    jauge.dessinerScore(GetParam());
    const QImage img = image();
    const QRect dedans(2, 2, W - 4, H - 4);
    const Taches texte = taches(img, noir);
    const Taches ombre = taches(img, gris);
    ASSERT_GT(texte.nombre, 20);
    ASSERT_GT(ombre.nombre, 20);
    EXPECT_TRUE(dedans.contains(texte.boite)) << texte.boite.left() << ".." << texte.boite.right();
    EXPECT_TRUE(dedans.contains(ombre.boite)) << ombre.boite.left() << ".." << ombre.boite.right();
    // Still big: more than half the gauge's width.
    EXPECT_GT(texte.boite.width(), W / 2);
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreLarge, ::testing::Values(100, 188, 999),
                         [](const auto& info) { return "score" + std::to_string(info.param); });

TEST_F(JaugeFixture, ClearedItIsThePlainAquaLabelAgain) {
    jauge.dessinerProgression(100, couleurApres(100));
    jauge.dessinerScore(34);
    jauge.effacer();
    EXPECT_FALSE(jauge.aEteDessinee());
    EXPECT_FALSE(jauge.score().has_value());
    EXPECT_EQ(taches(image(), aqua).nombre, W * H);
}

TEST_F(JaugeFixture, NewProgressionClearsTheScoreUntilItIsWrittenAgain) {
    jauge.dessinerProgression(10, couleurApres(10));
    jauge.dessinerScore(5);
    jauge.dessinerProgression(11, couleurApres(11));
    EXPECT_FALSE(jauge.score().has_value());
    EXPECT_EQ(taches(image(), noir).nombre, 0);
    EXPECT_EQ(taches(image(), gris).nombre, 0);
}

TEST_F(JaugeFixture, ScoreWrittenBeforeAnyProgressionGoesOnThePlainAquaGauge) {
    jauge.dessinerScore(3);
    const QImage img = image();
    EXPECT_GT(taches(img, noir).nombre, 0);
    EXPECT_GT(taches(img, gris).nombre, 0);
    EXPECT_EQ(taches(img, citron).nombre, 0);
    EXPECT_EQ(img.pixelColor(W / 2, 5), aqua);
    EXPECT_EQ(img.pixelColor(W / 2, H - 5), aqua);
}

// ------------------------------------------------------------ repainting

namespace {
class JaugeComptee : public JaugeWidget {
public:
    int peintures = 0;

protected:
    void paintEvent(QPaintEvent* e) override {
        ++peintures;
        JaugeWidget::paintEvent(e);
    }
};

bool attendre(const std::function<bool()>& condition) {
    QElapsedTimer chrono;
    chrono.start();
    while (!condition() && chrono.elapsed() < 2000)
        QTest::qWait(10);
    return condition();
}
} // namespace

TEST(JaugeAffichee, EachDrawingRepaintsTheGaugeOnScreen) {
    JaugeComptee jauge;
    jauge.resize(W, H);
    jauge.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&jauge));
    ASSERT_TRUE(attendre([&] { return jauge.peintures > 0; }));

    jauge.peintures = 0;
    jauge.dessinerProgression(20, Couleur{60, 195, 210});
    EXPECT_TRUE(attendre([&] { return jauge.peintures > 0; })) << "after the progression";

    jauge.peintures = 0;
    jauge.dessinerScore(4);
    EXPECT_TRUE(attendre([&] { return jauge.peintures > 0; })) << "after the score";
}
