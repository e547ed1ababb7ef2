// Exercises through the main window: whole series from the choice of a pupil
// to the saved line, the gauge as it is drawn tick by tick, the draw of the
// numbers asked, the answer field's keys, the busy flag, the pictures that
// swap under the mouse, and the learning mode.
#include "exercises/niveaux.h"
#include "services/resourcenames.h"
#include "tests/support/cas.h"
#include "tests/support/formfixture.h"
#include "tests/support/gestes.h"
#include "ui_tform1.h"
#include "window/ecranfin.h"
#include "window/jaugewidget.h"
#include "window/picturebutton.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

namespace {

// These colours are compared exactly with pixels read back from rendered widgets: white is the
// answer field with no wrong answer, orange the field after one, and lime the bar of the gauge.
const QColor blanc(255, 255, 255);
const QColor citron(0, 255, 0);
const QColor orange(251, 167, 12);
// First line of the end text; each test adds a line feed and the sentence that gives the points.
// The strings here must match the interface letter for letter, accents included.
const QString finDeSerie = QStringLiteral("C'est fini pour cette fois.");
const QString rienEcrit = QStringLiteral("Tu n'as rien écrit.");
const QString consignePlacer = QStringLiteral("Place correctement les boules du boulier");
const QString consigneEcrire = QStringLiteral("Écris le nombre représenté.");

class ExercicesFenetre : public FormFixture {
protected:
    // Bytes of a pupil's file before any series is saved, for example "*_*", "3" and "Tes
    // résultats :" at level 3. The accent is spelt as its two UTF-8 bytes, so the comparison
    // doesn't depend on how this source is encoded. A saved series replaces the first line with
    // "Ton niveau :", so equality with this text shows that nothing was written.
    static QByteArray contenuInitial(int niveau) {
        return "*_*\n" + QByteArray::number(niveau) + "\nTes r\xc3\xa9sultats :\n";
    }

