// Reading and rewriting record files on a real disk, in a temporary working directory.
#include "players/fiche.h"
#include "players/stockage.h"
#include "tests/support/repertoire_temporaire.h"

#include "tests/support/immuable.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace players;

namespace {

// The é is spelled as its two UTF-8 bytes because these constants are compared with raw file
// content, without decoding. The escape \xA9 ends there only because the s after it is no
// hexadecimal digit.
const QByteArray ficheInscrite("*_*\n1\nTes r\xC3\xA9sultats :\n");
// Serves as the old record in the tests of saves that must fail. It holds level 4 and two results,
// while those saves carry level 5 or another text, so even a partial write changes the comparison.
const QByteArray ficheAvecHistorique("Ton niveau :\n4\nTes r\xC3\xA9sultats :\n"
                                     "1-3-24->Niveau 3 : 21 points.\n"
                                     "2-3-24->Niveau 4 : 8 points.\n");

} // namespace

// Gives each test the folders of the game, ready for records and parameters, so that a test only
// has to lay out the files it is about.
class FicheSurDisque : public RepertoireTemporaire {
protected:
    void SetUp() override {
        // The base goes first: the folders are made under relative paths such as ./Eleves/ZRKT1/,
        // which resolve against whatever the working directory is at that moment.
        RepertoireTemporaire::SetUp();
        creerDossiers();
    }
};

TEST_F(FicheSurDisque, RegistrationWritesTheRecordFileAndTheParametersFile) {
    ecrireFichier(cheminFiche("Zoé"), contenuInscription("1"), "Zoé");
    ecrireFichier(cheminParametres("Zoé"), contenuParametres(), "Zoé");

    EXPECT_EQ(lire("./Eleves/ZRKT1/Zoé"), ficheInscrite);
    EXPECT_EQ(lire("./Eleves/ZRKT1/Param/Zoé.param"), QByteArray("oui\n1\nMaju\n4\n1\n26\n"));
    // The exact listing, hidden entries included, also proves that writing left no temporary file
    // beside the record. The .tarvelo folder is expected here and is no leftover.
    EXPECT_EQ(entrees(dossierEleves), QStringList({".tarvelo", "Param", "Zoé"}));
    EXPECT_EQ(entrees(dossierParam), QStringList({"Zoé.param"}));
}

TEST_F(FicheSurDisque, ARegisteredFileReadsAsLevelOneWithItsThreeLines) {
    ecrire(cheminFiche("Zoé"), ficheInscrite);
    const Fiche fiche = lireFiche("Zoé");
    EXPECT_EQ(fiche.niveau, 1);
    // The final line feed ends the third line; it does not open a fourth, empty one.
    EXPECT_EQ(fiche.lignes, QStringList({"*_*", "1", "Tes résultats :"}));
}

TEST_F(FicheSurDisque, TwoSavesOnTheSameDayAddTwoLinesAndTheSecondRaisesTheLevel) {
    ecrireFichier(cheminFiche("Zoé"), contenuInscription("1"), "Zoé");
    const QDate jour(2024, 3, 5);

    // Each save starts from a fresh read, because the history to keep is handed over in
    // fiche.lignes. The second read therefore brings the first result along.
    Fiche fiche = lireFiche("Zoé");
    ecrireFiche("Zoé", fiche.niveau, fiche.lignes, ligneResultat(jour, 1, 12));
    EXPECT_EQ(lire(cheminFiche("Zoé")), QByteArray("Ton niveau :\n1\nTes r\xC3\xA9sultats :\n"
                                                   "5-3-24->Niveau 1 : 12 points.\n"));

    fiche = lireFiche("Zoé");
    // The level read is 1, so 2 is written on line two, while the result line keeps the 1 given to
    // ligneResultat: the header and the history lines carry separate levels.
    ecrireFiche("Zoé", fiche.niveau + 1, fiche.lignes, ligneResultat(jour, 1, 22));
    EXPECT_EQ(lire(cheminFiche("Zoé")), QByteArray("Ton niveau :\n2\nTes r\xC3\xA9sultats :\n"
                                                   "5-3-24->Niveau 1 : 12 points.\n"
                                                   "5-3-24->Niveau 1 : 22 points.\n"));
    fiche = lireFiche("Zoé");
    EXPECT_EQ(fiche.niveau, 2);
    // Title, level, heading and two results make five lines. A save replaces the first two and so
    // adds just one.
    EXPECT_EQ(fiche.lignes.size(), 5);
    EXPECT_EQ(entrees(dossierEleves), QStringList({".tarvelo", "Param", "Zoé"}));
}

