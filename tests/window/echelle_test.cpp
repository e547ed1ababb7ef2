// The play area at any window size: one uniform scale, aspect kept, centred,
// and a click at a bead's scaled centre lands on that bead. Where the window
// opens and how it stays on the screen, and its size kept between runs.
#include "tests/support/formfixture.h"
#include "ui_tform1.h"
#include "window/fenetre.h"
#include "window/picturebutton.h"
#include "window/vueechelle.h"

#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <string>

namespace {

const QSize dessin(899, 664);

struct Taille {
    const char* nom;
    QSize fenetre; // 0 x 0: the design size; -1 x -1: as opened on a 1024 x 600 area
};

class EchelleTest : public FormFixture, public ::testing::WithParamInterface<Taille> {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        creerFenetre();
    }
};

TEST_P(EchelleTest, ThePlayAreaFillsTheWindowAndABeadIsHitAtItsScaledCentre) {
    const int menu = form->hauteurMenu();
    QSize taille = GetParam().fenetre;
    if (taille == QSize(0, 0))
        taille = dessin + QSize(0, menu);
    else if (taille == QSize(-1, -1))
        taille = fenetre::ouverture(dessin, menu, QMargins(), QRect(0, 0, 1024, 600)).size();
    form->resize(taille);
    form->show();
    QCoreApplication::processEvents();
    VueEchelle* vue = form->vue();
    const QSize place = vue->viewport()->size();
    ASSERT_EQ(place, QSize(taille.width(), taille.height() - form->menuBar()->height()));

    // One scale, the largest at which the whole area fits.
    const qreal s = std::min(qreal(place.width()) / 899, qreal(place.height()) / 664);
    EXPECT_NEAR(vue->echelle(), std::abs(s - 1) < 0.01 ? 1.0 : s, 1e-9);
    // The design widgets keep their design geometry.
    EXPECT_EQ(form->ui().Panel2->geometry(), QRect(15, 8, 772, 641));
    EXPECT_EQ(form->centralWidget()->size(), dessin);

    // Centred, filling the window in one direction.
    const QPoint coin = vue->versVue(form->centralWidget(), QPointF(0, 0));
    const QPoint bout = vue->versVue(form->centralWidget(), QPointF(899, 664));
    EXPECT_NEAR(coin.x(), place.width() - bout.x(), 1.5);
    EXPECT_NEAR(coin.y(), place.height() - bout.y(), 1.5);
    EXPECT_TRUE(coin.x() <= 1 || coin.y() <= 1) << coin.x() << "," << coin.y();
    // Key widgets where the scale puts them, all inside the window.
    for (QWidget* w :
         {static_cast<QWidget*>(form->ui().Panel2), static_cast<QWidget*>(form->ui().gauge),
          static_cast<QWidget*>(form->ui().Image3)}) {
        const QRect r(vue->versVue(w, QPointF(0, 0)),
                      vue->versVue(w, QPointF(w->width(), w->height())) - QPoint(1, 1));
        const QPoint attendu =
            coin +
            (QPointF(w->mapTo(form->centralWidget(), QPoint(0, 0))) * vue->echelle()).toPoint();
        EXPECT_NEAR(r.left(), attendu.x(), 1.5) << w->objectName().toStdString();
        EXPECT_NEAR(r.top(), attendu.y(), 1.5) << w->objectName().toStdString();
        EXPECT_NEAR(r.width(), w->width() * vue->echelle(), 2) << w->objectName().toStdString();
        EXPECT_TRUE(QRect(QPoint(0, 0), place).contains(r)) << w->objectName().toStdString();
    }

    // Clicks at the scaled centres of beads move those beads.
    form->BitBtn6Click();
    const struct {
        const char* boule;
        const char* valeur;
    } clics[] = {{"unite3", "3"}, {"dizai7", "53"}, {"centa1", "153"}, {"unite1", "150"}};
    for (const auto& c : clics) {
        QWidget* bead = form->trouver(QString::fromLatin1(c.boule));
        const QPoint centre = vue->versVue(bead, QPointF(45, 31));
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, centre);
        EXPECT_EQ(form->ui().Label2->text(), QString::fromLatin1(c.valeur)) << c.boule;
    }
}

