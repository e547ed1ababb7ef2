// A school's class list imported through "Paramètres de la classe", offscreen:
// the list read and shown before anything is written, the column chosen for a
// list without titles, pupils of one first name told apart, and the import
// undone, also once the window was closed and opened again.
#include "players/fiche.h"
#include "players/journal.h"
#include "tests/support/formfixture.h"
#include "ui_tform1.h"
#include "window/apercuimport.h"
#include "window/parametresclasse.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// The school's export, as its administration saves it: Latin-1, Windows' line
// ends, the surname first, two pupils called Lucas.
const QByteArray exportEcole("Nom;Pr\xE9nom;Date de naissance\r\n"
                             "MARTIN;Lucas;03/02/2018\r\n"
                             "B\xC9RARD;Zo\xE9;11/09/2018\r\n"
                             "BERNARD;Lucas;24/12/2018\r\n"
                             "PETIT;In\xE8s;05/05/2018\r\n");

class ImportFenetre : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        eleve(QStringLiteral("Emma"), 3);
        creerFenetre();
        ouvrir();
    }
    // The class's settings behind their gate; the work runs at once on the
    // test's thread, and a pupil is erased by removing her files.
    ParametresClasse* ouvrirTableau() {
        fakes.random.queued = {1, 2}; // 13 × 6
        fakes.dialogs.answers.push_back(QStringLiteral("78"));
        ui().MenuItem8->trigger();
        ParametresClasse* t = form->parametresClasse();
        if (!t)
            return nullptr;
        t->remplacerLanceur(
            [](const std::function<void()>& travail, const std::function<void()>& fini) {
                travail();
                fini();
            });
        t->remplacerEffacement([this](const QString& nom) {
            effaces << nom;
            for (const QString& f :
                 {fiche(nom), players::cheminParametres(nom), players::cheminJournal(nom)})
                QFile::remove(f);
        });
        return t;
    }
    void fermerTableau() {
        form->parametresClasse()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(form->parametresClasse(), nullptr);
    }
    // Chooses the file and presses "Importer une liste…": the list read, shown.
    void importer(ParametresClasse* t, const QString& fichier) {
        fakes.dialogs.files.push_back(QDir::current().absoluteFilePath(fichier));
        t->boutonImporter()->click();
    }
    static QStringList colonne(const QTableWidget* table, int c) {
        QStringList valeurs;
        for (int r = 0; r < table->rowCount(); ++r)
            valeurs << table->item(r, c)->text();
        return valeurs;
    }
    QStringList roster() {
        QStringList noms;
        for (int i = 0; i < ui().ComboBox1->count(); ++i)
            noms << ui().ComboBox1->itemText(i);
        return noms;
    }
    static QStringList fichiersDeLaClasse() {
        return QDir(QStringLiteral("Eleves/ZRKT1")).entryList(QDir::Files);
    }

    QStringList effaces;
};

} // namespace