// Without a line feed put back after the old last line, the new result would be glued to it and
// both would read as a single line.
TEST_F(FicheSurDisque, ALastLineWithoutLineFeedIsReadAndRewrittenWithOne) {
    ecrire(cheminFiche("Zoé"),
           "Ton niveau :\n1\nTes r\xC3\xA9sultats :\n1-3-24->Niveau 1 : 3 points.");
    const Fiche fiche = lireFiche("Zoé");
    ASSERT_EQ(fiche.lignes.size(), 4);
    ecrireFiche("Zoé", fiche.niveau, fiche.lignes, "5-3-24->Niveau 1 : 4 points.");
    EXPECT_EQ(lire(cheminFiche("Zoé")), QByteArray("Ton niveau :\n1\nTes r\xC3\xA9sultats :\n"
                                                   "1-3-24->Niveau 1 : 3 points.\n"
                                                   "5-3-24->Niveau 1 : 4 points.\n"));
}

// With an empty list the title and the level are still written, but no results heading appears: it
// is an ordinary kept line, which has to come from the list.
TEST_F(FicheSurDisque, ASaveForANameWithoutFileCreatesIt) {
    ecrireFiche("Léo", 3, {}, "5-3-24->Niveau 3 : 21 points.");
    EXPECT_EQ(lire(cheminFiche("Léo")),
              QByteArray("Ton niveau :\n3\n5-3-24->Niveau 3 : 21 points.\n"));
}

// Needs a file system that tells case apart. On one that does not, the second save would replace
// the first and Paul would read as level 9.
TEST_F(FicheSurDisque, NamesDifferingOnlyInCaseHaveSeparateFiles) {
    ecrireFiche("Paul", 5, {}, "a");
    ecrireFiche("paul", 9, {}, "b");
    EXPECT_EQ(lireFiche("Paul").niveau, 5);
    EXPECT_EQ(lireFiche("paul").niveau, 9);
    EXPECT_EQ(entrees(dossierEleves), QStringList({".tarvelo", "Param", "Paul", "paul"}));
}

