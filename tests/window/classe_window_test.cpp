// The teacher's side through the main window, offscreen: the adult gate, the
// table of the class with a change for several pupils at once, and what the
// pupil's settings change in play (level commands, counters, pace, capitals).
#include "players/parametres.h"
#include "players/stockage.h"
#include "tests/support/cas.h"
#include "tests/support/formfixture.h"
#include "ui_tform1.h"
#include "window/parametresclasse.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QByteArray six("oui\n1\nMaju\n4\n1\n26\n");

class ClasseFenetre : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        for (const char* nom : {"Zoé", "Léo", "Anna", "Bruno"}) {
            eleve(QString::fromUtf8(nom), 3);
            ecrireFichier(QStringLiteral("Eleves/ZRKT1/Param/%1.param").arg(QString::fromUtf8(nom)),
                          six);
        }
        creerFenetre();
        ouvrir();
    }
    // Answers the gate rightly whatever it draws: the fake random gives 0, 1, 2...
    void ouvrirTableau() {
        fakes.random.queued = {1, 2}; // 7 × 8
        fakes.dialogs.answers.push_back(QStringLiteral("56"));
        ui().MenuItem8->trigger();
    }
    ParametresClasse* tableau() { return form->parametresClasse(); }
    // Selects the rows of these pupils in the (sorted) table.
    void selectionner(const QStringList& noms) {
        QTableView* t = tableau()->table();
        t->clearSelection();
        for (int r = 0; r < t->model()->rowCount(); ++r)
            if (noms.contains(t->model()->index(r, 0).data().toString()))
                t->selectionModel()->select(t->model()->index(r, 0), QItemSelectionModel::Select |
                                                                         QItemSelectionModel::Rows);
    }
    void choisirValeur(int colonne, const QString& valeur) {
        tableau()->colonne()->setCurrentIndex(tableau()->colonne()->findData(colonne));
        tableau()->valeur()->setCurrentIndex(tableau()->valeur()->findText(valeur));
    }
    QByteArray parametres(const char* nom) {
        return lireFichier(
            QStringLiteral("Eleves/ZRKT1/Param/%1.param").arg(QString::fromUtf8(nom)));
    }
};

} // namespace

TEST_F(ClasseFenetre, TheEntryIsEnabledAndAsksTheGateFirst) {
    EXPECT_TRUE(ui().MenuItem8->isEnabled());
    EXPECT_EQ(ui().MenuItem8->text(), QStringLiteral("Paramètres individuels…"));
    fakes.random.queued = {1, 2};
    ui().MenuItem8->trigger(); // cancelled: no answer
    ASSERT_EQ(fakes.dialogs.questions.size(), 1);
    EXPECT_EQ(fakes.dialogs.questions[0],
              QStringLiteral("Pour continuer, écris le résultat de 7 × 8."));
    EXPECT_EQ(tableau(), nullptr);
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty()) << "a closed gate says nothing";
}

struct CasPortail {
    const char* nom;
    const char* reponse;
    bool ouvert;
};

class PortailFenetre : public ClasseFenetre, public ::testing::WithParamInterface<CasPortail> {};

TEST_P(PortailFenetre, OpensOnlyOnTheRightProduct) {
    fakes.random.queued = {3, 0}; // 9 × 6
    fakes.dialogs.answers.push_back(QString::fromUtf8(GetParam().reponse));
    ui().MenuItem8->trigger();
    EXPECT_EQ(tableau() != nullptr, GetParam().ouvert);
    EXPECT_EQ(form->portail().ouvert(), GetParam().ouvert);
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reponses, PortailFenetre,
                         ::testing::Values(CasPortail{"right", "54", true},
                                           CasPortail{"rightWithSpaces", " 54 ", true},
                                           CasPortail{"wrong", "56", false},
                                           CasPortail{"notANumber", "cinquante", false},
                                           CasPortail{"empty", "", false}),
                         cas::nomDuCas);

TEST_F(ClasseFenetre, TheGateStaysOpenUntilTheWelcomeScreenComesBack) {
    ouvrirTableau();
    ASSERT_TRUE(tableau());
    tableau()->close();
    ui().MenuItem8->trigger();
    EXPECT_EQ(fakes.dialogs.questions.size(), 1) << "not asked again";
    tableau()->close();
    pret(3);
    ui().MenuItem6->trigger(); // "Choisir un  joueur": back to the welcome screen
    EXPECT_FALSE(form->portail().ouvert());
}

