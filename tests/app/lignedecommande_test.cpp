// The command line (class folder, help, version, mistakes) and entering the
// class folder it names.
#include "app/lignedecommande.h"
#include "players/dossierclasse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks how arguments become a LigneDeCommande, then how the process moves into a class folder.
// In a parsed line `terminer` decides what counts: when true, `codeSortie` and `texte` hold the
// outcome, otherwise the option fields do. This helper puts the program name in front, because the
// parser does not read the first item as an option. The folder tests work on real temporary
// directories and change the process-wide working directory, which their fixture saves and
// restores; an empty string returned there means success.
LigneDeCommande lire(QStringList arguments) {
    arguments.prepend(QStringLiteral("tarvelo"));
    return lireLigneDeCommande(arguments);
}

} // namespace

TEST(LigneDeCommande, WithoutOptionsTheGameStartsInTheWorkingDirectory) {
    // Calls the parser directly, since lire() would add a program name and the completely empty
    // list would never be tried.
    for (const QStringList& arguments : {QStringList{}, QStringList{"tarvelo"}}) {
        const LigneDeCommande ligne = lireLigneDeCommande(arguments);
        EXPECT_FALSE(ligne.terminer);
        EXPECT_TRUE(ligne.dossier.isEmpty());
    }
}

TEST(LigneDeCommande, ReadsTheClassFolderInEveryForm) {
    // Only a leading tilde that stands alone or before a slash is replaced: "~/CE1 A" becomes the
    // home path plus "/CE1 A", while "~zoe/CE1" and "CE1~/a" come back unchanged.
    const struct {
        QStringList arguments;
        QString dossier;
    } cas[] = {
        {{"--dossier", "/srv/classes/CE1 A"}, "/srv/classes/CE1 A"},
        {{"--dossier=CE1-B"}, "CE1-B"},
        {{"--dossier", "Élèves de Zoé"}, "Élèves de Zoé"},
        // A folder given wins over the home folder, whatever the order.
        {{"--dossier-personnel", "--dossier", "/srv/a"}, "/srv/a"},
        {{"--dossier", "/srv/a", "--dossier-personnel"}, "/srv/a"},
        {{"--dossier-personnel"}, QDir::homePath()},
        // A tilde the shell did not expand stands for the home folder.
        {{"--dossier=~/CE1 A"}, QDir::homePath() + "/CE1 A"},
        {{"--dossier", "~"}, QDir::homePath()},
        {{"--dossier", "~zoe/CE1"}, "~zoe/CE1"},
        {{"--dossier", "CE1~/a"}, "CE1~/a"},
    };
    for (const auto& c : cas) {
        const LigneDeCommande ligne = lire(c.arguments);
        EXPECT_FALSE(ligne.terminer) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(ligne.dossier, c.dossier) << c.arguments.join(' ').toStdString();
    }
}

TEST(LigneDeCommande, HelpAndVersionArePrintedInsteadOfStarting) {
    for (const char* aide : {"--help", "-h"}) {
        const LigneDeCommande ligne = lire({aide});
        EXPECT_TRUE(ligne.terminer);
        EXPECT_EQ(ligne.codeSortie, 0);
        EXPECT_TRUE(ligne.texte.contains("--dossier <DOSSIER>")) << ligne.texte.toStdString();
        EXPECT_TRUE(ligne.texte.contains("--dossier-personnel"));
        // The same "Eleves/ZRKT1/" is expected of cheminDossierEleves() further down, so the help
        // and the real path have to change together.
        EXPECT_TRUE(ligne.texte.contains("DOSSIER/Eleves/ZRKT1/"));
        // The two forms of the class sheet: the table, and every answer of the journals.
        EXPECT_TRUE(ligne.texte.contains("--bilan <FICHIER>"));
        EXPECT_TRUE(ligne.texte.contains("-journal.csv")) << ligne.texte.toStdString();
        // Qt's options are not taken, so not offered.
        EXPECT_FALSE(ligne.texte.contains("--help-all"));
    }
    const LigneDeCommande version = lire({"--version"});
    EXPECT_TRUE(version.terminer);
    EXPECT_EQ(version.codeSortie, 0);
    // Built from the application's own values, so the check holds whatever name and version this
    // test program runs under.
    EXPECT_EQ(version.texte, QCoreApplication::applicationName() + ' ' +
                                 QCoreApplication::applicationVersion() + '\n');
}

TEST(LigneDeCommande, MistakesEndTheProgramWithCodeOneAndAMessage) {
    const QStringList cas[] = {
        {"--dossir", "/srv/a"}, // misspelt option
        {"--dossier"},          // value missing
        {"--dossier", ""},      // empty value
        {"/srv/a"},             // folder without its option
    };
    for (const QStringList& arguments : cas) {
        const LigneDeCommande ligne = lire(arguments);
        EXPECT_TRUE(ligne.terminer) << arguments.join(' ').toStdString();
        EXPECT_EQ(ligne.codeSortie, 1) << arguments.join(' ').toStdString();
        // Trimmed first, so that a lone newline, which would satisfy the next check, does not pass
        // for a message.
        EXPECT_GT(ligne.texte.trimmed().size(), 0) << arguments.join(' ').toStdString();
        EXPECT_TRUE(ligne.texte.endsWith('\n'));
    }
}

