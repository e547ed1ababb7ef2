// The pupils' data through the main window, offscreen: erasing a pupil from
// the class settings and from the archives, the archives' days and the
// erase of the old ones, the journals' keeping time, one pupil's data and
// its export, and the notice of "Information".
#include "players/archivage.h"
#include "players/conservation.h"
#include "players/effacement.h"
#include "players/gestion.h"
#include "tests/support/formfixture.h"
#include "ui_tform1.h"
#include "window/archivesclasse.h"
#include "window/donneesfenetre.h"
#include "window/nouvelleannee.h"
#include "window/parametresclasse.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Written as the .param file of each of the three pupils, so each of them has a settings file to
// erase, list or export.
const QByteArray six("oui\n1\nMaju\n4\n1\n26\n");
// The data window's sentence is checked against these two lines (their number, the first time and
// the last), and the exported .txt journal byte for byte, so a change here must be carried into
// that test.
const QByteArray journalZoe("2026-11-02T10:00:00;3;7;7;0.1.2;4.2;juste\n"
                            "2026-11-03T11:30:00;3;8;3;0.0.3;5.0;cinq-pour-un\n");

// Every file below the students folder.
QStringList fichiersDeLaClasse() {
    QStringList l;
    // The path is relative to the current directory. Hidden and System make the walk return dot
    // files too and, on Unix, broken links, so leftovers of those kinds are also seen.
    QDirIterator it(QStringLiteral("Eleves"), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        l << it.next();
    // QDirIterator promises no order; sorting makes the list the same on each run.
    l.sort();
    return l;
}

// A class of three pupils at level 3, each with a settings file, and a journal for Zoé alone. The
// helpers open the class table and its archives window and make disk work finish within the click,
// because the tests look at files and lists straight after it.
class DonneesFenetre : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        for (const char* nom : {"Zoé", "Léo", "Anna"}) {
            eleve(QString::fromUtf8(nom), 3);
            ecrireFichier(QStringLiteral("Eleves/ZRKT1/Param/%1.param").arg(QString::fromUtf8(nom)),
                          six);
        }
        ecrireFichier(QStringLiteral("Eleves/ZRKT1/Journal/Zoé"), journalZoe);
        // The pupils' files are all on disk before the window is created and the class opened.
        creerFenetre();
        ouvrir();
    }
    void ouvrirTableau() {
        // The answer queued on the next line has to be the product of the two numbers drawn, 13 ×
        // 6 = 78; change the draws and the answer together.
        fakes.random.queued = {1, 2}; // 13 × 6
        fakes.dialogs.answers.push_back(QStringLiteral("78"));
        ui().MenuItem8->trigger();
        ASSERT_NE(tableau(), nullptr);
        // Done before a button is clicked: the launcher in place at the click is the one that
        // matters.
        tableau()->remplacerLanceurDisque(lanceurImmediat());
    }
    ParametresClasse* tableau() { return form->parametresClasse(); }
    // Matches the whole text of the first column. The selection is cleared first, so a name that
    // is not in the table leaves no row selected.
    void selectionner(const QString& nom) {
        QTableView* t = tableau()->table();
        t->clearSelection();
        for (int r = 0; r < t->model()->rowCount(); ++r)
            if (t->model()->index(r, 0).data().toString() == nom)
                t->selectRow(r);
    }
    QStringList nomsDuTableau() {
        QStringList l;
        for (int r = 0; r < tableau()->table()->model()->rowCount(); ++r)
            l << tableau()->table()->model()->index(r, 0).data().toString();
        return l;
    }
    // May return null: gtest's ASSERT macros need a void function, so the calling test checks the
    // pointer itself. This window has a launcher of its own, apart from the table's.
    ArchivesClasse* ouvrirArchives() {
        tableau()->boutonArchives()->click();
        ArchivesClasse* a = tableau()->fenetreArchives();
        if (a)
            a->remplacerLanceurDisque(lanceurImmediat());
        return a;
    }
};

} // namespace