TEST_F(ClasseFenetre, TheTableListsEveryPupilSortedWithTheirLevelAndSettings) {
    ecrireFichier("Eleves/ZRKT1/Param/Léo.param", six + "seuil=15\nduree=0\ntheme=nuit\n");
    ouvrirTableau();
    QAbstractItemModel* m = tableau()->table()->model();
    ASSERT_EQ(m->rowCount(), 4);
    QStringList noms;
    for (int r = 0; r < 4; ++r)
        noms << m->index(r, 0).data().toString();
    EXPECT_EQ(noms, (QStringList{"Anna", "Bruno", "Léo", "Zoé"}));
    EXPECT_EQ(m->index(2, ModeleClasse::Niveau).data().toString(), "3");
    EXPECT_EQ(m->index(2, ModeleClasse::Seuil).data().toString(), "15");
    EXPECT_EQ(m->index(2, ModeleClasse::Duree).data().toString(), "sans chrono");
    EXPECT_EQ(m->index(3, ModeleClasse::Seuil).data().toString(), "21");
    EXPECT_EQ(m->index(2, 0).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Réglages non compris dans son fichier : theme"));
    QStringList titres;
    for (int c = 0; c < m->columnCount(); ++c)
        titres << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titres, (QStringList{"Élève", "Niveau", "Durée des séries", "Points pour passer",
                                   "Changer de niveau", "Consignes en majuscules",
                                   "Révision des erreurs"}));
}

struct CasEnBloc {
    const char* nom;
    int colonne;
    const char* valeur;
    const char* ligne; // appended to the six lines of each pupil selected
};

class ChangementEnBloc : public ClasseFenetre, public ::testing::WithParamInterface<CasEnBloc> {};

TEST_P(ChangementEnBloc, SavesTheSelectedPupilsAtOnceAndNoOther) {
    const CasEnBloc& c = GetParam();
    ouvrirTableau();
    selectionner({"Zoé", "Anna"});
    choisirValeur(c.colonne, QString::fromUtf8(c.valeur));
    tableau()->boutonAppliquer()->click();
    EXPECT_EQ(parametres("Zoé"), six + c.ligne);
    EXPECT_EQ(parametres("Anna"), six + c.ligne);
    EXPECT_EQ(parametres("Léo"), six);
    EXPECT_EQ(parametres("Bruno"), six);
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty())
        << fakes.dialogs.messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Colonnes, ChangementEnBloc,
    ::testing::Values(CasEnBloc{"longer", ModeleClasse::Duree, "longue (×1,5)", "duree=1.5\n"},
                      CasEnBloc{"muchLonger", ModeleClasse::Duree, "très longue (×2)", "duree=2\n"},
                      CasEnBloc{"noTimer", ModeleClasse::Duree, "sans chrono", "duree=0\n"},
                      CasEnBloc{"passMark", ModeleClasse::Seuil, "15", "seuil=15\n"},
                      CasEnBloc{"teacherOnly", ModeleClasse::Commandes, "réservé à l'enseignant",
                                "commandes=maitre\n"},
                      CasEnBloc{"capitals", ModeleClasse::Majuscules, "oui", "majuscules=oui\n"},
                      CasEnBloc{"errorsRevised", ModeleClasse::Revision, "oui", "revision=oui\n"},
                      CasEnBloc{"backToDefault", ModeleClasse::Seuil, "21", ""}),
    cas::nomDuCas);

TEST_F(ClasseFenetre, ALevelSetInTheTableIsStoredAloneAndShownAtOnce) {
    choisir("Zoé");
    ouvrirTableau();
    selectionner({"Zoé", "Bruno"});
    choisirValeur(ModeleClasse::Niveau, "7");
    tableau()->boutonAppliquer()->click();
    EXPECT_EQ(lireFichier("Eleves/ZRKT1/Zoé"), "Ton niveau :\n7\nTes r\xC3\xA9sultats :\n");
    EXPECT_EQ(lireFichier("Eleves/ZRKT1/Bruno"), "Ton niveau :\n7\nTes r\xC3\xA9sultats :\n");
    EXPECT_EQ(form->partie().etat().niveau, 7);
    EXPECT_TRUE(form->windowTitle().endsWith("niveau 7."));
}

TEST_F(ClasseFenetre, NothingSelectedSaysSoAndWritesNothing) {
    ouvrirTableau();
    tableau()->table()->clearSelection();
    tableau()->boutonAppliquer()->click();
    EXPECT_EQ(fakes.dialogs.messages, QStringList{"Choisissez d'abord un ou plusieurs élèves."});
    EXPECT_EQ(parametres("Zoé"), six);
}

TEST_F(ClasseFenetre, TheWelcomeScreenShowsThePupilsOwnPassMark) {
    ecrireFichier("Eleves/ZRKT1/Param/Léo.param", six + "seuil=15\n");
    choisir("Léo");
    EXPECT_TRUE(ui().Label5->text().contains("Passage au niveau suivant : 15 points."));
    choisir("Zoé");
    EXPECT_TRUE(ui().Label5->text().contains("Passage au niveau suivant : 21 points."));
}

