// The teacher's side through the main window, offscreen: the adult gate, the
// table of the class with a change for several pupils at once, and what the
// pupil's settings change in play (level commands, counters, pace, capitals).
#include "players/gestion.h"
#include "players/parametres.h"
#include "players/stockage.h"
#include "tests/support/cas.h"
#include "tests/support/formfixture.h"
#include "tests/support/gestes.h"
#include "ui_tform1.h"
#include "window/apercuimport.h"
#include "window/boiterapport.h"
#include "window/classesrecentes.h"
#include "window/ecranconsigne.h"
#include "window/parametresclasse.h"
#include "window/reglages.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The six lines that each pupil's settings file starts with here. Tests add "key=value" lines
// after them and compare whole files, so a line changed or lost by a save shows.
const QByteArray six("oui\n1\nMaju\n4\n1\n26\n");

// Four pupils at level 3 with the same settings, and the window open. ouvrirTableau passes the
// gate and opens the class table; selectionner and then choisirValeur prepare a change, which the
// test applies with the table's button.
class ClasseFenetre : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // Not in alphabetical order, so a sorted list cannot come from the order in which the
        // files were written.
        for (const char* nom : {"Zoé", "Léo", "Anna", "Bruno"}) {
            eleve(QString::fromUtf8(nom), 3);
            ecrireFichier(QStringLiteral("Eleves/ZRKT1/Param/%1.param").arg(QString::fromUtf8(nom)),
                          six);
        }
        // Built after the files, so that the roster holds the four names.
        creerFenetre();
        ouvrir();
    }
    // Answers the gate rightly whatever it draws: the fake random gives 0, 1, 2...
    // An import then runs at once on the test's thread, unless `surUnFil`.
    void ouvrirTableau(bool surUnFil = false) {
        fakes.random.queued = {1, 2}; // 13 × 6
        fakes.dialogs.answers.push_back(QStringLiteral("78"));
        ui().MenuItem8->trigger();
        // With a gate that stayed closed there is no table, and so no launcher to replace.
        if (tableau() && !surUnFil)
            tableau()->remplacerLanceur(
                [](const std::function<void()>& travail, const std::function<void()>& fini) {
                    travail();
                    fini();
                });
    }
    ParametresClasse* tableau() { return form->parametresClasse(); }
    // Selects the rows of these pupils in the (sorted) table.
    void selectionner(const QStringList& noms) {
        QTableView* t = tableau()->table();
        // Select adds rows to the selection, so what an earlier call chose is dropped first.
        t->clearSelection();
        // Rows are found by the name shown, since their numbers depend on the sort and on the
        // pupils present.
        for (int r = 0; r < t->model()->rowCount(); ++r)
            if (noms.contains(t->model()->index(r, 0).data().toString()))
                t->selectionModel()->select(t->model()->index(r, 0), QItemSelectionModel::Select |
                                                                         QItemSelectionModel::Rows);
    }
    void choisirValeur(int colonne, const QString& valeur) {
        // The column goes first because the list of values depends on it. The column is found by
        // the model's number kept as its data, the value by the text that is shown.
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
    EXPECT_EQ(ui().MenuItem8->text(), QStringLiteral("Paramètres de la classe…"));
    // The gate adds the first draw to 12 and the second to 4: 1 and 2 ask for 13 × 6, as 3 and 0
    // ask for 15 × 4 in the next test.
    fakes.random.queued = {1, 2};
    ui().MenuItem8->trigger(); // cancelled: no answer
    ASSERT_EQ(fakes.dialogs.questions.size(), 1);
    EXPECT_EQ(fakes.dialogs.questions[0],
              QStringLiteral("Pour continuer, écris le résultat de 13 × 6."));
    EXPECT_EQ(tableau(), nullptr);
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty()) << "a closed gate says nothing";
}

// One answer to the gate: the case's name for gtest, the text typed, and whether the table has to
// open on it.
struct CasPortail {
    const char* nom;
    const char* reponse;
    bool ouvert;
};

class PortailFenetre : public ClasseFenetre, public ::testing::WithParamInterface<CasPortail> {};

TEST_P(PortailFenetre, OpensOnlyOnTheRightProduct) {
    fakes.random.queued = {3, 0}; // 15 × 4
    fakes.dialogs.answers.push_back(QString::fromUtf8(GetParam().reponse));
    ui().MenuItem8->trigger();
    EXPECT_EQ(tableau() != nullptr, GetParam().ouvert);
    // The gate's own state has to agree with the presence of the table.
    EXPECT_EQ(form->portail().ouvert(), GetParam().ouvert);
    // A wrong answer is met with silence, like a cancelled one.
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

// 15 × 4 = 60. Spaces around the number are accepted; another number, a word and an empty answer
// leave the gate closed.
INSTANTIATE_TEST_SUITE_P(Reponses, PortailFenetre,
                         ::testing::Values(CasPortail{"right", "60", true},
                                           CasPortail{"rightWithSpaces", " 60 ", true},
                                           CasPortail{"wrong", "56", false},
                                           CasPortail{"notANumber", "cinquante", false},
                                           CasPortail{"empty", "", false}),
                         cas::nomDuCas);

TEST_F(ClasseFenetre, TheTableListsEveryPupilSortedWithTheirLevelAndSettings) {
    // The first two added lines are settings the table shows. The third is one it doesn't know,
    // which has to turn up in the tooltip of the name.
    ecrireFichier("Eleves/ZRKT1/Param/Léo.param", six + "seuil=15\nduree=0\ntheme=nuit\n");
    ouvrirTableau();
    QAbstractItemModel* m = tableau()->table()->model();
    ASSERT_EQ(m->rowCount(), 4);
    QStringList noms;
    for (int r = 0; r < 4; ++r)
        noms << m->index(r, 0).data().toString();
    EXPECT_EQ(noms, (QStringList{"Anna", "Bruno", "Léo", "Zoé"}));
    // Row 2 is Léo in the sorted table and row 3 is Zoé, whose file has no seuil line and so shows
    // the default of 21.
    EXPECT_EQ(m->index(2, game::ModeleClasse::Niveau).data().toString(), "3");
    EXPECT_EQ(m->index(2, game::ModeleClasse::Seuil).data().toString(), "15");
    EXPECT_EQ(m->index(2, game::ModeleClasse::Duree).data().toString(), "sans chrono");
    EXPECT_EQ(m->index(3, game::ModeleClasse::Seuil).data().toString(), "21");
    EXPECT_EQ(m->index(2, 0).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Réglages non compris dans son fichier : theme"));
    QStringList titres;
    // The titles are compared in order, so a column moved, added or renamed fails here.
    for (int c = 0; c < m->columnCount(); ++c)
        titres << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titres, (QStringList{"Élève", "Niveau", "Durée des séries", "Points pour passer",
                                   "Changer de niveau", "Consignes en majuscules",
                                   "Révision des erreurs"}));
}

// Names with an accent or a small first letter went after "Zoé": the names
// were sorted by their character codes, not as the roster sorts them.
TEST_F(ClasseFenetre, NamesSortAsInTheRosterBothWays) {
    // By character codes these two would both come after Zoé: a small b follows the capitals, and
    // É lies beyond the plain letters.
    eleve(QStringLiteral("Émile"), 1);
    eleve(QStringLiteral("bérénice"), 1);
    ouvrirTableau();
    QTableView* t = tableau()->table();
    const auto noms = [t] {
        QStringList n;
        for (int r = 0; r < t->model()->rowCount(); ++r)
            n << t->model()->index(r, 0).data().toString();
        return n;
    };
    EXPECT_EQ(noms(), (QStringList{"Anna", "bérénice", "Bruno", "Émile", "Léo", "Zoé"}));
    // The descending order has to be the exact reverse, accents and small letters included.
    t->sortByColumn(game::ModeleClasse::Eleve, Qt::DescendingOrder);
    EXPECT_EQ(noms(), (QStringList{"Zoé", "Léo", "Émile", "Bruno", "bérénice", "Anna"}));
}

// An imported "NOM Prénom Prénom…" of sixty letters made the name column as
// wide as the window and pushed every setting out of sight.
TEST_F(ClasseFenetre, AVeryLongNameIsCutShortAndWholeOnHover) {
    const QString long_ = QStringLiteral("Marie-Charlotte-Eugénie-Joséphine-Antoinette-Bérénice");
    eleve(long_, 1);
    ouvrirTableau();
    QTableView* t = tableau()->table();
    // The limit is counted in widths of an M in the table's own font, so it holds whatever the
    // font's size.
    const int m = t->fontMetrics().horizontalAdvance(QLatin1Char('M'));
    EXPECT_LE(t->columnWidth(game::ModeleClasse::Eleve), 16 * m);
    // The column must not shrink too far either: a short name still has to fit.
    EXPECT_GE(t->columnWidth(game::ModeleClasse::Eleve),
              t->fontMetrics().horizontalAdvance("Bruno"));
    for (int r = 0; r < t->model()->rowCount(); ++r) {
        // The cell keeps the full name as its text and as its tooltip; the column's width is what
        // cuts it on the screen.
        if (t->model()->index(r, 0).data().toString() == long_) {
            EXPECT_EQ(t->model()->index(r, 0).data(Qt::ToolTipRole).toString(), long_);
        }
    }
    // After a change the column is measured again, and cut again.
    selectionner({"Zoé"});
    choisirValeur(game::ModeleClasse::Commandes, QStringLiteral("réservé à l'enseignant"));
    tableau()->boutonAppliquer()->click();
    EXPECT_LE(t->columnWidth(game::ModeleClasse::Eleve), 16 * m);
}

// One change made in the table: the column and the shown value as choisirValeur takes them, and
// the line expected in the file. The line is empty for a value that is the default.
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
    // Two pupils out of four: the two others are there to show that their files are left as they
    // were.
    selectionner({"Zoé", "Anna"});
    choisirValeur(c.colonne, QString::fromUtf8(c.valeur));
    tableau()->boutonAppliquer()->click();
    // The new line comes after the six, which are kept byte for byte.
    EXPECT_EQ(parametres("Zoé"), six + c.ligne);
    EXPECT_EQ(parametres("Anna"), six + c.ligne);
    EXPECT_EQ(parametres("Léo"), six);
    EXPECT_EQ(parametres("Bruno"), six);
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty())
        << fakes.dialogs.messages.join('\n').toStdString();
}

