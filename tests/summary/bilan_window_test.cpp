// The "Bilan de la classe" window through the main window's menu, its chart,
// the CSV export and the printed sheets read back from PDF, and "--bilan".
#include "app/lignedecommande.h"
#include "players/journal.h"
#include "summary/bilan.h"
#include "summary/bilanclasse.h"
#include "summary/bilancommande.h"
#include "summary/bilanfeuille.h"
#include "summary/bilangraphique.h"
#include "summary/bilanwindow.h"
#include "summary/grillemodele.h"
#include "summary/petitboulier.h"
#include "tests/summary/classe_exemple.h"
#include "tests/support/cas.h"
#include "tests/support/disqueplein.h"
#include "tests/support/formfixture.h"
#include "tests/support/sansdialogue.h"
#include "ui_tform1.h"
#include "window/parametresclasse.h"

#include <QAbstractAxis>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace players;
using namespace summary;

namespace {

// Answers the file and print dialogs as the test says, and notes they were asked.
class FakeBilanDialogues : public BilanDialogues {
public:
    // Returning the default empty answer plays the teacher closing the file dialog, which
    // exporter() turns into false. The proposed name is noted either way, so a test can check it
    // even after a cancelled export.
    QString fichierExport(QWidget*, const QString& proposition) override {
        propositions << proposition;
        return reponseFichier;
    }
    // The call is counted and the orientation copied before the cancel test below, so a test
    // learns how the window prepared the page even when nothing is printed. Otherwise the printer
    // is turned to a PDF file, which texteDuPdf can read back.
    bool choisirImprimante(QWidget*, QPrinter& imprimante) override {
        ++impressions;
        orientation = imprimante.pageLayout().orientation();
        // An unset path stands for the print dialog being cancelled: imprimerClasse() then returns
        // false.
        if (pdf.isEmpty())
            return false;
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(pdf);
        return true;
    }