// The school's list in one go: read with its titles, shown, registered with
// the two Lucas told apart, then undone.
TEST_F(ImportFenetre, TheSchoolsListRegistersInOneGoAndIsUndone) {
    ecrireFichier(QStringLiteral("ecole.csv"), exportEcole);
    ParametresClasse* t = ouvrirTableau();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->boutonAnnulerImportation()->isVisible()) << "nothing to undo yet";
    importer(t, QStringLiteral("ecole.csv"));

    ApercuImport* apercu = t->apercu();
    ASSERT_TRUE(apercu->isVisible());
    EXPECT_FALSE(t->table()->isVisible());
    EXPECT_EQ(apercu->titre()->text(), QStringLiteral("« ecole.csv » : 4 élèves à inscrire."));
    EXPECT_EQ(apercu->lecture()->text(),
              QStringLiteral("Prénoms lus dans la colonne « Prénom », noms de famille dans la "
                             "colonne « Nom » ; les autres colonnes sont laissées de côté."));
    EXPECT_FALSE(apercu->colonne()->isVisible()) << "the titles chose the column";
    EXPECT_EQ(colonne(apercu->noms(), 0), (QStringList{"Lucas M.", "Zoé", "Lucas B.", "Inès"}));
    EXPECT_EQ(apercu->noms()->item(0, 1)->text(), QStringLiteral("MARTIN ; Lucas ; 03/02/2018"));
    EXPECT_EQ(apercu->boutonInscrire()->text(), QStringLiteral("Inscrire ces 4 élèves"));
    EXPECT_EQ(fichiersDeLaClasse(), QStringList{"Emma"}) << "nothing written before « Inscrire »";

    apercu->boutonInscrire()->click();
    EXPECT_FALSE(apercu->isVisible());
    EXPECT_TRUE(t->table()->isVisible());
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_TRUE(fakes.dialogs.messages[0].contains(
        QStringLiteral("Inscrits (4) : Lucas M., Zoé, Lucas B., Inès.")))
        << fakes.dialogs.messages[0].toStdString();
    EXPECT_EQ(lireFichier(fiche("Lucas M.")), "*_*\n1\nTes r\xC3\xA9sultats :\n");
    EXPECT_EQ(roster(), (QStringList{"Emma", "Inès", "Lucas B.", "Lucas M.", "Zoé"}));
    EXPECT_TRUE(t->boutonAnnulerImportation()->isVisible());
    EXPECT_EQ(t->texteDerniereImportation()->text(),
              QStringLiteral("Dernière importation : 4 élèves inscrits."));

    // Zoé plays before the import is undone: she stays.
    players::LigneJournal reponse;
    reponse.quand = QDateTime(QDate(2026, 9, 1), QTime(9, 30));
    reponse.demande = reponse.donne = 7;
    ecrireFichier(players::cheminJournal(QStringLiteral("Zoé")),
                  players::formaterLigneJournal(reponse));
    t->boutonAnnulerImportation()->click();
    EXPECT_EQ(effaces, (QStringList{"Lucas M.", "Lucas B.", "Inès"}));
    EXPECT_EQ(fakes.dialogs.messages.last(),
              QStringLiteral("Effacés (3) : Lucas M., Lucas B., Inès.\n\n"
                             "Gardés, car ils ont déjà joué (1) : Zoé."));
    EXPECT_EQ(fakes.dialogs.reportTitles.last(), QStringLiteral("Annuler cette importation"));
    EXPECT_EQ(roster(), (QStringList{"Emma", "Zoé"}));
    EXPECT_FALSE(t->boutonAnnulerImportation()->isVisible());
}

// Kept in the class folder: the window closed and opened again (as after the
// program was restarted) still offers to undo it.
TEST_F(ImportFenetre, TheUndoIsOfferedAgainOnceTheWindowIsOpenedAgain) {
    ecrireFichier(QStringLiteral("ecole.csv"), exportEcole);
    ParametresClasse* t = ouvrirTableau();
    ASSERT_NE(t, nullptr);
    importer(t, QStringLiteral("ecole.csv"));
    t->apercu()->boutonInscrire()->click();
    fermerTableau();

    t = ouvrirTableau();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->boutonAnnulerImportation()->isVisible());
    t->boutonAnnulerImportation()->click();
    EXPECT_EQ(effaces, (QStringList{"Lucas M.", "Zoé", "Lucas B.", "Inès"}));
    EXPECT_EQ(roster(), QStringList{"Emma"});
    EXPECT_FALSE(t->boutonAnnulerImportation()->isVisible());
}