// The label "×1,5" has a comma but the file stores 1.5 with a point. The last case sets the
// default pass mark, 21, and expects no line to be written for it.
INSTANTIATE_TEST_SUITE_P(
    Colonnes, ChangementEnBloc,
    ::testing::Values(
        CasEnBloc{"longer", game::ModeleClasse::Duree, "longue (×1,5)", "duree=1.5\n"},
        CasEnBloc{"muchLonger", game::ModeleClasse::Duree, "très longue (×2)", "duree=2\n"},
        CasEnBloc{"noTimer", game::ModeleClasse::Duree, "sans chrono", "duree=0\n"},
        CasEnBloc{"passMark", game::ModeleClasse::Seuil, "15", "seuil=15\n"},
        CasEnBloc{"teacherOnly", game::ModeleClasse::Commandes, "réservé à l'enseignant",
                  "commandes=maitre\n"},
        CasEnBloc{"capitals", game::ModeleClasse::Majuscules, "oui", "majuscules=oui\n"},
        CasEnBloc{"errorsRevised", game::ModeleClasse::Revision, "oui", "revision=oui\n"},
        CasEnBloc{"backToDefault", game::ModeleClasse::Seuil, "21", ""}),
    cas::nomDuCas);

TEST_F(ClasseFenetre, ALevelSetInTheTableIsStoredAloneAndShownAtOnce) {
    // Zoé is the pupil chosen in the main window, so her new level also has to reach the game and
    // the title, without her being chosen again.
    choisir("Zoé");
    ouvrirTableau();
    selectionner({"Zoé", "Bruno"});
    choisirValeur(game::ModeleClasse::Niveau, "7");
    tableau()->boutonAppliquer()->click();
    // Saving the level rewrites the first line, "*_*" until then, and adds nothing under the
    // results.
    EXPECT_EQ(lireFichier("Eleves/ZRKT1/Zoé"), "Ton niveau :\n7\nTes r\xC3\xA9sultats :\n");
    EXPECT_EQ(lireFichier("Eleves/ZRKT1/Bruno"), "Ton niveau :\n7\nTes r\xC3\xA9sultats :\n");
    EXPECT_EQ(form->partie().etat().niveau, 7);
    EXPECT_TRUE(form->windowTitle().endsWith("niveau 7."));
}

TEST_F(ClasseFenetre, NothingSelectedSaysSoAndWritesNothing) {
    ouvrirTableau();
    // Cleared here so that the case doesn't depend on what the table selects as it opens.
    tableau()->table()->clearSelection();
    tableau()->boutonAppliquer()->click();
    EXPECT_EQ(fakes.dialogs.messages, QStringList{"Choisissez d'abord un ou plusieurs élèves."});
    EXPECT_EQ(parametres("Zoé"), six);
}

TEST_F(ClasseFenetre, TheWelcomeScreenShowsThePupilsOwnPassMark) {
    ecrireFichier("Eleves/ZRKT1/Param/Léo.param", six + "seuil=15\n");
    choisir("Léo");
    EXPECT_TRUE(ui().Label5->text().contains("Passage au niveau suivant : 15 points."));
    // Zoé's file has no seuil line: the default of 21 has to come back, not the 15 of the pupil
    // shown just before.
    choisir("Zoé");
    EXPECT_TRUE(ui().Label5->text().contains("Passage au niveau suivant : 21 points."));
}

// ---- In play ----

TEST_F(ClasseFenetre, LevelCommandsReservedForTheTeacherAskTheGate) {
    // Written before pret, which opens the window and chooses Zoé, so that the setting is there
    // when she plays.
    ecrireFichier("Eleves/ZRKT1/Param/Zoé.param", six + "commandes=maitre\n");
    pret(3);
    ui().MenuItem9->trigger(); // cancelled
    // The question was asked, and with no answer queued the level stays at 3.
    EXPECT_EQ(fakes.dialogs.questions.size(), 1);
    EXPECT_EQ(form->partie().etat().niveau, 3);
    fakes.random.queued = {0, 0}; // 12 × 4
    fakes.dialogs.answers.push_back("48");
    // With 12 × 4 = 48 answered, the same command now raises the level from 3 to 4.
    ui().MenuItem9->trigger();
    EXPECT_EQ(form->partie().etat().niveau, 4);
}

TEST_F(ClasseFenetre, ALevelCommandWithoutPointsHoldsAfterChoosingAgain) {
    pret(3);
    // Three commands take the level from 3 to 6 with no question answered and no point won.
    for (int i = 0; i < 3; ++i)
        ui().MenuItem9->trigger();
    EXPECT_EQ(form->partie().etat().niveau, 6);
    ui().MenuItem6->trigger();
    // Going to Léo and back makes the window read Zoé's record again: a level kept in memory alone
    // would fall back to 3.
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
    // Label8 stays hidden because the command waits for the gate, and the gate was cancelled.
    EXPECT_TRUE(ui().Label8->isHidden());
    EXPECT_EQ(fakes.dialogs.questions.size(), 1);
    // Two zero draws ask for 12 × 4, hence the 48 queued below.
    fakes.random.queued = {0, 0};
    fakes.dialogs.answers.push_back("48");
    ui().MenuItem10->trigger();
    EXPECT_FALSE(ui().Label8->isHidden());
}

