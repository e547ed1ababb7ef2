// The game with the keyboard alone: keys sent to the window as a keyboard
// would, through Qt's focus handling, the scaled view and its proxy; and the
// names that assistive technology reads.
#include "exercises/niveaux.h"
#include "services/resourcenames.h"
#include "tests/support/cas.h"
#include "tests/support/formfixture.h"
#include "tests/support/gestes.h"
#include "ui_tform1.h"
#include "window/accessibilite.h"
#include "window/ecranconsigne.h"
#include "window/ecranfin.h"
#include "window/gardeecran.h"
#include "window/picturebutton.h"
#include "window/vueechelle.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {

class ClavierTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        ecrireFichier(fiche(QStringLiteral("Léa")), "*_*\n1\nTes r\xC3\xA9sultats :\n");
        creerFenetre();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
    }

    QWidget* focus() const { return form->ui().centralwidget->focusWidget(); }
    std::string nomFocus() const {
        return focus() ? focus()->objectName().toStdString() : std::string("-");
    }

    void touche(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(form->windowHandle(), k, m);
        QCoreApplication::processEvents();
    }

    // The big screen in front, answered with Enter once its first moment has
    // passed; then the moment of what follows it passes too.
    void passer(EcranGrand* ecran) {
        ASSERT_FALSE(ecran->isHidden());
        ecran->armer();
        touche(Qt::Key_Return);
        ASSERT_TRUE(ecran->isHidden());
        (ecran == form->ecranFin() ? form->gardeFin() : form->gardeCommencer()).armer();
    }

    PictureButton* boule(const QString& nom) const {
        return form->trouverComme<PictureButton>(nom);
    }

    // Sets the number asked, as a pupil would with the keys, and validates.
    void repondre() {
        const int n = form->ui().Label6->text().toInt();
        ASSERT_TRUE(gestes::placerAuClavier(*form, n, [this](Qt::Key k) { touche(k); })) << n;
        ASSERT_EQ(form->ui().Label2->text().toInt(), n);
        touche(Qt::Key_Tab);
        ASSERT_EQ(focus(), form->ui().Image2) << nomFocus();
        touche(Qt::Key_Return);
    }
};

