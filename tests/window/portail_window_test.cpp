// The adult gate through the main window, offscreen: the question it asks,
// the pause after three wrong answers, the level commands that ask it every
// time, and every way it closes again (the adult's windows closed, a series
// started, a minute without input, the welcome screen). The gate's boxes are
// answered by an adult who computes the product asked, so that the tests do
// not depend on the draw.
#include "tests/support/cas.h"
#include "tests/support/formfixture.h"
#include "ui_tform1.h"
#include "window/ecranconsigne.h"
#include "window/parametresclasse.h"

#include <QAction>
#include <QComboBox>
#include <QMap>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabletEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QByteArray parametres("oui\n1\nMaju\n4\n1\n26\n");
const QRegularExpression
    produit(QStringLiteral("^Pour continuer, écris le résultat de (\\d+) × (\\d+)\\.$"));

enum class Reponse { Juste, Fausse, Annulee };

// Answers the gate's questions as queued: the product asked, one more than
// it, or the box cancelled (once the queue is empty too). Keeps every
// question and message, as FakeDialogs does.
class Adulte : public FakeDialogs {
public:
    std::optional<QString> ask(QWidget*, const QString& question) override {
        questions << question;
        const QRegularExpressionMatch m = produit.match(question);
        if (reponses.empty() || !m.hasMatch())
            return std::nullopt;
        const Reponse r = reponses.front();
        reponses.pop_front();
        const int juste = m.captured(1).toInt() * m.captured(2).toInt();
        if (r == Reponse::Annulee)
            return std::nullopt;
        return QString::number(r == Reponse::Juste ? juste : juste + 1);
    }
    std::deque<Reponse> reponses;
};

class PortailAdulteFenetre : public FormFixture {
protected:
    // Zoé at `niveau` with these settings, chosen, "Jouer" pressed: the ready screen.
    void demarrer(int niveau, const QByteArray& reglages = {}) {
        eleve(QStringLiteral("Zoé"), niveau);
        ecrireFichier("Eleves/ZRKT1/Param/Zoé.param", parametres + reglages);
        form = std::make_unique<TForm1>(Services{adulte, fakes.clock, fakes.random, fakes.sounds,
                                                 fakes.lifecycle, fakes.classSummary, fakes.disk},
                                        ressources());
        form->show();
        choisir(QStringLiteral("Zoé"));
        ui().BitBtn1->click();
    }
    // The level's instruction read and the start picture clicked.
    void commencerSerie() {
        form->ecranConsigne()->armer();
        form->ecranConsigne()->fermer();
        form->proteger([this] { form->CommenceImgClick(); });
    }
    // In a series, "Compteurs d'ordre" behind the gate, answered rightly: the
    // gate stays open with no window of the adult's.
    void ouvrirParLesCompteurs() {
        adulte.reponses = {Reponse::Juste};
        ui().MenuItem10->trigger();
        ASSERT_FALSE(ui().Label8->isHidden());
        ASSERT_TRUE(form->portail().ouvert());
    }
    // "Paramètres de la classe…" with this answer to the gate.
    ParametresClasse* parametresClasse(Reponse r) {
        adulte.reponses = {r};
        ui().MenuItem8->trigger();
        return form->parametresClasse();
    }
    // A closed window's deferred deletion done, as the event loop would before the next click.
    static void supprimerFermees() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void avancer(qint64 ms) {
        const qint64 t = fakes.clock.currentMSecs() + ms;
        fakes.clock.secs = t / 1000;
        fakes.clock.ms = t % 1000;
    }

    Adulte adulte;
};

} // namespace

// ---- The question ----