    // The answers are read when a dialog is asked for, so a test may change them between two
    // exports of the same window.
    QString reponseFichier;
    QString pdf;
    QStringList propositions;
    int impressions = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// The text of a PDF, as pdftotext reads it.
QString texteDuPdf(const QString& chemin) {
    // Failures are recorded with ADD_FAILURE and an empty text is returned, because the ASSERT
    // macros can't be used in a function that returns a value. The caller goes on, and its own
    // text checks then fail as well.
    const QString outil = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (outil.isEmpty()) {
        ADD_FAILURE() << "pdftotext is missing (poppler-utils, see scripts/install-deps.sh)";
        return {};
    }
    QProcess p;
    // "-layout" keeps the words where they stand on the page, so a table row stays on one line,
    // and the last "-" sends the text to standard output instead of a file. Pages come out
    // separated by form feeds, which PaginationClasse relies on.
    p.start(outil, {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << chemin.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The names stand in the order of the rows, sorted without regard to case or accents: anne is row
// 0, Bruno 1, claire 2, Émile 3, Zoé 4. The grid tests use indexOf here as a row number, so a
// pupil added to the sample class must be put at the right place. Émile's record is the unreadable
// one.
const QStringList classeExemple{"anne", "Bruno", "claire", "Émile", "Zoé"};

// Gives a test the sample class on disk and a main window joined to the real summary in place of a
// fake one. Tests work in the current folder, which is why their output files and the class folder
// can be named by relative paths.
class BilanFenetre : public FormFixture {
protected:
    // The order counts: the real summary is plugged into the fakes and the sample records are
    // written before the main window is created, so the window finds both from its start.
    void SetUp() override {
        FormFixture::SetUp();
        fakes.classSummary.real = &bilanClasse;
        creerClasseExemple();
        creerFenetre();
    }

    // Goes through the menu action, as a teacher would, rather than building the window itself. It
    // gives null when the action or the window is missing, so callers check it with ASSERT_NE. The
    // window works on the fixture's own faux, so answers set after this call still count, and
    // calling it again triggers the menu again.
    BilanWindow* ouvrir() {
        QAction* action = form->findChild<QAction*>(QStringLiteral("MenuBilan"));
        if (!action)
            return nullptr;
        action->trigger();
        auto* fenetre = form->findChild<BilanWindow*>();
        if (fenetre)
            fenetre->setDialogues(faux);
        return fenetre;
    }

    // A snapshot of the names under the pupils' folder, subfolders and hidden files included, to
    // compare before and after an export. It is sorted because a directory iterator promises no
    // order. It doesn't see a record whose content changed, so tests that care about that also
    // compare the record's bytes.
    QStringList entreesEleves() const {
        QStringList noms;
        QDirIterator it(dossierEleves, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            noms << it.next();
        noms.sort();
        return noms;
    }

    BilanClasse bilanClasse;
    FakeBilanDialogues faux;
};

TEST_F(BilanFenetre, TheInformationMenuOpensOneNonModalWindowOverTheClass) {
    // The entries are found by position, so the size is asserted first: a new entry in this menu
    // shifts the indexes below.
    const QList<QAction*> actions = form->ui().MenuItem1->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Bilan de la classe…"));
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Données des élèves…"));

    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_TRUE(fenetre->isVisible());
    // The summary is a child of the main window, which is how ouvrir() finds it, and still a
    // window of its own with its own frame.
    EXPECT_TRUE(fenetre->isWindow());
    EXPECT_FALSE(fenetre->isModal());
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Bilan de la classe"));
    // Five rows for five records, Émile's unreadable one included.
    EXPECT_EQ(fenetre->modele().rowCount(), 5);
    // The unreadable record is a row, never an error box.
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());

    // A second time brings the same window back, with what was saved meanwhile.
    ecrireEleve(QStringLiteral("Yanis"), "*_*\n1\nTes r\xC3\xA9sultats :\n");
    // Yanis was written between the two openings, so six rows prove that the menu reads the class
    // again, while the same pointer and the single child prove that no second window was made.
    ASSERT_EQ(ouvrir(), fenetre);
    EXPECT_EQ(form->findChildren<BilanWindow*>().size(), 1);
    EXPECT_EQ(fenetre->modele().rowCount(), 6);
    // The game stays playable beside it.
    EXPECT_TRUE(form->isEnabled());
}

// ---- The mistakes grid ----

// Zoé's journal: three upper beads taken for 1 and one right answer, in one series.
void journalDeZoe() {
    // Answers 0 to 2 are wrong and answer 3 is right. On a rod, 7 is the upper bead (5) and two
    // lower ones; with the upper bead counted as 1 it reads 1 + 2 = 3. The durations are in tenths
    // of a second, 20, 30, 40 and 50, that is 2 to 5 seconds. The grid, time and CSV checks depend
    // on these figures.
    for (int i = 0; i < 4; ++i) {
        const bool juste = i == 3;
        players::ajouterAuJournal(
            QStringLiteral("Zoé"),
            LigneJournal{heureDuJournal(QDate(2024, 3, 5), QTime(9, 0, i)), 1, 7, juste ? 7 : 3,
                         exercises::Tiges{0, 0, juste ? 7 : 3}, 20 + 10 * i,
                         juste ? exercises::Erreur::Juste : exercises::Erreur::CinqPourUn});
    }
}

TEST_F(BilanFenetre, TheGridShadesEachPupilsSharesAndGivesTheCountOnHover) {
    journalDeZoe();
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    GrilleModele& grille = fenetre->grille();
    // With as many rows as names, and in the same order, the position of a name in classeExemple
    // is its row in the grid.
    ASSERT_EQ(grille.rowCount(), classeExemple.size());
    const int zoe = static_cast<int>(classeExemple.indexOf(QStringLiteral("Zoé")));
    const int bruno = static_cast<int>(classeExemple.indexOf(QStringLiteral("Bruno")));
    const QModelIndex cinqPourUn = grille.index(zoe, GrilleModele::premiereErreur);
    // Three wrong answers of this kind out of four give 75 %. The tint stops deepening at half the
    // answers, so 0.75 has the same orange as 0.5.
    EXPECT_EQ(cinqPourUn.data().toString(), QStringLiteral("75 %"));
    EXPECT_EQ(cinqPourUn.data(Qt::BackgroundRole).value<QColor>(), QColor(251, 167, 12));
    EXPECT_EQ(cinqPourUn.data(Qt::ToolTipRole).toString(),
              QStringLiteral("Boule de 5 prise pour 1 : 3 réponses sur 4"));
    // Zoé has answers but none with this mistake, so the cell says "0 %" on white. That differs
    // from Bruno's empty cell further down, which means that there is nothing to count.
    const QModelIndex un = grille.index(zoe, GrilleModele::premiereErreur + 5);
    EXPECT_EQ(un.data().toString(), QStringLiteral("0 %"));
    EXPECT_EQ(un.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(grille.index(zoe, GrilleModele::colonneConseil).data().toString(),
              QStringLiteral("Revoir la valeur de la boule du haut (5)"));
    // No journal: nothing to shade, nothing to advise.
    EXPECT_EQ(grille.index(bruno, GrilleModele::premiereErreur).data().toString(), QString());
    EXPECT_EQ(grille.headerData(GrilleModele::premiereErreur + 2, Qt::Horizontal).toString(),
              QStringLiteral("Chiffres inversés"));

    // Her row opens her recent wrong answers and her time per level.
    fenetre->tableGrille()->selectRow(zoe);
    // Selecting in the grid changes the pupil chosen for the whole window, and the advice, the
    // mistakes and the times are filled from that choice.
    EXPECT_EQ(fenetre->eleveChoisi(), QStringLiteral("Zoé"));
    const QString fautes = fenetre->fautes()->text();
    EXPECT_TRUE(fautes.contains(QStringLiteral("Conseil : Revoir la valeur de la boule du haut")))
        << fautes.toStdString();
    QListWidget* liste = fenetre->listeFautes();
    // The same mistake three times is one line, counted; the rods show on the abacus.
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("7 → 3 (×3) : Boule de 5 prise pour 1"));
    EXPECT_FALSE(liste->item(0)->icon().isNull());
    // The four durations taken together give 3,5 s, halfway between 2 and 5. The right answer
    // alone would give 5,0 s and the three wrong ones 3,0 s.
    EXPECT_TRUE(fautes.contains(QStringLiteral("niveau 1 : 3,5 s"))) << fautes.toStdString();
}

// Guards against the grid showing other pupils than the one chosen above it:
// in a class of thirty, her row would be out of sight.
TEST_F(BilanFenetre, ThePupilChosenInTheTableIsChosenInTheGridAndBack) {
    journalDeZoe();
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    const int zoe = static_cast<int>(classeExemple.indexOf(QStringLiteral("Zoé")));
    const int bruno = static_cast<int>(classeExemple.indexOf(QStringLiteral("Bruno")));
    // Checks the two directions in turn: a choice made by name moves the grid's current row, then
    // a row selected in the grid moves the choice and the table above. Both views have to follow
    // without sending the choice back and forth.
    fenetre->choisir(QStringLiteral("Zoé"));
    EXPECT_EQ(fenetre->tableGrille()->selectionModel()->currentIndex().row(), zoe);
    fenetre->tableGrille()->selectRow(bruno);
    EXPECT_EQ(fenetre->eleveChoisi(), QStringLiteral("Bruno"));
    EXPECT_EQ(fenetre->table()->currentIndex().data().toString(), QStringLiteral("Bruno"));
    // Choosing nobody has to clear the grid's selection too, or it would go on showing a pupil who
    // is no longer chosen.
    fenetre->choisir(QString());
    EXPECT_FALSE(fenetre->tableGrille()->selectionModel()->hasSelection());
}

// Guards against a stuck pupil chosen in the table staying out of sight in the
// grid below it, in a class of thirty on a small screen.
TEST_F(BilanFenetre, APupilChosenInTheTableIsScrolledIntoSightInTheGrid) {
    // The number is padded to two digits, Eleve01 to Eleve30, so that sorting by name keeps them
    // in order. Zoé's name sorts after theirs, which puts her far below the rows a 560-pixel
    // window can show.
    for (int i = 1; i <= 30; ++i)
        ecrireEleve(QStringLiteral("Eleve%1").arg(i, 2, 10, QLatin1Char('0')),
                    "*_*\n1\nTes r\xC3\xA9sultats :\n");
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    fenetre->resize(1000, 560);
    // Lets the resize reach the layout, otherwise the viewport measured below could still have its
    // old size.
    QCoreApplication::processEvents();
    // selectRow takes a row of the sorted view, while ligneDe gives a row of the unsorted model,
    // hence the passage through the sort proxy.
    const int zoe = fenetre->tri()
                        .mapFromSource(fenetre->modele().index(
                            fenetre->modele().ligneDe(QStringLiteral("Zoé")), 0))
                        .row();
    fenetre->table()->selectRow(zoe);
    QTableView* grille = fenetre->tableGrille();
    const QModelIndex courant = grille->selectionModel()->currentIndex();
    ASSERT_TRUE(courant.isValid());
    EXPECT_EQ(courant.data().toString(), QStringLiteral("Zoé"));
    // visualRect is in the viewport's coordinates, so a row scrolled out of sight has a rectangle
    // outside it. A row shown in part is enough.
    EXPECT_TRUE(grille->viewport()->rect().intersects(grille->visualRect(courant)));
}

// Guards against 9-pixel text on a whiteboard: the summary's text and rows
// grow as the play area would on that screen, and stay as they were on a netbook.
TEST_F(BilanFenetre, TextAndRowsGrowOnABigScreenAsThePlayAreaWould) {
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    // QFontInfo gives the size really used. QFont::pixelSize() would return -1 for a font set in
    // points, as an application font often is.
    const int base = QFontInfo(QApplication::font()).pixelSize();
    fenetre->appliquerEchelle(QSize(1024, 600));
    // A small screen gives exactly 1, so the text keeps the application's own size. The row height
    // read just after is the reference for the larger screen.
    EXPECT_EQ(fenetre->echelle(), 1.0);
    EXPECT_EQ(QFontInfo(fenetre->table()->font()).pixelSize(), base);
    const int ligne = fenetre->table()->verticalHeader()->defaultSectionSize();
    fenetre->appliquerEchelle(QSize(1920, 1040));
    // 1040 / 689 is about 1.51, so the height of the screen decides here. A 12-pixel font has to
    // reach at least 18 pixels. The rows are held to 1.4 times their first height, a looser bound
    // than the text's.
    EXPECT_NEAR(fenetre->echelle(), 1040.0 / 689, 0.01);
    EXPECT_GE(QFontInfo(fenetre->table()->font()).pixelSize(), qRound(base * 1.5));
    EXPECT_GE(QFontInfo(fenetre->tableGrille()->font()).pixelSize(), qRound(base * 1.5));
    EXPECT_GE(fenetre->table()->verticalHeader()->defaultSectionSize(), qRound(ligne * 1.4));
}

// One case of a parameterised test. The case tables of this file begin with nom, from which
// cas::nomDuCas names the test, so it must be unique in its suite and made of characters
// GoogleTest accepts in a name.
struct CasTeinte {
    const char* nom;
    double part;
    QColor teinte;
};

class Teinte : public ::testing::TestWithParam<CasTeinte> {};

TEST_P(Teinte, GoesFromWhiteToOrangeAtHalfTheAnswers) {
    EXPECT_EQ(teinteErreur(GetParam().part), GetParam().teinte);
}

// The small abacus shows the counted beads in red: one upper bead and two
// lower ones on the units for 7, nothing red on the other rods.
TEST(PetitBoulier, ColoursTheBeadsThatCountOnEachRod) {
    // The picture is 90 pixels wide for three rods, 30 each, so the units rod lies between x = 60
    // and x = 90. The checks on ranges of x depend on this width.
    const QImage sept = petitBoulier({0, 0, 7}, 90, 80).toImage();
    const QImage zero = petitBoulier({0, 0, 0}, 90, 80).toImage();
    // Counts the clearly red pixels from x0 up to, but not including, x1. Thresholds are used
    // instead of one exact colour because the edges of a drawn bead may be blended with what is
    // behind them.
    const auto rouges = [](const QImage& image, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = x0; x < x1; ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.red() > 180 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
            }
        return n;
    };
    // A count of zero on the empty abacus shows that neither the frame nor the uncounted beads
    // pass for red, which the other counts rely on.
    EXPECT_EQ(rouges(zero, 0, 90), 0);
    EXPECT_EQ(rouges(sept, 0, 60), 0);
    EXPECT_GT(rouges(sept, 60, 90), 0);
    // 9 is the upper bead and four lower ones, 7 the upper bead and two lower ones, so the red
    // area has to grow. Comparing the two avoids fixing a number of pixels that would change with
    // the drawing.
    EXPECT_GT(rouges(petitBoulier({0, 0, 9}, 90, 80).toImage(), 60, 90), rouges(sept, 60, 90));
}

// The tint goes in a straight line from white to (251, 167, 12), reached at 0.5, then stays there.
// A quarter is halfway: (255 + 251) / 2 = 253, (255 + 167) / 2 = 211, (255 + 12) / 2 = 133.5,
// rounded to 134.
INSTANTIATE_TEST_SUITE_P(Parts, Teinte,
                         ::testing::Values(CasTeinte{"none", 0.0, QColor(255, 255, 255)},
                                           CasTeinte{"quarter", 0.25, QColor(253, 211, 134)},
                                           CasTeinte{"half", 0.5, QColor(251, 167, 12)},
                                           CasTeinte{"all", 1.0, QColor(251, 167, 12)}),
                         cas::nomDuCas);

TEST_F(BilanFenetre, ClickingAHeaderSortsTheTable) {
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    // The order is read from the sort proxy, since the model underneath keeps its own. Claire's
    // best is 25 and Anne's 22; Émile, whose record has no figures to compare, comes last.
    fenetre->table()->sortByColumn(static_cast<int>(Colonne::Meilleur), Qt::DescendingOrder);
    QStringList ordre;
    for (int i = 0; i < fenetre->tri().rowCount(); ++i)
        ordre << fenetre->tri().index(i, 0).data().toString();
    EXPECT_EQ(ordre, (QStringList{"claire", "anne", "Zoé", "Bruno", "Émile"}));
    // The unreadable record's reason spans the figures of its row, wherever the sort put it.
    EXPECT_EQ(fenetre->table()->columnSpan(4, static_cast<int>(Colonne::Niveau)), 10);
    // The span has to move with the record. One left behind on a row after a new sort would hide
    // the figures of the pupil who took that row.
    EXPECT_EQ(fenetre->table()->columnSpan(3, static_cast<int>(Colonne::Niveau)), 1);
    // Back in name order Émile goes from row 4 to row 3 and Zoé takes row 4, so the same two rows
    // are checked with their spans exchanged.
    fenetre->table()->sortByColumn(static_cast<int>(Colonne::Prenom), Qt::AscendingOrder);
    EXPECT_EQ(fenetre->table()->columnSpan(3, static_cast<int>(Colonne::Niveau)), 10);
    EXPECT_EQ(fenetre->table()->columnSpan(4, static_cast<int>(Colonne::Niveau)), 1);
}

TEST_F(BilanFenetre, ChoosingAPupilShowsTheirPointsTheirLevelsAndThePassMark) {
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    // Nobody is chosen yet, so there is nothing to draw. isHidden() tells whether the chart itself
    // was hidden, whatever the state of the window around it.
    EXPECT_TRUE(fenetre->graphique()->isHidden());

    // A click on the row, as the teacher would.
    fenetre->table()->selectRow(2);
    EXPECT_EQ(fenetre->eleveChoisi(), QStringLiteral("claire"));
    ASSERT_FALSE(fenetre->graphique()->isHidden());
    QChart* graphique = fenetre->graphique()->chart();
    QList<QLineSeries*> series;
    for (QAbstractSeries* s : graphique->series())
        series << qobject_cast<QLineSeries*>(s);
    ASSERT_EQ(series.size(), 3);
    // The lines are looked up by name, so the test doesn't depend on the order in which the chart
    // adds them.
    QMap<QString, QList<QPointF>> parNom;
    for (QLineSeries* s : series)
        parNom[s->name()] = s->points();
    // The x axis is the number of the series, counted from 1, and y its points.
    EXPECT_EQ(parNom[QStringLiteral("Points de la série")],
              (QList<QPointF>{{1, 25}, {2, 21}, {3, 9}}));
    // The pass mark runs half a series beyond both ends: from 0.5 to 3.5 for three series.
    EXPECT_EQ(parNom[QStringLiteral("21 points : niveau suivant")],
              (QList<QPointF>{{0.5, 21}, {3.5, 21}}));
    // The level is drawn as steps. Series i gives two points, at i - 0.5 and i + 0.5, so the line
    // is flat across a series and rises between two of them. Claire's three series at levels 1, 2
    // and 3 make six points.
    EXPECT_EQ(parNom[QStringLiteral("Niveau de la série (axe de droite)")],
              (QList<QPointF>{{0.5, 1}, {1.5, 1}, {1.5, 2}, {2.5, 2}, {2.5, 3}, {3.5, 3}}));

    // Unknown lines are shown, not counted.
    fenetre->choisir(QStringLiteral("anne"));
    EXPECT_TRUE(fenetre->detail()->text().contains(QStringLiteral("« note de la maîtresse »")));

    // An unreadable record shows its reason instead of a chart.
    fenetre->choisir(QStringLiteral("Émile"));
    EXPECT_TRUE(fenetre->graphique()->isHidden());
    EXPECT_TRUE(
        fenetre->detail()->text().startsWith(QStringLiteral("La fiche de Émile est illisible")));

    // The choice survives a refresh, even when the sort order moved the row.
    fenetre->choisir(QStringLiteral("Zoé"));
    fenetre->table()->sortByColumn(static_cast<int>(Colonne::Points), Qt::DescendingOrder);
    fenetre->actualiser();
    EXPECT_EQ(fenetre->eleveChoisi(), QStringLiteral("Zoé"));
    // The current cell may be in another column than the first name, so its row is followed back
    // to column 0 before the comparison.
    const QModelIndex courant = fenetre->table()->currentIndex();
    EXPECT_EQ(courant.siblingAtColumn(0).data().toString(), QStringLiteral("Zoé"));
}

// The chart and the sheets drew the fixed 21 points for every pupil, even one
// whose teacher set her own pass mark.
TEST_F(BilanFenetre, TheChartAndThePupilsSheetDrawThePupilsOwnPassMark) {
    // The setting is written before the window opens, because opening it is what reads the class.
    // The pass mark comes from the "seuil=15" line; the other pupils, without such a line, keep
    // 21.
    ecrireFichier(QStringLiteral("Eleves/ZRKT1/Param/claire.param"),
                  "oui\n1\nMaju\n4\n1\n26\nseuil=15\n");
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    fenetre->choisir(QStringLiteral("claire"));
    QMap<QString, QList<QPointF>> parNom;
    for (QAbstractSeries* s : fenetre->graphique()->chart()->series())
        parNom[s->name()] = qobject_cast<QLineSeries*>(s)->points();
    // value() is used rather than the square brackets, which would add the missing name to the
    // map. The test that the 21-point line is absent needs the map left as the chart filled it.
    EXPECT_EQ(parNom.value(QStringLiteral("15 points : niveau suivant")),
              (QList<QPointF>{{0.5, 15}, {3.5, 15}}));
    EXPECT_FALSE(parNom.contains(QStringLiteral("21 points : niveau suivant")));
    const QModelIndex ligne = fenetre->modele().index(fenetre->modele().ligneDe("claire"), 0);
    // The pass mark is also given by the model under its own role, so it can be had without going
    // through the chart.
    EXPECT_EQ(ligne.data(BilanModele::RoleSeuil).toInt(), 15);

    faux.pdf = QDir::current().filePath(QStringLiteral("claire.pdf"));
    // Prints the pupil chosen above; without a choice imprimerEleve() returns false before asking
    // for a printer.
    ASSERT_TRUE(fenetre->imprimerEleve());
    const QString texte = texteDuPdf(faux.pdf);
    EXPECT_TRUE(texte.contains(QStringLiteral("15 points : niveau suivant")))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("en gras : 15 points ou plus")));

    // The class sheet says that the marks differ from one pupil to another.
    faux.pdf = QDir::current().filePath(QStringLiteral("classe.pdf"));
    ASSERT_TRUE(fenetre->imprimerClasse());
    // The sentence may be wrapped over several lines on the sheet. simplified() turns line breaks
    // and runs of spaces into single spaces, so it is found wherever it was cut.
    EXPECT_TRUE(texteDuPdf(faux.pdf).simplified().contains(
        QStringLiteral("à partir des points choisis pour chaque élève "
                       "(21 par défaut)")));
}

// "Paramètres de la classe" is reached from the summary too, behind the same
// gate, and what the teacher changes there shows in the summary.
TEST_F(BilanFenetre, TheSummaryOpensTheClassSettingsAndShowsWhatChanged) {
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    QPushButton* bouton = fenetre->boutonParametres();
    ASSERT_NE(bouton, nullptr);
    EXPECT_TRUE(bouton->isVisible());
    EXPECT_EQ(bouton->text(), QStringLiteral("Paramètres de la classe…"));

    // A wrong answer to the gate opens nothing and says nothing.
    fakes.random.queued = {1, 2}; // 13 × 6
    // The answer to 13 × 6 is 78, so 54 is wrong.
    fakes.dialogs.answers.push_back(QStringLiteral("54"));
    bouton->click();
    // No settings window was created at all, rather than one created and kept hidden.
    EXPECT_EQ(form->parametresClasse(), nullptr);
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());