    // Goes through real key events rather than setText, so the field's filtering of keys and its
    // handling of Return are exercised too. It doesn't empty the field first: after a wrong answer
    // it relies on the field replacing the old text at the next digit.
    void taper(const QString& texte) {
        QTest::keyClicks(ui().Edit1, texte);
        QTest::keyClick(ui().Edit1, Qt::Key_Return);
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The test then goes on
    // with the bead unclicked and fails later on the abacus value.
    void cliquerBoule(const QString& nom) {
        auto* b = form->trouverComme<PictureButton>(nom);
        ASSERT_NE(b, nullptr) << nom.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Sets `n` on an abacus at rest with the mouse, as a pupil would; each
    // bead must be there.
    void placer(int n) {
        for (const QString& boule : gestes::boulesPour(n))
            cliquerBoule(boule);
    }

    // The right answer to the question shown, given as the pupil gives it.
    void repondreJuste() {
        // The answer is taken from what the pupil can see, the label with the number or the beads,
        // and not from nombreCible. A window that showed one number and judged another would
        // therefore fail the tests.
        if (form->etat().modeExercice == exercises::Exercice::Placer) {
            placer(ui().Label6->text().toInt());
            valider();
        } else {
            taper(QString::number(form->valeurBoulier()));
        }
    }

    // Can be called twice in a row: at a placing level no bead is moved, so the abacus still shows
    // 0, and at a writing level the second "0" replaces the first.
    void repondreFaux() {
        if (form->etat().modeExercice == exercises::Exercice::Placer)
            valider(); // the abacus at rest shows 0, never asked
        else
            taper(QStringLiteral("0"));
    }

    // Calls the tick handler directly, so a hundred ticks take no real time and their number is
    // exact. It doesn't look at whether the timer is running.
    void tics(int n) {
        for (int i = 0; i < n; ++i)
            form->Timer2Timer();
    }

    // The colour the field really shows, read from its rendering (inside its frame, beside the
    // text).
    static QColor fond(QWidget* w) { return QColor(w->grab().toImage().pixel(6, w->height() / 2)); }

    // QImage counts two images of different formats as unequal even when their pixels agree, so
    // both are brought to one format before they are compared.
    static bool memeImage(const QPixmap& a, const QPixmap& b) {
        return a.toImage().convertToFormat(QImage::Format_ARGB32) ==
               b.toImage().convertToFormat(QImage::Format_ARGB32);
    }
};

// ---- A whole series ----

struct CasSerie {
    const char* nom;
    // An odd level is a placing level and an even one a writing level; the test derives the
    // expected exercise from this number alone.
    int niveau;
    int points;
    int intervalle;    // ms between two ticks at that level
    // Can be 25, one more than the last level: that is what is stored after level 24 is passed,
    // and "Continuer" then brings the level back to 24.
    int niveauApres;   // `niveau` once the series is saved
    const char* ligne; // the line saved, or nullptr
    const char* bilan; // below "C'est fini pour cette fois." in the end box
};

// GoogleTest finds this overload through the type's namespace, so it must stay in the same one as
// the struct. It makes a failure print the name of the case instead of the raw bytes of the
// struct.
void PrintTo(const CasSerie& c, std::ostream* os) {
    *os << c.nom;
}

// The pairs with 21 and 20 points stand on both sides of the pass mark, once for each kind of
// exercise. The end text writes "1 point" and "0 point" in the singular, while the saved line
// keeps "1 points". With 0 points no line is saved, whichever the exercise.
const CasSerie casSeries[] = {
    {"placing21PointsPassToTheNextLevel", 3, 21, 1337, 4, "5-3-24->Niveau 3 : 21 points.",
     "Bravo ! Tu as 21 points : tu passes au niveau 4."},
    {"placing20PointsStayAtTheLevel", 3, 20, 1337, 3, "5-3-24->Niveau 3 : 20 points.",
     "Tu as 20 points. Il en faut 21 pour passer au niveau suivant."},
    {"writing21PointsPassToTheNextLevel", 4, 21, 1337, 5, "5-3-24->Niveau 4 : 21 points.",
     "Bravo ! Tu as 21 points : tu passes au niveau 5."},
    {"writing20PointsStayAtTheLevel", 4, 20, 1337, 4, "5-3-24->Niveau 4 : 20 points.",
     "Tu as 20 points. Il en faut 21 pour passer au niveau suivant."},
    {"lastLevelWith21PointsStoresLevel25", 24, 21, 1537, 25, "5-3-24->Niveau 24 : 21 points.",
     "Bravo ! Tu as 21 points : tu as réussi le dernier niveau."},
    {"placing1PointIsSingular", 1, 1, 1137, 1, "5-3-24->Niveau 1 : 1 points.",
     "Tu as 1 point. Il en faut 21 pour passer au niveau suivant."},
    {"noPointAtAPlacingLevelWritesNothing", 1, 0, 1137, 1, nullptr,
     "Tu as 0 point. Il en faut 21 pour passer au niveau suivant."},
    {"noPointAtAWritingLevelWritesNothing", 2, 0, 1137, 2, nullptr,
     "Tu as 0 point. Il en faut 21 pour passer au niveau suivant."},
};

// WithParamInterface adds only the parameter. ExercicesFenetre is already a GoogleTest fixture, so
// TestWithParam would bring in a second ::testing::Test base.
class SerieComplete : public ExercicesFenetre, public ::testing::WithParamInterface<CasSerie> {};

// The steps depend on each other and run in the order a pupil meets them: choice, instruction,
// start picture, two wrong answers with the answer shown, the right answers, the hundred ticks,
// the saved file, then "Continuer". The ASSERTs guard the states without which the later checks
// would mean nothing.
TEST_P(SerieComplete, RunsFromJouerToTheSavedLineAndContinues) {
    const CasSerie& cas = GetParam();
    const bool placement = cas.niveau % 2 == 1;
    eleve(QStringLiteral("Zoé"), cas.niveau);
    ouvrir();
    choisir(QStringLiteral("Zoé"));
    ASSERT_EQ(form->etat().joueur, QStringLiteral("Zoé"));
    ASSERT_EQ(form->etat().niveau, cas.niveau);
    ASSERT_TRUE(ui().BitBtn1->isEnabled());

    // "Jouer": the instruction, then the start picture.
    ui().BitBtn1->click();
    EXPECT_EQ(consigneMontree(), placement ? consignePlacer : consigneEcrire);
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    EXPECT_TRUE(ui().Entree->isHidden());
    EXPECT_FALSE(ui().CommenceImg->isHidden());
    EXPECT_EQ(ui().Edit1->isHidden(), placement);
    // Preparing a level greys "Jouer" and sets the interval of the timer, but the timer starts
    // only with the start picture. Time spent on the instruction doesn't count in the series.
    EXPECT_FALSE(ui().BitBtn1->isEnabled());
    EXPECT_FALSE(form->minuterieSerie().isActive());
    EXPECT_EQ(form->minuterieSerie().interval(), cas.intervalle);

    commencer();
    EXPECT_TRUE(ui().CommenceImg->isHidden());
    EXPECT_TRUE(form->minuterieSerie().isActive());
    EXPECT_EQ(form->etat().points, 0);
    EXPECT_EQ(form->etat().compteurTemps, 0);
    EXPECT_FALSE(ui().Image2->isHidden());
    EXPECT_EQ(ui().Label6->isHidden(), !placement);

    // Two wrong answers, the answer shown, then the next question.
    repondreFaux();
    EXPECT_EQ(form->etat().essaisRates, 1);
    EXPECT_TRUE(ui().Button2->isHidden());
    // Checked at the placing levels too, where the field is hidden: grab() renders a widget that
    // isn't shown, and the colour is set there all the same.
    EXPECT_EQ(fond(ui().Edit1), orange);
    repondreFaux();
    EXPECT_EQ(form->etat().essaisRates, 2);
    ASSERT_FALSE(ui().Button2->isHidden());
    // Read before the answer is revealed, so the checks below prove that revealing it keeps the
    // same question. "La suite" moves on to the next one.
    const int demande = form->etat().nombreCible;
    ui().Button2->click();
    EXPECT_TRUE(ui().Image2->isHidden());
    EXPECT_TRUE(ui().Button2->isHidden());
    EXPECT_FALSE(ui().BitBtn5->isHidden());
    EXPECT_FALSE(ui().Label2->isHidden());
    EXPECT_EQ(ui().Label2->text(), QString::number(demande));
    // At a placing level the abacus still showed 0 after the two wrong answers, so this proves
    // that the beads were set to the answer for the pupil.
    EXPECT_EQ(form->valeurBoulier(), demande);
    ui().BitBtn5->click();
    EXPECT_TRUE(ui().BitBtn5->isHidden());
    EXPECT_FALSE(ui().Image2->isHidden());
    // A question whose answer was shown earns nothing, and the count of wrong tries starts again
    // from 0 for the next one.
    EXPECT_EQ(form->etat().points, 0);
    EXPECT_EQ(form->etat().essaisRates, 0);

    // ASSERT stops at the first answer that isn't counted, so one lost point doesn't produce a
    // failure for each question after it. With 0 points expected the loop doesn't run at all.
    for (int k = 1; k <= cas.points; ++k) {
        repondreJuste();
        ASSERT_EQ(form->etat().points, k);
        EXPECT_EQ(ui().gauge->score(), k);
    }
    // One "well done" sound per point and one "again" sound per wrong answer. The two wrong
    // answers above are the only ones, and revealing the answer plays neither sound.
    EXPECT_EQ(fakes.sounds.played.count(res::sonBien), cas.points);
    EXPECT_EQ(fakes.sounds.played.count(res::sonEncore), 2);

    // The series ends at the hundredth tick, not before.
    tics(99);
    const QString messageFin = finDeSerie + QLatin1Char('\n') + QString::fromUtf8(cas.bilan);
    EXPECT_EQ(finMontree(), QString());
    EXPECT_TRUE(ui().Fini->isHidden());
    EXPECT_TRUE(form->minuterieSerie().isActive());

    // Emptied so that the exact list below holds only what the last tick plays. The failure voice
    // is the same sound as for a wrong answer, so the two earlier ones would otherwise be mixed
    // in.
    fakes.sounds.played.clear();
    tics(1);
    // The result, big over the play area, heard: a tune for a level passed, else the voice.
    EXPECT_EQ(finMontree(), messageFin);
    EXPECT_EQ(form->ecranFin()->score()->text(), QString::number(cas.points));
    EXPECT_EQ(form->ecranFin()->reussi(), cas.points >= 21);
    EXPECT_EQ(fakes.sounds.played, QStringList{cas.points >= 21 ? res::sonBravo : res::sonEncore});
    // The result appears on the end screen and not in a message box, so no dialog has to be closed
    // before the pupil can go on.
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    EXPECT_FALSE(ui().Fini->isHidden());
    EXPECT_TRUE(ui().Image2->isHidden());
    // While this is 1 no answer is judged; "Continuer" sets it back to 0.
    EXPECT_EQ(form->etat().occupe, 1);
    EXPECT_FALSE(form->minuterieSerie().isActive());
    EXPECT_EQ(form->etat().niveau, cas.niveauApres);
    if (cas.ligne) {
        // The level reached is written, not the one played: 21 points at level 3 give "Ton niveau
        // :", "4", "Tes résultats :", "5-3-24->Niveau 3 : 21 points.", which are the four lines
        // counted below.
        const QByteArray attendu = "Ton niveau :\n" + QByteArray::number(cas.niveauApres) +
                                   "\nTes r\xc3\xa9sultats :\n" + QByteArray(cas.ligne) + "\n";
        EXPECT_EQ(lireFichier(fiche(QStringLiteral("Zoé"))), attendu);
        EXPECT_EQ(form->lignesJoueur().size(), 4);
        // Shown as the level reached and the one series.
        EXPECT_EQ(ui().ListBox1->model()->rowCount(), 2);
    } else {
        EXPECT_EQ(lireFichier(fiche(QStringLiteral("Zoé"))), contenuInitial(cas.niveau));
    }
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());

    // "Continuer": the level prepared again, at most the last one.
    ui().BitBtn2->click();
    EXPECT_TRUE(ui().Fini->isHidden());
    // After level 24 is passed the state holds 25, and min(25, 24) gives the level 24 that is
    // prepared again. Elsewhere the level reached is kept as it is.
    EXPECT_EQ(form->etat().niveau, std::min(cas.niveauApres, 24));
    EXPECT_EQ(finMontree(), QString());
    EXPECT_EQ(consigneMontree(), form->etat().niveau % 2 == 1 ? consignePlacer : consigneEcrire);
    EXPECT_EQ(form->etat().occupe, 0);
    EXPECT_FALSE(ui().CommenceImg->isHidden());
    EXPECT_FALSE(ui().Image2->isHidden());
}

// The text of nom becomes part of the test's name. GoogleTest accepts only letters, digits and
// underscores there, and each name must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Series, SerieComplete, ::testing::ValuesIn(casSeries),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- The gauge, tick by tick ----

struct CasJauge {
    int tics;
    QColor fond;                // at (10, 10)
    // A row counted from the top, so it gets smaller as the bar rises with the ticks.
    int premierCitron;          // first lime row in column 10, -1 when there is no bar
    // Kept apart from fond because the pixel at (10, 10) may belong to the bar. This is the colour
    // handed to the reference gauge.
    exercises::Couleur couleur; // the background colour behind the bar
};

void PrintTo(const CasJauge& c, std::ostream* os) {
    *os << c.tics << " ticks";
}

// The background gains 3 red per tick and loses 3 green and 2 blue: at tick 50 that is (150, 105,
// 150). Tick 83 gives (249, 6, 84), and from tick 84 it is plain red instead of the (252, 3, 82)
// the steps would give, hence the two neighbouring cases. At tick 0 only the bottom row, 457, is
// lime; at tick 1 no row is.
const CasJauge casJauges[] = {
    {0, QColor(0, 255, 250), 457, {0, 255, 250}},
    {1, QColor(3, 252, 248), -1, {3, 252, 248}},
    {50, QColor(150, 105, 150), 232, {150, 105, 150}},
    {83, QColor(249, 6, 84), 81, {249, 6, 84}},
    {84, QColor(255, 0, 0), 77, {255, 0, 0}},
    // The bar covers (10, 10) at the end; the background behind it is red.
    {100, QColor(0, 255, 0), 3, {255, 0, 0}},
};

class JaugeDeLaFenetre : public ExercicesFenetre, public ::testing::WithParamInterface<CasJauge> {
protected:
    // Smallest rectangle around the pixels of exactly this colour. It starts as a null rectangle,
    // which QRect's union ignores, so the first match sets it and each further one stretches it.
    // It stays empty when the colour doesn't occur, and the callers must check that before using
    // its edges.
    static QRect tache(const QImage& img, const QColor& c) {
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == c)
                    r |= QRect(x, y, 1, 1);
        return r;
    }
};

// The twelve right answers come before the ticks, so the score is 12 in each case and only the
// time differs. The same picture is then checked twice: by chosen pixels, and as a whole against a
// gauge drawn alone.
TEST_P(JaugeDeLaFenetre, ShowsTimeColourAndScoreAfterTheTicks) {
    const CasJauge& cas = GetParam();
    pret(2);
    commencer();
    for (int k = 0; k < 12; ++k)
        repondreJuste();
    ASSERT_EQ(form->etat().points, 12);
    tics(cas.tics);

    // RGB32 has no transparency, so the colours compare as plain opaque values. The reference is
    // converted to it as well, because images of different formats are unequal.
    const QImage img = ui().gauge->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The expected rows hold only for this size, so a gauge of another height stops the test here.
    ASSERT_EQ(img.size(), QSize(87, 458));
    EXPECT_EQ(img.pixelColor(10, 10), cas.fond);
    int premier = -1;
    // Walks down column 10 and stops at the first lime pixel; premier stays -1 when there is none,
    // as expected at tick 1.
    for (int y = 0; y < img.height() && premier < 0; ++y)
        if (img.pixelColor(10, y) == citron)
            premier = y;
    EXPECT_EQ(premier, cas.premierCitron);

    // The score in black, its grey shadow 5 pixels left and 3 up.
    const QRect noir = tache(img, QColor(0, 0, 0));
    const QRect gris = tache(img, QColor(128, 128, 128));
    ASSERT_FALSE(noir.isEmpty());
    ASSERT_FALSE(gris.isEmpty());
    // Antialiased edges round to exact grey a pixel sooner than to exact black.
    EXPECT_NEAR(gris.left(), noir.left() - 5, 1);
    EXPECT_NEAR(gris.top(), noir.top() - 3, 1);
    // The score is centred in the gauge: 43 is the middle of 87 columns and 229 that of 458 rows.
    // The tolerances leave room for the shapes of the digits in the font used.
    EXPECT_NEAR(noir.center().x(), 43, 3);
    EXPECT_NEAR(noir.center().y(), 229, 10);

    // Pixel for pixel what a gauge drawn for those ticks, that colour and that score shows.
    JaugeWidget reference;
    reference.resize(87, 458);
    reference.dessinerProgression(cas.tics, cas.couleur);
    reference.dessinerScore(12);
    EXPECT_EQ(img, reference.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(Ticks, JaugeDeLaFenetre, ::testing::ValuesIn(casJauges),
                         [](const auto& info) { return "tick" + std::to_string(info.param.tics); });

// ---- The draw of the numbers asked ----
// (Over a long session, without a window: tests/game/seance_test.cpp.)

class TirageFenetre : public ExercicesFenetre {
protected:
    void noter() { demandes.push_back(form->etat().nombreCible); }

    // Right answers, each bringing the next question.
    void questions(int n) {
        for (int i = 0; i < n; ++i) {
            // A right answer draws the next number before it returns, so noter() already records
            // the new question.
            repondreJuste();
            noter();
        }
    }

    std::vector<int> demandes;
};

// Three ways to leave a series and start another. None of them may make the window forget the
// numbers it asked last.
enum class Passage { AutreNiveau, NouvelleSerie, AutreEleve };

struct CasPassage {
    const char* nom;
    Passage passage;
};

void PrintTo(const CasPassage& c, std::ostream* os) {
    *os << c.nom;
}

class MemoireDuTirage : public TirageFenetre, public ::testing::WithParamInterface<CasPassage> {};

// The series asks 4, 5 and 6, then the case's passage leads to a new start. The draw that follows
// must still refuse those three numbers, even for another pupil: the memory belongs to the
// window's session, not to a pupil or a level.
TEST_P(MemoireDuTirage, KeepsTheLastThreeNumbersAcross) {
    eleve(QStringLiteral("Zoé"), 2);
    eleve(QStringLiteral("Léo"), 2);
    ouvrir();
    choisir(QStringLiteral("Zoé"));
    ui().BitBtn1->click();
    // Queued after "Jouer" and before the start picture, because that is where the first number is
    // drawn: commencer() takes 4, then the two right answers take 5 and 6.
    fakes.random.queued = {4, 5, 6};
    commencer();
    questions(2);
    ASSERT_EQ(form->etat().nombreCible, 6);

    switch (GetParam().passage) {
    case Passage::AutreNiveau:
        ui().MenuItem9->trigger();
        ASSERT_EQ(form->etat().niveau, 3);
        break;
    case Passage::NouvelleSerie:
        // Ends the series, then continues. Two right answers are below the pass mark, so the new
        // series is at level 2 again.
        tics(100);
        ui().BitBtn2->click();
        break;
    case Passage::AutreEleve:
        ui().MenuItem6->trigger();
        choisir(QStringLiteral("Léo"));
        ui().BitBtn1->click();
        break;
    }
    // The generator offers the three last numbers and 0 before a new one.
    fakes.random.queued = {6, 5, 0, 4, 7};
    // Emptied so that the count below covers only the draws made by commencer().
    fakes.random.bounds.clear();
    commencer();
    EXPECT_EQ(form->etat().nombreCible, 7);
    // The fake notes one bound per draw. Five draws mean that 6, 5, 0 and 4 were each refused and
    // 7 was kept; a smaller count would mean that a refused number had not been offered at all.
    EXPECT_EQ(fakes.random.bounds.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Passages, MemoireDuTirage,
                         ::testing::Values(CasPassage{"aLevelChange", Passage::AutreNiveau},
                                           CasPassage{"aNewSeries", Passage::NouvelleSerie},
                                           CasPassage{"aNewPupil", Passage::AutreEleve}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- The answer field's keys at a writing level ----

// Typed text, with keys between angle brackets: <RET>, <ENT> (keypad), <BS>,
// <DEL>, <HOME>, <END>, <LEFT>, <RIGHT>, <PASTE> (Ctrl+V of the clipboard).
void frapper(QLineEdit* champ, const QString& frappes) {
    // An unknown name between brackets makes at() throw, so a mistyped case fails instead of
    // silently skipping a key.
    static const std::map<QString, Qt::Key> touches = {
        {"RET", Qt::Key_Return}, {"ENT", Qt::Key_Enter},   {"BS", Qt::Key_Backspace},
        {"DEL", Qt::Key_Delete}, {"HOME", Qt::Key_Home},   {"END", Qt::Key_End},
        {"LEFT", Qt::Key_Left},  {"RIGHT", Qt::Key_Right},
    };
    for (qsizetype i = 0; i < frappes.size(); ++i) {
        if (frappes[i] != QLatin1Char('<')) {
            QTest::keyClick(champ, frappes[i].toLatin1());
            continue;
        }
        // Each '<' needs its '>'. In "8<RET>" the bracket opens at 1 and closes at 5, so nom is
        // the 3 characters from 2, "RET". i is then put on the '>', and the loop's own step moves
        // past it.
        const qsizetype fin = frappes.indexOf(QLatin1Char('>'), i);
        const QString nom = frappes.mid(i + 1, fin - i - 1);
        i = fin;
        if (nom == QStringLiteral("PASTE")) {
            // The key a keyboard sends for Ctrl+V types no character.
            QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_V, QString(QChar(0x16)),
                                Qt::ControlModifier);
            continue;
        }
        QTest::keyClick(champ, touches.at(nom));
    }
}

struct CasFrappe {
    const char* nom;
    const char* frappes;
    // For a right answer this is empty, since the field is cleared for the next question. A wrong
    // answer stays in the field.
    const char* champ; // the field afterwards
    int points;
    // Wrong tries at the question now shown, not in the whole run: "8<RET>7<RET>" ends with 0,
    // because the right answer starts the count again.
    int essais;
    bool laReponse; // "La réponse" shown
    bool rienEcrit; // the empty-answer message shown
};

void PrintTo(const CasFrappe& c, std::ostream* os) {
    *os << c.nom << " \"" << c.frappes << "\"";
}

// The number asked is 7.
const CasFrappe casFrappes[] = {
    {"digitsAreTyped", "1234", "1234", 0, 0, false, false},
    {"aPointIsTyped", ".", ".", 0, 0, false, false},
    {"lettersSpacesAndSignsAreRefused", "a1-b +2,x", "12", 0, 0, false, false},
    {"backspaceRubsOut", "123<BS>", "12", 0, 0, false, false},
    {"aFifthCharacterIsRefused", "12345", "1234", 0, 0, false, false},
    {"homeEndAndArrowsMoveTheCursor", "1<HOME>2<END>3<LEFT>4", "2143", 0, 0, false, false},
    {"deleteRubsOutAfterTheCursor", "12<HOME><DEL>", "2", 0, 0, false, false},
    {"enterJudgesARightAnswer", "7<RET>", "", 1, 0, false, false},
    {"keypadEnterJudgesToo", "7<ENT>", "", 1, 0, false, false},
    {"leadingZerosCountAsTheNumber", "007<RET>", "", 1, 0, false, false},
    {"aWrongAnswerStaysInTheField", "8<RET>", "8", 0, 1, false, false},
    {"theSecondWrongAnswerOffersTheAnswer", "8<RET><RET>", "8", 0, 2, true, false},
    {"theThirdWrongAnswerStillOffersIt", "8<RET><RET><BS>9<RET>", "9", 0, 3, true, false},
    {"anEmptyFieldIsReportedAndNothingElse", "<RET>", "", 0, 0, false, true},
    {"aRubbedOutFieldIsEmptyToo", "7<BS><RET>", "", 0, 0, false, true},
    {"aPointAloneIsWrong", ".<RET>", ".", 0, 1, false, false},
    {"aDecimalIsWrong", "1.5<RET>", "1.5", 0, 1, false, false},
    {"theNumberWithATrailingPointIsWrong", "7.<RET>", "7.", 0, 1, false, false},
    {"aPastedTextIsWrong", "<PASTE><RET>", "abc", 0, 1, false, false},
    // After a wrong answer the next digit replaces it, never goes after it;
    // rubbing out takes it all, the arrows keep it to be edited.
    {"aDigitAfterAWrongAnswerReplacesIt", "0<RET>12", "12", 0, 1, false, false},
    {"theAnswerAfterAWrongOneIsJudgedAlone", "8<RET>7<RET>", "", 1, 0, false, false},
    {"aWrongAnswerWithItsDigitsMarkedIsReplacedToo", "88<RET><RET>1", "1", 0, 2, true, false},
    {"aRefusedKeyAfterAWrongAnswerKeepsItToReplace", "8<RET>a4", "4", 0, 1, false, false},
    {"backspaceAfterAWrongAnswerRubsItAllOut", "12<RET><BS>", "", 0, 1, false, false},
    {"anArrowAfterAWrongAnswerKeepsItToEdit", "12<RET><LEFT>3", "132", 0, 1, false, false},
    {"answersThatAreNotNumbersNeverCloseAnswering", ".<RET>1.5<RET><BS><BS><BS><BS>7<RET>", "", 1,
     0, false, false},
};

class ChampReponse : public ExercicesFenetre, public ::testing::WithParamInterface<CasFrappe> {};

// Each case plays its keys on a fresh question whose number is 7, then compares the field, the
// score, the tries, the offer of the answer and the messages. What must not change is checked as
// well, so a key with a side effect fails the case.
TEST_P(ChampReponse, FiltersKeysAndJudgesOnEnter) {
    const CasFrappe& cas = GetParam();
    pret(2);
    // 7 is the first question and 3 the one after a right answer, so the number asked tells
    // whether the question has moved on.
    fakes.random.queued = {7, 3};
    commencer();
    ASSERT_EQ(form->etat().nombreCible, 7);
    // Typed letters are refused key by key, but pasted text isn't: "abc" reaches the field and is
    // judged wrong on Return.
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    // A count taken before the keys, so only the messages they cause are compared.
    const int messages = fakes.dialogs.messages.size();

    frapper(ui().Edit1, QString::fromLatin1(cas.frappes));

    EXPECT_EQ(ui().Edit1->text(), QString::fromLatin1(cas.champ));
    EXPECT_EQ(form->etat().points, cas.points);
    EXPECT_EQ(form->etat().essaisRates, cas.essais);
    EXPECT_EQ(!ui().Button2->isHidden(), cas.laReponse);
    EXPECT_EQ(form->etat().occupe, 0);
    EXPECT_EQ(fakes.dialogs.messages.size(), messages + (cas.rienEcrit ? 1 : 0));
    if (cas.rienEcrit) {
        EXPECT_EQ(fakes.dialogs.messages.last(), rienEcrit);
    }
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
    if (cas.points > 0) {
        EXPECT_EQ(form->etat().nombreCible, 3); // the next question
        EXPECT_EQ(fond(ui().Edit1), blanc);
    } else {
        EXPECT_EQ(form->etat().nombreCible, 7);
        // The typed number must not reach the abacus at this level, as the beads are the question
        // itself. Before any level is chosen the opposite holds, which SaisieAvantToutNiveau
        // checks.
        EXPECT_EQ(form->valeurBoulier(), 7); // typing never changes the abacus here
        EXPECT_EQ(fond(ui().Edit1), cas.essais > 0 ? orange : blanc);
        // One sound per judged wrong answer. An empty field is reported but not judged, so it
        // plays none.
        EXPECT_EQ(fakes.sounds.played.count(res::sonEncore), cas.essais);
    }
}

INSTANTIATE_TEST_SUITE_P(Frappes, ChampReponse, ::testing::ValuesIn(casFrappes),
                         [](const auto& info) { return std::string(info.param.nom); });

// After "Autre joueur" the next pupil saw the last pupil's score on the gauge
// and the last number asked.
struct CasAutreJoueur {
    const char* nom;
    int niveau;
};

// Level 1 shows the number in a label and level 2 uses the answer field, so each case leaves
// something different behind to be cleared.
const CasAutreJoueur casAutreJoueur[] = {{"afterAPlacingSeries", 1}, {"afterAWritingSeries", 2}};

class AutreJoueur : public ExercicesFenetre,
                    public ::testing::WithParamInterface<CasAutreJoueur> {};

TEST_P(AutreJoueur, TheNextPupilFindsTheGaugeAndTheNumberCleared) {
    eleve(QStringLiteral("Léo"), 1);
    pret(GetParam().niveau);
    commencer();
    repondreJuste();
    repondreJuste();
    // At the writing level this leaves "0" in the answer field, so the check at the end that the
    // field is empty has something to find.
    repondreFaux();
    tics(exercises::ticsParSerie);
    ASSERT_FALSE(ui().Fini->isHidden());
    ASSERT_EQ(ui().gauge->score(), 2);
    ui().BitBtn3->click(); // "Autre joueur"
    EXPECT_FALSE(ui().Entree->isHidden());
    // Clearing means a gauge with no score at all, which differs from a score of 0: the next pupil
    // must not see any number before starting.
    EXPECT_FALSE(ui().gauge->aEteDessinee());
    EXPECT_FALSE(ui().gauge->score().has_value());

    choisir(QStringLiteral("Léo"));
    ui().BitBtn1->click();
    ASSERT_TRUE(ui().Entree->isHidden());
    EXPECT_FALSE(ui().gauge->score().has_value());
    // Léo's level is a placing one, where the label belongs on the screen, so it may be shown as
    // long as it holds no number.
    EXPECT_TRUE(ui().Label6->isHidden() || ui().Label6->text().isEmpty());
    EXPECT_TRUE(ui().Edit1->text().isEmpty());
}

// The last pupil's name stayed in "Qui joue ?" with "Jouer" greyed, and
// choosing it again changed nothing: nobody is chosen any more.
TEST_P(AutreJoueur, TheNextPupilFindsNobodyChosenAndAnyNameCanBeChosen) {
    pret(GetParam().niveau);
    commencer();
    repondreJuste();
    tics(exercises::ticsParSerie);
    ASSERT_FALSE(ui().Fini->isHidden());
    ui().BitBtn3->click(); // "Autre joueur"
    // The list is back on its prompt, not on the last name. Otherwise choosing the same name again
    // would be no change of selection, and "Jouer" would stay greyed.
    EXPECT_EQ(ui().ComboBox1->currentText(), QStringLiteral("Qui joue ?"));
    EXPECT_FALSE(ui().BitBtn1->isEnabled());
    EXPECT_FALSE(form->etat().joueurChoisi);
    EXPECT_EQ(ui().ListBox1->model()->rowCount(), 0) << "the last pupil's results";
    EXPECT_FALSE(form->windowTitle().contains(QStringLiteral("Zoé")));

    // The same pupil again: "Jouer" is offered and plays her level.
    choisir(QStringLiteral("Zoé"));
    EXPECT_TRUE(ui().BitBtn1->isEnabled());
    ui().BitBtn1->click();
    EXPECT_TRUE(ui().Entree->isHidden());
    EXPECT_FALSE(consigneMontree().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Series, AutreJoueur, ::testing::ValuesIn(casAutreJoueur), cas::nomDuCas);

// "12" is typed first so that the double click has something to remove. Had it stayed, Return
// would judge it and count a wrong try instead of showing the message.
TEST_F(ExercicesFenetre, DoubleClickingTheAnswerFieldEmptiesItForTheEmptyAnswerMessage) {
    pret(2);
    commencer();
    QTest::keyClicks(ui().Edit1, QStringLiteral("12"));
    QTest::mouseDClick(ui().Edit1, Qt::LeftButton);
    EXPECT_EQ(ui().Edit1->text(), QString());
    QTest::keyClick(ui().Edit1, Qt::Key_Return);
    EXPECT_EQ(fakes.dialogs.messages.last(), rienEcrit);
    EXPECT_EQ(form->etat().essaisRates, 0);
}

struct CasSaisieLibre {
    const char* nom;
    const char* frappes;
    // The last whole number the field held while the keys were typed, which isn't always the
    // number left in it at the end.
    const char* valeur; // Label2 afterwards; nullptr: no abacus built
};

void PrintTo(const CasSaisieLibre& c, std::ostream* os) {
    *os << c.nom;
}

// The abacus follows each key. "1.5" shows 1 at the first key, and neither "1." nor "1.5" is a
// whole number, so 1 stays. "34" rubbed out twice goes 3, 34, 3, then empty, and the 3 remains.
const CasSaisieLibre casSaisiesLibres[] = {
    {"aWholeNumberIsShown", "12", "12"},
    {"leadingZerosAreDropped", "0042", "42"},
    {"aPointAloneIsIgnored", ".", nullptr},
    {"aDecimalLeavesTheWholePartTypedBeforeIt", "1.5", "1"},
    {"rubbingOutToEmptyLeavesTheLastNumber", "34<BS><BS>", "3"},
};

class SaisieAvantToutNiveau : public ExercicesFenetre,
                              public ::testing::WithParamInterface<CasSaisieLibre> {};

// With no level chosen the field is a free entry: no Return is needed and nothing is judged. This
// is the opposite of the writing levels, where typing leaves the beads alone.
TEST_P(SaisieAvantToutNiveau, ShowsTheWholeNumberTypedOnTheAbacus) {
    const CasSaisieLibre& cas = GetParam();
    ouvrir();
    ASSERT_EQ(form->etat().modeExercice, exercises::Exercice::Aucun);
    frapper(ui().Edit1, QString::fromLatin1(cas.frappes));
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
    if (!cas.valeur) {
        // No whole number was typed, so no bead was ever created, and the label keeps its starting
        // "0".
        EXPECT_EQ(form->etat().nbBoules, 0);
        EXPECT_EQ(ui().Label2->text(), QStringLiteral("0"));
        return;
    }
    EXPECT_EQ(ui().Label2->text(), QString::fromLatin1(cas.valeur));
    EXPECT_EQ(form->valeurBoulier(), QString::fromLatin1(cas.valeur).toInt());
}

INSTANTIATE_TEST_SUITE_P(Frappes, SaisieAvantToutNiveau, ::testing::ValuesIn(casSaisiesLibres),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- Answering closed at the end of a series ----

TEST_F(ExercicesFenetre, AfterTheEndEnterAndTheValidationPictureDoNothingUntilTheNextPreparation) {
    pret(2);
    commencer();
    repondreJuste();
    tics(100);
    ASSERT_EQ(form->etat().occupe, 1);
    // Counts taken once the series is over, so any message or sound caused by the actions below
    // shows as a difference.
    const int messages = fakes.dialogs.messages.size();
    const int sons = fakes.sounds.played.size();
    const int demande = form->etat().nombreCible;

    // This is the right answer to the question still in memory: it would earn a second point if
    // answering were open. The empty field that follows would bring its message in the same way.
    taper(QString::number(demande));
    ui().Edit1->clear();
    QTest::keyClick(ui().Edit1, Qt::Key_Return);
    // Called directly because the validation picture is hidden at the end of a series; the handler
    // itself must refuse to judge.
    form->Image2Click();
    QTest::mouseClick(ui().Image3, Qt::LeftButton);
    EXPECT_EQ(form->etat().points, 1);
    EXPECT_EQ(form->etat().essaisRates, 0);
    EXPECT_EQ(fakes.dialogs.messages.size(), messages);
    EXPECT_EQ(fakes.sounds.played.size(), sons);
    EXPECT_EQ(form->etat().occupe, 1);

    ui().BitBtn2->click(); // "Continuer"
    EXPECT_EQ(form->etat().occupe, 0);
    // The level is prepared again but not yet started, and the loudspeaker already works: it
    // depends on the busy flag and not on the running timer.
    const int consignes = fakes.sounds.played.count(res::consigneEcrire);
    QTest::mouseClick(ui().Image3, Qt::LeftButton);
    EXPECT_EQ(fakes.sounds.played.count(res::consigneEcrire), consignes + 1);
    EXPECT_EQ(fakes.sounds.played.last(), res::consigneEcrire);
    // Answering opens again with the start picture.
    commencer();
    ui().Edit1->clear();
    QTest::keyClick(ui().Edit1, Qt::Key_Return);
    EXPECT_EQ(fakes.dialogs.messages.last(), rienEcrit);
}

// The answer to a question is on the screen, with "La suite" below it, when time runs out. That
// button still works afterwards: answering opens again and points still count on the gauge, but
// the timer stays stopped and the file keeps the 1 point already saved.
TEST_F(ExercicesFenetre, LaSuiteStillShownAtTheEndAsksAgainWithoutRestartingTheTimer) {
    pret(2);
    commencer();
    repondreJuste();
    repondreFaux();
    repondreFaux();
    ui().Button2->click();
    ASSERT_FALSE(ui().BitBtn5->isHidden());
    tics(100);
    // The file as the end of the series left it, to be compared again after the extra right
    // answer.
    const QByteArray sauvee = lireFichier(fiche(QStringLiteral("Zoé")));
    ASSERT_TRUE(sauvee.endsWith("5-3-24->Niveau 2 : 1 points.\n")) << sauvee.toStdString();

    ui().BitBtn5->click();
    EXPECT_EQ(form->etat().occupe, 0);
    EXPECT_FALSE(ui().Image2->isHidden());
    repondreJuste();
    EXPECT_EQ(form->etat().points, 2);
    EXPECT_EQ(ui().gauge->score(), 2);
    EXPECT_FALSE(form->minuterieSerie().isActive());
    EXPECT_EQ(lireFichier(fiche(QStringLiteral("Zoé"))), sauvee);
}

// Ticks can arrive while a message box waits for the pupil. The fake runs its hook during that
// time, so the 10 ticks that complete the 90 end the series inside the handling of Return, and the
// rest of that handling must not reopen answering or count a try.
TEST_F(ExercicesFenetre, TheSeriesCanEndWhileTheEmptyAnswerMessageIsOpen) {
    pret(2);
    commencer();
    repondreJuste();
    tics(90);
    fakes.dialogs.whileOpen = [this](const QString& texte) {
        // Only the empty-answer message advances the time; any other message would otherwise add
        // ticks and end the series at the wrong moment.
        if (texte == rienEcrit)
            tics(10);
    };
    QTest::keyClick(ui().Edit1, Qt::Key_Return);
    const QString messageFin =
        finDeSerie +
        QStringLiteral("\nTu as 1 point. Il en faut 21 pour passer au niveau suivant.");
    // The end of the series adds no message box, so the last message is still the one that was
    // open.
    EXPECT_EQ(fakes.dialogs.messages.last(), rienEcrit);
    EXPECT_EQ(finMontree(), messageFin);
    EXPECT_FALSE(ui().Fini->isHidden());
    EXPECT_EQ(form->etat().occupe, 1);
    EXPECT_EQ(form->etat().essaisRates, 0);
    EXPECT_TRUE(
        lireFichier(fiche(QStringLiteral("Zoé"))).endsWith("5-3-24->Niveau 2 : 1 points.\n"));
    // Removed before the second Return, so that nothing can tick any more and the result shown
    // must stay as it was.
    fakes.dialogs.whileOpen = nullptr;
    const int messages = fakes.dialogs.messages.size();
    QTest::keyClick(ui().Edit1, Qt::Key_Return);
    EXPECT_EQ(fakes.dialogs.messages.size(), messages);
    EXPECT_EQ(finMontree(), messageFin);
}

// ---- The loudspeaker ----

enum class Etat { AvantToutNiveau, Placement, Ecriture, Apprentissage };

struct CasHautParleur {
    const char* nom;
    Etat etat;
    const char* son; // nullptr: nothing
};

void PrintTo(const CasHautParleur& c, std::ostream* os) {
    *os << c.nom;
}

class HautParleur : public ExercicesFenetre,
                    public ::testing::WithParamInterface<CasHautParleur> {};

// The sound follows the exercise on screen. Learning mode is silent although its state also holds
// the placing exercise, so the exercise alone doesn't decide whether an instruction is played.
TEST_P(HautParleur, PlaysTheInstructionOfTheExerciseOnly) {
    const CasHautParleur& cas = GetParam();
    switch (cas.etat) {
    case Etat::AvantToutNiveau:
        ouvrir();
        break;
    case Etat::Placement:
        pret(1);
        commencer();
        break;
    case Etat::Ecriture:
        pret(2);
        commencer();
        break;
    case Etat::Apprentissage:
        // Learning mode is opened after a writing level has been started, so the writing
        // instruction would be heard if anything of that level remained.
        pret(2);
        ui().MenuItem6->trigger();
        ui().BitBtn6->click();
        break;
    }
    // Emptied because preparing a level may already have played its instruction; the exact list
    // below must hold only the click on the loudspeaker.
    fakes.sounds.played.clear();
    QTest::mouseClick(ui().Image3, Qt::LeftButton);
    EXPECT_EQ(fakes.sounds.played,
              cas.son ? QStringList{QString::fromLatin1(cas.son)} : QStringList{});
    EXPECT_EQ(form->etat().occupe, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HautParleur,
    ::testing::Values(CasHautParleur{"beforeAnyLevel", Etat::AvantToutNiveau, nullptr},
                      CasHautParleur{"placing", Etat::Placement, "consigne1"},
                      CasHautParleur{"writing", Etat::Ecriture, "consigne2"},
                      CasHautParleur{"learning", Etat::Apprentissage, nullptr}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Pictures that swap under the mouse ----

enum class Geste { AppuiGauche, AppuiDroit, RelacheGauche, RelacheDroit, Entree, Sortie };

struct CasImage {
    const char* nom;
    const char* widget;
    // The order matters: each gesture starts from the state the previous one left, so a release
    // must follow its press. Both mouse buttons are tried where pressing swaps the picture.
    std::vector<std::pair<Geste, QString>> gestes; // each gesture and the picture after it
};

void PrintTo(const CasImage& c, std::ostream* os) {
    *os << c.nom;
}

const CasImage casImages[] = {
    {"startPicture",
     "CommenceImg",
     {{Geste::AppuiGauche, res::commencerPresse},
      {Geste::RelacheGauche, res::commencerRepos},
      {Geste::AppuiDroit, res::commencerPresse},
      {Geste::RelacheDroit, res::commencerRepos}}},
    {"validationPicture",
     "Image2",
     {{Geste::AppuiGauche, res::validerPresse},
      {Geste::RelacheGauche, res::validerRepos},
      {Geste::AppuiDroit, res::validerPresse},
      {Geste::RelacheDroit, res::validerRepos}}},
    {"loudspeaker",
     "Image3",
     {{Geste::Entree, res::megaphoneSurvole},
      {Geste::Sortie, res::megaphone},
      {Geste::Entree, res::megaphoneSurvole}}},
};

class ImagesSousLaSouris : public ExercicesFenetre,
                           public ::testing::WithParamInterface<CasImage> {};

TEST_P(ImagesSousLaSouris, SwapOnPressReleaseEnterAndLeave) {
    const CasImage& cas = GetParam();
    ouvrir();
    // Looked up by object name, so widget must match the name in the form; a wrong name gives null
    // and stops the test.
    auto* image = form->findChild<PictureButton*>(QString::fromLatin1(cas.widget));
    ASSERT_NE(image, nullptr);
    // Released off the picture, so that no click starts or judges anything.
    const QPoint dehors(-5, -5);
    for (const auto& [geste, nom] : cas.gestes) {
        switch (geste) {
        case Geste::AppuiGauche:
            QTest::mousePress(image, Qt::LeftButton);
            break;
        case Geste::AppuiDroit:
            QTest::mousePress(image, Qt::RightButton);
            break;
        case Geste::RelacheGauche:
            QTest::mouseRelease(image, Qt::LeftButton, {}, dehors);
            break;
        case Geste::RelacheDroit:
            QTest::mouseRelease(image, Qt::RightButton, {}, dehors);
            break;
        case Geste::Entree: {
            // Sent straight to the widget, so the test doesn't depend on where the real pointer
            // is. The three positions are local, in the window and on the screen; only the last is
            // converted.
            QEnterEvent e(QPointF(5, 5), QPointF(5, 5), image->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(image, &e);
            break;
        }
        case Geste::Sortie: {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(image, &e);
            break;
        }
        }
        EXPECT_TRUE(memeImage(image->pixmap(), form->resources().pixmap(nom)))
            << "expected " << nom.toStdString();
    }
    // The gestures must change pictures only: no answer was judged and no message shown.
    EXPECT_EQ(form->etat().points, 0);
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Pictures, ImagesSousLaSouris, ::testing::ValuesIn(casImages),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- The learning mode ----

TEST_F(ExercicesFenetre, LearningModeShowsTheAbacusAloneWithItsValueAndSortieReturnsHome) {
    ouvrir();
    ui().BitBtn6->click();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvelo"));
    EXPECT_FALSE(ui().Label2->isHidden());
    EXPECT_EQ(ui().Label2->text(), QStringLiteral("0"));
    // The casts give the list a single element type; without them the different widget classes
    // would leave it nothing to deduce.
    for (QWidget* w : {static_cast<QWidget*>(ui().Edit1), static_cast<QWidget*>(ui().Image2),
                       static_cast<QWidget*>(ui().Label6), static_cast<QWidget*>(ui().CommenceImg),
                       static_cast<QWidget*>(ui().Entree)})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(ui().Button3->isHidden());
    // Learning mode borrows the placing exercise so that the beads can be moved, and
    // modeApprentissage sets it apart from a real series.
    EXPECT_EQ(form->etat().modeExercice, exercises::Exercice::Placer);
    EXPECT_EQ(form->etat().modeApprentissage, 1);
    EXPECT_FALSE(form->minuterieSerie().isActive());

    // The two beads together make 53, and the label follows without any validation.
    cliquerBoule(QStringLiteral("dizai7"));
    cliquerBoule(QStringLiteral("unite3"));
    EXPECT_EQ(ui().Label2->text(), QStringLiteral("53"));

    ui().Button3->click(); // "Sortie"
    EXPECT_FALSE(ui().Entree->isHidden());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvelo"));
    EXPECT_EQ(form->etat().modeApprentissage, 0);
    // Leaving doesn't reset the abacus: the value and its label are still 53 behind the welcome
    // panel.
    EXPECT_EQ(form->valeurBoulier(), 53);
    EXPECT_EQ(ui().Label2->text(), QStringLiteral("53"));
}

// The beads of a writing question show the number asked, here 8. Opening learning mode must
// replace them with an abacus at 0 whose beads can be moved, so the bead clicked at the end gives
// exactly 1000 and not 1008.
TEST_F(ExercicesFenetre, LearningModeOpenedDuringAWritingQuestionGivesBeadsThatAnswerClicks) {
    pret(2);
    fakes.random.queued = {8};
    commencer();
    ASSERT_EQ(form->valeurBoulier(), 8);
    ui().MenuItem6->trigger(); // "Choisir un  joueur": back to the welcome panel
    ui().BitBtn6->click();
    EXPECT_EQ(form->valeurBoulier(), 0);
    EXPECT_EQ(ui().Label2->text(), QStringLiteral("0"));
    EXPECT_FALSE(ui().Label2->isHidden());
    EXPECT_TRUE(ui().Edit1->isHidden());
    cliquerBoule(QStringLiteral("centa6"));
    EXPECT_EQ(ui().Label2->text(), QStringLiteral("1000"));
}

} // namespace