// One product of 6 to 9 out of 16: "56" typed every time opened the gate one
// time in 8. Every question the draw can give is asked here, through the
// window, and the most frequent answer must open it less than once in 50.
TEST_F(PortailAdulteFenetre, NoAnswerTypedEveryTimeOpensTheGateOneTimeInFifty) {
    demarrer(3);
    fakes.random.bounds.clear();
    ui().MenuItem8->trigger(); // cancelled; the draw's bounds recorded
    const std::vector<int> bornes = fakes.random.bounds;
    ASSERT_FALSE(bornes.empty());

    QMap<int, int> parResultat;
    int questions = 0;
    std::vector<int> tirage(bornes.size(), 0);
    for (bool suite = true; suite;) {
        fakes.random.queued.assign(tirage.begin(), tirage.end());
        ui().MenuItem8->trigger();
        ASSERT_TRUE(fakes.random.queued.empty()) << "the same draws each time";
        const QRegularExpressionMatch m = produit.match(adulte.questions.last());
        ASSERT_TRUE(m.hasMatch()) << adulte.questions.last().toStdString();
        const int a = m.captured(1).toInt();
        const int b = m.captured(2).toInt();
        EXPECT_TRUE(a >= 10 && a <= 99 && b >= 2 && b <= 9)
            << "two digits by one digit: " << adulte.questions.last().toStdString();
        ++parResultat[a * b];
        ++questions;
        // The next draw: the last value counts up first, as an odometer.
        suite = false;
        for (std::size_t i = tirage.size(); i-- > 0 && !suite;) {
            suite = ++tirage[i] < bornes[i];
            if (!suite)
                tirage[i] = 0;
        }
    }
    int plusFrequent = 0;
    for (int n : parResultat)
        plusFrequent = std::max(plusFrequent, n);
    EXPECT_LT(plusFrequent * 50, questions)
        << plusFrequent << " of " << questions << " questions share one answer";
    EXPECT_FALSE(form->portail().ouvert());
    EXPECT_TRUE(adulte.messages.isEmpty()) << "a cancelled box is no wrong answer";
}

// ---- Three wrong answers ----

struct CasErreurs {
    const char* nom;
    std::vector<Reponse> reponses;
    bool pause; // the next try is refused
};

class ErreursPortail : public PortailAdulteFenetre,
                       public ::testing::WithParamInterface<CasErreurs> {};