    // The gate asks again at the second click and draws new numbers, so the same two are queued
    // once more along with the right answer, 78.
    fakes.random.queued = {1, 2};
    fakes.dialogs.answers.push_back(QStringLiteral("78"));
    bouton->click();
    ParametresClasse* tableau = form->parametresClasse();
    ASSERT_NE(tableau, nullptr);
    EXPECT_TRUE(tableau->isVisible());

    // Zoé moved to level 5 in the table: the summary reads the class again, once.
    QTableView* t = tableau->table();
    // The row is searched by name, so the test doesn't depend on the order of the settings table.
    for (int r = 0; r < t->model()->rowCount(); ++r)
        if (t->model()->index(r, 0).data().toString() == QStringLiteral("Zoé"))
            t->selectRow(r);
    // The column is found by the identifier stored with the entry and the value by its text, not
    // by positions in the lists, which could change.
    tableau->colonne()->setCurrentIndex(tableau->colonne()->findData(game::ModeleClasse::Niveau));
    tableau->valeur()->setCurrentIndex(tableau->valeur()->findText(QStringLiteral("5")));
    tableau->appliquer();
    ASSERT_TRUE(fakes.dialogs.messages.isEmpty())
        << fakes.dialogs.messages.join('\n').toStdString();
    const int zoe = fenetre->modele().ligneDe(QStringLiteral("Zoé"));
    // The change is already on disk here, but the summary still shows the old level 1: the new
    // reading waits for the event loop. That lets several changes made in one go cost a single
    // reading of the class.
    EXPECT_EQ(fenetre->modele().eleve(zoe).niveau, 1) << "read again once the events are handled";
    QCoreApplication::processEvents();
    // The row is asked for again instead of using zoe, because a reading rebuilds the rows and may
    // move a pupil.
    EXPECT_EQ(fenetre->modele().eleve(fenetre->modele().ligneDe(QStringLiteral("Zoé"))).niveau, 5);
}

// Guards against the settings opening behind the summary, on no pupil: the
// teacher who chose Claire in the summary finds Claire chosen over it.
TEST_F(BilanFenetre, TheClassSettingsOpenOverTheSummaryOnThePupilChosenThere) {
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    fenetre->choisir(QStringLiteral("claire"));
    fakes.random.queued = {1, 2}; // 13 × 6
    fakes.dialogs.answers.push_back(QStringLiteral("78"));
    fenetre->boutonParametres()->click();
    ParametresClasse* tableau = form->parametresClasse();
    ASSERT_NE(tableau, nullptr);
    // A window whose parent is the summary stays in front of it. With the main window as parent it
    // could open behind the summary.
    EXPECT_EQ(tableau->parentWidget(), fenetre);
    // Exactly one row has to be selected, since a change applied in the settings goes to the
    // selected pupils.
    const QModelIndexList choisis = tableau->table()->selectionModel()->selectedRows();
    ASSERT_EQ(choisis.size(), 1);
    EXPECT_EQ(choisis[0].data().toString(), QStringLiteral("claire"));
}

// The summary opened without the game (a tool, a test) has no settings button.
TEST(BilanSansJeu, HasNoSettingsButtonWithoutTheGame) {
    // The dialogs and the clock are declared before the window that uses them, so they are
    // destroyed after it.
    SansDialogue dialogues;
    FakeClock horloge;
    BilanWindow fenetre(dialogues, horloge);
    EXPECT_TRUE(fenetre.boutonParametres()->isHidden());
    int ouvertures = 0;
    // Giving the window a way to open the settings is what makes the button appear; a click then
    // calls it once. The function also receives the widget to open over and a text, which this
    // test doesn't look at.
    fenetre.setParametres([&](QWidget*, const QString&) { ++ouvertures; });
    EXPECT_FALSE(fenetre.boutonParametres()->isHidden());
    fenetre.boutonParametres()->click();
    EXPECT_EQ(ouvertures, 1);
}

// Guards against the window freezing for seconds when a pupil with years of
// series is chosen: only the most recent are drawn, and the chart says so.
TEST_F(BilanFenetre, ALongHistoryDrawsItsMostRecentSeriesAndSaysSo) {
    // The history is 500 series longer than what may be drawn, so exactly 500 have to be left out,
    // whatever the value of the limit.
    const int n = static_cast<int>(seriesDessineesMax) + 500;
    QByteArray octets = "Ton niveau :\n5\nTes r\xC3\xA9sultats :\n";
    const QDate debut(2020, 1, 1);
    // The points follow the rank of the series, i % 26, from 0 to 25, so a drawn value shows which
    // part of the history it comes from. The levels go round from 1 to 24.
    for (int i = 0; i < n; ++i)
        octets += ligneResultat(debut.addDays(i), 1 + i % 24, i % 26).toUtf8() + '\n';
    ecrireEleve(QStringLiteral("Yanis"), octets);
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);