// Guards against the erase and the export read wrongly: a folder taken for
// a stray argument, a name lost, a confirmation assumed.
TEST(LigneDeCommande, ReadsTheEraseAndTheExportOfAPupil) {
    const struct {
        QStringList arguments;
        QString effacer;
        bool oui;
        QString donnees;
        // The folder is a positional argument that only --donnees takes, next to the name given as
        // the option's value. That is why the same kind of path is a mistake after --effacer, and
        // its absence one after --donnees.
        QString dossierDonnees;
        int code; // -1: the program goes on
    } cas[] = {
        {{"--effacer", "Zoé"}, "Zoé", false, {}, {}, -1},
        {{"--effacer", "Zoé", "--oui", "--dossier", "/srv/a"}, "Zoé", true, {}, {}, -1},
        {{"--donnees", "Zoé", "/tmp/pour les parents"},
         {},
         false,
         "Zoé",
         "/tmp/pour les parents",
         -1},
        {{"--donnees", "Zoé"}, {}, false, {}, {}, 1},           // the folder missing
        {{"--effacer", "Zoé", "/tmp/x"}, {}, false, {}, {}, 1}, // a stray argument
        {{"--effacer"}, {}, false, {}, {}, 1},
    };
    for (const auto& c : cas) {
        const LigneDeCommande ligne = lire(c.arguments);
        const std::string quoi = c.arguments.join(' ').toStdString();
        // Folds two fields into one number: a line that goes on gives -1 whatever its
        // `codeSortie`, so a refusal that is missed and one that is not wanted both show up as a
        // mismatch.
        EXPECT_EQ(ligne.terminer ? ligne.codeSortie : -1, c.code) << quoi;
        // A refused line is judged by its code alone; the empty values in those rows are fillers
        // and are not compared.
        if (ligne.terminer)
            continue;
        EXPECT_EQ(ligne.effacer, c.effacer) << quoi;
        EXPECT_EQ(ligne.oui, c.oui) << quoi;
        EXPECT_EQ(ligne.donnees, c.donnees) << quoi;
        EXPECT_EQ(ligne.donneesDossier, c.dossierDonnees) << quoi;
    }
    const QString aide = lire({"--help"}).texte;
    for (const char* option : {"--effacer <PRÉNOM>", "--oui", "--donnees <PRÉNOM>"})
        EXPECT_TRUE(aide.contains(QString::fromUtf8(option))) << aide.toStdString();
}

// Entering a class folder changes the working directory for the test: each
// case puts it back.
class EntrerDansDossier : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no case works with an invalid
    // root; TearDown still runs.
    void SetUp() override { ASSERT_TRUE(racine.isValid()); }
    // Runs before the members are destroyed, so the process has left the temporary tree by the
    // time `racine` deletes it, and it also runs after a failed assertion.
    void TearDown() override { QDir::setCurrent(ancien); }
    QString chemin(const QString& relatif) const { return racine.filePath(relatif); }
    // Read while the fixture is being constructed, before a test body can change directory.
    const QString ancien = QDir::currentPath();
    QTemporaryDir racine;
};

TEST_F(EntrerDansDossier, AnEmptyFolderLeavesTheWorkingDirectory) {
    EXPECT_TRUE(entrerDansDossier({}).isEmpty());
    EXPECT_EQ(QDir::currentPath(), ancien);
}

TEST_F(EntrerDansDossier, CreatesTheFolderAndMakesItTheWorkingDirectory) {
    // Neither "classes" nor the folder inside it exists yet, so the missing parent must be created
    // too.
    const QString classe = chemin("classes/CE1 Zoé");
    EXPECT_TRUE(entrerDansDossier(classe).isEmpty());
    // canonicalPath() resolves symbolic links, as the system may do for the current directory when
    // the temporary root is reached through one. It gives an empty string for a missing folder, so
    // it is called only after the creation.
    EXPECT_EQ(QDir::currentPath(), QDir(classe).canonicalPath());
    EXPECT_EQ(cheminDossierEleves(), QDir(classe).canonicalPath() + "/Eleves/ZRKT1/");
}

TEST_F(EntrerDansDossier, ARelativeFolderIsTakenFromTheWorkingDirectory) {
    // Without this the relative folder would be created wherever the test program was started,
    // outside the temporary tree.
    ASSERT_TRUE(QDir::setCurrent(racine.path()));
    EXPECT_TRUE(entrerDansDossier("CE1-B/").isEmpty());
    EXPECT_EQ(QDir::currentPath(), QDir(chemin("CE1-B")).canonicalPath());
}

TEST_F(EntrerDansDossier, AFolderThatCannotBeCreatedIsNamedInFullAndChangesNothing) {
    // An ordinary file blocks both names below: "fichier" is taken by something that is not a
    // folder, and "fichier/CE1" would need a folder inside a file. Unlike a folder without write
    // permission, this also stops an administrator account.
    QFile fichier(chemin("fichier"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    ASSERT_TRUE(QDir::setCurrent(racine.path()));
    for (const QString& classe : {QStringLiteral("fichier"), QStringLiteral("fichier/CE1")}) {
        const QString erreur = entrerDansDossier(classe);
        // The path in the message is absolute and ends with a slash even though a relative one was
        // given: with the root /tmp/r, "fichier/CE1" is reported as "/tmp/r/fichier/CE1/".
        EXPECT_EQ(erreur, "Le dossier de la classe ne peut pas être créé :\n" +
                              QDir(racine.path()).canonicalPath() + '/' + classe + '/');
        // Also what the second round relies on, as its relative name is resolved from the same
        // root.
        EXPECT_EQ(QDir::currentPath(), QDir(racine.path()).canonicalPath());
    }
}