TEST_F(ClasseFenetre, CapitalsForAPupilWhoReadsCapitalsOnly) {
    ecrireFichier("Eleves/ZRKT1/Param/Zoé.param", six + "majuscules=oui\n");
    pret(2);
    // The accents stay on the capitals: "représenté" becomes "REPRÉSENTÉ".
    EXPECT_EQ(consigneMontree(), QStringLiteral("ÉCRIS LE NOMBRE REPRÉSENTÉ."));
    // Chosen again, she gets the welcome title, in which her own name is put in capitals too.
    choisir("Zoé");
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral(" SAVOIR UTILISER UN BOULIER. TU ES ZOÉ ET TU JOUES AU NIVEAU 2."));
}

TEST_F(ClasseFenetre, WithoutTimerTheSeriesEndsAfterTwentyFiveQuestions) {
    ecrireFichier("Eleves/ZRKT1/Param/Zoé.param", six + "duree=0\nseuil=20\n");
    pret(2);
    commencer();
    // finirSerie ends a timed series with 100 ticks; here three times as many have to leave it
    // running.
    for (int t = 0; t < 300; ++t)
        form->Timer2Timer();
    EXPECT_TRUE(ui().Fini->isHidden()) << "ticks do not end it";
    for (int q = 0; q < 25; ++q) {
        // Level 2 asks for a number to be written. The target is read at each turn because a
        // validated answer brings the next question.
        ui().Edit1->setText(QString::number(form->partie().etat().nombreCible));
        valider();
    }
    EXPECT_FALSE(ui().Fini->isHidden());
    // 25 right answers give 25 points, above her pass mark of 20, so the series ends with a move
    // from level 2 to 3.
    EXPECT_EQ(finMontree(),
              QStringLiteral("C'est fini : tu as répondu aux 25 questions.\nBravo ! Tu as 25 "
                             "points : tu passes au niveau 3."));
    // The new level has to be in the record and not just on the screen.
    EXPECT_TRUE(lireFichier("Eleves/ZRKT1/Zoé").startsWith("Ton niveau :\n3\n"));
}

// "Révision des erreurs": the first draw of the series falls on revision, and
// the number asked is the one the pupil missed in her last series at the level.
struct CasRevision {
    const char* nom;
    // Added after the six lines; an empty text leaves the setting out, which means no revision.
    const char* reglage;
    // Whether the first number asked has to be the one missed.
    bool revu;
};

class RevisionFenetre : public ClasseFenetre, public ::testing::WithParamInterface<CasRevision> {};

TEST_P(RevisionFenetre, TheNumberMissedLastTimeComesBackOnlyWhenTheTeacherAsksForIt) {
    const CasRevision& c = GetParam();
    ecrireFichier("Eleves/ZRKT1/Param/Zoé.param", six + c.reglage);
    pret(2);
    // The highest number of the level is taken as the one missed; with the setting off, the draws
    // queued below lead to another number.
    const int manque = form->partie().etat().nombreMax;
    // A journal line at level 2 whose third field is the number missed. It is written once the
    // window is open and before the series starts, so the start of the series has to read it.
    ecrireFichier("Eleves/ZRKT1/Journal/Zoé",
                  "2026-12-14T10:31:07;2;" + QByteArray::number(manque) + ";7;;4.2;autre\n");
    // The same draws serve both cases, so the setting is what makes the difference.
    fakes.random.queued = {0, 0, 0, 0};
    commencer();
    EXPECT_EQ(form->partie().etat().nombreCible == manque, c.revu);
}

INSTANTIATE_TEST_SUITE_P(Reglage, RevisionFenetre,
                         ::testing::Values(CasRevision{"on", "revision=oui\n", true},
                                           CasRevision{"off", "", false}),
                         cas::nomDuCas);

// ---- Managing the pupils: renaming, archiving, restoring, importing ----

namespace {

// Reads the places that show the class (the roster, the rows of the table and its selection) and
// plays a series of Zoé's from start to save. The tests rename, archive or import between these
// steps, then compare what the files and the window say.
class GestionFenetre : public ClasseFenetre {
protected:
    QStringList roster() {
        QStringList noms;
        for (int i = 0; i < ui().ComboBox1->count(); ++i)
            noms << ui().ComboBox1->itemText(i);
        return noms;
    }
    QStringList lignesTableau() {
        QStringList noms;
        const QAbstractItemModel* m = tableau()->table()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            noms << m->index(r, 0).data().toString();
        return noms;
    }
    QStringList choisisDansLeTableau() {
        QStringList noms;
        // selectedRows gives one index per fully selected row, in the first column, where the name
        // is.
        for (const QModelIndex& i : tableau()->table()->selectionModel()->selectedRows())
            noms << i.data().toString();
        return noms;
    }
    // Zoé at level 3, her instruction read, her series started.
    void serieDeZoe() {
        pret(3);
        // The instruction screen is armed before it is closed, as commencer arms the start picture
        // before its click.
        form->ecranConsigne()->armer();
        form->ecranConsigne()->fermer();
        form->proteger([this] { form->CommenceImgClick(); });
        // Without a running series the renames and archives that follow would test nothing, so the
        // helper checks that it has started.
        ASSERT_EQ(form->serie().phase(), players::Phase::EnCours);
    }
    // Five right answers, then the timer runs out.
    void finirSerie() {
        // Five points are below the pass marks in these tests, 21 or 15, so the save keeps level
        // 3.
        gestes::marquer(*form, 5);
        // Enough ticks to run the timer out, which ends the series and saves it.
        for (int i = 0; i < 100; ++i)
            form->proteger([this] { form->Timer2Timer(); });
    }
    // Zoé's series, renamed Chloé meanwhile, saved under her new name with no
    // error, her old name gone, and the window playing Chloé.
    void laSerieDeZoeEstChezChloe() {
        EXPECT_TRUE(fakes.dialogs.errors.isEmpty())
            << fakes.dialogs.errors.join('\n').toStdString();
        // The save has rewritten the first line and added one line of results, dated by the fake
        // clock.
        EXPECT_EQ(lireFichier(fiche("Chloé")),
                  "Ton niveau :\n3\nTes r\xC3\xA9sultats :\n5-3-24->Niveau 3 : 5 points.\n");
        EXPECT_FALSE(QFileInfo::exists(fiche("Zoé")));
        EXPECT_EQ(form->etat().joueur, QStringLiteral("Chloé"));
        EXPECT_EQ(form->windowTitle(), titre("Chloé", 3));
    }
    static QString titre(const QString& nom, int niveau) {
        // The space at the start belongs to the title and has to be there for the comparison.
        return QStringLiteral(" Savoir utiliser un boulier. Tu es %1 et tu joues au niveau %2.")
            .arg(nom)
            .arg(niveau);
    }
};

} // namespace