TEST_F(ClavierTest, AWholeSeriesIsPlayedWithKeysAloneAndItsLineSaved) {
    Ui::TForm1& u = form->ui();
    EXPECT_EQ(focus(), u.ComboBox1) << nomFocus();
    touche(Qt::Key_Down); // the roster's first name
    ASSERT_EQ(form->etat().joueur, QStringLiteral("Léa"));
    touche(Qt::Key_Tab);
    ASSERT_EQ(focus(), u.BitBtn1) << nomFocus();
    touche(Qt::Key_Return); // "Jouer"
    ASSERT_TRUE(u.Entree->isHidden());
    // The instruction, big, takes the keys; after its moment Space goes on.
    ASSERT_EQ(focus(), form->ecranConsigne()) << nomFocus();
    form->ecranConsigne()->armer();
    touche(Qt::Key_Space);
    ASSERT_TRUE(form->ecranConsigne()->isHidden());
    ASSERT_EQ(focus(), u.CommenceImg) << nomFocus();
    form->gardeCommencer().armer();
    touche(Qt::Key_Space);
    ASSERT_TRUE(u.CommenceImg->isHidden());
    ASSERT_EQ(form->serie().phase(), players::Phase::EnCours);

    for (int question = 0; question < 4; ++question) {
        // A new question puts the ring back on the abacus.
        ASSERT_FALSE(accessibilite::nomBoule(*focus()).isEmpty()) << nomFocus();
        repondre();
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(form->etat().points, 4);

    for (int tic = 0; tic < exercises::ticsParSerie; ++tic)
        form->Timer2Timer();
    QCoreApplication::processEvents();
    ASSERT_FALSE(u.Fini->isHidden());
    // The result in front of the end panel, then the panel's first button.
    ASSERT_EQ(focus(), form->ecranFin()) << nomFocus();
    form->ecranFin()->armer();
    touche(Qt::Key_Return);
    ASSERT_TRUE(form->ecranFin()->isHidden());
    // No button of the end panel is chosen for the pupil.
    EXPECT_EQ(focus(), u.centralwidget) << nomFocus();
    EXPECT_TRUE(lireFichier(fiche(QStringLiteral("Léa"))).contains("Niveau 1 : 4 points"))
        << lireFichier(fiche(QStringLiteral("Léa"))).toStdString();

    // "Quitter" on the end panel, reached by Tab, pressed with Enter.
    form->gardeFin().armer();
    touche(Qt::Key_Tab);
    EXPECT_EQ(focus(), u.BitBtn2) << nomFocus();
    touche(Qt::Key_Tab);
    touche(Qt::Key_Tab);
    EXPECT_EQ(focus(), u.BitBtn4) << nomFocus();
    touche(Qt::Key_Return);
    EXPECT_EQ(fakes.lifecycle.quits, 1);
}

// ---- Keys that must not skip a big screen ----

// What the pupil's keys do around the end of a writing series, the answer
// typed and Enter pressed in the field as the last tick comes.
struct CasTouches {
    const char* nom;
    bool repetee;  // Enter held: the keyboard repeats it
    bool arme;     // then the screen's moment passes
    bool relachee; // then the held Enter is released
    bool nouvelle; // then a fresh Enter, pressed and released
    bool ferme;    // the result screen goes
};

void PrintTo(const CasTouches& c, std::ostream* os) {
    *os << c.nom;
}

const CasTouches casTouches[] = {
    {"enterHeldFromTheFieldRepeats", true, true, false, false, false},
    {"enterHeldFromTheFieldReleasedLater", true, true, true, false, false},
    {"enterPressedAgainAtOnce", false, false, true, true, false},
    {"enterHeldThenPressedAgainAtOnce", true, false, true, true, false},
    {"enterPressedOnceTheResultCanBeRead", false, true, true, true, true},
};

class TouchesFinDeSerie : public ClavierTest, public ::testing::WithParamInterface<CasTouches> {
protected:
    // A key event as the keyboard sends it, through the window to the focus.
    void envoyer(QEvent::Type type, bool repetee) {
        QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repetee);
        QWidget* cible = QApplication::focusWidget();
        ASSERT_NE(cible, nullptr);
        QApplication::sendEvent(cible, &e);
        QCoreApplication::processEvents();
    }
};

TEST_P(TouchesFinDeSerie, AKeyFromTheAnswerFieldNeverSkipsTheResult) {
    const CasTouches& c = GetParam();
    ecrireFichier(fiche(QStringLiteral("Léa")), "*_*\n2\nTes r\xC3\xA9sultats :\n");
    creerFenetre();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Ui::TForm1& u = form->ui();
    choisir(QStringLiteral("Léa"));
    u.BitBtn1->click();
    form->ecranConsigne()->armer();
    form->ecranConsigne()->fermer();
    form->gardeCommencer().armer();
    QTest::mouseClick(u.CommenceImg, Qt::LeftButton);
    QCoreApplication::processEvents();
    for (int tic = 0; tic + 1 < exercises::ticsParSerie; ++tic)
        form->Timer2Timer();
    ASSERT_EQ(focus(), u.Edit1) << nomFocus();

    // "4" and Enter in the field, Enter still down as the series ends.
    touche(Qt::Key_4);
    envoyer(QEvent::KeyPress, false);
    form->Timer2Timer();
    QCoreApplication::processEvents();
    const QString resultat = finMontree();
    ASSERT_FALSE(resultat.isEmpty());
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->vue()));
    ASSERT_EQ(focus(), form->ecranFin()) << nomFocus();

    if (c.repetee)
        for (int i = 0; i < 5; ++i)
            envoyer(QEvent::KeyPress, true);
    if (c.arme)
        form->ecranFin()->armer();
    if (c.relachee)
        envoyer(QEvent::KeyRelease, false);
    if (c.nouvelle) {
        envoyer(QEvent::KeyPress, false);
        envoyer(QEvent::KeyRelease, false);
    }

    EXPECT_EQ(finMontree().isEmpty(), c.ferme);
    // Nothing behind it was pressed: the end panel stays, the level is not started again.
    EXPECT_FALSE(u.Fini->isHidden());
    EXPECT_TRUE(u.CommenceImg->isHidden());
    EXPECT_EQ(consigneMontree(), QString());
    EXPECT_EQ(form->serie().phase(), players::Phase::Enregistree);
}