// Through a level command kept for the teacher, which asks every time.
TEST_P(ErreursPortail, TheThirdWrongAnswerInARowStartsAPause) {
    demarrer(3, "commandes=maitre\n");
    for (Reponse r : GetParam().reponses) {
        adulte.reponses = {r};
        ui().MenuItem9->trigger(); // "Niveau suivant"
    }
    const qsizetype posees = adulte.questions.size();
    const int niveau = form->partie().etat().niveau;
    adulte.reponses = {Reponse::Juste};
    ui().MenuItem9->trigger();
    EXPECT_EQ(adulte.questions.size(), GetParam().pause ? posees : posees + 1);
    EXPECT_EQ(form->partie().etat().niveau, GetParam().pause ? niveau : niveau + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Suites, ErreursPortail,
    ::testing::Values(
        CasErreurs{"threeWrong", {Reponse::Fausse, Reponse::Fausse, Reponse::Fausse}, true},
        CasErreurs{
            "aRightAnswerCountsAgainFromZero",
            {Reponse::Fausse, Reponse::Fausse, Reponse::Juste, Reponse::Fausse, Reponse::Fausse},
            false},
        CasErreurs{"aCancelledBoxIsNoAnswer",
                   {Reponse::Fausse, Reponse::Fausse, Reponse::Annulee, Reponse::Annulee},
                   false}),
    cas::nomDuCas);

// The pause says so when it starts, and while it lasts the gate's box tells
// how long is left instead of asking; it lasts 30 s, and then the count of
// wrong answers starts again from zero.
TEST_F(PortailAdulteFenetre, ThePauseTellsHowLongIsLeftAndEndsAfterThirtySeconds) {
    demarrer(3);
    adulte.reponses = {Reponse::Fausse, Reponse::Fausse, Reponse::Fausse};
    for (int i = 0; i < 3; ++i)
        ui().MenuItem8->trigger();
    EXPECT_EQ(adulte.messages.join('\n').toStdString(),
              "Trois réponses fausses : attends 30 secondes avant une nouvelle question.");
    avancer(12'000);
    ui().MenuItem8->trigger();
    avancer(17'200); // 29.2 s
    ui().MenuItem8->trigger();
    EXPECT_EQ(adulte.questions.size(), 3) << "no question during the pause";
    EXPECT_EQ(adulte.messages.mid(1).join('\n').toStdString(),
              "Trois réponses fausses : attends 18 secondes avant une nouvelle question.\n"
              "Trois réponses fausses : attends 1 seconde avant une nouvelle question.");

    avancer(800); // 30 s
    adulte.reponses = {Reponse::Fausse, Reponse::Fausse, Reponse::Juste};
    for (int i = 0; i < 3; ++i)
        ui().MenuItem8->trigger();
    EXPECT_EQ(adulte.questions.size(), 6);
    EXPECT_EQ(adulte.messages.size(), 3) << "two wrong answers after the pause start none";
    EXPECT_NE(form->parametresClasse(), nullptr);
}

// ---- Asked every time ----

TEST_F(PortailAdulteFenetre, ALevelCommandKeptForTheTeacherAsksEveryTime) {
    demarrer(3, "commandes=maitre\n");
    adulte.reponses = {Reponse::Juste, Reponse::Juste};
    ui().MenuItem9->trigger();
    ui().MenuItem9->trigger();
    EXPECT_EQ(form->partie().etat().niveau, 5);
    EXPECT_EQ(adulte.questions.size(), 2);
    EXPECT_FALSE(form->portail().ouvert()) << "a level command leaves nothing open behind it";
    // Even with the gate opened for the counters.
    commencerSerie();
    ouvrirParLesCompteurs();
    adulte.reponses = {Reponse::Annulee};
    ui().MenuItem5->trigger(); // "Niveau précédent"
    EXPECT_EQ(adulte.questions.size(), 4);
    EXPECT_EQ(form->partie().etat().niveau, 5);
}

// ---- Closing ----

// The class settings opened from the welcome screen and closed: the next
// pupil found them, and "Compteurs d'ordre" in her series, with no question.
struct CasFenetre {
    const char* nom;
    std::function<void(ParametresClasse*)> fermer;
    bool ferme = true; // the gate closed
};

class FenetresPortail : public PortailAdulteFenetre,
                        public ::testing::WithParamInterface<CasFenetre> {};

TEST_P(FenetresPortail, TheGateClosesWithTheAdultsWindow) {
    demarrer(3);
    ParametresClasse* p = parametresClasse(Reponse::Juste);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(form->portail().ouvert());
    GetParam().fermer(p);
    EXPECT_EQ(form->portail().ouvert(), !GetParam().ferme);
    EXPECT_EQ(form->portail().minuterie().isActive(), !GetParam().ferme);
    supprimerFermees();
    ui().MenuItem8->trigger(); // cancelled
    EXPECT_EQ(adulte.questions.size(), GetParam().ferme ? 2 : 1) << "asked again";
}

INSTANTIATE_TEST_SUITE_P(
    Fermetures, FenetresPortail,
    ::testing::Values(CasFenetre{"classSettingsClosed", [](ParametresClasse* p) { p->close(); }},
                      CasFenetre{"classSettingsEscape",
                                 [](ParametresClasse* p) { QTest::keyClick(p, Qt::Key_Escape); }},
                      CasFenetre{"archivesClosed",
                                 [](ParametresClasse* p) {
                                     p->boutonArchives()->click();
                                     ASSERT_NE(p->fenetreArchives(), nullptr);
                                     p->fenetreArchives()->close();
                                 }},
                      CasFenetre{"classSettingsClosedUnderTheArchives",
                                 [](ParametresClasse* p) {
                                     p->boutonArchives()->click();
                                     p->close();
                                 }},
                      // A drop-down list is no window of the adult's.
                      CasFenetre{"dropDownListClosed",
                                 [](ParametresClasse* p) {
                                     p->colonne()->showPopup();
                                     p->colonne()->hidePopup();
                                 },
                                 false}),
    cas::nomDuCas);

TEST_F(PortailAdulteFenetre, StartingASeriesClosesTheGate) {
    demarrer(2);
    commencerSerie();
    ouvrirParLesCompteurs();
    for (int i = 0; i < 100; ++i)
        form->proteger([this] { form->Timer2Timer(); });
    ASSERT_FALSE(ui().Fini->isHidden());
    ui().BitBtn2->click(); // "Continuer"
    commencerSerie();
    EXPECT_FALSE(form->portail().ouvert());
    ui().MenuItem10->trigger(); // cancelled
    EXPECT_EQ(adulte.questions.size(), 2);
    EXPECT_TRUE(ui().Label8->isHidden());
}

struct CasRetour {
    const char* nom;
    std::function<void(TForm1&)> revenir;
};

class RetoursPortail : public PortailAdulteFenetre,
                       public ::testing::WithParamInterface<CasRetour> {};

TEST_P(RetoursPortail, TheWelcomeScreenClosesTheGate) {
    demarrer(2);
    commencerSerie();
    ouvrirParLesCompteurs();
    GetParam().revenir(*form);
    EXPECT_FALSE(ui().Entree->isHidden());
    EXPECT_FALSE(form->portail().ouvert());
}

INSTANTIATE_TEST_SUITE_P(
    Chemins, RetoursPortail,
    ::testing::Values(CasRetour{"chooseAPlayer", [](TForm1& f) { f.ui().MenuItem6->trigger(); }},
                      CasRetour{"anotherPlayer",
                                [](TForm1& f) {
                                    for (int i = 0; i < 100; ++i)
                                        f.proteger([&f] { f.Timer2Timer(); });
                                    f.ui().BitBtn3->click();
                                }}),
    cas::nomDuCas);

// ---- A minute without input ----

struct CasInactivite {
    const char* nom;
    std::function<void(TForm1&)> geste; // at 40 s; none for no input
};

namespace {

// A pen touching the screen, as a whiteboard's.
void stylet(TForm1& f) {
    const QPointingDevice crayon(
        QStringLiteral("stylet"), 42, QInputDevice::DeviceType::Stylus,
        QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 1);
    QWidget* w = f.centralWidget();
    const QPointF ici(10, 10);
    QTabletEvent e(QEvent::TabletPress, &crayon, ici, w->mapToGlobal(ici), 0.5, 0, 0, 0, 0, 0,
                   Qt::NoModifier, Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::sendEvent(w, &e);
}

void souris(TForm1& f) {
    QWidget* w = f.centralWidget();
    const QPointF ici(20, 20);
    QMouseEvent e(QEvent::MouseMove, ici, w->mapToGlobal(ici), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

class InactivitePortail : public PortailAdulteFenetre,
                          public ::testing::WithParamInterface<CasInactivite> {};

// The timer's handler is called by hand after the clock moved: open at 0 s,
// an input at 40 s keeps it open at 61 s and closes it at 100 s; without
// input it is closed at 61 s.
TEST_P(InactivitePortail, AMinuteWithoutInputClosesTheGate) {
    demarrer(2);
    commencerSerie();
    ouvrirParLesCompteurs();
    PortailAdulte& portail = form->portail();
    EXPECT_TRUE(portail.minuterie().isActive());
    const bool geste = static_cast<bool>(GetParam().geste);
    avancer(40'000);
    if (geste)
        GetParam().geste(*form);
    avancer(21'000);
    portail.verifierInactivite();
    EXPECT_EQ(portail.ouvert(), geste);
    EXPECT_EQ(portail.minuterie().isActive(), geste);
    if (geste) {
        EXPECT_LE(portail.minuterie().interval(), 39'000) << "due a minute after the input";
        avancer(39'000);
        portail.verifierInactivite();
        EXPECT_FALSE(portail.ouvert());
    }
    ui().MenuItem10->trigger(); // hides the counters: no question
    ui().MenuItem10->trigger(); // cancelled
    EXPECT_EQ(adulte.questions.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Gestes, InactivitePortail,
    ::testing::Values(CasInactivite{"noInput", {}},
                      CasInactivite{"key", [](TForm1& f) { QTest::keyClick(&f, Qt::Key_Shift); }},
                      CasInactivite{"mouseMoved", souris}, CasInactivite{"pen", stylet}),
    cas::nomDuCas);

// The timer held back (a machine put to sleep and woken): the gate asked
// after the minute asks again, without waiting for the timer.
TEST_F(PortailAdulteFenetre, TheGateAskedAfterTheMinuteAsksAgainBeforeTheTimerFires) {
    demarrer(2);
    commencerSerie();
    ouvrirParLesCompteurs();
    ui().MenuItem10->trigger(); // hides the counters
    avancer(60'000);
    ui().MenuItem10->trigger(); // cancelled
    EXPECT_EQ(adulte.questions.size(), 2);
    EXPECT_FALSE(form->portail().ouvert());
}