    fenetre->choisir(QStringLiteral("Yanis"));

    ASSERT_FALSE(fenetre->graphique()->isHidden());
    QChart* graphique = fenetre->graphique()->chart();
    QMap<QString, QList<QPointF>> parNom;
    for (QAbstractSeries* s : graphique->series())
        parNom[s->name()] = qobject_cast<QLineSeries*>(s)->points();
    const QList<QPointF> points = parNom[QStringLiteral("Points de la série")];
    ASSERT_EQ(points.size(), seriesDessineesMax);
    // The first series drawn is number 500 counting from 0, with 500 % 26 = 6 points. A chart that
    // kept the oldest series would begin with 0. The last one drawn has to be the last of the
    // record.
    const int premiere = n - static_cast<int>(seriesDessineesMax);
    EXPECT_EQ(points.first().y(), premiere % 26);
    EXPECT_EQ(points.last().y(), (n - 1) % 26);
    // Two points per series, as the level is drawn in steps; the limit applies to this line too.
    EXPECT_EQ(parNom[QStringLiteral("Niveau de la série (axe de droite)")].size(),
              2 * seriesDessineesMax);
    EXPECT_TRUE(graphique->title().contains(QStringLiteral("dernières séries")))
        << graphique->title().toStdString();
    const QString axe = graphique->axes(Qt::Horizontal).first()->titleText();
    EXPECT_TRUE(axe.contains(QStringLiteral("ne sont pas dessinées"))) << axe.toStdString();
    // The table still counts them all.
    EXPECT_TRUE(fenetre->detail()->text().contains(QString::number(n)));
}

TEST_F(BilanFenetre, ExportWritesTheCsvWhereTheTeacherSays) {
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    const QString sortie = QDir::current().filePath(QStringLiteral("sortie/bilan.csv"));
    QDir().mkpath(QStringLiteral("sortie"));
    // Compared at the very end, so that one check covers the cancelled export, the successful one
    // and the two refused ones.
    const QStringList avant = entreesEleves();

    // Cancelled: nothing is written.
    EXPECT_FALSE(fenetre->exporter());
    ASSERT_EQ(faux.propositions.size(), 1);
    // The name carries the day as year-month-day, so that the files of several weeks sort by date
    // in a folder. The day is the test's own, 5 March 2024, also printed on the class sheet.
    EXPECT_TRUE(faux.propositions[0].endsWith(QStringLiteral("bilan-classe-2024-03-05.csv")));

    faux.reponseFichier = sortie;
    EXPECT_TRUE(fenetre->exporter());
    // The expected bytes come from the class read again from disk, so the file has to agree with
    // the records and not just with what the window holds.
    EXPECT_EQ(lireFichier(sortie), csvClasse(lireClasse()));

    // Into the class folder: refused, said, and nothing written there.
    faux.reponseFichier = dossierEleves + QStringLiteral("bilan.csv");
    EXPECT_FALSE(fenetre->exporter());
    // One message so far, so the cancelled export and the successful one said nothing.
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_TRUE(fakes.dialogs.messages[0].contains(QStringLiteral("dossier des élèves")));

    // A folder that does not exist: said, not pretended.
    faux.reponseFichier = QStringLiteral("absent/bilan.csv");
    EXPECT_FALSE(fenetre->exporter());
    ASSERT_EQ(fakes.dialogs.messages.size(), 2);
    EXPECT_TRUE(fakes.dialogs.messages[1].startsWith(QStringLiteral("Le bilan n'a pas pu être "
                                                                    "enregistré dans « absent/")));
    // The reason is given after the path, so the teacher knows that the folder is what is missing.
    EXPECT_TRUE(fakes.dialogs.messages[1].contains(QStringLiteral("n'existe pas")));
    EXPECT_EQ(entreesEleves(), avant);
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
}

// The exports came out in the order of the records whatever the sort chosen
// on screen.
struct CasTriExport {
    // Names the column and direction to sort by. The expected order isn't written here: the test
    // takes it from the screen.
    const char* nom;
    Colonne colonne;
    Qt::SortOrder ordre;
};