INSTANTIATE_TEST_SUITE_P(Touches, TouchesFinDeSerie, ::testing::ValuesIn(casTouches),
                         cas::nomDuCas);

// The instruction screen, the same: a click or a key in its first moment does nothing.
TEST_F(ClavierTest, TheInstructionIgnoresKeysAndClicksForItsFirstMoment) {
    Ui::TForm1& u = form->ui();
    choisir(QStringLiteral("Léa"));
    u.BitBtn1->click();
    QCoreApplication::processEvents();
    EcranConsigne* ecran = form->ecranConsigne();
    ASSERT_FALSE(ecran->isHidden());
    EXPECT_EQ(ecran->delai().interval(), EcranGrand::delaiMs);
    EXPECT_TRUE(ecran->delai().isActive());
    touche(Qt::Key_Space);
    touche(Qt::Key_Return);
    QTest::mouseClick(ecran->bouton(), Qt::LeftButton);
    EXPECT_FALSE(ecran->isHidden());
    // A press begun before the moment passed does nothing at its release.
    QTest::keyPress(form->windowHandle(), Qt::Key_Space);
    ecran->armer();
    QTest::keyRelease(form->windowHandle(), Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ecran->isHidden());
    QTest::mouseClick(ecran->bouton(), Qt::LeftButton);
    EXPECT_TRUE(ecran->isHidden());
    EXPECT_FALSE(u.CommenceImg->isHidden());
}

// Up and Down move one bead of the ring's rod, and the ring goes with it;
// Left and Right take the ring to the next rod.
TEST_F(ClavierTest, UpAndDownMoveOneBeadAtATimeLeftAndRightChangeRods) {
    Ui::TForm1& u = form->ui();
    u.BitBtn6->setFocus(); // "Apprentissage"
    touche(Qt::Key_Space);
    ASSERT_FALSE(u.Button3->isHidden());
    struct Pas {
        Qt::Key key;
        const char* apres; // the bead with the ring afterwards
        const char* valeur;
    };
    // From the units rod's upper bead by the beam (the first focus on a fresh abacus).
    const Pas pas[] = {
        {Qt::Key_Down, "unite7", "5"},   // an upper bead comes down: five more
        {Qt::Key_Up, "unite1", "6"},     // a lower bead goes up: one more
        {Qt::Key_Up, "unite2", "7"},     //
        {Qt::Key_Down, "unite2", "6"},   // the upper bead counts: a lower bead goes down
        {Qt::Key_Down, "unite1", "5"},   //
        {Qt::Key_Down, "unite1", "5"},   // nothing more goes down
        {Qt::Key_Left, "dizai1", "5"},   // the tens rod, at the same height
        {Qt::Key_Up, "dizai1", "15"},    //
        {Qt::Key_Up, "dizai2", "25"},    //
        {Qt::Key_Up, "dizai3", "35"},    //
        {Qt::Key_Up, "dizai4", "45"},    //
        {Qt::Key_Up, "dizai5", "55"},    // all five lower beads count
        {Qt::Key_Up, "dizai5", "55"},    // no upper bead counts: nothing goes up
        {Qt::Key_Down, "dizai7", "105"}, // the upper bead by the beam comes down
        {Qt::Key_Up, "dizai7", "55"},    // the lower deck is full: the upper bead goes back
        {Qt::Key_Right, "unite6", "55"}, // the units rod, at the same height
        {Qt::Key_Right, "unite6", "55"}, // no rod further right
    };
    ASSERT_EQ(focus(), boule(QStringLiteral("unite7"))) << nomFocus();
    for (const Pas& p : pas) {
        touche(p.key);
        EXPECT_EQ(nomFocus(), p.apres);
        EXPECT_EQ(u.Label2->text(), QString::fromLatin1(p.valeur)) << p.apres;
    }
    // Space clicks the bead under the ring; Enter too.
    touche(Qt::Key_Space);
    EXPECT_EQ(u.Label2->text(), QStringLiteral("60"));
    touche(Qt::Key_Return);
    EXPECT_EQ(u.Label2->text(), QStringLiteral("55"));
}

