// What a pupil who cannot read well yet hears and sees through the window:
// the sounds of answers and instructions and their switch in the menu, the
// colours and marks that show where a wrong answer is wrong, and the faults
// a first use met (answering before the start picture, a hidden start
// picture, a stale caption and value, the registration prompt, the counters).
#include "services/resourcenames.h"
#include "services/settings.h"
#include "tests/support/cas.h"
#include "tests/support/formfixture.h"
#include "ui_tform1.h"
#include "window/marquestiges.h"
#include "window/picturebutton.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <map>
#include <ostream>
#include <vector>

namespace {

const QColor blanc(255, 255, 255);
const QColor orange(251, 167, 12);
const QColor fondBoite(0xDF, 0xFF, 0xFF);

class Retours : public FormFixture {
protected:
    // 345 asked at level 19, then two wrong answers: the tens rod is marked.
    void dizainesMarquees() {
        pret(19);
        fakes.random.queued = {345, 346};
        commencer();
        repondre(QStringLiteral("0"));
        repondre(QStringLiteral("305"));
        ASSERT_EQ(tigesMarquees(), QStringLiteral("D"));
    }

    void entree() { QTest::keyClick(ui().Edit1, Qt::Key_Return); }

    // An answer as the pupil gives it: the abacus set to `n` then validated,
    // or `n` typed over the field and Enter.
    void repondre(const QString& n) {
        if (form->etat().modeExercice == exercises::Exercice::Placer) {
            form->afficherNombre(n.toInt());
            valider();
        } else {
            ui().Edit1->clear();
            QTest::keyClicks(ui().Edit1, n);
            entree();
        }
    }

    // The colour the box behind the value shows, read from its rendering.
    QColor boite() { return QColor(ui().Shape2->grab().toImage().pixel(70, 8)); }
    QColor champ() {
        return QColor(ui().Edit1->grab().toImage().pixel(6, ui().Edit1->height() / 2));
    }

    // Rods marked, in reading order, as "CDU" letters.
    QString tigesMarquees() {
        if (!form->etat().marquesTiges || form->etat().marquesTiges->isHidden())
            return {};
        QString r;
        const int centres[3] = {130, 300, 470}; // the beads' middles in the frame picture
        const char lettres[3] = {'C', 'D', 'U'};
        for (int k = 0; k < 3; ++k)
            for (int x : form->etat().marquesTiges->centres())
                if (x == centres[k])
                    r += QLatin1Char(lettres[k]);
        return r;
    }

    QString chiffresMarques() {
        QString r;
        for (bool f : form->etat().chiffresMarques)
            r += f ? QLatin1Char('x') : QLatin1Char('.');
        return r;
    }

    // Pixels of the wrong digits' red in the answer field.
    int pixelsRouges() {
        const QImage img = ui().Edit1->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 60 && c.blue() < 60)
                    ++n;
            }
        return n;
    }
};

// ---- Answers: sound, colour, marks ----

struct CasReponse {
    const char* nom;
    int niveau;
    int demande;
    std::vector<const char*> reponses;
    const char* sons;    // "b" bien, "e" encore, one per answer
    bool orange;         // the value box (placing) or the field (writing) is orange
    const char* marques; // placing: rods "CDU"; writing: typed characters "x."
    int points;
};

void PrintTo(const CasReponse& c, std::ostream* os) {
    *os << c.nom;
}

// clang-format off
const CasReponse casReponses[] = {
    {"placingRight", 1, 7, {"7"}, "b", false, "", 1},
    {"placingWrongOnceTurnsTheBoxOrange", 1, 7, {"0"}, "e", true, "", 0},
    {"placingWrongTwiceMarksTheUnitsRod", 1, 7, {"0", "0"}, "ee", true, "U", 0},
    {"placingWrongTwiceMarksEveryWrongRod", 19, 345, {"0", "305"}, "ee", true, "D", 0},
    {"placingAThirdAnswerMarksAgain", 19, 345, {"0", "305", "340"}, "eee", true, "U", 0},
    {"placingAllRodsWrong", 19, 345, {"1", "12"}, "ee", true, "CDU", 0},
    {"placingWrongTwiceThenRightClearsEverything", 19, 345, {"0", "305", "345"}, "eeb", false, "", 1},
    {"writingRight", 2, 7, {"7"}, "b", false, "", 1},
    {"writingWrongOnceTurnsTheFieldOrange", 2, 7, {"8"}, "e", true, "", 0},
    {"writingWrongTwiceColoursTheWrongDigit", 2, 7, {"8", "8"}, "ee", true, "x", 0},
    {"writingWrongTwiceColoursOnlyTheWrongDigits", 20, 345, {"355", "354"}, "ee", true, ".xx", 0},
    {"writingWrongTwiceThenRightClearsEverything", 20, 345, {"355", "354", "345"}, "eeb", false, "", 1},
};
// clang-format on