const CasTriExport casTrisExport[] = {
    {"byNameAscending", Colonne::Prenom, Qt::AscendingOrder},
    {"byNameDescending", Colonne::Prenom, Qt::DescendingOrder},
    {"byBestScoreDescending", Colonne::Meilleur, Qt::DescendingOrder},
    {"byLevelAscending", Colonne::Niveau, Qt::AscendingOrder},
};

// BilanFenetre is already a test class, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second testing::Test base.
class ExportTrie : public BilanFenetre, public ::testing::WithParamInterface<CasTriExport> {};

TEST_P(ExportTrie, TheCsvAndThePrintedSheetFollowTheSortOnScreen) {
    const CasTriExport& c = GetParam();
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    fenetre->table()->sortByColumn(static_cast<int>(c.colonne), c.ordre);
    // The names as the table shows them, read through the sort proxy. They are the reference for
    // both the CSV and the sheet.
    QStringList ecran;
    for (int i = 0; i < fenetre->tri().rowCount(); ++i)
        ecran << fenetre->tri().index(i, static_cast<int>(Colonne::Prenom)).data().toString();
    ASSERT_EQ(ecran.size(), 5);

    faux.reponseFichier = QDir::current().filePath(QStringLiteral("trie.csv"));
    ASSERT_TRUE(fenetre->exporter());
    const QStringList lignes = QString::fromUtf8(lireFichier(faux.reponseFichier))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One heading line and five pupils; this also shows that the unreadable record has a line of
    // its own.
    ASSERT_EQ(lignes.size(), 6) << lignes.join(QLatin1Char('|')).toStdString();
    QStringList csv;
    // Skips the heading, then takes the first field, up to the semicolon, without its quotes.
    for (const QString& l : lignes.mid(1))
        csv << l.section(QLatin1Char(';'), 0, 0).remove(QLatin1Char('"'));
    EXPECT_EQ(csv, ecran);

    faux.pdf = QDir::current().filePath(QStringLiteral("trie.pdf"));
    ASSERT_TRUE(fenetre->imprimerClasse());
    const QString texte = texteDuPdf(faux.pdf);
    // Each name has to be found further on than the one before it. The search gives the first
    // place a name appears, and -1 when it is missing, which fails too because avant starts at -1
    // and the test is strictly greater.
    qsizetype avant = -1;
    for (const QString& nom : ecran) {
        const qsizetype ici = texte.indexOf(nom);
        EXPECT_GT(ici, avant) << nom.toStdString() << "\n" << texte.toStdString();
        avant = ici;
    }
}

INSTANTIATE_TEST_SUITE_P(Tris, ExportTrie, ::testing::ValuesIn(casTrisExport), cas::nomDuCas);

// At 1920 x 1080 the window opened with its last column cut.
TEST_F(BilanFenetre, OpensWideEnoughForEveryColumnOnAWideScreen) {
    ecrireEleve(QStringLiteral("Marie-Clémentine de la Fontaine"),
                "Ton niveau :\n3\nTes r\xC3\xA9sultats :\n1-2-24->Niveau 1 : 25 points.\n");
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    // Takes the free area of a screen and gives the size to open with, so a wide screen can be
    // tried whatever the real one is. The long first name added above makes the name column wide.
    const QSize taille = fenetre->tailleOuverture(QRect(0, 0, 1920, 1052));
    fenetre->resize(taille);
    fenetre->show();
    // The columns and the viewport get their final widths when the events are handled; measured
    // earlier they could be those of the former size.
    QCoreApplication::processEvents();
    QTableView* table = fenetre->table();
    // The header's length is the sum of the column widths. As long as it fits in the viewport, no
    // column is cut and no horizontal scroll bar is needed.
    EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width())
        << taille.width() << " " << table->horizontalHeader()->length();
    EXPECT_LE(taille.width(), 1920);
    // A small screen bounds it.
    EXPECT_LE(fenetre->tailleOuverture(QRect(0, 0, 1024, 573)).width(), 1024);
}

TEST_F(BilanFenetre, TheClassSheetPrintsEveryPupilAndTheReasonOfAnUnreadableRecord) {
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_FALSE(fenetre->imprimerClasse()) << "cancelled in the print dialog";
    // The fake noted the orientation before cancelling, so landscape is set before the teacher
    // sees the print dialog.
    EXPECT_EQ(faux.orientation, QPageLayout::Landscape);

    faux.pdf = QDir::current().filePath(QStringLiteral("classe.pdf"));
    ASSERT_TRUE(fenetre->imprimerClasse());
    const QString texte = texteDuPdf(faux.pdf);
    EXPECT_TRUE(texte.contains(QStringLiteral("Bilan de la classe"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("le 05/03/2024")));
    for (const QString& nom : classeExemple)
        EXPECT_TRUE(texte.contains(nom)) << nom.toStdString() << "\n" << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("n'est pas un nombre entier")));
    EXPECT_TRUE(texte.contains(QStringLiteral("06/03/2024")));
    // Two pages for five pupils: the class table, then the mistakes grid.
    EXPECT_TRUE(texte.contains(QStringLiteral("Page 1 / 2")));
}

// pagesTableau is an exact number of pages, while the grid is only asked to have at least one.
struct CasPagination {
    const char* nom;
    int eleves;
    int pagesTableau; // then as many pages of the mistakes grid
};

class PaginationClasse : public ::testing::TestWithParam<CasPagination> {};

// Guards against a class of thirty printed over two pages with a few pupils
// on the second, and against a remark or an advice cut short with "…": the
// rows shrink to fit a class on one page, a larger class is spread evenly,
// and long texts wrap.
TEST_P(PaginationClasse, PutsAClassOfThirtyOnOnePageAndNoPageHoldsOnePupil) {
    const CasPagination& c = GetParam();
    QList<BilanEleve> classe;
    // The pupils are built in memory with the longest rows a class could have: unknown lines,
    // settings not understood, a remark and an advice. If these fit without being cut, ordinary
    // rows do as well.
    for (int i = 1; i <= c.eleves; ++i) {
        BilanEleve e;
        e.prenom = QStringLiteral("Eleve%1").arg(i, 2, 10, QLatin1Char('0'));
        e.niveau = 3;
        // Three series at level 3 with 10, 12 and 8 points, far from the pass mark, bring out the
        // remark "Bloqué au niveau 3" looked for at the end.
        for (int points : {10, 12, 8})
            e.series.append(Resultat{QDate(2026, 12, 14), 3, points});
        e.lignesInconnues = QStringList{QStringLiteral("a"), QStringLiteral("b")};
        e.temps = {TempsSerie{QDateTime(QDate(2026, 12, 14), QTime(10, 0)), 754}};
        e.reglagesIncompris = QStringList{QStringLiteral("couleur"), QStringLiteral("musique")};
        for (int k = 0; k < 4; ++k)
            e.grille.fautes.append(LigneJournal{});
        // Four mistakes of one kind out of eight answers make half, enough for an advice to be
        // printed.
        e.grille.reponses = 8;
        // The counts are stored in the order of erreursRangees, so the place of Tige is searched
        // there. A fixed index would point to another mistake if the list were reordered.
        e.grille.nombres[static_cast<size_t>(std::find(exercises::erreursRangees.begin(),
                                                       exercises::erreursRangees.end(),
                                                       exercises::Erreur::Tige) -
                                             exercises::erreursRangees.begin())] = 4;
        classe.append(e);
    }
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("classe.pdf"));
    {
        // The file lives in this inner block so that it is closed, and its last bytes written,
        // before pdftotext opens it.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Paints straight through the sheet's own functions, without a window or a printer, so the
        // number of pages depends on the class alone.
        f.write(feuillePdf(QStringLiteral("Bilan de la classe"), 300, [&](QPagedPaintDevice& d) {
            return peindreClasse(d, classe, QDate(2026, 12, 15));
        }));
    }
    const QStringList pages = texteDuPdf(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // "Tendance" is a heading of the class table, repeated on its pages. A page without it is
    // counted as part of the grid.
    QStringList tableau, grille; // the class table's pages (its header), the grid's
    for (const QString& page : pages)
        (page.contains(QStringLiteral("Tendance")) ? tableau : grille) << page;
    ASSERT_EQ(tableau.size(), c.pagesTableau) << pages.join("\n----\n").toStdString();
    ASSERT_FALSE(grille.isEmpty());
    for (const QStringList& partie : {tableau, grille})
        for (const QString& page : partie) {
            const int noms = static_cast<int>(page.count(QStringLiteral("Eleve")));
            // The division is a whole one, with a margin of one pupil: 31 pupils on two pages need
            // at least 31 / 2 - 1 = 14 names on each, 61 need 29. A last page with a single pupil
            // fails.
            EXPECT_GE(noms, c.eleves / static_cast<int>(partie.size()) - 1) << page.toStdString();
        }
    for (const QString& page : pages)
        EXPECT_FALSE(page.contains(QStringLiteral("…"))) << page.toStdString();
    EXPECT_TRUE(tableau[0].contains(QStringLiteral("Bloqué au niveau 3")))
        << tableau[0].toStdString();
    EXPECT_TRUE(tableau[0].contains(QStringLiteral("musique"))) << tableau[0].toStdString();
    EXPECT_TRUE(grille[0].contains(QStringLiteral("droite"))) << grille[0].toStdString();
}