// Guards against an erase without a confirmation that names her, or one
// that leaves a file of hers or the table's row.
TEST_F(DonneesFenetre, EffacerAsksNamingHerThenErasesEveryFileOfHers) {
    ouvrirTableau();
    selectionner(QStringLiteral("Zoé"));
    // The first pass refuses, which shows that the click alone erases nothing; the second pass
    // below accepts.
    fakes.dialogs.confirmAnswers = {false};
    tableau()->boutonEffacer()->click();
    ASSERT_EQ(fakes.dialogs.confirmations.size(), 1);
    EXPECT_EQ(fakes.dialogs.confirmations[0],
              QStringLiteral("Effacer Zoé ? Sa fiche, ses réglages et son journal seront effacés "
                             "définitivement, sans aucun moyen de les retrouver."));
    EXPECT_TRUE(nomsDuTableau().contains(QStringLiteral("Zoé"))) << "cancelled: nothing erased";

    // Selected anew, so the second click does not depend on what the refusal left selected.
    selectionner(QStringLiteral("Zoé"));
    fakes.dialogs.confirmAnswers = {true};
    tableau()->boutonEffacer()->click();
    EXPECT_FALSE(nomsDuTableau().contains(QStringLiteral("Zoé")));
    // The name is looked for in the whole path and under all of Eleves, which covers her card,
    // Param/Zoé.param and Journal/Zoé in one check.
    for (const QString& f : fichiersDeLaClasse())
        EXPECT_FALSE(f.contains(QStringLiteral("Zoé"))) << f.toStdString();
    ASSERT_FALSE(fakes.dialogs.messages.isEmpty());
    EXPECT_TRUE(fakes.dialogs.messages.last().startsWith(
        QStringLiteral("Tous les fichiers de Zoé ont été effacés")))
        << fakes.dialogs.messages.last().toStdString();
}

TEST_F(DonneesFenetre, EffacerWantsExactlyOnePupil) {
    ouvrirTableau();
    tableau()->table()->clearSelection();
    tableau()->boutonEffacer()->click();
    EXPECT_TRUE(fakes.dialogs.confirmations.isEmpty());
    // value(0) gives an empty string when no message was shown, so the check fails instead of
    // reading past the list's end.
    EXPECT_EQ(fakes.dialogs.messages.value(0),
              QStringLiteral("Choisissez d'abord l'élève à effacer."));
}