// A save puts a new file in the place of the old one, so the mode has to be carried over;
// otherwise the record would take the defaults of a newly created file.
TEST_F(FicheSurDisque, ASaveKeepsThePermissionsOfTheFileItReplaces) {
    ecrire(cheminFiche("Zoé"), ficheAvecHistorique);
    ASSERT_TRUE(QFile::setPermissions(cheminFiche("Zoé"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ecrireFiche("Zoé", 4, {}, "x");
    struct stat st {};
    ASSERT_EQ(::stat("./Eleves/ZRKT1/Zo\xC3\xA9", &st), 0);
    // The mask drops the file type bits. Owner read and write give 6, group read gives 4 and
    // others get 0, whereas a new file under the common umask 022 would have 0644.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Guards against a save writing wherever a link in the students folder points.
TEST_F(FicheSurDisque, ASaveThroughALinkOutOfTheFolderIsRefusedAndWritesNothing) {
    ASSERT_TRUE(QDir().mkpath("ailleurs"));
    ecrire("ailleurs/Zoé", ficheAvecHistorique);
    // A link's target is resolved from the folder holding the link, so two steps up from
    // Eleves/ZRKT1 lead back to the working directory, where ailleurs was made.
    ASSERT_TRUE(QFile::link("../../ailleurs/Zoé", cheminFiche("Zoé")));
    const QString message = messageDe([] { ecrireFiche("Zoé", 5, {}, "x"); });
    EXPECT_TRUE(message.contains("Zoé")) << message.toStdString();
    EXPECT_TRUE(message.contains("hors du dossier des élèves")) << message.toStdString();
    // Replacing the link by a regular file would leave the target intact as well, so the link
    // itself is checked. The listing of ailleurs then rules out a temporary file left beside the
    // target.
    EXPECT_TRUE(QFileInfo(cheminFiche("Zoé")).isSymLink());
    EXPECT_EQ(lire("ailleurs/Zoé"), ficheAvecHistorique);
    EXPECT_EQ(entrees("ailleurs"), QStringList({"Zoé"}));
}

// --- Records that cannot be read ------------------------------------------------

struct CasLectureImpossible {
    const char* nom;
    QString eleve;
    // Runs in the test body, after SetUp, so it can count on the folders being there. It stays
    // empty when the missing file or the existing folder is itself the case.
    std::function<void()> preparer;
    friend void PrintTo(const CasLectureImpossible& c, std::ostream* os) { *os << c.nom; }
};

// The fixture already derives from the gtest Test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LectureImpossible : public FicheSurDisque,
                          public ::testing::WithParamInterface<CasLectureImpossible> {};

TEST_P(LectureImpossible, ThrowsAnErrorThatNamesThePupil) {
    GetParam().preparer();
    const QString eleve = GetParam().eleve;
    const QString message = messageDe([&] { lireFiche(eleve); });
    // messageDe gives an empty text when nothing was thrown, so this check must come before the
    // search for the name.
    ASSERT_FALSE(message.isEmpty()) << "no error";
    EXPECT_TRUE(message.contains(eleve)) << message.toStdString();
}

// Param needs no preparation because SetUp has already made that folder. The empty file and the
// one-line file both lack the second line that holds the level. Opening a pipe for reading
// normally waits for a writer, so it has to be recognised before a plain read.
INSTANTIATE_TEST_SUITE_P(
    Fiches, LectureImpossible,
    ::testing::Values(
        CasLectureImpossible{"fichierAbsent", "Zoé", [] {}},
        CasLectureImpossible{"dossierDesParametres", "Param", [] {}},
        CasLectureImpossible{"autreDossier", "Classe",
                             [] { ASSERT_TRUE(QDir().mkpath(cheminFiche("Classe"))); }},
        CasLectureImpossible{"lettresEnLigneDeux", "Zoé",
                             [] { ecrire(cheminFiche("Zoé"), "*_*\nun\n"); }},
        CasLectureImpossible{"fichierVide", "Zoé", [] { ecrire(cheminFiche("Zoé"), ""); }},
        CasLectureImpossible{"uneSeuleLigne", "Zoé", [] { ecrire(cheminFiche("Zoé"), "*_*\n"); }},
        // Guards against the game hanging for ever on a pipe left in the directory.
        CasLectureImpossible{"tuyau", "Tuyau",
                             [] { ASSERT_EQ(::mkfifo("./Eleves/ZRKT1/Tuyau", 0644), 0); }},
        CasLectureImpossible{"lienCasse", "Perdu",
                             [] { ASSERT_TRUE(QFile::link("nulle-part", cheminFiche("Perdu"))); }}),
    [](const auto& info) { return std::string(info.param.nom); });

// Fixes the whole sentence, path included, so that a missing record stays distinct from an
// unreadable one.
TEST_F(FicheSurDisque, AMissingFileIsReportedAsMissing) {
    EXPECT_EQ(messageDe([] { lireFiche("Zoé"); }),
              QStringLiteral("La fiche de Zoé est introuvable : le fichier « ./Eleves/ZRKT1/Zoé » "
                             "n'existe pas."));
}

// --- Saves that cannot be done --------------------------------------------------

struct CasSauvegardeRefusee {
    const char* nom;
    QString eleve;
    // Makes the save impossible; skips the test when this machine cannot show it.
    std::function<void()> empecher;
    friend void PrintTo(const CasSauvegardeRefusee& c, std::ostream* os) { *os << c.nom; }
};

// Runs one scenario for every way of blocking a save, and undoes the blocking itself, since the
// cases change attributes and permissions that outlive the test body.
class SauvegardeRefusee : public FicheSurDisque,
                          public ::testing::WithParamInterface<CasSauvegardeRefusee> {
protected:
    // Also runs after a skipped or failed body, so it lifts every kind of blocking without knowing
    // which was set. The immutable attribute goes first because permissions cannot be changed
    // while it is on, and all of it comes before the base's cleanup, which has to work in this
    // folder.
    void TearDown() override {
        immuable(dossierEleves, false);
        immuable(cheminFiche(GetParam().eleve), false);
        QFile::setPermissions(dossierEleves,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        FicheSurDisque::TearDown();
    }
};

TEST_P(SauvegardeRefusee, ThrowsAndLeavesTheOldFileAndTheDirectoryAsTheyWere) {
    const QString eleve = GetParam().eleve;
    const QString chemin = cheminFiche(eleve);
    // For Param the path is already a folder, and that is what blocks the save, so no old record
    // is laid down.
    if (!QFileInfo(chemin).isDir())
        ecrire(chemin, ficheAvecHistorique);
    GetParam().empecher();
    // GTEST_SKIP inside the case's lambda returns from the lambda only. Without this test the body
    // would go on and expect a failure that was never set up.
    if (IsSkipped())
        return;
    // Taken after the blocking and just before the save, so that any difference afterwards comes
    // from the save alone.
    const QStringList avant = entrees(dossierEleves);

    const QString message = messageDe([&] {
        ecrireFiche(eleve, 5, {"Ton niveau :", "4", "Tes résultats :"},
                    "5-3-24->Niveau 4 : 9 points.");
    });

    ASSERT_FALSE(message.isEmpty()) << "the save did not fail";
    EXPECT_TRUE(message.contains(eleve)) << message.toStdString();
    EXPECT_TRUE(message.contains(chemin)) << message.toStdString();
    EXPECT_EQ(entrees(dossierEleves), avant);
    // When the target is a folder, the new content must not have been dropped inside it either.
    if (QFileInfo(chemin).isDir())
        EXPECT_TRUE(entrees(chemin).isEmpty());
    else
        EXPECT_EQ(lire(chemin), ficheAvecHistorique);
}

INSTANTIATE_TEST_SUITE_P(
    Pannes, SauvegardeRefusee,
    ::testing::Values(CasSauvegardeRefusee{"nomDuDossierDesParametres", "Param", [] {}},
                      CasSauvegardeRefusee{"dossierEnLectureSeule", "Zoé",
                                           [] {
                                               // Root is not held back by permission bits, so the
                                               // save would succeed and the case would prove
                                               // nothing.
                                               if (::geteuid() == 0)
                                                   GTEST_SKIP()
                                                       << "root writes in a read-only directory";
                                               // Read and execute without write still let the
                                               // folder be listed and its files opened, but no
                                               // entry can be created, renamed or removed.
                                               ASSERT_TRUE(QFile::setPermissions(
                                                   dossierEleves,
                                                   QFile::ReadOwner | QFile::ExeOwner));
                                           }},
                      CasSauvegardeRefusee{"dossierImmuable", "Zoé",
                                           [] {
                                               // Setting the attribute takes a file system that
                                               // supports it and sufficient rights; a false result
                                               // skips the case instead of failing it.
                                               if (!immuable(dossierEleves, true))
                                                   GTEST_SKIP() << "no immutable attribute here";
                                           }},
                      // The new file is written beside it, then renaming over it fails: the
                      // written file must not stay behind.
                      CasSauvegardeRefusee{"ficheImmuable", "Zoé",
                                           [] {
                                               if (!immuable(cheminFiche("Zoé"), true))
                                                   GTEST_SKIP() << "no immutable attribute here";
                                           }}),
    [](const auto& info) { return std::string(info.param.nom); });

// Zoé is a regular file, so nothing can be created below it. The failed write must not turn the
// record into a folder to make room for the path.
TEST_F(FicheSurDisque, ASaveUnderAPathWhoseParentIsAFileFailsAndLeavesThatFile) {
    ecrire(cheminFiche("Zoé"), ficheAvecHistorique);
    const QString message =
        messageDe([] { ecrireFichier(cheminFiche("Zoé") + "/notes", "x\n", "Zoé"); });
    EXPECT_TRUE(message.contains("Zoé")) << message.toStdString();
    EXPECT_EQ(lire(cheminFiche("Zoé")), ficheAvecHistorique);
    EXPECT_EQ(entrees(dossierEleves), QStringList({".tarvelo", "Param", "Zoé"}));
}

// Writing does not recreate a missing Param folder; the listing at the end shows it is still
// absent after the failure.
TEST_F(FicheSurDisque, TheParametersFileCannotBeWrittenWithoutItsDirectory) {
    ASSERT_TRUE(QDir(dossierParam).removeRecursively());
    const QString message =
        messageDe([] { ecrireFichier(cheminParametres("Zoé"), contenuParametres(), "Zoé"); });
    EXPECT_TRUE(message.contains("Zoé.param")) << message.toStdString();
    EXPECT_EQ(entrees(dossierEleves), QStringList({".tarvelo"}));
}