// Thirty is the largest class expected on one page here. With thirty-one the table goes to two
// pages, and sixty-one still fit on two.
INSTANTIATE_TEST_SUITE_P(Classes, PaginationClasse,
                         ::testing::Values(CasPagination{"trente", 30, 1},
                                           CasPagination{"trenteEtUn", 31, 2},
                                           CasPagination{"soixanteEtUn", 61, 2}),
                         cas::nomDuCas);

TEST_F(BilanFenetre, APupilsSheetHasTheirFiguresTheChartAndEverySeries) {
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    faux.pdf = QDir::current().filePath(QStringLiteral("anne.pdf"));
    EXPECT_FALSE(fenetre->imprimerEleve()) << "nobody chosen";
    // With nobody chosen the print dialog isn't even opened.
    EXPECT_EQ(faux.impressions, 0);

    fenetre->choisir(QStringLiteral("anne"));
    ASSERT_TRUE(fenetre->imprimerEleve());
    EXPECT_EQ(faux.orientation, QPageLayout::Portrait);
    const QString texte = texteDuPdf(faux.pdf);
    EXPECT_TRUE(texte.contains(QStringLiteral("Fiche de anne"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Niveau actuel : 2")));
    // The chart's own texts.
    EXPECT_TRUE(texte.contains(QStringLiteral("points de chaque série")));
    EXPECT_TRUE(texte.contains(QStringLiteral("21 points : niveau suivant")));
    // The series are numbered from 1 in the order of the record, with their date, level and
    // points. The texts go through fromUtf8 because of the middle dot.
    for (const char* ligne :
         {"1. 04/03/2024 · niveau 1 · 12 pts", "2. 05/03/2024 · niveau 1 · 22 pts",
          "3. 06/03/2024 · niveau 2 · 15 pts"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(ligne))) << ligne;
    EXPECT_TRUE(texte.contains(QStringLiteral("note de la maîtresse")));
}

TEST_F(BilanFenetre, PrintingIntoTheClassFolderIsRefused) {
    BilanWindow* fenetre = ouvrir();
    ASSERT_NE(fenetre, nullptr);
    const QStringList avant = entreesEleves();
    // The path is known only once the print dialog has answered, so this refusal comes after the
    // dialog and before a file is created.
    faux.pdf = QDir::current().filePath(dossierEleves + QStringLiteral("classe.pdf"));
    EXPECT_FALSE(fenetre->imprimerClasse());
    EXPECT_EQ(entreesEleves(), avant);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
}

// --- Every export: the window's CSV and PDF, "--bilan" CSV and PDF ----------

enum class Voie { CommandeCsv, CommandePdf, FenetreCsv, FenetrePdf };

// PrintTo is found by GoogleTest through the type, so a failure shows the name of the case instead
// of the bytes of the structure.
struct CasVoie {
    const char* nom;
    Voie voie;
    friend void PrintTo(const CasVoie& c, std::ostream* os) { *os << c.nom; }
};

// Tells the two kinds of export apart: a refusal by the window is read in the fake dialogs, one by
// the command in the exit code it returns.
bool parLaFenetre(Voie voie) {
    return voie == Voie::FenetreCsv || voie == Voie::FenetrePdf;
}

QString extension(Voie voie) {
    return voie == Voie::CommandeCsv || voie == Voie::FenetreCsv ? QStringLiteral("csv")
                                                                 : QStringLiteral("pdf");
}

// Shared by the two suites that follow, so a new way of exporting added here is tried against
// links and against a full disk.
const auto voies = ::testing::Values(
    CasVoie{"commandeCsv", Voie::CommandeCsv}, CasVoie{"commandePdf", Voie::CommandePdf},
    CasVoie{"fenetreCsv", Voie::FenetreCsv}, CasVoie{"fenetrePdf", Voie::FenetrePdf});

// Runs the same test through the four ways of exporting. exporterVers hides their differences
// behind one result, and fichier gives a name with the extension that goes with the way tested.
class ExportBilan : public BilanFenetre, public ::testing::WithParamInterface<CasVoie> {
protected:
    Voie voie() const { return GetParam().voie; }
    // The extension has to match the way tested, since "--bilan" chooses between CSV and PDF by
    // the end of the name.
    QString fichier(const QString& nom) const { return nom + QLatin1Char('.') + extension(voie()); }

    // Writes the class sheet to `chemin` as this export does: the exit code of
    // "--bilan", or for the window 0 when written and 1 when not.
    int exporterVers(const QString& chemin) {
        switch (voie()) {
        case Voie::CommandeCsv:
        case Voie::CommandePdf:
            return ecrireBilan(chemin);
        case Voie::FenetreCsv:
        case Voie::FenetrePdf:
            break;
        }
        // The summary is opened again at each call, so it shows the records as they are on disk at
        // that moment.
        BilanWindow* fenetre = ouvrir();
        if (!fenetre) {
            ADD_FAILURE() << "no summary window";
            // Neither 0 nor 1, so a test expecting either result fails as well.
            return -1;
        }
        // Both answers are set, as the call that follows asks for just one of them.
        faux.reponseFichier = chemin;
        faux.pdf = chemin;
        return (voie() == Voie::FenetreCsv ? fenetre->exporter() : fenetre->imprimerClasse()) ? 0
                                                                                              : 1;
    }

    // What the window said last, or nothing for the command line.
    QString dernierMessage() const {
        return fakes.dialogs.messages.isEmpty() ? QString() : fakes.dialogs.messages.last();
    }

    // Lists one folder without going down into it. QDir::System is there for links whose target is
    // missing, which Qt leaves out otherwise, and the order by name lets two lists be compared
    // directly.
    static QStringList entreesDe(const QString& dossier) {
        return QDir(dossier).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Reads the class as the roster would, so a stray file taken for a pupil shows here as an
    // extra name.
    QStringList prenoms() const {
        QStringList noms;
        for (const BilanEleve& e : lireClasse())
            noms << e.prenom;
        return noms;
    }
};

// A link, however it was made, never lets an export overwrite a record or put
// a file among the pupils' records, where the roster would show it as a pupil.
TEST_P(ExportBilan, NeverWritesThroughALinkIntoThePupilsFolder) {
    const QByteArray fiche = lireFichier(cheminFiche(QStringLiteral("Zoé")));
    const QStringList avant = entreesEleves();
    const QStringList eleves = prenoms();
    // The target is made absolute because a relative one is looked up from the folder that holds
    // the link, here the current folder.
    const QString versFiche = QFileInfo(cheminFiche(QStringLiteral("Zoé"))).absoluteFilePath();
    struct Lien {
        const char* nom;
        QString cible;
    };
    const Lien liens[] = {
        {"lien", versFiche},
        {"perdu", dossierEleves + QStringLiteral("Nouveau")}, // dangling, relative
        {"chaine", fichier(QStringLiteral("lien"))},          // a link to the first link
    };
    // The order counts: "chaine" points to the link "lien" made in the first round, so following
    // one link isn't enough to find where it ends.
    for (const Lien& l : liens) {
        SCOPED_TRACE(l.nom);
        const QString chemin = fichier(QString::fromLatin1(l.nom));
        ASSERT_TRUE(QFile::link(l.cible, chemin));
        EXPECT_EQ(exporterVers(chemin), 1);
        // The link has to be left as it was, not replaced by a regular file of the same name.
        EXPECT_TRUE(QFileInfo(chemin).isSymLink());
        if (parLaFenetre(voie())) {
            EXPECT_EQ(dernierMessage(), QStringLiteral("« %1 » mène dans le dossier des élèves : "
                                                       "le bilan n'y est pas écrit.")
                                            .arg(chemin));
        }
    }
    // Compares the record's content, since the list of names alone would stay the same if Zoé's
    // record were overwritten.
    EXPECT_EQ(lireFichier(cheminFiche(QStringLiteral("Zoé"))), fiche);
    EXPECT_EQ(entreesEleves(), avant);
    EXPECT_EQ(prenoms(), eleves);
}

// A link to the teacher's own file elsewhere is followed: the file is
// replaced, the link stays, and the file keeps its mode and owner.
TEST_P(ExportBilan, ALinkToATeachersFileReplacesThatFile) {
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("sortie")));
    const QString ancien = QStringLiteral("sortie/") + fichier(QStringLiteral("ancien"));
    ecrireFichier(ancien, "la semaine dernière");
    const QByteArray natif = QFile::encodeName(ancien);
    // 0640 differs from the 0644 that a new file gets with the usual umask of 022, so a
    // replacement that forgot to copy the mode shows.
    ASSERT_EQ(::chmod(natif.constData(), 0640), 0);
    // Giving a file to another owner needs root, so the owner is checked just in that case and the
    // rest of the test runs for everyone. User and group have different numbers, so exchanging
    // them would show.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(natif.constData(), 1234, 1235), 0);
    }
    const QString lien = fichier(QStringLiteral("bilan"));
    // The relative target is read from the link's folder, so it leads to the old file in "sortie".
    ASSERT_TRUE(QFile::link(QStringLiteral("sortie/") + fichier(QStringLiteral("ancien")), lien));

    ASSERT_EQ(exporterVers(lien), 0) << dernierMessage().toStdString();
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    const QByteArray octets = lireFichier(ancien);
    // The CSV can be compared byte for byte with one made again from the class. For a PDF the
    // signature at its start is enough to show that the old text was replaced.
    if (extension(voie()) == QLatin1String("csv")) {
        EXPECT_EQ(octets, csvClasse(lireClasse()));
    } else {
        EXPECT_TRUE(octets.startsWith("%PDF-")) << octets.left(20).toStdString();
    }
    struct stat st {};
    ASSERT_EQ(::stat(natif.constData(), &st), 0);
    // The mask drops the bits that tell the kind of file and keeps the permissions with the
    // set-user, set-group and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 1234u);
        EXPECT_EQ(st.st_gid, 1235u);
    }
    // The old file is alone in its folder, so no temporary file was left beside it.
    EXPECT_EQ(entreesDe(QStringLiteral("sortie")), QStringList{fichier(QStringLiteral("ancien"))});
}