class Reponses : public Retours, public ::testing::WithParamInterface<CasReponse> {};

TEST_P(Reponses, PlayTheirSoundAndShowWhereTheMistakeIs) {
    const CasReponse& c = GetParam();
    pret(c.niveau);
    fakes.random.queued = {c.demande, c.demande == 7 ? 3 : 346};
    commencer();
    ASSERT_EQ(form->etat().nombreCible, c.demande);
    fakes.sounds.played.clear();

    for (const char* r : c.reponses)
        repondre(QString::fromLatin1(r));

    QString sons;
    for (const QString& s : fakes.sounds.played)
        sons += s == res::sonBien     ? QLatin1Char('b')
                : s == res::sonEncore ? QLatin1Char('e')
                                      : QLatin1Char('?');
    EXPECT_EQ(sons, QString::fromLatin1(c.sons));
    EXPECT_EQ(form->etat().points, c.points);
    const bool placement = c.niveau % 2 == 1;
    if (placement) {
        EXPECT_EQ(boite(), c.orange ? orange : fondBoite);
        EXPECT_EQ(tigesMarquees(), QString::fromLatin1(c.marques));
        EXPECT_TRUE(form->etat().chiffresMarques.isEmpty());
    } else {
        EXPECT_EQ(champ(), c.orange ? orange : blanc);
        EXPECT_EQ(boite(), fondBoite);
        EXPECT_EQ(chiffresMarques(), QString::fromLatin1(c.marques));
        EXPECT_EQ(pixelsRouges() > 0, QString::fromLatin1(c.marques).contains(QLatin1Char('x')));
        EXPECT_EQ(tigesMarquees(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Niveaux, Reponses, ::testing::ValuesIn(casReponses),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Retours, MarksAndOrangeGoWithTheNextQuestionAfterLaReponseAndLaSuite) {
    dizainesMarquees();
    ASSERT_FALSE(HasFatalFailure());
    ui().Button2->click(); // "La réponse": the abacus shows the answer, nothing is wrong on it
    EXPECT_EQ(tigesMarquees(), QString());
    ui().BitBtn5->click(); // "La suite"
    EXPECT_EQ(form->etat().nombreCible, 346);
    EXPECT_EQ(boite(), fondBoite);
    EXPECT_EQ(tigesMarquees(), QString());
}

TEST_F(Retours, TheHaloShowsAroundTheMarkedRodBesideItsBeadsAndLetsClicksThrough) {
    dizainesMarquees();
    ASSERT_FALSE(HasFatalFailure());
    form->repaint();
    const QImage img = ui().Panel2->grab().toImage();
    // Beside the beads (90 pixels wide), between the beam and the lower beads.
    const int y = 300;
    const int tens = 8 + 299, units = 8 + 469;
    const QColor marque = img.pixelColor(tens - 55, y);
    const QColor libre = img.pixelColor(units - 55, y);
    EXPECT_NE(marque, libre);
    EXPECT_GT(marque.red(), marque.blue() + 40) << "a warm tint";
    // A bead of the marked rod still takes the click.
    auto* bead = form->trouverComme<PictureButton>(QStringLiteral("dizai1"));
    QTest::mouseClick(bead, Qt::LeftButton);
    EXPECT_EQ(ui().Label2->text(), QStringLiteral("315"));
}

TEST_F(Retours, EditingTheTypedAnswerTakesTheColouredDigitsAway) {
    pret(20);
    fakes.random.queued = {345};
    commencer();
    repondre(QStringLiteral("355"));
    repondre(QStringLiteral("354"));
    ASSERT_EQ(chiffresMarques(), QStringLiteral(".xx"));
    QTest::keyClick(ui().Edit1, Qt::Key_Backspace);
    EXPECT_EQ(chiffresMarques(), QString());
    EXPECT_EQ(pixelsRouges(), 0);
}

// ---- Sounds ----

TEST_F(Retours, TheInstructionIsHeardWhileItsScreenIsShown) {
    for (int niveau : {1, 2}) {
        SCOPED_TRACE(niveau);
        eleve(QStringLiteral("Zoé"), niveau);
        ouvrir();
        ui().ComboBox1->setCurrentIndex(ui().ComboBox1->findText(QStringLiteral("Zoé")));
        ui().BitBtn1->click();
        EXPECT_FALSE(consigneMontree().isEmpty());
        EXPECT_EQ(fakes.sounds.played,
                  QStringList{niveau == 1 ? res::consignePlacer : res::consigneEcrire});
        fakes.sounds.played.clear();
    }
}

TEST_F(Retours, TheLoudspeakerDoesNotRestartItsInstructionWhileItPlays) {
    pret(1);
    commencer();
    fakes.sounds.played.clear();
    fakes.sounds.enCours = res::consignePlacer;
    QTest::mouseClick(ui().Image3, Qt::LeftButton);
    EXPECT_TRUE(fakes.sounds.played.isEmpty());
    // Another sound playing: the instruction starts (and the hook stops the other).
    fakes.sounds.enCours = res::sonEncore;
    QTest::mouseClick(ui().Image3, Qt::LeftButton);
    EXPECT_EQ(fakes.sounds.played, QStringList{res::consignePlacer});
    EXPECT_EQ(form->etat().occupe, 0);
}

TEST_F(Retours, TheSoundsEntryTurnsEverySoundOffAndTheChoiceIsKeptForTheNextRun) {
    pret(2);
    ASSERT_TRUE(form->MenuSons->isChecked());
    // The choice goes to this test's folder, never to the real user's settings.
    const QString fichier = QSettings(settings::organisation, settings::application).fileName();
    EXPECT_TRUE(fichier.startsWith(dossier->path())) << fichier.toStdString();

    fakes.sounds.enCours = res::consigneEcrire;
    form->MenuSons->trigger();
    EXPECT_FALSE(form->MenuSons->isChecked());
    EXPECT_EQ(fakes.sounds.stops, 1) << "the sound playing stops at once";
    fakes.sounds.played.clear();
    commencer();
    repondre(QStringLiteral("0"));
    repondre(QString::number(form->etat().nombreCible));
    QTest::mouseClick(ui().Image3, Qt::LeftButton);
    EXPECT_EQ(form->etat().points, 1);
    EXPECT_TRUE(fakes.sounds.played.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(fichier));

    // The next run starts silent, and the entry turns the sounds on again.
    form.reset();
    pret(2);
    EXPECT_FALSE(form->MenuSons->isChecked());
    EXPECT_TRUE(fakes.sounds.played.isEmpty()) << "no instruction heard";
    form->MenuSons->trigger();
    commencer();
    repondre(QString::number(form->etat().nombreCible));
    EXPECT_EQ(fakes.sounds.played, QStringList{res::sonBien});
    form.reset();
    creerFenetre();
    EXPECT_TRUE(form->MenuSons->isChecked());
}

// ---- Faults of a first use ----

// "Valider" and Enter answered before the start picture, so "La réponse" and
// "La suite" could start a series with no timer.
TEST_F(Retours, BeforeTheStartPictureValiderAndEnterAnswerNothing) {
    for (int niveau : {1, 2}) {
        SCOPED_TRACE(niveau);
        pret(niveau);
        const int messages = fakes.dialogs.messages.size();
        fakes.sounds.played.clear();
        valider();
        valider();
        QTest::keyClicks(ui().Edit1, QStringLiteral("5"));
        entree();
        entree();
        EXPECT_EQ(form->etat().essaisRates, 0);
        EXPECT_EQ(form->etat().points, 0);
        EXPECT_TRUE(ui().Button2->isHidden());
        EXPECT_TRUE(fakes.sounds.played.isEmpty());
        EXPECT_EQ(fakes.dialogs.messages.size(), messages);
        EXPECT_FALSE(form->minuterieSerie().isActive());
        commencer();
        EXPECT_TRUE(form->minuterieSerie().isActive());
        repondre(QStringLiteral("0"));
        EXPECT_EQ(form->etat().essaisRates, 1);
    }
}

// Beads left from the learning mode covered the start picture.
TEST_F(Retours, TheStartPictureLiesInFrontOfBeadsLeftFromTheLearningMode) {
    eleve(QStringLiteral("Zoé"), 1);
    ouvrir();
    ui().BitBtn6->click(); // "Apprentissage"
    for (const char* b : {"centa1", "dizai7", "unite2"})
        QTest::mouseClick(form->trouverComme<PictureButton>(QString::fromLatin1(b)),
                          Qt::LeftButton);
    ui().Button3->click(); // "Sortie"
    ui().ComboBox1->setCurrentIndex(ui().ComboBox1->findText(QStringLiteral("Zoé")));
    ui().BitBtn1->click();
    QWidget* depart = ui().CommenceImg;
    ASSERT_FALSE(depart->isHidden());
    for (int x = 2; x < depart->width(); x += 12)
        for (int y = 2; y < depart->height(); y += 12) {
            const QPoint p = depart->mapTo(ui().Panel2, QPoint(x, y));
            ASSERT_EQ(ui().Panel2->childAt(p), depart) << x << "," << y;
        }
    // A click where a bead lies starts the series.
    QTest::mouseClick(depart, Qt::LeftButton, {}, QPoint(130, 60));
    EXPECT_TRUE(form->minuterieSerie().isActive());
    EXPECT_TRUE(depart->isHidden());
}

// After a level command the caption named the old level and the value box
// showed the last answer.
TEST_F(Retours, ALevelCommandNamesTheNewLevelAndClearsTheValueBox) {
    pret(3);
    commencer();
    repondre(QStringLiteral("0"));
    repondre(QStringLiteral("0"));
    ui().Button2->click(); // the answer on the abacus and in the value box
    ASSERT_NE(ui().Label2->text(), QStringLiteral("0"));
    ui().MenuItem9->trigger(); // "Niveau suivant", no point scored: nothing saved
    EXPECT_EQ(form->etat().niveau, 4);
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral(" Savoir utiliser un boulier. Tu es Zoé et tu joues au niveau 4."));
    EXPECT_EQ(ui().Label2->text(), QStringLiteral("0"));
    EXPECT_EQ(form->valeurBoulier(), 0);
    EXPECT_EQ(boite(), fondBoite);
    ui().MenuItem5->trigger(); // "Niveau précédent"
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral(" Savoir utiliser un boulier. Tu es Zoé et tu joues au niveau 3."));
}

// The registration prompt was text: a click and "Léa" registered
// "Inscrire nouveau joueur ici.Léa"; Enter did nothing.
TEST_F(Retours, TheRegistrationPromptIsAPlaceholderAndEnterRegisters) {
    ouvrir();
    QLineEdit* nom = ui().Edit2;
    EXPECT_EQ(nom->placeholderText(), QStringLiteral("Inscrire nouveau joueur ici."));
    QTest::mouseClick(nom, Qt::LeftButton);
    for (QChar c : QStringLiteral("Léa")) // keys that carry their text, accented ones too
        QTest::sendKeyEvent(QTest::Click, nom, Qt::Key_unknown, QString(c), Qt::NoModifier);
    EXPECT_EQ(nom->text(), QStringLiteral("Léa"));
    QTest::keyClick(nom, Qt::Key_Return);
    EXPECT_TRUE(QFileInfo::exists(fiche(QStringLiteral("Léa"))));
    EXPECT_EQ(form->etat().joueur, QStringLiteral("Léa"));
    EXPECT_TRUE(ui().BitBtn1->isEnabled());
    EXPECT_EQ(ui().ComboBox1->findText(QStringLiteral("Léa")), 0);
    QTest::mouseDClick(nom, Qt::LeftButton);
    EXPECT_EQ(nom->text(), QString());
}

// WCAG's contrast ratio of two colours.
double contraste(const QColor& a, const QColor& b) {
    auto lum = [](const QColor& c) {
        auto canal = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(c.red()) + 0.7152 * canal(c.green()) + 0.0722 * canal(c.blue());
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The red counters on the teal beam read at 2.05:1.
TEST_F(Retours, TheRodCountersStandOutFromWhatLiesBehindThem) {
    ouvrir();
    ui().BitBtn6->click();
    form->afficherNombre(1234);
    ui().MenuItem10->trigger();
    form->repaint();
    const QImage img = ui().Panel2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QLabel* compteur : {ui().Label8, ui().Label9, ui().Label10}) {
        SCOPED_TRACE(compteur->objectName().toStdString());
        ASSERT_FALSE(compteur->isHidden());
        // What lies behind the text is the commonest colour of the counter's box, the
        // text the commonest of the others.
        std::map<QRgb, int> couleurs;
        const QRect r = compteur->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ++couleurs[img.pixel(x, y)];
        auto plusFrequente = [&](auto garder) {
            QRgb meilleure = 0;
            int n = -1;
            for (const auto& [c, k] : couleurs)
                if (garder(c) && k > n) {
                    meilleure = c;
                    n = k;
                }
            return QColor(meilleure);
        };
        const QColor fond = plusFrequente([](QRgb) { return true; });
        const QColor texte =
            plusFrequente([&](QRgb c) { return contraste(QColor(c), fond) > 1.5; });
        EXPECT_GE(contraste(texte, fond), 4.5)
            << "text " << texte.name().toStdString() << " on " << fond.name().toStdString();
    }
}

// ---- Small traps of the play screen ----

// "La réponse" showed the answer in a box still orange, as if it were wrong.
struct CasReponseMontree {
    const char* nom;
    int niveau;
    int demande;
    const char* valeur; // what the value box shows afterwards
};

const CasReponseMontree casReponsesMontrees[] = {
    {"placingOneRod", 1, 7, "7"},
    {"placingThreeRods", 19, 345, "345"},
};

class ReponseMontree : public Retours, public ::testing::WithParamInterface<CasReponseMontree> {};

TEST_P(ReponseMontree, TheValueBoxShowsTheAnswerWithoutTheWrongOrange) {
    const CasReponseMontree& c = GetParam();
    pret(c.niveau);
    fakes.random.queued = {c.demande, c.demande + 1};
    commencer();
    repondre(QStringLiteral("0"));
    repondre(QStringLiteral("0"));
    ASSERT_EQ(boite(), orange);
    ui().Button2->click(); // "La réponse"
    EXPECT_EQ(ui().Label2->text(), QString::fromLatin1(c.valeur));
    EXPECT_EQ(boite(), fondBoite);
}

INSTANTIATE_TEST_SUITE_P(Niveaux, ReponseMontree, ::testing::ValuesIn(casReponsesMontrees),
                         cas::nomDuCas);

// A "0" written after a wider value kept the wider value's left edge.
TEST_F(Retours, TheZeroOfANewQuestionIsCentredOverTheValueBox) {
    pret(19);
    fakes.random.queued = {345, 346};
    commencer();
    form->afficherNombre(345);
    valider(); // right: the next question writes "0" in the value box
    ASSERT_EQ(ui().Label2->text(), QStringLiteral("0"));
    const QRect boiteValeur = ui().Shape2->geometry();
    const QRect valeur = ui().Label2->geometry();
    EXPECT_LE(std::abs(valeur.center().x() - boiteValeur.center().x()), 1)
        << valeur.x() << " " << valeur.width();
}

// At writing levels the value box and the answer field stood side by side,
// both empty: a word points at the field.
TEST_F(Retours, AtWritingLevelsAWordPointsAtTheAnswerField) {
    QWidget* indication = nullptr;
    for (int niveau : {1, 2}) {
        SCOPED_TRACE(niveau);
        pret(niveau);
        commencer();
        indication = form->trouver(QStringLiteral("indicationSaisie"));
        ASSERT_NE(indication, nullptr);
        EXPECT_EQ(indication->isVisible(), niveau == 2);
        form.reset();
    }
    pret(2);
    commencer();
    indication = form->trouver(QStringLiteral("indicationSaisie"));
    EXPECT_EQ(qobject_cast<QLabel*>(indication)->text(), QStringLiteral("Écris ici ↓"));
    // Between the value box and the field, above the field.
    EXPECT_LE(indication->geometry().bottom(), ui().Edit1->y());
    EXPECT_GE(indication->y(), ui().Shape2->geometry().bottom());
    ui().BitBtn6->click(); // the learning mode has no answer field
    EXPECT_FALSE(indication->isVisible());
}

// Whether the sounds were off was shown nowhere on the play screen.
TEST_F(Retours, ACrossedLoudspeakerShowsWhileTheSoundsAreOff) {
    pret(1);
    QWidget* coupe = form->trouver(QStringLiteral("sonCoupe"));
    ASSERT_NE(coupe, nullptr);
    EXPECT_FALSE(coupe->isVisible());
    form->MenuSons->trigger();
    EXPECT_TRUE(coupe->isVisible());
    EXPECT_TRUE(ui().Image3->geometry().contains(coupe->geometry().center()));
    form->MenuSons->trigger();
    EXPECT_FALSE(coupe->isVisible());
    form->MenuSons->trigger();
    form.reset();
    pret(1); // the next run starts silent, and says so
    EXPECT_TRUE(form->trouver(QStringLiteral("sonCoupe"))->isVisible());
}

} // namespace
