// The roster: which entries of the students directory are pupils, and their order.
#include "players/eleves.h"
#include "players/fiche.h"
#include "tests/support/repertoire_temporaire.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

using namespace players;

class ListeEleves : public RepertoireTemporaire {};

TEST_F(ListeEleves, CreatingTheStudentsDirectoryMakesItsParentsAndLeavesItEmpty) {
    ASSERT_FALSE(QFileInfo::exists("Eleves"));
    creerDossierEleves(dossierEleves);
    EXPECT_TRUE(QFileInfo("./Eleves/ZRKT1/").isDir());
    EXPECT_TRUE(listerEleves(dossierEleves).isEmpty());
    creerDossierEleves(dossierEleves); // a second time is harmless
    EXPECT_TRUE(QFileInfo("./Eleves/ZRKT1/").isDir());
}

TEST_F(ListeEleves, AMissingDirectoryGivesAnEmptyRoster) {
    EXPECT_TRUE(listerEleves(dossierEleves).isEmpty());
}

TEST_F(ListeEleves, ADirectoryPathThatIsAFileGivesAnEmptyRoster) {
    ASSERT_TRUE(QDir().mkpath("Eleves"));
    ecrire("Eleves/ZRKT1", "pas un dossier\n");
    EXPECT_TRUE(listerEleves(dossierEleves).isEmpty());
}

TEST_F(ListeEleves, ListsEveryEntryButDirectoriesHiddenFilesAndLinksIncluded) {
    creerDossierEleves(dossierParam);
    ASSERT_TRUE(QDir().mkpath("./Eleves/ZRKT1/Classe"));
    for (const char* nom : {"claire", "Bruno", "anne", ".cache", "Zoé", "Zoé.param", " "})
        ecrire(cheminFiche(nom), "*_*\n1\n");
    ASSERT_TRUE(QFile::link("anne", cheminFiche("lien")));
    ASSERT_TRUE(QFile::link("nulle-part", cheminFiche("lienCasse")));
    ASSERT_TRUE(QFile::link("Classe", cheminFiche("lienVersDossier")));
    ASSERT_EQ(::mkfifo("./Eleves/ZRKT1/tuyau", 0644), 0);

    QStringList noms = listerEleves(dossierEleves);
    noms.sort();
    EXPECT_EQ(noms, QStringList({" ", ".cache", "Bruno", "Zoé", "Zoé.param", "anne", "claire",
                                 "lien", "lienCasse", "tuyau"}));
}

// Guards against a file left where a folder of the game should be (a journal
// folder that was never made, a copy of the folder gone wrong) being offered
// as a pupil to play, sum up or archive.
TEST_F(ListeEleves, AFileNamedLikeAFolderOfTheGameIsNoPupil) {
    creerDossierEleves(dossierEleves);
    // "Archives": a pupil registered before the game kept the name, whom the
    // teacher must be able to choose and rename.
    for (const char* nom : {"Journal", "Param", ".tarvelo", "Archives", "Zoé", "journal"})
        ecrire(cheminFiche(nom), "*_*\n1\n");
    QStringList noms = listerEleves(dossierEleves);
    noms.sort();
    EXPECT_EQ(noms, QStringList({"Archives", "Zoé", "journal"}));

    ASSERT_TRUE(QFile::remove(cheminFiche("Archives")));
    creerDossierEleves(dossierArchives());
    for (const char* nom : {"Journal", "Param", "Léo"})
        ecrire(dossierArchives() + nom, "*_*\n1\n");
    EXPECT_EQ(listerEleves(dossierArchives()), QStringList{"Léo"});
}

TEST_F(ListeEleves, AnUnlistableDirectoryGivesAnEmptyRoster) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root lists a directory without read permission";
    creerDossierEleves(dossierEleves);
    ecrire(cheminFiche("anne"), "*_*\n1\n");
    ASSERT_TRUE(QFile::setPermissions(dossierEleves, QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_TRUE(listerEleves(dossierEleves).isEmpty());
    QFile::setPermissions(dossierEleves, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ListeEleves, FillingFromDiskSortsWithoutRegardToCase) {
    creerDossierEleves(dossierParam);
    for (const char* nom : {"claire", "Bruno", "anne"})
        ecrire(cheminFiche(nom), "*_*\n1\n");
    QStringList noms = listerEleves(dossierEleves);
    trierNoms(noms);
    EXPECT_EQ(noms, QStringList({"anne", "Bruno", "claire"}));
}

struct CasTri {
    const char* nom;
    QStringList attendu;
    friend void PrintTo(const CasTri& c, std::ostream* os) { *os << c.nom; }
};

class TriDesNoms : public ::testing::TestWithParam<CasTri> {};

// Every starting order must give the same result: the listing's order on disk is arbitrary.
TEST_P(TriDesNoms, GivesTheSameFrenchOrderFromAnyStartingOrder) {
    QStringList depart = GetParam().attendu;
    std::sort(depart.begin(), depart.end());
    do {
        QStringList noms = depart;
        trierNoms(noms);
        ASSERT_EQ(noms, GetParam().attendu) << "from " << depart.join(',').toStdString();
    } while (std::next_permutation(depart.begin(), depart.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Noms, TriDesNoms,
    ::testing::Values(CasTri{"casseIgnoree", {"anne", "Bruno", "claire", "Denis"}},
                      CasTri{"accentsAvecLeurLettre", {"Elise", "Émile", "Eric", "Félix"}},
                      CasTri{"cedilleEtAccents", {"Çaglar", "Camille", "Célia", "Cyril"}},
                      CasTri{"accentApresLaLettreNue", {"Emile", "émile", "Émile", "Enzo"}},
                      CasTri{"ligature", {"Océane", "Odile", "Œdipe", "Oscar"}},
                      // Names equal but for case: lower case first, whatever the disk says.
                      CasTri{"egauxSansLaCasse", {"anne", "Anne", "ANNE", "Bruno"}},
                      CasTri{"deuxSortesDeE", {"Zoe", "zoé", "Zoé", "Zoë"}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(TriDesNomsVide, AnEmptyRosterStaysEmpty) {
    QStringList noms;
    trierNoms(noms);
    EXPECT_TRUE(noms.isEmpty());
}