INSTANTIATE_TEST_SUITE_P(Voies, ExportBilan, voies, cas::nomDuCas);

// An export on a really full disk: a tiny memory file system filled to the
// last byte. Needs root; skipped elsewhere.
class ExportDisquePlein : public ExportBilan {
protected:
    void SetUp() override {
        ExportBilan::SetUp();
        // An ASSERT that fails in the base SetUp leaves that function only, and control comes back
        // here. Without this test a small disk would be mounted for a fixture that isn't ready.
        if (HasFatalFailure() || IsSkipped())
            return;
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a small file system needs root";
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("plein")));
        disque_.emplace(QFile::encodeName(QDir(QStringLiteral("plein")).absolutePath()));
        // Root isn't always enough, for instance inside a container, so a refused mount skips the
        // test and gives the reason.
        if (!disque_->monte())
            GTEST_SKIP() << "cannot mount a tmpfs here: " << disque_->pourquoi();
    }
    void TearDown() override {
        // The disk is let go before the base class tidies up. Left to the optional itself, it
        // would last until the fixture is destroyed, after TearDown.
        disque_.reset();
        ExportBilan::TearDown();
    }

    // Stays empty when the test is skipped before the mount. The test body may use it without
    // checking, as GoogleTest doesn't run the body after a skip in SetUp.
    std::optional<PetitDisque> disque_;
};

TEST_P(ExportDisquePlein, KeepsLastWeeksFileAndSaysWhy) {
    const QString chemin = QStringLiteral("plein/") + fichier(QStringLiteral("bilan"));
    const QByteArray ancien("l'export de la semaine dernière\n");
    // Last week's file is written before the disk is filled; afterwards there would be no room for
    // it.
    ecrireFichier(chemin, ancien);
    ASSERT_TRUE(remplir(disque_->chemin() + "/remplissage"));
    // Taken once the disk is full, so the list holds the old file and the filler, and a forgotten
    // temporary file would be one more.
    const QStringList avant = entreesDe(QStringLiteral("plein"));

    EXPECT_EQ(exporterVers(chemin), 1);
    EXPECT_EQ(lireFichier(chemin), ancien);
    EXPECT_EQ(entreesDe(QStringLiteral("plein")), avant) << "a temporary file was left";
    if (parLaFenetre(voie())) {
        EXPECT_EQ(dernierMessage(),
                  QStringLiteral("Le bilan n'a pas pu être enregistré dans « %1 » : le disque est "
                                 "plein. L'ancien fichier est resté tel quel.")
                      .arg(chemin));
    }

    // Once there is room again the same export goes through.
    ASSERT_TRUE(QFile::remove(QStringLiteral("plein/remplissage")));
    EXPECT_EQ(exporterVers(chemin), 0) << dernierMessage().toStdString();
    // Different bytes show that the second export really replaced the file, beyond its exit code
    // of 0.
    EXPECT_NE(lireFichier(chemin), ancien);
}

INSTANTIATE_TEST_SUITE_P(Voies, ExportDisquePlein, voies, cas::nomDuCas);

// The program itself tells the failure on its standard error, never « écrit ».
TEST_F(BilanFenetre, TheProgramSaysAFailedExportAndEndsWithOne) {
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("sortie")));
    // The link leads to Zoé's record and its name ends in .csv, so the refusal can come only from
    // where it leads, not from the extension.
    ASSERT_TRUE(QFile::link(QFileInfo(cheminFiche(QStringLiteral("Zoé"))).absoluteFilePath(),
                            QStringLiteral("sortie/lien.csv")));
    const QByteArray fiche = lireFichier(cheminFiche(QStringLiteral("Zoé")));
    QProcess programme;
    // Runs the real program in the test's current folder, where the sample class is. The path of
    // the program comes from the build through TARVELO_EXE.
    programme.start(QStringLiteral(TARVELO_EXE),
                    {QStringLiteral("--bilan"), QStringLiteral("sortie/lien.csv")});
    ASSERT_TRUE(programme.waitForFinished(120000));
    EXPECT_EQ(programme.exitCode(), 1);
    EXPECT_EQ(programme.readAllStandardOutput(), QByteArray());
    const QString erreurs = QString::fromLocal8Bit(programme.readAllStandardError());
    // The message gives the absolute path although the option was relative, and names the link
    // rather than the record behind it.
    EXPECT_TRUE(erreurs.contains(
        QStringLiteral("tarvelo : « %1 » mène dans le dossier des élèves : le bilan n'y "
                       "est pas écrit.\n")
            .arg(QDir::current().absoluteFilePath(QStringLiteral("sortie/lien.csv")))))
        << erreurs.toStdString();
    EXPECT_EQ(lireFichier(cheminFiche(QStringLiteral("Zoé"))), fiche);
}

// --- "--bilan FICHIER" ---------------------------------------------------------

class BilanCommande : public BilanFenetre {};

TEST_F(BilanCommande, WritesTheCsvOrThePdfByTheExtension) {
    const QStringList avant = entreesEleves();
    EXPECT_EQ(ecrireBilan(QStringLiteral("bilan.csv")), 0);
    EXPECT_EQ(lireFichier(QStringLiteral("bilan.csv")), csvClasse(lireClasse()));

    // The extension is recognised in capitals too, and the file keeps the name as it was typed.
    EXPECT_EQ(ecrireBilan(QStringLiteral("bilan.PDF")), 0);
    const QString texte = texteDuPdf(QStringLiteral("bilan.PDF"));
    for (const QString& nom : classeExemple)
        EXPECT_TRUE(texte.contains(nom)) << nom.toStdString() << "\n" << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("n'est pas un nombre entier")));
    EXPECT_EQ(entreesEleves(), avant);
}

TEST_F(BilanCommande, ANameEndingInJournalCsvWritesEveryAnswerOfEveryPupil) {
    journalDeZoe();
    const QStringList avant = entreesEleves();
    EXPECT_EQ(ecrireBilan(QStringLiteral("classe-journal.csv")), 0);
    const QByteArray csv = lireFichier(QStringLiteral("classe-journal.csv"));
    EXPECT_EQ(csv, csvJournal(lireJournaux()));
    // Lines end with a carriage return and a line feed: one heading and Zoé's four answers. The
    // other pupils have no journal and add nothing.
    EXPECT_EQ(csv.count("\r\n"), 1 + 4) << csv.toStdString();
    // Zoé's first answer: the day and time, level 1, 7 asked, 3 answered, the three rods, then 20
    // tenths written 2,0 with a decimal comma, and the mistake in words.
    EXPECT_TRUE(
        csv.contains("Zo\xC3\xA9;05/03/2024;09:00:00;1;7;3;0.0.3;2,0;Boule de 5 prise pour 1"))
        << csv.toStdString();
    EXPECT_EQ(entreesEleves(), avant);
    // Into the students folder, refused as the sheet is.
    EXPECT_EQ(ecrireBilan(dossierEleves + QStringLiteral("x-journal.csv")), 1);
}