// Guards against an archives' window that cannot erase, or erases the
// class's pupil of the same name.
TEST_F(DonneesFenetre, AnArchivedPupilIsErasedFromTheArchivesWindowWithHerDay) {
    players::archiverEleve(QStringLiteral("Anna"));
    ouvrirTableau();
    ArchivesClasse* archives = ouvrirArchives();
    ASSERT_NE(archives, nullptr);
    ASSERT_EQ(archives->liste()->count(), 1);
    // The test archived her a moment ago, so the day expected is the current one.
    EXPECT_EQ(archives->liste()->item(0)->data(DelegueArchive::roleDateArchive).toString(),
              QStringLiteral("mis aux archives le %1")
                  .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    archives->liste()->item(0)->setSelected(true);
    fakes.dialogs.confirmAnswers = {true};
    archives->boutonEffacer()->click();
    ASSERT_EQ(fakes.dialogs.confirmations.size(), 1);
    EXPECT_TRUE(
        fakes.dialogs.confirmations[0].startsWith(QStringLiteral("Effacer Anna des archives ?")));
    EXPECT_EQ(archives->liste()->count(), 0);
    EXPECT_TRUE(players::listerArchives().isEmpty());
}

// Guards against erasing archives younger than a year, or ones whose day is
// not known, and against a confirmation that does not name them.
TEST_F(DonneesFenetre, OnlyTheArchivesOlderThanAYearAreErasedAfterNamingThem) {
    players::archiverEleve(QStringLiteral("Anna"));
    players::archiverEleve(QStringLiteral("Léo"));
    // Written after the archiving, to replace the current day. With today set to 1 July 2026 the
    // limit is 1 July 2025: Anna, at 30 June, is a day past it and Léo, at 2 July, a day short.
    ecrireFichier(QStringLiteral("Eleves/ZRKT1/Archives/Param/Anna.date"), "2025-06-30\n");
    ecrireFichier(QStringLiteral("Eleves/ZRKT1/Archives/Param/Léo.date"), "2025-07-02\n");
    ouvrirTableau();
    ArchivesClasse* archives = ouvrirArchives();
    ASSERT_NE(archives, nullptr);
    // Must be set before the click, otherwise the result would depend on the day the test runs.
    archives->remplacerAujourdhui([] { return QDate(2026, 7, 1); });
    fakes.dialogs.confirmAnswers = {true};
    archives->boutonEffacerAnciennes()->click();
    ASSERT_EQ(fakes.dialogs.confirmations.size(), 1);
    EXPECT_TRUE(fakes.dialogs.confirmations[0].contains(
        QStringLiteral("Anna (mis aux archives le 30/06/2025)")))
        << fakes.dialogs.confirmations[0].toStdString();
    EXPECT_FALSE(fakes.dialogs.confirmations[0].contains(QStringLiteral("Léo")));
    EXPECT_EQ(players::listerArchives(), QStringList{QStringLiteral("Léo")});
}

TEST_F(DonneesFenetre, TheJournalsKeepingTimeIsStoredForTheClassAtOnce) {
    ouvrirTableau();
    QComboBox* choix = tableau()->conservation()->choix();
    EXPECT_EQ(choix->currentText(), QStringLiteral("12 mois"));
    // Hides the file's own `six` within this test; here it is the row of "6 mois" in the list.
    const int six = choix->findText(QStringLiteral("6 mois"));
    choix->setCurrentIndex(six);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it.
    emit choix->activated(six);
    EXPECT_EQ(players::lireConservationJournal(), 6);
}

// Guards against a pupil's data window that hides a file, or an export that
// leaves one out.
TEST_F(DonneesFenetre, OnePupilsDataListsHerFilesAndExportsThem) {
    ouvrirTableau();
    // The PDF's content is not compared below, only its name, so a few bytes are enough.
    tableau()->remplacerFeuilleEleve(
        [](const players::Emplacement&) { return QByteArray("%PDF"); });
    selectionner(QStringLiteral("Zoé"));
    tableau()->boutonDonnees()->click();
    FenetreDonneesEleve* f = tableau()->fenetreDonnees();
    ASSERT_NE(f, nullptr);
    // Her card, settings and journal. The order counts too, since rows 0 and 2 are read by number.
    ASSERT_EQ(f->fichiers()->rowCount(), 3);
    EXPECT_EQ(f->fichiers()->item(0, 0)->text(), QStringLiteral("Sa fiche"));
    EXPECT_TRUE(
        f->fichiers()->item(2, 1)->text().endsWith(QStringLiteral("/Eleves/ZRKT1/Journal/Zoé")));
    EXPECT_EQ(
        f->journal()->text(),
        QStringLiteral("Son journal contient 2 réponses, de la première le 02/11/2026 à 10:00 "
                       "à la dernière le 03/11/2026 à 11:30."));

    const QString vers = QDir::current().absoluteFilePath(QStringLiteral("pour les parents"));
    fakes.dialogs.folders = {vers};
    f->boutonExporter()->click();
    QStringList copies = QDir(vers).entryList(QDir::Files);
    copies.sort();
    // Five copies from three files: the journal goes out as .csv and as .txt, and the PDF summary
    // is added.
    EXPECT_EQ(copies, (QStringList{"Zoé - fiche.txt", "Zoé - journal.csv", "Zoé - journal.txt",
                                   "Zoé - réglages.txt", "Zoé - résumé.pdf"}));
    EXPECT_EQ(lireFichier(QStringLiteral("pour les parents/Zoé - journal.txt")), journalZoe);
}

// Guards against a notice that drifts from the README's, or that does not
// say where this class's folder is.
TEST_F(DonneesFenetre, TheNoticeIsTheReadmesWithTheFullPath) {
    QAction* entree = nullptr;
    for (QAction* a : ui().MenuItem1->actions())
        if (a->text() == QStringLiteral("Données des élèves…"))
            entree = a;
    ASSERT_NE(entree, nullptr);
    entree->trigger();
    auto* fenetre = form->findChild<FenetreDonnees*>();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_TRUE(fenetre->texte()->toPlainText().contains(
        QDir::cleanPath(QDir::current().absoluteFilePath(QStringLiteral("Eleves/ZRKT1")))));

    QFile readme(QStringLiteral(TARVELO_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(readme.readAll());
    const QString titre = QStringLiteral("### Données des élèves (RGPD)\n");
    const qsizetype debut = texte.indexOf(titre);
    ASSERT_GE(debut, 0);
    // The section stops at the next line that begins with #, whatever the heading's level. With a
    // blank line before that heading, the extracted text keeps one final newline, which
    // texteDonneesEleves() must have too.
    const qsizetype fin = texte.indexOf(QStringLiteral("\n#"), debut + titre.size());
    QString section = texte.mid(debut + titre.size(), fin - debut - titre.size());
    // The comment that asks to change both.
    section = section.mid(section.indexOf(QStringLiteral("-->\n\n")) + 5);
    EXPECT_EQ(section, texteDonneesEleves());
}

// Guards against a new year that takes a pupil ticked as staying, or does
// not save the summary where asked.
TEST_F(DonneesFenetre, ANewYearSavesTheSummaryThenErasesThoseWhoLeave) {
    ouvrirTableau();
    QStringList ecrits;
    // Records the paths and writes nothing, so /tmp/fin need not exist.
    tableau()->remplacerEcrireBilan([&](const QString& f) {
        ecrits << f;
        return 0;
    });
    tableau()->boutonNouvelleAnnee()->click();
    NouvelleAnnee* annee = tableau()->fenetreNouvelleAnnee();
    ASSERT_NE(annee, nullptr);
    // The day goes into the file names checked below, so it is fixed before the summary is asked
    // for.
    annee->remplacerAujourdhui([] { return QDate(2027, 7, 3); });
    fakes.dialogs.folders = {QStringLiteral("/tmp/fin")};
    annee->boutonBilan()->click();
    EXPECT_EQ(ecrits,
              (QStringList{"/tmp/fin/bilan-2027-07-03.pdf", "/tmp/fin/bilan-2027-07-03.csv"}));

    // Only Léo is ticked. Anna and Zoé keep the state the window gave them, so the test also
    // relies on pupils starting unticked, that is, as leaving.
    for (int i = 0; i < annee->restent()->count(); ++i)
        if (annee->restent()->item(i)->data(Qt::UserRole).toString() == QStringLiteral("Léo"))
            annee->restent()->item(i)->setCheckState(Qt::Checked);
    annee->choixEffacer()->setChecked(true);
    fakes.dialogs.confirmAnswers = {true};
    annee->boutonAppliquer()->click();
    ASSERT_EQ(fakes.dialogs.confirmations.size(), 1);
    EXPECT_TRUE(fakes.dialogs.confirmations[0].startsWith(QStringLiteral("Effacer Anna, Zoé ?")))
        << fakes.dialogs.confirmations[0].toStdString();
    EXPECT_EQ(nomsDuTableau(), QStringList{QStringLiteral("Léo")});
    // The second line of Léo's card still holds the level 3 given in SetUp: staying has not
    // altered it.
    EXPECT_EQ(lireFichier(QStringLiteral("Eleves/ZRKT1/Léo")).split('\n').value(1), "3");
    EXPECT_TRUE(fakes.dialogs.messages.last().contains(QStringLiteral("Effacés (2) : Anna, Zoé.")))
        << fakes.dialogs.messages.last().toStdString();
}