// Without titles the first column may hold surnames: the teacher sees its
// first values and picks the first names' column.
TEST_F(ImportFenetre, AListWithoutTitlesLetsTheTeacherPickTheColumn) {
    ecrireFichier(QStringLiteral("sans-titres.csv"),
                  "MARTIN;Lucas;CE1\nPETIT;In\xC3\xA8s;CE1\nROUX;Hugo;CE1\nDURAND;Jade;CE1\n");
    ParametresClasse* t = ouvrirTableau();
    ASSERT_NE(t, nullptr);
    importer(t, QStringLiteral("sans-titres.csv"));
    ApercuImport* apercu = t->apercu();
    ASSERT_TRUE(apercu->isVisible());
    ASSERT_TRUE(apercu->colonne()->isVisible());
    QStringList entrees;
    for (int i = 0; i < apercu->colonne()->count(); ++i)
        entrees << apercu->colonne()->itemText(i);
    EXPECT_EQ(entrees,
              (QStringList{"Colonne 1 : MARTIN, PETIT, ROUX…", "Colonne 2 : Lucas, Inès, Hugo…",
                           "Colonne 3 : CE1, CE1, CE1…"}));
    EXPECT_EQ(colonne(apercu->noms(), 0), (QStringList{"MARTIN", "PETIT", "ROUX", "DURAND"}));

    apercu->colonne()->setCurrentIndex(1);
    emit apercu->colonne()->activated(1);
    EXPECT_EQ(colonne(apercu->noms(), 0), (QStringList{"Lucas", "Inès", "Hugo", "Jade"}));
    apercu->boutonInscrire()->click();
    EXPECT_EQ(roster(), (QStringList{"Emma", "Hugo", "Inès", "Jade", "Lucas"}));
}

// "Annuler" over the list read writes nothing at all.
TEST_F(ImportFenetre, AnnulerOverTheListReadWritesNothing) {
    ecrireFichier(QStringLiteral("ecole.csv"), exportEcole);
    ParametresClasse* t = ouvrirTableau();
    ASSERT_NE(t, nullptr);
    importer(t, QStringLiteral("ecole.csv"));
    ASSERT_TRUE(t->apercu()->isVisible());
    t->apercu()->boutonAnnuler()->click();
    EXPECT_FALSE(t->apercu()->isVisible());
    EXPECT_TRUE(t->table()->isVisible());
    EXPECT_FALSE(t->importEnCours());
    EXPECT_TRUE(t->boutonImporter()->isEnabled());
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    EXPECT_EQ(fichiersDeLaClasse(), QStringList{"Emma"});
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Eleves/ZRKT1/.tarvelo/importation.liste")));
}

// Only a long list shows its first ten, and says how many more.
TEST_F(ImportFenetre, ALongListShowsItsFirstTenAndTheCount) {
    QByteArray liste("Pr\xC3\xA9nom\n");
    for (int i = 1; i <= 24; ++i)
        liste += "\xC3\x89l\xC3\xA8ve " + QByteArray::number(i) + "\n";
    ecrireFichier(QStringLiteral("longue.txt"), liste);
    ParametresClasse* t = ouvrirTableau();
    ASSERT_NE(t, nullptr);
    importer(t, QStringLiteral("longue.txt"));
    ApercuImport* apercu = t->apercu();
    ASSERT_TRUE(apercu->isVisible());
    EXPECT_EQ(apercu->noms()->rowCount(), 10);
    EXPECT_EQ(apercu->noms()->item(9, 0)->text(), QStringLiteral("Élève 10"));
    EXPECT_TRUE(apercu->suite()->text().startsWith(QStringLiteral("… et 14 autres.")))
        << apercu->suite()->text().toStdString();
    EXPECT_EQ(apercu->boutonInscrire()->text(), QStringLiteral("Inscrire ces 24 élèves"));
}

// A file with its titles and no name, or no name at all, says so and shows
// nothing to confirm.
TEST_F(ImportFenetre, AListWithoutNamesSaysSoAndRegistersNobody) {
    ecrireFichier(QStringLiteral("titres.csv"), "Nom;Pr\xE9nom;Date de naissance\r\n;;\r\n");
    ParametresClasse* t = ouvrirTableau();
    ASSERT_NE(t, nullptr);
    importer(t, QStringLiteral("titres.csv"));
    EXPECT_FALSE(t->apercu()->isVisible());
    EXPECT_FALSE(t->importEnCours());
    EXPECT_TRUE(t->boutonImporter()->isEnabled());
    EXPECT_EQ(fakes.dialogs.messages,
              QStringList{"La liste « titres.csv » n'a que sa ligne de titres, sans aucun prénom "
                          "dessous : personne n'a été inscrit."});
    EXPECT_EQ(fichiersDeLaClasse(), QStringList{"Emma"});
}