TEST_F(BilanCommande, TheClassSheetEndsWithTheMistakesGrid) {
    journalDeZoe();
    EXPECT_EQ(ecrireBilan(QStringLiteral("bilan.pdf")), 0);
    const QString texte = texteDuPdf(QStringLiteral("bilan.pdf"));
    // "Page 2 / 2" shows that the grid has a page of its own after the class table, and 75 % is
    // three mistakes out of Zoé's four answers.
    for (const QString& attendu :
         {QStringLiteral("Erreurs des 10 dernières séries"), QStringLiteral("Bloqué"),
          QStringLiteral("75 %"), QStringLiteral("Revoir la valeur de la boule du haut (5)"),
          QStringLiteral("Page 2 / 2")})
        EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n"
                                             << texte.toStdString();
}

// Guards against "--bilan" copying into the sheet a file of the machine a
// record links to.
TEST_F(BilanCommande, ARecordLinkedOutOfTheClassIsAReasonNotItsTargetsContent) {
    ecrireFichier(QStringLiteral("ailleurs/secret"), "Ton niveau :\nmot de passe\n");
    // The target is relative to the folder of the record, Eleves/ZRKT1, so it goes up two levels
    // before reaching "ailleurs".
    ASSERT_TRUE(
        QFile::link(QStringLiteral("../../ailleurs/secret"), fiche(QStringLiteral("Lien"))));

    // One record that can't be used doesn't make the export fail: it takes a row with its reason,
    // and the code stays 0.
    EXPECT_EQ(ecrireBilan(QStringLiteral("bilan.csv")), 0);

    const QString csv = QString::fromUtf8(lireFichier(QStringLiteral("bilan.csv")));
    EXPECT_TRUE(csv.contains(QStringLiteral("« ./Eleves/ZRKT1/Lien »"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QStringLiteral("mot de passe"))) << csv.toStdString();
}

// Every refusal ends with 1, as the manual page says of a wrong option.
TEST_F(BilanCommande, RefusesWhatItCannotWrite) {
    // Covers an empty name, an unknown extension, none at all, the pupils' folder and a folder
    // that doesn't exist. This last one must not be created either.
    const QStringList avant = entreesEleves();
    EXPECT_EQ(ecrireBilan(QString()), 1);
    EXPECT_EQ(ecrireBilan(QStringLiteral("bilan.txt")), 1);
    EXPECT_EQ(ecrireBilan(QStringLiteral("bilan")), 1);
    EXPECT_EQ(ecrireBilan(dossierEleves + QStringLiteral("bilan.csv")), 1);
    EXPECT_EQ(ecrireBilan(QStringLiteral("absent/bilan.pdf")), 1);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("absent")));
    EXPECT_EQ(entreesEleves(), avant);
}

// Started where there is no class, "--bilan" wrote an empty sheet and ended
// with 0: it now says where it looked and how to name the class's folder.
TEST_F(BilanCommande, WhereThereIsNoClassItSaysWhereItLookedAndEndsWithOne) {
    QTemporaryDir ailleurs;
    ASSERT_TRUE(ailleurs.isValid());
    QProcess programme;
    // The program looks for the class from its working folder, here a new and empty one, so it
    // finds no Eleves/ZRKT1.
    programme.setWorkingDirectory(ailleurs.path());
    programme.start(QStringLiteral(TARVELO_EXE),
                    {QStringLiteral("--bilan"), QStringLiteral("y.pdf")});
    ASSERT_TRUE(programme.waitForFinished(120000));
    EXPECT_EQ(programme.exitCode(), 1);
    EXPECT_EQ(programme.readAllStandardOutput(), QByteArray());
    const QString erreurs = QString::fromLocal8Bit(programme.readAllStandardError());
    const QString regarde = QDir(ailleurs.path()).absoluteFilePath(QStringLiteral("Eleves/ZRKT1"));
    EXPECT_TRUE(erreurs.contains(regarde)) << erreurs.toStdString();
    EXPECT_TRUE(erreurs.contains(QStringLiteral("--dossier"))) << erreurs.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(ailleurs.path()).filePath(QStringLiteral("y.pdf"))));
    // The same through the function: nothing written.
    const QString classe = QDir::currentPath();
    // The current folder belongs to the whole process, so it has to be put back below for the
    // fixture's relative paths. Between the two moves the checks are EXPECTs, which don't leave
    // the function, so the way back is reached even after a failure.
    ASSERT_TRUE(QDir::setCurrent(ailleurs.path()));
    EXPECT_EQ(ecrireBilan(QStringLiteral("y.csv")), 1);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("y.csv")));
    ASSERT_TRUE(QDir::setCurrent(classe));
}

// attendu is the path the export would write to, made absolute, or an empty text when the option
// wasn't given.
struct CasArguments {
    const char* nom;
    QStringList arguments;
    QString attendu;
};

// "--bilan" names its file from where the program was started, whatever
// folder the class is in.
TEST(BilanArguments, FindsTheFileAfterTheOption) {
    // Covers the option with its value apart or after an equals sign, an accented name, and
    // "--dossier" beside it. An absolute path comes through unchanged, whatever "--dossier" says.
    const CasArguments cas[] = {
        {"sansOption", {QStringLiteral("tarvelo")}, QString()},
        {"relatif",
         {QStringLiteral("tarvelo"), QStringLiteral("--bilan"), QStringLiteral("classe.pdf")},
         QDir::current().absoluteFilePath("classe.pdf")},
        {"avecEgalEtAccent",
         {QStringLiteral("tarvelo"), QStringLiteral("--bilan=été.csv")},
         QDir::current().absoluteFilePath("été.csv")},
        {"avecDossier",
         {QStringLiteral("tarvelo"), QStringLiteral("--dossier"), QStringLiteral("/x"),
          QStringLiteral("--bilan"), QStringLiteral("/tmp/a.csv")},
         QStringLiteral("/tmp/a.csv")},
    };
    for (const CasArguments& c : cas) {
        // Two steps are tested together: the command line gives the name as typed, then
        // preparerBilan makes it absolute from the current folder. The second has to run before
        // the program moves to the folder of the class, or a relative name would end up there.
        const LigneDeCommande ligne = lireLigneDeCommande(c.arguments);
        ASSERT_FALSE(ligne.terminer) << c.nom;
        EXPECT_EQ(ligne.bilan.isEmpty() ? QString() : preparerBilan(ligne.bilan), c.attendu)
            << c.nom;
    }
    // The option without its file is a mistake of the command line.
    const LigneDeCommande sansFichier =
        lireLigneDeCommande({QStringLiteral("tarvelo"), QStringLiteral("--bilan")});
    EXPECT_TRUE(sansFichier.terminer);
    EXPECT_EQ(sansFichier.codeSortie, 1);
}

// The program itself, with no display at all.
TEST_F(BilanCommande, TheProgramWritesTheSheetWithoutAnyDisplay) {
    QProcess programme;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, because a test run may set it to a platform without a screen, and
    // the program would then work thanks to the test's settings.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(variable));
    programme.setProcessEnvironment(env);
    programme.start(QStringLiteral(TARVELO_EXE),
                    {QStringLiteral("--bilan"), QStringLiteral("classe.pdf")});
    ASSERT_TRUE(programme.waitForFinished(120000));
    EXPECT_EQ(programme.exitCode(), 0) << programme.readAllStandardError().toStdString();
    // The five pupils include the unreadable record, which is counted again in the brackets. A
    // success is told on standard output, with the absolute path of the file.
    EXPECT_EQ(QString::fromLocal8Bit(programme.readAllStandardOutput()),
              QStringLiteral("Bilan de 5 élèves écrit dans « %1 » (1 fiche illisible).\n")
                  .arg(QDir::current().absoluteFilePath(QStringLiteral("classe.pdf"))));
    const QString texte = texteDuPdf(QStringLiteral("classe.pdf"));
    for (const QString& nom : classeExemple)
        EXPECT_TRUE(texte.contains(nom)) << nom.toStdString();

    // The same QProcess is started again, so this second run has no display either.
    programme.start(QStringLiteral(TARVELO_EXE),
                    {QStringLiteral("--bilan"), QStringLiteral("x.doc")});
    ASSERT_TRUE(programme.waitForFinished(120000));
    EXPECT_EQ(programme.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(programme.readAllStandardError())
                    .contains(QStringLiteral(".csv ou .pdf")));
}

} // namespace
