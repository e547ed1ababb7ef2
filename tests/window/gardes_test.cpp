// Keys and clicks that run on from one screen to the next: the guard each
// screen that follows another keeps for a moment, the keys and clicks begun
// before it came, and the end panel that chooses none of its buttons itself.
// Time is simulated: the guards' handlers are called once their delay has
// passed in the test's own clock, never by waiting.
#include "exercises/niveaux.h"
#include "tests/support/cas.h"
#include "tests/support/formfixture.h"
#include "ui_tform1.h"
#include "window/ecranconsigne.h"
#include "window/ecranfin.h"
#include "window/gardeecran.h"
#include "window/picturebutton.h"
#include "window/vueechelle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

namespace {

// ---- The guard alone, on a bare screen ----

// Counts what reaches it: P, R a key's press and release, A a repeated
// press, m and u a mouse button's press and release.
class Temoin : public QWidget {
public:
    using QWidget::QWidget;
    QString recu;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        recu += e->key() == Qt::Key_Tab ? QLatin1Char('T')
                : e->isAutoRepeat()     ? QLatin1Char('A')
                                        : QLatin1Char('P');
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        recu += e->key() == Qt::Key_Tab ? QLatin1Char('t') : QLatin1Char('R');
    }
    void mousePressEvent(QMouseEvent*) override { recu += QLatin1Char('m'); }
    void mouseReleaseEvent(QMouseEvent*) override { recu += QLatin1Char('u'); }
};

struct CasGarde {
    const char* nom;
    // h: the screen in front goes; H, S: the guarded screen hidden, shown;
    // a: the guard's delay runs out; P, R, A: Space pressed, released,
    // repeated; T, t: Tab pressed, released; m, u: the mouse pressed, released.
    const char* gestes;
    const char* recu; // what reached the guarded screen
};

const CasGarde casGarde[] = {
    {"keyInTheMoment", "hPRa", ""},
    {"keyOnceArmed", "haPR", "PR"},
    {"keyHeldFromTheScreenBefore", "PhaR", "P"},
    {"keyRepeatedFromTheScreenBefore", "PhaAAR", "P"},
    {"keyPressedInTheMomentReleasedOnceArmed", "hPaR", ""},
    {"repeatsOnceArmed", "haPAAR", "PR"},
    {"tabInTheMoment", "hTt", "Tt"},
    {"clickInTheMoment", "hmua", ""},
    {"clickOnceArmed", "hamu", "mu"},
    {"mouseHeldFromTheScreenBefore", "mhau", "m"},
    {"mousePressedInTheMomentReleasedOnceArmed", "hmau", ""},
    {"screenShownWithNothingInFront", "hHSPRmu", ""},
    {"screenShownUnderTheOneInFront", "HSPR", "PR"},
};

class GardeSeule : public ::testing::TestWithParam<CasGarde> {};