TEST_F(GestionFenetre, RenamingThePupilChosenMovesHerFilesAndTheWindowFollows) {
    // With a journal line she has three files, the record, the settings and the journal, and the
    // rename has to move them together.
    ecrireFichier("Eleves/ZRKT1/Journal/Zoé", "2024-03-01T10:31:07;3;7;7;0.1.2;4.2;juste\n");
    choisir("Zoé");
    ouvrirTableau();
    selectionner({"Zoé"});
    // The spaces around the name are dropped: the files and the title further down say "Chloé".
    fakes.dialogs.answers.push_back(QStringLiteral(" Chloé "));
    tableau()->boutonRenommer()->click();

    // The last question, because the gate asked the first one.
    EXPECT_EQ(fakes.dialogs.questions.last(), QStringLiteral("Nouveau prénom de Zoé :"));
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty())
        << fakes.dialogs.messages.join('\n').toStdString();
    // The "*_*" of the first line is still there: the record was moved as it stood, not rewritten
    // as a save would do.
    EXPECT_EQ(lireFichier("Eleves/ZRKT1/Chloé"), "*_*\n3\nTes r\xC3\xA9sultats :\n");
    EXPECT_EQ(lireFichier("Eleves/ZRKT1/Param/Chloé.param"), six);
    EXPECT_FALSE(lireFichier("Eleves/ZRKT1/Journal/Chloé").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(fiche("Zoé")));
    // The table, with her row still chosen; the roster and the window, at once.
    EXPECT_EQ(lignesTableau(), (QStringList{"Anna", "Bruno", "Chloé", "Léo"}));
    EXPECT_EQ(choisisDansLeTableau(), QStringList{"Chloé"});
    EXPECT_EQ(roster(), (QStringList{"Anna", "Bruno", "Chloé", "Léo"}));
    // The main window has to follow by itself: the name in the box, the player in the state and
    // the title, with no new choice made.
    EXPECT_EQ(ui().ComboBox1->currentText(), QStringLiteral("Chloé"));
    EXPECT_EQ(form->etat().joueur, QStringLiteral("Chloé"));
    EXPECT_EQ(form->windowTitle(), titre("Chloé", 3));
}

// A rename that is refused. With no answer given, the refusal has to come before the name is even
// asked; otherwise the answer is what gets refused. Either way one box is expected.
struct CasRenommage {
    const char* nom;
    QStringList choisis;
    const char* reponse; // nullptr: never asked
    const char* message;
};

class RenommageFenetre : public GestionFenetre,
                         public ::testing::WithParamInterface<CasRenommage> {};

TEST_P(RenommageFenetre, IsRefusedWithABoxAndChangesNothing) {
    const CasRenommage& c = GetParam();
    ouvrirTableau();
    selectionner(c.choisis);
    // The queue is left empty when no question is expected.
    if (c.reponse)
        fakes.dialogs.answers.push_back(QString::fromUtf8(c.reponse));
    tableau()->boutonRenommer()->click();
    EXPECT_EQ(fakes.dialogs.questions.size(), c.reponse ? 2 : 1) << "the gate, then the name";
    EXPECT_EQ(fakes.dialogs.messages, QStringList{QString::fromUtf8(c.message)});
    // The table and the roster still show the four names as they were.
    EXPECT_EQ(lignesTableau(), (QStringList{"Anna", "Bruno", "Léo", "Zoé"}));
    EXPECT_EQ(roster(), (QStringList{"Anna", "Bruno", "Léo", "Zoé"}));
}

// "léo" differs from Léo by its capital alone, and that is enough for the name to be taken.
// "Journal" is the folder of the journals beside the records. The last name has a Cyrillic letter
// in the place of its o, so it looks like Zoé without being equal to it.
INSTANTIATE_TEST_SUITE_P(
    Cas, RenommageFenetre,
    ::testing::Values(
        CasRenommage{"nobodyChosen", {}, nullptr, "Choisissez d'abord l'élève à renommer."},
        CasRenommage{"twoChosen", {"Zoé", "Léo"}, nullptr, "Choisissez un seul élève à renommer."},
        CasRenommage{"anotherPupilsName",
                     {"Zoé"},
                     "léo",
                     "Le prénom de Zoé n'a pas été changé : un élève s'appelle déjà « Léo »."},
        CasRenommage{"theJournalsName",
                     {"Zoé"},
                     "Journal",
                     "Le prénom de Zoé n'a pas été changé : « Journal » est un nom réservé au "
                     "jeu."},
        CasRenommage{"lettersOfTwoAlphabets",
                     {"Zoé"},
                     "Z\xD0\xBE\xC3\xA9",
                     "Le prénom de Zoé n'a pas été changé : ce prénom mélange des alphabets qui "
                     "se ressemblent."}),
    cas::nomDuCas);

TEST_F(GestionFenetre, AnEmptyOrCancelledAnswerChangesNothingAndSaysNothing) {
    ouvrirTableau();
    selectionner({"Zoé"});
    tableau()->boutonRenommer()->click(); // cancelled
    // Spaces alone count as an empty answer, and so as a cancelled one.
    fakes.dialogs.answers.push_back(QStringLiteral("  "));
    tableau()->boutonRenommer()->click();
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    EXPECT_EQ(lignesTableau(), (QStringList{"Anna", "Bruno", "Léo", "Zoé"}));
}

// Guards against retyping a whole name to mend one letter: the field holds
// the name as it is.
TEST_F(GestionFenetre, RenamingOpensWithTheCurrentName) {
    ouvrirTableau();
    selectionner({"Léo"});
    tableau()->boutonRenommer()->click(); // cancelled
    // One entry, although two questions were asked: the gate offers no starting text, the rename
    // offers the pupil's name.
    EXPECT_EQ(fakes.dialogs.initials, QStringList{"Léo"});
}

// The pupils selected and the exact question the box has to ask about them.
struct CasArchiver {
    const char* nom;
    QStringList choisis;
    const char* question;
};

class ArchiverFenetre : public GestionFenetre, public ::testing::WithParamInterface<CasArchiver> {};

// Guards against a slip archiving a pupil at once: the box names every pupil
// it concerns, and "Non" moves nobody and says nothing more.
TEST_P(ArchiverFenetre, AsksNamingEveryPupilAndNonArchivesNobody) {
    ouvrirTableau();
    selectionner(GetParam().choisis);
    // Stands for "Non" in the confirmation box.
    fakes.dialogs.confirmAnswer = false;
    tableau()->boutonArchiver()->click();
    EXPECT_EQ(fakes.dialogs.confirmations, QStringList{QString::fromUtf8(GetParam().question)});
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    EXPECT_EQ(lignesTableau(), (QStringList{"Anna", "Bruno", "Léo", "Zoé"}));
    // Nothing may have reached the archives' folder.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Eleves/ZRKT1/Archives/Zoé")));
}

// The names come in the table's order and not in that of the selection, with commas and then "et"
// before the last.
INSTANTIATE_TEST_SUITE_P(
    Cas, ArchiverFenetre,
    ::testing::Values(CasArchiver{"one", {"Zoé"}, "Archiver Zoé ?"},
                      CasArchiver{"two", {"Zoé", "Anna"}, "Archiver Anna et Zoé ?"},
                      CasArchiver{"three", {"Zoé", "Anna", "Léo"}, "Archiver Anna, Léo et Zoé ?"}),
    cas::nomDuCas);

// Guards against the value list opening on its first value whoever is
// chosen: "Appliquer" would then set level 1 to a pupil at level 5.
TEST_F(GestionFenetre, TheValueListOpensOnTheChosenPupilsValue) {
    ouvrirTableau();
    selectionner({"Léo"});
    // Léo goes to level 5 while the others stay at 3, so a list that ignored the pupil chosen
    // would be wrong for one of the two.
    choisirValeur(game::ModeleClasse::Niveau, QStringLiteral("5"));
    tableau()->appliquer();
    ASSERT_TRUE(fakes.dialogs.messages.isEmpty());
    // Sets the column first and the selection last, so the value read is the one that the change
    // of selection brought.
    const auto valeurPour = [&](const char* nom, int colonne) {
        tableau()->colonne()->setCurrentIndex(tableau()->colonne()->findData(colonne));
        selectionner({QString::fromUtf8(nom)});
        return tableau()->valeur()->currentText();
    };
    EXPECT_EQ(valeurPour("Zoé", game::ModeleClasse::Niveau), QStringLiteral("3"));
    EXPECT_EQ(valeurPour("Léo", game::ModeleClasse::Niveau), QStringLiteral("5"));
    // The column changed with a pupil chosen: the list opens on her value there too.
    selectionner({"Zoé"});
    tableau()->colonne()->setCurrentIndex(
        tableau()->colonne()->findData(game::ModeleClasse::Seuil));
    // Compared with the cell of the table itself, so the expected pass mark isn't written twice.
    EXPECT_EQ(tableau()->valeur()->currentText(), tableau()
                                                      ->table()
                                                      ->selectionModel()
                                                      ->selectedRows()[0]
                                                      .siblingAtColumn(game::ModeleClasse::Seuil)
                                                      .data()
                                                      .toString());
}