INSTANTIATE_TEST_SUITE_P(Tailles, EchelleTest,
                         ::testing::Values(Taille{"design", QSize(0, 0)},
                                           Taille{"netbook", QSize(-1, -1)},
                                           Taille{"hd", QSize(1920, 1080)},
                                           Taille{"uhd", QSize(3840, 2160)}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The design row opens at the design size itself.
TEST(EchelleDessin, TheDesignSizeIsShownPixelForPixel) {
    EXPECT_EQ(VueEchelle::echellePour(dessin, dessin), 1.0);
    EXPECT_EQ(VueEchelle::echellePour(dessin, QSize(901, 665)), 1.0);
    EXPECT_NEAR(VueEchelle::echellePour(dessin, QSize(1798, 2000)), 2.0, 1e-9);
}

// ---- Clean pictures at any scale ----

struct Place {
    const char* nom;
    QSize vue; // the room the play area is shown in
};

class MorceauxTest : public FormFixture, public ::testing::WithParamInterface<Place> {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        creerFenetre();
    }
};

// Where two pictures of the play area differ by more than the last bit of a
// filtered picture's colours (invisible): how many pixels, and the first.
std::string ecarts(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return "sizes differ";
    const auto ecart = [](QRgb p, QRgb q) {
        return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                         std::abs(qBlue(p) - qBlue(q))});
    };
    int differents = 0;
    QPoint premier;
    for (int y = 0; y < a.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (ecart(l[x], m[x]) > 8 && differents++ == 0)
                premier = QPoint(x, y);
    }
    if (differents == 0)
        return {};
    return std::to_string(differents) + " pixels, the first at " + std::to_string(premier.x()) +
           "," + std::to_string(premier.y());
}

// A repaint covers only what changed (a bead, the gauge), so the screen is a
// patchwork of pieces painted at different times. Painted in pieces, the play
// area must come out as painted at once: otherwise a piece lands a pixel off
// its neighbour and the frame shows steps and lines where they meet. And the
// window, which holds the view below its menu bar, shows it as painted alone.
TEST_P(MorceauxTest, ThePlayAreaPaintedInPiecesMatchesItPaintedAtOnce) {
    const QSize place = GetParam().vue;
    form->resize(place + QSize(0, form->hauteurMenu()));
    form->show();
    QCoreApplication::processEvents();
    // The menu bar grows with the window: its height at this size is known once shown.
    for (int essai = 0; essai < 3 && form->vue()->viewport()->size() != place; ++essai) {
        form->resize(place + QSize(0, form->menuBar()->height()));
        QCoreApplication::processEvents();
    }
    form->BitBtn6Click(); // the abacus, on the play screen
    QCoreApplication::processEvents();
    QWidget* vue = form->vue()->viewport();
    ASSERT_EQ(vue->size(), place);

    QImage entier(place, QImage::Format_RGB32);
    entier.fill(Qt::black);
    vue->render(&entier);

    // Cuts at odd places, none on a whole design pixel at these scales.
    QImage morceaux(place, QImage::Format_RGB32);
    morceaux.fill(Qt::black);
    const double coupes[] = {0, 0.13, 0.29, 0.41, 0.58, 0.77, 0.91, 1};
    for (std::size_t i = 0; i + 1 < std::size(coupes); ++i)
        for (std::size_t j = 0; j + 1 < std::size(coupes); ++j) {
            const QRect morceau(
                QPoint(qRound(coupes[i] * place.width()), qRound(coupes[j] * place.height())),
                QPoint(qRound(coupes[i + 1] * place.width()) - 1,
                       qRound(coupes[j + 1] * place.height()) - 1));
            vue->render(&morceaux, morceau.topLeft(), QRegion(morceau));
        }
    EXPECT_EQ(ecarts(entier, morceaux), "") << "painted in pieces";

    const QImage fenetre = form->grab()
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32)
                               .copy(QRect(vue->mapTo(form.get(), QPoint(0, 0)), place));
    EXPECT_EQ(ecarts(entier, fenetre), "") << "in the window";
}