// ---- In play ----

TEST_F(ClasseFenetre, LevelCommandsReservedForTheTeacherAskTheGate) {
    ecrireFichier("Eleves/ZRKT1/Param/Zoé.param", six + "commandes=maitre\n");
    pret(3);
    ui().MenuItem9->trigger(); // cancelled
    EXPECT_EQ(fakes.dialogs.questions.size(), 1);
    EXPECT_EQ(form->partie().etat().niveau, 3);
    fakes.random.queued = {0, 0}; // 6 × 6
    fakes.dialogs.answers.push_back("36");
    ui().MenuItem9->trigger();
    EXPECT_EQ(form->partie().etat().niveau, 4);
}

TEST_F(ClasseFenetre, ALevelCommandWithoutPointsHoldsAfterChoosingAgain) {
    pret(3);
    for (int i = 0; i < 3; ++i)
        ui().MenuItem9->trigger();
    EXPECT_EQ(form->partie().etat().niveau, 6);
    ui().MenuItem6->trigger();
    choisir("Léo");
    choisir("Zoé");
    EXPECT_EQ(form->partie().etat().niveau, 6);
    EXPECT_EQ(lireFichier("Eleves/ZRKT1/Zoé"), "Ton niveau :\n6\nTes r\xC3\xA9sultats :\n");
    EXPECT_TRUE(fakes.dialogs.questions.isEmpty()) << "the pupil's own commands ask nothing";
}

TEST_F(ClasseFenetre, TheCountersDuringASeriesAskTheGate) {
    pret(2);
    commencer();
    ui().MenuItem10->trigger(); // cancelled
    EXPECT_TRUE(ui().Label8->isHidden());
    EXPECT_EQ(fakes.dialogs.questions.size(), 1);
    fakes.random.queued = {0, 0};
    fakes.dialogs.answers.push_back("36");
    ui().MenuItem10->trigger();
    EXPECT_FALSE(ui().Label8->isHidden());
}

TEST_F(ClasseFenetre, CapitalsForAPupilWhoReadsCapitalsOnly) {
    ecrireFichier("Eleves/ZRKT1/Param/Zoé.param", six + "majuscules=oui\n");
    pret(2);
    EXPECT_EQ(consigneMontree(), QStringLiteral("ÉCRIS LE NOMBRE REPRÉSENTÉ."));
    choisir("Zoé");
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral(" SAVOIR UTILISER UN BOULIER. TU ES ZOÉ ET TU JOUES AU NIVEAU 2."));
}

TEST_F(ClasseFenetre, WithoutTimerTheSeriesEndsAfterTwentyFiveQuestions) {
    ecrireFichier("Eleves/ZRKT1/Param/Zoé.param", six + "duree=0\nseuil=20\n");
    pret(2);
    commencer();
    for (int t = 0; t < 300; ++t)
        form->Timer2Timer();
    EXPECT_TRUE(ui().Fini->isHidden()) << "ticks do not end it";
    for (int q = 0; q < 25; ++q) {
        ui().Edit1->setText(QString::number(form->partie().etat().nombreCible));
        valider();
    }
    EXPECT_FALSE(ui().Fini->isHidden());
    EXPECT_EQ(finMontree(),
              QStringLiteral("C'est fini : tu as répondu aux 25 questions.\nBravo ! Tu as 25 "
                             "points : tu passes au niveau 3."));
    EXPECT_TRUE(lireFichier("Eleves/ZRKT1/Zoé").startsWith("Ton niveau :\n3\n"));
}

// "Révision des erreurs": the first draw of the series falls on revision, and
// the number asked is the one the pupil missed in her last series at the level.
struct CasRevision {
    const char* nom;
    const char* reglage;
    bool revu;
};

class RevisionFenetre : public ClasseFenetre, public ::testing::WithParamInterface<CasRevision> {};

TEST_P(RevisionFenetre, TheNumberMissedLastTimeComesBackOnlyWhenTheTeacherAsksForIt) {
    const CasRevision& c = GetParam();
    ecrireFichier("Eleves/ZRKT1/Param/Zoé.param", six + c.reglage);
    pret(2);
    const int manque = form->partie().etat().nombreMax;
    ecrireFichier("Eleves/ZRKT1/Journal/Zoé",
                  "2026-12-14T10:31:07;2;" + QByteArray::number(manque) + ";7;;4.2;autre\n");
    fakes.random.queued = {0, 0, 0, 0};
    commencer();
    EXPECT_EQ(form->partie().etat().nombreCible == manque, c.revu);
}

INSTANTIATE_TEST_SUITE_P(Reglage, RevisionFenetre,
                         ::testing::Values(CasRevision{"on", "revision=oui\n", true},
                                           CasRevision{"off", "", false}),
                         cas::nomDuCas);