// Placing 7 took nine keys: the ring went bead by bead and Space moved each.
TEST_F(ClavierTest, SevenIsPlacedInThreeKeysAndValidatedInTwo) {
    Ui::TForm1& u = form->ui();
    touche(Qt::Key_Down); // Léa
    touche(Qt::Key_Tab);
    touche(Qt::Key_Return); // "Jouer"
    passer(form->ecranConsigne());
    fakes.random.queued = {7, 3};
    touche(Qt::Key_Space); // "Commencer"
    ASSERT_EQ(form->etat().nombreCible, 7);
    const Qt::Key touches[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up};
    for (Qt::Key k : touches)
        touche(k);
    EXPECT_EQ(u.Label2->text(), QStringLiteral("7"));
    touche(Qt::Key_Tab);
    EXPECT_EQ(focus(), u.Image2) << nomFocus();
    touche(Qt::Key_Return);
    EXPECT_EQ(form->etat().points, 1);
}

// After the instruction the ring was on a bead: it is on "Commencer", whatever
// brought the level (Jouer, Continuer, the level commands).
TEST_F(ClavierTest, AfterTheInstructionTheFocusIsOnCommencer) {
    Ui::TForm1& u = form->ui();
    const struct {
        const char* nom;
        std::function<void()> geste;
    } chemins[] = {
        {"Jouer", [&] { u.BitBtn1->click(); }},
        {"Continuer",
         [&] {
             touche(Qt::Key_Space); // "Commencer"
             for (int tic = 0; tic < exercises::ticsParSerie; ++tic)
                 form->Timer2Timer();
             QCoreApplication::processEvents();
             passer(form->ecranFin());
             QCoreApplication::processEvents();
             ASSERT_EQ(focus(), u.centralwidget) << nomFocus();
             touche(Qt::Key_Tab);
             ASSERT_EQ(focus(), u.BitBtn2) << nomFocus();
             touche(Qt::Key_Return); // "Continuer"
         }},
        {"NiveauSuivant",
         [&] {
             touche(Qt::Key_Space);
             u.MenuItem9->trigger();
         }},
        {"NiveauPrecedent",
         [&] {
             touche(Qt::Key_Space);
             u.MenuItem5->trigger();
         }},
    };
    form->ui().ComboBox1->setEditText(QStringLiteral("Léa"));
    for (const auto& c : chemins) {
        SCOPED_TRACE(c.nom);
        c.geste();
        QCoreApplication::processEvents();
        EXPECT_EQ(focus(), form->ecranConsigne()) << nomFocus();
        passer(form->ecranConsigne());
        QCoreApplication::processEvents();
        EXPECT_FALSE(u.CommenceImg->isHidden());
        EXPECT_EQ(focus(), u.CommenceImg) << nomFocus();
    }
}