INSTANTIATE_TEST_SUITE_P(Echelles, MorceauxTest,
                         ::testing::Values(Place{"scale_1_5", QSize(1349, 996)},
                                           Place{"hd_maximised", QSize(1920, 1080)},
                                           Place{"scale_2", QSize(1798, 1328)},
                                           Place{"uhd_full_screen", QSize(3840, 2135)}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- Where the window opens ----

TEST(Ouverture, OpensAtDesignSizeWhenItFitsElseAtTheLargestScaleThatFits) {
    const QMargins cadre(4, 28, 4, 4);
    const int menu = 25;
    const struct {
        const char* nom;
        QRect disponible;
        QSize attendue; // the window's inner size
    } rows[] = {
        {"1920x1080", {0, 0, 1920, 1052}, {899, 689}},
        {"1366x768 with a panel", {0, 27, 1366, 741}, {899, 689}},
        // 600 - 32 of frame - 25 of menu = 543 for the play area: 543/664.
        {"1024x600", {0, 0, 1024, 600}, {735, 568}},
        // 480 - 32 - 25 = 423 for the play area: 423/664.
        {"800x480", {0, 0, 800, 480}, {572, 448}},
    };
    for (const auto& r : rows) {
        const QRect g = fenetre::ouverture(dessin, menu, cadre, r.disponible);
        EXPECT_EQ(g.size(), r.attendue) << r.nom;
        // The frame and the menu lie within the available area, centred.
        const QRect exterieur = g.marginsAdded(cadre);
        EXPECT_TRUE(r.disponible.contains(exterieur)) << r.nom;
        EXPECT_LE(std::abs(exterieur.center().x() - r.disponible.center().x()), 1) << r.nom;
    }
}

// A netbook opened the window at about 748 pixels wide: a screen smaller
// than the design size (menu included) is filled.
TEST(Ouverture, AScreenSmallerThanTheDesignSizeIsFilled) {
    const int menu = 25;
    const struct {
        const char* nom;
        QRect disponible;
        bool petit;
    } rows[] = {
        {"1024x600", {0, 0, 1024, 600}, true},
        {"1024x600 with a panel", {0, 27, 1024, 573}, true},
        {"1280x720 with a panel", {0, 32, 1280, 688}, true},
        {"just the design size", {0, 0, 899, 689}, false},
        {"one pixel too narrow", {0, 0, 898, 689}, true},
        {"1366x768 with a panel", {0, 27, 1366, 741}, false},
        {"1920x1080", {0, 0, 1920, 1052}, false},
        {"3840x2160", {0, 0, 3840, 2132}, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(fenetre::ecranPetit(dessin, menu, r.disponible), r.petit) << r.nom;
}

class PetitEcranTest : public FormFixture {};

// The test screen is smaller than the design size: a first start opens the
// window maximised over it, the play area scaled to the window.
TEST_F(PetitEcranTest, AFirstStartOnASmallScreenOpensFillingIt) {
    creerFenetre();
    const QRect dispo = form->screen()->availableGeometry();
    ASSERT_TRUE(fenetre::ecranPetit(dessin, form->hauteurMenu(), dispo)) << dispo.width();
    QSettings vides(dossier->filePath(QStringLiteral("vide.ini")), QSettings::IniFormat);
    fenetre::ouvrir(*form, dessin, form->hauteurMenu(), vides);
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->frameGeometry().size(), dispo.size());
    // Restored down, it keeps the largest size that fits.
    EXPECT_LE(form->normalGeometry().width(), dispo.width());
    EXPECT_GT(form->normalGeometry().width(), 0);
}

TEST(Ouverture, AMoveKeepsTheFrameOnTheScreen) {
    const QRect ecran(0, 27, 1024, 573);
    const struct {
        const char* nom;
        QRect voulu;
        QPoint coin;
    } rows[] = {
        {"inside", {100, 100, 500, 400}, {100, 100}},
        {"to the top, under a panel", {100, 0, 500, 400}, {100, 27}},
        {"past the right and bottom", {800, 400, 500, 400}, {524, 200}},
        {"larger than the screen", {-50, -50, 1200, 700}, {0, 27}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(fenetre::dansEcran(r.voulu, ecran), r.coin) << r.nom;
}

class ReglagesTest : public FormFixture {};

TEST_F(ReglagesTest, SizeAndStateAreKeptBetweenRuns) {
    const QString ini = dossier->filePath(QStringLiteral("reglages.ini"));
    const struct {
        const char* nom;
        Qt::WindowState etat;
    } rows[] = {{"normal", Qt::WindowNoState},
                {"maximised", Qt::WindowMaximized},
                {"full screen", Qt::WindowFullScreen}};
    for (const auto& r : rows) {
        {
            creerFenetre();
            form->resize(700, 540);
            form->setWindowState(r.etat);
            form->show();
            QCoreApplication::processEvents();
            QSettings reglages(ini, QSettings::IniFormat);
            fenetre::sauver(*form, reglages);
        }
        creerFenetre();
        QSettings reglages(ini, QSettings::IniFormat);
        fenetre::ouvrir(*form, dessin, form->hauteurMenu(), reglages);
        EXPECT_EQ(form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), r.etat)
            << r.nom;
        if (r.etat == Qt::WindowNoState) {
            EXPECT_EQ(form->size(), QSize(700, 540)) << r.nom;
        }
    }
}

} // namespace