TEST_F(GestionFenetre, ALineNamesThePupilsChosenAndSaysTheyChangeTogether) {
    ouvrirTableau();
    auto* ligne = tableau()->findChild<QLabel*>(QStringLiteral("choixEleves"));
    ASSERT_NE(ligne, nullptr);
    // Read before any row is selected: the line has to say that nobody is chosen.
    EXPECT_TRUE(ligne->text().startsWith(QStringLiteral("Aucun élève choisi")))
        << ligne->text().toStdString();
    selectionner({"Zoé"});
    EXPECT_EQ(ligne->text(), QStringLiteral("Élève choisi : Zoé."));
    selectionner({"Zoé", "Léo", "Anna"});
    // In the plural, the line counts the pupils, names them in the table's order and warns that
    // they will all get the same value.
    EXPECT_EQ(ligne->text(), QStringLiteral("3 élèves choisis : Anna, Léo et Zoé. « Appliquer aux "
                                            "élèves choisis » leur donne la même valeur à tous."));
}

TEST_F(GestionFenetre, ArchivingTheChosenPupilsTellsWhatWasDoneAndForgetsThePupilChosen) {
    // Zoé is also the player chosen in the main window, which therefore has to let go of her once
    // she is archived.
    choisir("Zoé");
    ouvrirTableau();
    selectionner({"Zoé", "Anna"});
    // Unlike in the refused cases above, confirmAnswer is left alone here, and the confirmation is
    // accepted.
    tableau()->boutonArchiver()->click();

    EXPECT_EQ(fakes.dialogs.messages,
              QStringList{"Archivés (2) : Anna, Zoé.\n\nIls ne sont plus dans la liste des joueurs "
                          "ni dans le bilan. « Élèves archivés… » les remet dans la classe."});
    // The record arrives in the archives unchanged, and the settings go to a Param folder of the
    // archives' own.
    EXPECT_EQ(lireFichier("Eleves/ZRKT1/Archives/Zoé"), "*_*\n3\nTes r\xC3\xA9sultats :\n");
    EXPECT_EQ(lireFichier("Eleves/ZRKT1/Archives/Param/Anna.param"), six);
    EXPECT_EQ(lignesTableau(), (QStringList{"Bruno", "Léo"}));
    EXPECT_EQ(roster(), (QStringList{"Bruno", "Léo"}));
    // From here on the window is as it was before any choice: the prompt in the box, the play
    // button off, no lines of results and the program's plain title.
    EXPECT_FALSE(form->etat().joueurChoisi);
    EXPECT_EQ(ui().ComboBox1->currentText(), QStringLiteral("Qui joue ?"));
    EXPECT_FALSE(ui().BitBtn1->isEnabled());
    EXPECT_TRUE(form->lignesJoueur().isEmpty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvelo CE1"));
}

TEST_F(GestionFenetre, AnArchiveThatFailsForOnePupilSaysWhyAndArchivesTheOthers) {
    // The archives already hold a record whose name differs from Zoé's by its capital alone, which
    // is enough to block hers.
    ecrireFichier("Eleves/ZRKT1/Archives/zoé", "*_*\n1\n");
    ouvrirTableau();
    selectionner({"Zoé", "Anna"});
    tableau()->boutonArchiver()->click();
    // One box covers both outcomes, first the pupils archived, then those who were not, with the
    // reason.
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_TRUE(fakes.dialogs.messages[0].startsWith(
        QStringLiteral("Archivés (1) : Anna.\n\nNon archivés (1) :\n• La fiche de Zoé n'a pas été "
                       "mise aux archives : les archives ont déjà une fiche « zoé ».")))
        << fakes.dialogs.messages[0].toStdString();
    // Zoé's failure didn't stop Anna, who is gone, and left Zoé in the class.
    EXPECT_EQ(lignesTableau(), (QStringList{"Bruno", "Léo", "Zoé"}));
}

TEST_F(GestionFenetre, TheArchivesWindowRestoresThePupilsChosen) {
    ouvrirTableau();
    selectionner({"Zoé", "Anna"});
    tableau()->boutonArchiver()->click();
    tableau()->boutonArchives()->click();
    ArchivesClasse* archives = tableau()->fenetreArchives();
    ASSERT_NE(archives, nullptr);
    ASSERT_EQ(archives->liste()->count(), 2);
    EXPECT_EQ(archives->liste()->item(0)->text(), QStringLiteral("Anna"));
    // The archives are listed by name: Anna is item 0 and Zoé item 1.
    archives->liste()->item(1)->setSelected(true);
    archives->boutonRestaurer()->click();

    // The last message, because archiving had already shown one.
    EXPECT_EQ(fakes.dialogs.messages.last(), QStringLiteral("Remis dans la classe (1) : Zoé."));
    EXPECT_EQ(archives->liste()->count(), 1);
    // The record comes back just as it left, with its first line unchanged.
    EXPECT_EQ(lireFichier(fiche("Zoé")), "*_*\n3\nTes r\xC3\xA9sultats :\n");
    EXPECT_EQ(lignesTableau(), (QStringList{"Bruno", "Léo", "Zoé"}));
    EXPECT_EQ(roster(), (QStringList{"Bruno", "Léo", "Zoé"}));
}

TEST_F(GestionFenetre, ARestoreOfATakenNameSaysWhoHasIt) {
    ouvrirTableau();
    selectionner({"Zoé"});
    tableau()->boutonArchiver()->click();
    // Registered once Zoé is in the archives: the same name in capitals, so the restore finds the
    // name taken.
    eleve("ZOÉ", 1);
    tableau()->boutonArchives()->click();
    ArchivesClasse* archives = tableau()->fenetreArchives();
    archives->liste()->item(0)->setSelected(true);
    archives->boutonRestaurer()->click();
    EXPECT_EQ(fakes.dialogs.messages.last(),
              QStringLiteral("Non restaurés (1) :\n• La fiche de Zoé n'a pas été restaurée : un "
                             "élève s'appelle déjà « ZOÉ »."));
    // A refused restore leaves her in the archives' list.
    EXPECT_EQ(archives->liste()->count(), 1);
}

TEST_F(GestionFenetre, ImportingAListRegistersItsNamesAndTheBoxListsThem) {
    // A list in Latin-1, where \xE9 is é and \xE8 is è, with semicolons, Windows line ends and a
    // title line.
    QByteArray liste = "Pr\xE9nom;Nom\r\n";
    for (int i = 0; i < 36; ++i)
        liste += "El\xE8ve " + QByteArray::number(i) + ";X\r\n";
    // Two pupils already in the class, a blank line, a name that is too long and a reserved one.
    // With the 36 above, that makes 40 names: 36 registered, 2 known and 2 refused; the blank line
    // and the title aren't counted.
    liste += "L\xE9o;Martin\r\n\r\nZo\xE9;Durand\r\n" + QByteArray(229, 'x') + "\r\nJournal\r\n";
    ecrireFichier("ailleurs/ce1 2024.csv", liste);
    choisir("Léo");
    ouvrirTableau();
    fakes.dialogs.files.push_back(QDir::current().absoluteFilePath("ailleurs/ce1 2024.csv"));
    // The first click reads the list and opens its preview; the one on the next line registers the
    // names.
    tableau()->boutonImporter()->click();
    tableau()->apercu()->boutonInscrire()->click();

    EXPECT_EQ(fakes.dialogs.fileTitles, QStringList{"Importer une liste d'élèves"});
    EXPECT_EQ(fakes.dialogs.reportTitles, QStringList{"Importer une liste"});
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    const QString rapport = fakes.dialogs.messages[0];
    EXPECT_TRUE(rapport.startsWith(QStringLiteral(
        "Liste « ce1 2024.csv » : 40 prénoms lus ; la première ligne, « Prénom », est un titre "
        "de colonne : elle a été laissée de côté.\n\nInscrits (36) : Elève 0, Elève 1, ")))
        << rapport.toStdString();
    // The long name is cut short in the report, so one bad line cannot swell the box.
    EXPECT_TRUE(rapport.contains(QStringLiteral("\n\nDéjà inscrits (2) :\n  • Léo\n  • Zoé\n\n"
                                                "Refusés (2) :\n  • xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                                                "xxxxxxxxxx… : Ce prénom est trop long.\n  • "
                                                "Journal : Ce prénom est réservé ou contient « / "
                                                "».")))
        << rapport.toStdString();
    // The Latin-1 name has become a proper file name, and the new pupil starts at level 1.
    EXPECT_EQ(lireFichier(fiche("Elève 35")), "*_*\n1\nTes r\xC3\xA9sultats :\n");
    // The 4 pupils of SetUp and the 36 new ones.
    EXPECT_EQ(lignesTableau().size(), 40);
    EXPECT_EQ(roster().size(), 40);
    EXPECT_EQ(ui().ComboBox1->currentText(), QStringLiteral("Léo")) << "the pupil chosen stays";
    EXPECT_EQ(form->etat().joueur, QStringLiteral("Léo"));
}

TEST_F(GestionFenetre, AListThatCannotBeReadRegistersNobodyAndSaysWhy) {
    ouvrirTableau();
    // No file is queued, so the file choice is cancelled, which says nothing; the missing file
    // below does get a box.
    tableau()->boutonImporter()->click(); // cancelled
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    fakes.dialogs.files.push_back(QStringLiteral("absente.csv"));
    tableau()->boutonImporter()->click();
    EXPECT_EQ(fakes.dialogs.messages,
              QStringList{"La liste « absente.csv » n'a pas été lue : le fichier n'existe pas. "
                          "Personne n'a été inscrit."});
    EXPECT_EQ(roster().size(), 4);
}

namespace {

// "Élève 0" to "Élève 39", one a line.
QByteArray quaranteNoms() {
    QByteArray liste;
    for (int i = 0; i < 40; ++i)
        liste += QStringLiteral("Élève %1\n").arg(i).toUtf8();
    return liste;
}

} // namespace

// Guards against an import that held the window until its last name (minutes
// for a school's list): it runs on a thread of its own, the window's events
// go on meanwhile, and the report comes once it is done.
TEST_F(GestionFenetre, AnImportRunsAwayFromTheWindowWhichAnswersMeanwhile) {
    ecrireFichier("ce1.csv", "Chlo\xC3\xA9\nHugo\nIn\xC3\xA8s\n");
    // Keeps the table's own launcher, so the work really runs on another thread.
    ouvrirTableau(true);
    ParametresClasse* t = tableau();
    fakes.dialogs.files.push_back(QStringLiteral("ce1.csv"));
    t->boutonImporter()->click();
    // Already under way when the click returns, from the reading of the list onwards.
    EXPECT_TRUE(t->importEnCours());
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty()) << "no report before the import is done";
    EXPECT_TRUE(t->barreImport()->isVisible());
    EXPECT_TRUE(t->boutonAnnulerImport()->isVisible());
    // The buttons that change the class or its archives: off while the import runs, on again once
    // it has ended.
    const QList<QPushButton*> operations{t->boutonImporter(), t->boutonRenommer(),
                                         t->boutonArchiver(), t->boutonArchives(),
                                         t->boutonAppliquer()};
    for (QPushButton* b : operations)
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();

    // One limit of 20 seconds for both waits below, the reading and then the registering.
    QDeadlineTimer limite(20000);
    // The thread's results arrive through this thread's events, so the wait has to process them.
    while (!t->apercu()->isVisible() && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(t->apercu()->isVisible()) << "the list read, shown before anything is written";
    // The preview is open and the class still has its 4 pupils: nothing is registered before
    // "Inscrire".
    EXPECT_EQ(roster().size(), 4);
    t->apercu()->boutonInscrire()->click();
    while (t->importEnCours() && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(t->importEnCours());
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_TRUE(
        fakes.dialogs.messages[0].contains(QStringLiteral("Inscrits (3) : Chloé, Hugo, Inès.")))
        << fakes.dialogs.messages[0].toStdString();
    EXPECT_FALSE(t->barreImport()->isVisible());
    for (QPushButton* b : operations)
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    // The 4 pupils of SetUp and the 3 of the list.
    EXPECT_EQ(lignesTableau().size(), 7);
    EXPECT_EQ(roster().size(), 7);
}

// The bar follows the import group by group; "Annuler" stops it there, the
// pupils registered so far stay, and the box says where it stopped.
TEST_F(GestionFenetre, AnnulerStopsTheImportKeepingThePupilsItRegisteredAndTheBoxSaysSo) {
    ecrireFichier("ce1.csv", quaranteNoms());
    // The import runs on the test's thread, so the handler connected below is called in the middle
    // of it.
    ouvrirTableau();
    ParametresClasse* t = tableau();
    QList<int> valeurs;
    // Holds the && of what every call of the handler sees, so one wrong state is enough to leave
    // it false.
    bool pendantLImport = true;
    QObject::connect(t->barreImport(), &QProgressBar::valueChanged, t, [&](int valeur) {
        valeurs << valeur;
        pendantLImport = pendantLImport && t->barreImport()->isVisible() &&
                         t->boutonAnnulerImport()->isEnabled() && !t->boutonImporter()->isEnabled();
        // At 0 the list has just been read and nobody is registered yet. The first value above 0
        // comes after a group, and "Annuler" is pressed there.
        if (valeur > 0)
            t->boutonAnnulerImport()->click();
    });
    fakes.dialogs.files.push_back(QStringLiteral("ce1.csv"));
    t->boutonImporter()->click();
    t->apercu()->boutonInscrire()->click();

    // A third value would mean that another group was registered after the click.
    ASSERT_EQ(valeurs.size(), 2) << "the list read, then the first group";
    EXPECT_EQ(valeurs[0], 0);
    // The size of a group is read from the bar rather than assumed; the test needs it to be above
    // 0 and below 40.
    const int faits = valeurs[1];
    ASSERT_GT(faits, 0);
    ASSERT_LT(faits, 40);
    EXPECT_EQ(t->barreImport()->maximum(), 40);
    EXPECT_TRUE(pendantLImport);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    // If the group were of 10, the box would say 10 names out of 40, then the next 30 from "Élève
    // 10" on: the names are numbered from 0, so the number done is also that of the first one
    // left.
    EXPECT_TRUE(fakes.dialogs.messages[0].startsWith(
        QStringLiteral("Liste « ce1.csv » : 40 prénoms lus.\n\nImport arrêté avec « Annuler » "
                       "après %1 prénoms sur 40 : les élèves inscrits jusque-là le restent. Les "
                       "%2 prénoms suivants, à partir de « Élève %1 », n'ont pas été traités")
            .arg(faits)
            .arg(40 - faits)))
        << fakes.dialogs.messages[0].toStdString();
    EXPECT_FALSE(t->importEnCours());
    EXPECT_FALSE(t->barreImport()->isVisible());
    EXPECT_TRUE(t->boutonImporter()->isEnabled());
    // The pupils registered before the stop are kept, in the table as in the roster.
    EXPECT_EQ(lignesTableau().size(), 4 + faits);
    EXPECT_EQ(roster().size(), 4 + faits);
    EXPECT_TRUE(QFileInfo::exists(fiche("Élève 0")));
    EXPECT_FALSE(QFileInfo::exists(fiche("Élève 39")));
}

// Closing the window during an import stops it; the box still tells what was
// registered, then the window closes.
TEST_F(GestionFenetre, ClosingDuringAnImportStopsItAndTheBoxStillComes) {
    ecrireFichier("ce1.csv", quaranteNoms());
    ouvrirTableau();
    // The window may be deleted once it is closed; the QPointer then becomes null instead of
    // dangling, hence the !t in the check near the end.
    QPointer<ParametresClasse> t = tableau();
    bool fermee = false;
    QObject::connect(t->barreImport(), &QProgressBar::valueChanged, t, [&](int valeur) {
        // The flag makes the test close the window a single time, and shows afterwards that the
        // handler got this far.
        if (valeur > 0 && !fermee) {
            fermee = true;
            t->close();
            EXPECT_TRUE(t->isVisible()) << "open until the import has stopped";
        }
    });
    fakes.dialogs.files.push_back(QStringLiteral("ce1.csv"));
    t->boutonImporter()->click();
    t->apercu()->boutonInscrire()->click();
    ASSERT_TRUE(fermee);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_TRUE(
        fakes.dialogs.messages[0].contains(QStringLiteral("Import arrêté avec « Annuler »")))
        << fakes.dialogs.messages[0].toStdString();
    EXPECT_TRUE(!t || !t->isVisible());
    // Strictly between the 4 pupils of before and the 44 of a complete import: some names were
    // registered and some were not.
    EXPECT_GT(roster().size(), 4);
    EXPECT_LT(roster().size(), 44);
}

// ---- While the pupil plays ----

// Renamed in the table while her series runs: the roster stays until the
// welcome screen comes back, and her line goes to her new name.
TEST_F(GestionFenetre, ASeriesInProgressEndsInTheRenamedRecord) {
    serieDeZoe();
    ouvrirTableau();
    selectionner({"Zoé"});
    fakes.dialogs.answers.push_back(QStringLiteral("Chloé"));
    tableau()->boutonRenommer()->click();
    // The table is closed before the series ends, so the save has to find the new name without it.
    tableau()->close();
    // The roster keeps the old name while the series runs; it is read again after "Autre joueur"
    // below.
    EXPECT_EQ(roster(), (QStringList{"Anna", "Bruno", "Léo", "Zoé"}));
    finirSerie();
    laSerieDeZoeEstChezChloe();
    ui().BitBtn3->click(); // "Autre joueur"
    EXPECT_EQ(roster(), (QStringList{"Anna", "Bruno", "Chloé", "Léo"}));
}

// Another machine renamed her: this copy only learns it from its save.
TEST_F(GestionFenetre, AStaleCopysSaveAfterARenameLandsInTheNewNameAndTheWindowShowsIt) {
    serieDeZoe();
    // Renames the files directly, without telling the window, which goes on with the old name
    // until it saves.
    ASSERT_EQ(players::renommerEleve("Zoé", "Chloé").refus, players::RefusNom::Aucun);
    finirSerie();
    laSerieDeZoeEstChezChloe();
    // Here the save is what brings the new name, and the roster has to show it at once.
    EXPECT_EQ(roster(), (QStringList{"Anna", "Bruno", "Chloé", "Léo"}));
    EXPECT_EQ(form->lignesJoueur().last(), QStringLiteral("5-3-24->Niveau 3 : 5 points."));
    // "Continuer": the next series is hers under her new name.
    ui().BitBtn2->click();
    form->ecranConsigne()->armer();
    form->ecranConsigne()->fermer();
    form->proteger([this] { form->CommenceImgClick(); });
    finirSerie();
    // Three lines at the head of the record and one for each of the two series.
    EXPECT_EQ(lireFichier(fiche("Chloé")).count('\n'), 5);
}

TEST_F(GestionFenetre, AStaleCopysSaveAfterAnArchiveGoesToTheArchiveAndHerNameGoesAfter) {
    // A pass mark other than the default, to tell later on whether her own settings were found.
    ecrireFichier("Eleves/ZRKT1/Param/Zoé.param", six + "seuil=15\n");
    serieDeZoe();
    // Moves the files without going through the window, as another copy of the game would.
    players::archiverEleve("Zoé");
    finirSerie();
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty()) << fakes.dialogs.errors.join('\n').toStdString();
    // The line goes to the record in the archives, and no new record appears in the class.
    EXPECT_EQ(lireFichier("Eleves/ZRKT1/Archives/Zoé"),
              "Ton niveau :\n3\nTes r\xC3\xA9sultats :\n5-3-24->Niveau 3 : 5 points.\n");
    EXPECT_FALSE(QFileInfo::exists(fiche("Zoé")));
    EXPECT_EQ(form->etat().joueur, QStringLiteral("Zoé")) << "she plays on until she leaves";
    // "Continuer": her next series with her own settings, found in the archives.
    ui().BitBtn2->click();
    form->ecranConsigne()->armer();
    form->ecranConsigne()->fermer();
    form->proteger([this] { form->CommenceImgClick(); });
    // 15 and not 21: the settings were read from the archives, since her file has left the class.
    EXPECT_EQ(form->partie().seuil(), 15);
    finirSerie();
    EXPECT_EQ(lireFichier("Eleves/ZRKT1/Archives/Zoé").count('\n'), 5);
    ui().BitBtn3->click(); // "Autre joueur"
    // Back on the welcome screen, the roster no longer has her, and the check below says that no
    // player is chosen.
    EXPECT_EQ(roster(), (QStringList{"Anna", "Bruno", "Léo"}));
    EXPECT_FALSE(form->etat().joueurChoisi);
}

// The class settings grow on a whiteboard as the play area would.
TEST_F(GestionFenetre, TextAndRowsGrowOnABigScreenAsThePlayAreaWould) {
    ouvrirTableau();
    ParametresClasse* t = tableau();
    ASSERT_NE(t, nullptr);
    // Sizes are compared in pixels with the application's font, whatever it is on the machine that
    // runs the test.
    const int base = QFontInfo(QApplication::font()).pixelSize();
    // At 1024 × 600 the text keeps its normal size; the larger area below has to make it at least
    // half as big again.
    t->appliquerEchelle(QSize(1024, 600));
    EXPECT_EQ(QFontInfo(t->table()->font()).pixelSize(), base);
    t->appliquerEchelle(QSize(1920, 1040));
    EXPECT_GE(QFontInfo(t->table()->font()).pixelSize(), qRound(base * 1.5));
    EXPECT_GE(QFontInfo(t->boutonArchiver()->font()).pixelSize(), qRound(base * 1.5));
}

// ---- Several classes ----

// "Changer de classe": behind the gate, the folder chosen kept in the
// program's own settings, and the game started again in it as "--dossier"
// starts it; the class played now stays in the list to come back to.
TEST_F(GestionFenetre, ChangingClassRemembersTheFolderAndStartsTheGameThere) {
    QTemporaryDir autre;
    // Both paths are cleaned the same way, because they are compared as text further down.
    const QString ici = QDir::cleanPath(QDir::currentPath());
    const QString la = QDir::cleanPath(autre.path());
    QAction* action = form->findChild<QAction*>(QStringLiteral("AutreClasse"));
    ASSERT_NE(action, nullptr);

    // A wrong answer to the gate: no folder asked, nothing started.
    fakes.random.queued = {1, 2}; // 13 × 6
    fakes.dialogs.answers.push_back(QStringLiteral("54"));
    fakes.dialogs.folders.push_back(la);
    action->trigger();
    EXPECT_TRUE(fakes.lifecycle.restarts.isEmpty());
    // The folder is still in the queue, which shows that it was not asked for after the wrong
    // answer.
    EXPECT_EQ(fakes.dialogs.folders.size(), 1u);

    fakes.random.queued = {1, 2};
    fakes.dialogs.answers.push_back(QStringLiteral("78"));
    action->trigger();
    // The fake keeps the arguments of a restart joined with a bar.
    EXPECT_EQ(fakes.lifecycle.restarts, QStringList{QStringLiteral("--dossier|") + la});
    // The class just chosen comes first in the stored list, and the one played now stays behind
    // it.
    EXPECT_EQ(classesrecentes::lire(*reglages::ouvrir()), (QStringList{la, ici}));
    // The list must not be kept inside a class folder, because it concerns several of them.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Eleves/ZRKT1/.tarvelo/classes")));

    // The menu lists both, the class played now ticked; the other one starts the game there.
    auto* menu = form->findChild<QMenu*>(QStringLiteral("MenuClasses"));
    ASSERT_NE(menu, nullptr);
    // The menu isn't really opened here, so the signal that comes before its showing is sent by
    // hand for its entries to be made.
    emit menu->aboutToShow();
    QStringList dossiers;
    QAction* vers = nullptr;
    for (QAction* a : menu->actions()) {
        // An entry without a folder in its data isn't a class, so it is passed over.
        if (a->data().toString().isEmpty())
            continue;
        dossiers << a->data().toString();
        EXPECT_EQ(a->isChecked(), a->data().toString() == ici);
        if (a->data().toString() == la)
            vers = a;
    }
    // In the menu the class played now comes first, the other way round from the stored list
    // above.
    EXPECT_EQ(dossiers, (QStringList{ici, la}));
    ASSERT_NE(vers, nullptr);
    // Going to a class of the menu passes the gate again, so two more draws and an answer are
    // needed.
    fakes.random.queued = {1, 2};
    fakes.dialogs.answers.push_back(QStringLiteral("78"));
    vers->trigger();
    // The second restart, after the one from "Changer de classe".
    EXPECT_EQ(fakes.lifecycle.restarts.size(), 2);
}

// ---- On a small screen and a large one ----

// The table and its buttons inside the screen, none cut short, the table tall
// enough to choose from, and the report of a forty names' list within the
// screen (scripts/classe-screenshots.sh shows them on a real screen).
struct CasEcran {
    const char* nom;
    // The size given to the main window before the table opens.
    QSize fenetre;
};

class TableauSurEcran : public GestionFenetre, public ::testing::WithParamInterface<CasEcran> {};

TEST_P(TableauSurEcran, FitsTheScreenWithEveryButtonWhole) {
    // Thirty more pupils make 34 rows, more than the eight that have to be visible. Their levels
    // run from 1 to 24, then start again at 1.
    for (int i = 0; i < 30; ++i)
        eleve(QStringLiteral("Élève %1").arg(i + 1), 1 + i % 24);
    form->resize(GetParam().fenetre);
    // Lets the new size take effect before the table opens.
    QCoreApplication::processEvents();
    ouvrirTableau();
    ParametresClasse* t = tableau();
    ASSERT_NE(t, nullptr);
    QCoreApplication::processEvents();
    const QSize ecran = t->screen()->availableGeometry().size();
    EXPECT_LE(t->width(), ecran.width());
    EXPECT_LE(t->height(), ecran.height() - 30) << "room for the title bar";
    for (QPushButton* b : {t->boutonRenommer(), t->boutonArchiver(), t->boutonArchives(),
                           t->boutonImporter(), t->boutonAppliquer()}) {
        EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
        // The button's corner is brought into the window's coordinates first, since b may sit
        // inside another widget.
        EXPECT_TRUE(t->rect().contains(QRect(b->mapTo(t, QPoint(0, 0)), b->size())))
            << b->text().toStdString();
        // A button narrower than its size hint would have its text cut.
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    }
    // Room for at least eight rows, measured with the table's own row height.
    EXPECT_GE(t->table()->viewport()->height(),
              8 * t->table()->verticalHeader()->defaultSectionSize());

    // The report of a forty names' list fits the screen too.
    QByteArray liste = "Pr\xC3\xA9nom;Nom\n";
    for (const char* n :
         {"Adam",  "Alice",   "Amir", "Arthur", "Camille",      "Chlo\xC3\xA9", "Eden", "Elsa",
          "Ethan", "Gabriel", "Hugo", "Ines",   "Jade",         "Jules",        "Lina", "Louis",
          "Lucas", "Manon",   "Mia",  "Nathan", "Noah",         "Nour",         "Paul", "Rose",
          "Sacha", "Sofia",   "Tom",  "Yanis",  "Z\xC3\xA9lie", "Ma\xC3\xABl"})
        liste += QByteArray(n) + ";X\n";
    // Ten more lines after the thirty above make forty. They hold names already in the class, one
    // that comes twice in the list, mixed alphabets, a name that is too long and reserved words,
    // so the report is a long one with several parts.
    liste += "L\xC3\xA9o;Martin\nZo\xC3\xA9;Durand\nzo\xC3\xA9;Durand\nAnna;Petit\nJade;Roux\n"
             "Z\xD0\xBE\xC3\xA9;Y\n"
             "Marie-Charlotte-Eug\xC3\xA9nie-" +
             QByteArray(220, 'x') + "\nJournal\n\xD0\x90\xD1\x83\xD0\xB0\nParam\n";
    ecrireFichier("ce1-2024.csv", liste);
    fakes.dialogs.files.push_back(QStringLiteral("ce1-2024.csv"));
    t->boutonImporter()->click();
    // What it will register, whole on the screen, its ten names readable.
    ApercuImport* apercu = t->apercu();
    ASSERT_TRUE(apercu->isVisible());
    QCoreApplication::processEvents();
    for (QPushButton* b : {apercu->boutonInscrire(), apercu->boutonAnnuler()}) {
        EXPECT_TRUE(t->rect().contains(QRect(b->mapTo(t, QPoint(0, 0)), b->size())))
            << b->text().toStdString();
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    }
    // Counted in rows of the preview's own height, so that the check follows its font.
    EXPECT_GE(apercu->noms()->viewport()->height(),
              ApercuImport::nomsMontres * apercu->noms()->verticalHeader()->defaultSectionSize())
        << "the ten names without scrolling";
    apercu->boutonInscrire()->click();
    ASSERT_FALSE(fakes.dialogs.messages.isEmpty());
    // The fake dialogs keep the report's text without showing it, so the real box is built here
    // with that text to be measured.
    BoiteRapport boite(QStringLiteral("Importer une liste"), fakes.dialogs.messages.last(),
                       form.get());
    boite.show();
    QCoreApplication::processEvents();
    // The same 30 pixels as for the table are left for the title bar.
    EXPECT_LE(boite.height(), ecran.height() - 30);
}

// One size for each end of the range: a small portable's screen and a classroom whiteboard.
INSTANTIATE_TEST_SUITE_P(Ecrans, TableauSurEcran,
                         ::testing::Values(CasEcran{"netbook_1024x600", {1024, 600}},
                                           CasEcran{"whiteboard_1920x1080", {1920, 1080}}),
                         cas::nomDuCas);