TEST_P(GardeSeule, OnlyKeysAndClicksBegunOnceArmedReachTheScreen) {
    const CasGarde& c = GetParam();
    QWidget racine;
    auto* ecran = new Temoin(&racine);
    auto* devant = new QWidget(&racine);
    GardeEcran garde(ecran, devant, nullptr);
    racine.show();
    const auto touche = [&](QEvent::Type type, Qt::Key k, bool repetee) {
        QKeyEvent e(type, k, Qt::NoModifier, QString(), repetee);
        QApplication::sendEvent(ecran, &e);
    };
    const auto souris = [&](QEvent::Type type) {
        QMouseEvent e(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(ecran, &e);
    };
    for (const char g : std::string(c.gestes)) {
        switch (g) {
        case 'h':
            devant->hide();
            break;
        case 'H':
            ecran->hide();
            break;
        case 'S':
            ecran->show();
            break;
        case 'a':
            garde.armer();
            break;
        case 'P':
            touche(QEvent::KeyPress, Qt::Key_Space, false);
            break;
        case 'A':
            touche(QEvent::KeyPress, Qt::Key_Space, true);
            break;
        case 'R':
            touche(QEvent::KeyRelease, Qt::Key_Space, false);
            break;
        case 'T':
            touche(QEvent::KeyPress, Qt::Key_Tab, false);
            break;
        case 't':
            touche(QEvent::KeyRelease, Qt::Key_Tab, false);
            break;
        case 'm':
            souris(QEvent::MouseButtonPress);
            break;
        case 'u':
            souris(QEvent::MouseButtonRelease);
            break;
        default:
            FAIL() << g;
        }
    }
    EXPECT_EQ(ecran->recu, QString::fromLatin1(c.recu));
    EXPECT_EQ(garde.delai().interval(), EcranGrand::delaiMs);
}

INSTANTIATE_TEST_SUITE_P(Gestes, GardeSeule, ::testing::ValuesIn(casGarde), cas::nomDuCas);

// ---- Through the window, from the end of a series ----

class Gardes : public FormFixture {
protected:
    // Zoé at `niveau`, a series started and played to its last tick but one.
    void avantLaFin(int niveau) {
        eleve(QStringLiteral("Zoé"), niveau);
        creerFenetre();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        choisir(QStringLiteral("Zoé"));
        ui().BitBtn1->click();
        form->ecranConsigne()->armer();
        form->ecranConsigne()->fermer();
        form->gardeCommencer().armer();
        commencer();
        ASSERT_TRUE(form->minuterieSerie().isActive());
        for (int tic = 0; tic + 1 < exercises::ticsParSerie; ++tic)
            form->Timer2Timer();
        QCoreApplication::processEvents();
    }

    void finir() {
        form->Timer2Timer();
        QCoreApplication::processEvents();
        ASSERT_FALSE(finMontree().isEmpty());
    }

    // The test's clock: every guard whose delay is running is armed once
    // its interval has passed since it (last) started.
    struct Delai {
        const QTimer* minuterie;
        std::function<void()> armer;
    };
    std::vector<Delai> delais() const {
        return {{&form->ecranConsigne()->delai(), [this] { form->ecranConsigne()->armer(); }},
                {&form->ecranFin()->delai(), [this] { form->ecranFin()->armer(); }},
                {&form->gardeFin().delai(), [this] { form->gardeFin().armer(); }},
                {&form->gardeCommencer().delai(), [this] { form->gardeCommencer().armer(); }}};
    }
    void avancer(int ms) {
        QCoreApplication::processEvents();
        maintenant_ += ms;
        for (const Delai& d : delais()) {
            Suivi& s = suivis_[d.minuterie];
            if (!d.minuterie->isActive()) {
                s = {};
                continue;
            }
            // Started, or started again since last seen: its time left went up.
            const int reste = d.minuterie->remainingTime();
            if (!s.vu || reste > s.reste + 50)
                s.debut = maintenant_ - ms;
            s.vu = true;
            s.reste = reste;
            if (maintenant_ - s.debut >= d.minuterie->interval()) {
                d.armer();
                s = {};
            }
        }
        QCoreApplication::processEvents();
    }

    // Never a new series, nor a new level's instruction, nor "Commencer".
    void jamaisDeNouvelleSerie(qint64 quand) {
        EXPECT_FALSE(form->minuterieSerie().isActive()) << quand;
        EXPECT_EQ(consigneMontree(), QString()) << quand;
        EXPECT_TRUE(ui().CommenceImg->isHidden()) << quand;
        EXPECT_EQ(form->serie().phase(), players::Phase::Enregistree) << quand;
        EXPECT_EQ(fakes.lifecycle.quits, 0) << quand;
    }

    QWidget* focus() { return ui().centralwidget->focusWidget(); }

    struct Suivi {
        bool vu = false;
        int reste = 0;
        qint64 debut = 0;
    };
    std::map<const QTimer*, Suivi> suivis_;
    qint64 maintenant_ = 0;
};

// At a placing level and at a writing level, Enter pressed every 150 ms from
// the last tick on: the result goes once it can be read, then the pupil stays
// on the end panel with its three buttons.
TEST_F(Gardes, EnterEvery150msForFiveSecondsLeavesThePupilOnTheEndPanel) {
    for (int niveau : {1, 2}) {
        SCOPED_TRACE(niveau);
        suivis_.clear();
        maintenant_ = 0;
        avantLaFin(niveau);
        finir();
        while (maintenant_ < 5000) {
            QTest::keyPress(form->windowHandle(), Qt::Key_Return);
            avancer(70);
            QTest::keyRelease(form->windowHandle(), Qt::Key_Return);
            avancer(80);
            jamaisDeNouvelleSerie(maintenant_);
            if (HasFailure())
                return;
        }
        EXPECT_EQ(finMontree(), QString());
        EXPECT_FALSE(ui().Fini->isHidden());
        for (QPushButton* b : {ui().BitBtn2, ui().BitBtn3, ui().BitBtn4})
            EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
    }
}

// A pupil still clicking where the lowest beads were, or on "Valider", as
// the time runs out: the result stays, nothing behind it is pressed.
TEST_F(Gardes, ClicksWhereThePupilWasPlayingNeverCloseTheResult) {
    avantLaFin(1);
    std::vector<std::pair<std::string, QPoint>> places;
    for (const char* nom : {"centa5", "dizai5", "unite5", "Image2"}) {
        const QWidget* w = form->trouver(QString::fromLatin1(nom));
        ASSERT_NE(w, nullptr) << nom;
        places.emplace_back(nom,
                            form->vue()->versVue(w, QPointF(w->width() / 2.0, w->height() / 2.0)));
    }
    finir();
    for (const auto& [nom, place] : places) {
        SCOPED_TRACE(nom);
        for (int fois = 0; fois < 34; ++fois) { // 5 s
            QTest::mouseClick(form->vue()->viewport(), Qt::LeftButton, {}, place);
            avancer(150);
        }
        EXPECT_FALSE(finMontree().isEmpty());
        jamaisDeNouvelleSerie(maintenant_);
    }
}

// The end panel chooses none of its buttons: Enter and Space do nothing until
// Tab, an arrow or the mouse chooses one.
TEST_F(Gardes, TheEndPanelWaitsForAButtonToBeChosen) {
    const struct {
        const char* nom;
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
        const char* choisi;
    } cas[] = {
        {"tab", Qt::Key_Tab, Qt::NoModifier, "BitBtn2"},
        {"shiftTab", Qt::Key_Backtab, Qt::ShiftModifier, "BitBtn4"},
        {"down", Qt::Key_Down, Qt::NoModifier, "BitBtn2"},
        {"right", Qt::Key_Right, Qt::NoModifier, "BitBtn2"},
        {"up", Qt::Key_Up, Qt::NoModifier, "BitBtn4"},
        {"left", Qt::Key_Left, Qt::NoModifier, "BitBtn4"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        avantLaFin(1);
        finir();
        form->ecranFin()->armer();
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(finMontree(), QString());
        form->gardeFin().armer();
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
            QTest::keyClick(form->windowHandle(), k);
            QCoreApplication::processEvents();
            EXPECT_EQ(focus(), ui().centralwidget);
        }
        // No ring either: around the play area it showed on the window's edge.
        const QWidget* anneau = form->findChild<QWidget*>(QStringLiteral("anneauFocus"));
        ASSERT_NE(anneau, nullptr);
        EXPECT_FALSE(anneau->isVisible());
        jamaisDeNouvelleSerie(0);
        QTest::keyClick(form->windowHandle(), c.touche, c.modificateurs);
        QCoreApplication::processEvents();
        ASSERT_NE(focus(), nullptr);
        EXPECT_EQ(focus()->objectName(), QString::fromLatin1(c.choisi));
    }
    // Chosen, Enter presses it: "Quitter".
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(fakes.lifecycle.quits, 1);
}

// The mouse chooses and presses a button of the end panel once its moment
// has passed, not before.
TEST_F(Gardes, TheEndPanelTakesClicksOnceItsMomentHasPassed) {
    avantLaFin(1);
    finir();
    form->ecranFin()->armer();
    QTest::mouseClick(form->ecranFin()->bouton(), Qt::LeftButton);
    ASSERT_EQ(finMontree(), QString());
    const QPoint quitter = form->vue()->versVue(ui().BitBtn4, QPointF(20, 20));
    QTest::mouseClick(form->vue()->viewport(), Qt::LeftButton, {}, quitter);
    EXPECT_EQ(fakes.lifecycle.quits, 0);
    form->gardeFin().armer();
    QTest::mouseClick(form->vue()->viewport(), Qt::LeftButton, {}, quitter);
    EXPECT_EQ(fakes.lifecycle.quits, 1);
}

// After the instruction, "Commencer" waits its moment: an Enter or a click at
// once starts nothing; once it has passed, Enter starts the series.
TEST_F(Gardes, CommencerWaitsItsMomentAfterTheInstruction) {
    eleve(QStringLiteral("Zoé"), 1);
    creerFenetre();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    choisir(QStringLiteral("Zoé"));
    ui().BitBtn1->click();
    QCoreApplication::processEvents();
    form->ecranConsigne()->armer();
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(consigneMontree(), QString());
    ASSERT_EQ(focus(), ui().CommenceImg);
    EXPECT_TRUE(form->gardeCommencer().delai().isActive());
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QTest::keyClick(form->windowHandle(), Qt::Key_Space);
    QTest::mouseClick(ui().CommenceImg, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui().CommenceImg->isHidden());
    EXPECT_FALSE(form->minuterieSerie().isActive());
    form->gardeCommencer().armer();
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui().CommenceImg->isHidden());
    EXPECT_TRUE(form->minuterieSerie().isActive());
}

} // namespace