// The loudspeaker was never reached by Tab.
TEST_F(ClavierTest, TabReachesTheLoudspeakerDuringAQuestion) {
    Ui::TForm1& u = form->ui();
    form->ui().ComboBox1->setEditText(QStringLiteral("Léa"));
    u.BitBtn1->click();
    passer(form->ecranConsigne());
    touche(Qt::Key_Space); // "Commencer"
    ASSERT_TRUE(u.CommenceImg->isHidden());
    QStringList vus;
    for (int i = 0; i < 12 && focus() != u.Image3; ++i) {
        touche(Qt::Key_Tab);
        vus << QString::fromStdString(nomFocus());
    }
    ASSERT_EQ(focus(), u.Image3) << vus.join(QLatin1Char(' ')).toStdString();
    fakes.sounds.played.clear();
    touche(Qt::Key_Space);
    EXPECT_EQ(fakes.sounds.played, QStringList{res::consignePlacer});
    // Shift+Tab comes back the same way.
    touche(Qt::Key_Backtab);
    EXPECT_NE(focus(), u.Image3);
}

// Space started the game from a focus nobody could see: every control the
// keyboard reaches shows a ring around it.
TEST_F(ClavierTest, EveryControlShowsItsFocus) {
    Ui::TForm1& u = form->ui();
    QWidget* anneau = form->findChild<QWidget*>(QStringLiteral("anneauFocus"));
    ASSERT_NE(anneau, nullptr);
    const auto montre = [&](QWidget* w) {
        if (qobject_cast<QComboBox*>(w->parentWidget()))
            w = w->parentWidget(); // the roster's field stands for the roster
        if (auto* image = qobject_cast<PictureButton*>(w))
            return image->hasFocus(); // draws its own ring
        return anneau->isVisible() && anneau->parentWidget() == w->parentWidget() &&
               anneau->geometry().contains(w->geometry());
    };
    // Round the welcome screen, then the play screen.
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(focus(), nullptr);
        EXPECT_TRUE(montre(focus())) << nomFocus();
        touche(Qt::Key_Tab);
    }
    form->ui().ComboBox1->setEditText(QStringLiteral("Léa"));
    gestes::jouerAuNiveau(*form, 2); // a writing level: the answer field
    touche(Qt::Key_Space);
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(focus(), nullptr);
        EXPECT_TRUE(montre(focus())) << nomFocus();
        touche(Qt::Key_Tab);
    }
    // The ring is drawn: dark blue pixels around "Jouer".
    u.BitBtn6->click();
    u.Button3->click();
    u.BitBtn1->setEnabled(true);
    u.BitBtn1->setFocus(Qt::TabFocusReason);
    const QImage image = u.Entree->grab().toImage();
    const QRect autour = u.BitBtn1->geometry().adjusted(-4, -4, 4, 4);
    int bleus = 0;
    for (int x = autour.left(); x <= autour.right(); ++x)
        bleus += QColor(image.pixel(x, autour.top() + 1)) == QColor(0x0D, 0x2A, 0xA8);
    EXPECT_GT(bleus, autour.width() / 2);
}

TEST_F(ClavierTest, HiddenAndCoveredWidgetsNeverTakeTheFocus) {
    // Tab round the welcome screen: nothing of the play area behind it.
    for (int i = 0; i < 12; ++i) {
        touche(Qt::Key_Tab);
        ASSERT_NE(focus(), nullptr);
        EXPECT_TRUE(form->ui().Entree->isAncestorOf(focus())) << nomFocus();
        EXPECT_TRUE(focus()->isVisible()) << nomFocus();
    }
}

TEST_F(ClavierTest, ShortcutsReachTheirCommands) {
    // F11 switches full screen on and off.
    touche(Qt::Key_F11);
    EXPECT_TRUE(form->windowState() & Qt::WindowFullScreen);
    touche(Qt::Key_F11);
    EXPECT_FALSE(form->windowState() & Qt::WindowFullScreen);
    // The menus carry their mnemonic letters.
    EXPECT_EQ(form->ui().MenuItem3->title(), QStringLiteral("&Fichier"));
    EXPECT_EQ(form->ui().MenuItem7->title(), QStringLiteral("&Différencier"));
    EXPECT_EQ(form->ui().MenuItem1->title(), QStringLiteral("&Information"));
    // Ctrl+Q is "Quitter" of the menu, with its save.
    touche(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(fakes.lifecycle.quits, 1);
}

// ---- Names read by assistive technology ----

QString nomAccessible(QWidget* w) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QStringLiteral("(aucune interface)");
}

class NomsTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        creerFenetre();
    }
};

TEST_F(NomsTest, EveryPictureFieldAndListHasItsFrenchName) {
    const struct {
        const char* widget;
        const char* nom;
    } rows[] = {
        {"Image1", "Boulier"},
        {"Image2", "Valider la réponse"},
        {"Image3", "Écouter la consigne"},
        {"Image4", "Logo de l'éditeur"},
        {"Image6", "Deux joueurs"},
        {"CommenceImg", "Commencer"},
        {"Edit1", "Ta réponse"},
        {"Edit2", "Nom du nouveau joueur"},
        {"ComboBox1", "Qui joue ?"},
        {"ListBox1", "Tes résultats"},
        {"Label2", "Nombre montré par le boulier"},
        {"Label6", "Nombre à placer"},
    };
    for (const auto& r : rows) {
        QWidget* w = form->trouver(QString::fromLatin1(r.widget));
        ASSERT_NE(w, nullptr) << r.widget;
        EXPECT_EQ(nomAccessible(w), QString::fromUtf8(r.nom)) << r.widget;
    }
    // Pictures that act are buttons; the others are graphics.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->ui().CommenceImg)->role(),
              QAccessible::Button);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->ui().Image1)->role(),
              QAccessible::Graphic);
}

TEST_F(NomsTest, ABeadSaysItsRodItsNumberItsWorthAndWhetherItCounts) {
    form->BitBtn6Click();
    const struct {
        const char* boule;
        const char* clic; // clicked before reading; nullptr: none
        const char* nom;
    } rows[] = {
        {"centa1", nullptr, "Boule 1 de la tige des centaines, vaut 1, ne compte pas"},
        {"dizai7", nullptr, "Boule 7 de la tige des dizaines, vaut 5, ne compte pas"},
        {"unite3", "unite3", "Boule 3 de la tige des unités, vaut 1, compte"},
        {"unite1", nullptr, "Boule 1 de la tige des unités, vaut 1, compte"},
        {"unite4", nullptr, "Boule 4 de la tige des unités, vaut 1, ne compte pas"},
        {"dizai6", "dizai6", "Boule 6 de la tige des dizaines, vaut 5, compte"},
    };
    for (const auto& r : rows) {
        if (r.clic)
            QTest::mouseClick(form->trouver(QString::fromLatin1(r.clic)), Qt::LeftButton, {},
                              QPoint(45, 31));
        EXPECT_EQ(nomAccessible(form->trouver(QString::fromLatin1(r.boule))),
                  QString::fromUtf8(r.nom));
    }
}

TEST_F(NomsTest, TheGaugeSaysTheTimeElapsedAndTheScore) {
    const struct {
        int tics;
        int score;
        const char* nom;
    } rows[] = {
        {0, 0, "Temps écoulé : 0 %, score : 0 point"},
        {37, 1, "Temps écoulé : 37 %, score : 1 point"},
        {100, 22, "Temps écoulé : 100 %, score : 22 points"},
    };
    // The rows in the order of time: the series timer's ticks bring each one.
    for (const auto& r : rows) {
        while (form->etat().compteurTemps < r.tics)
            form->proteger([this] { form->Timer2Timer(); });
        ASSERT_EQ(form->etat().compteurTemps, r.tics);
        form->lescore(r.score);
        EXPECT_EQ(nomAccessible(form->ui().gauge), QString::fromUtf8(r.nom));
    }
}

} // namespace
