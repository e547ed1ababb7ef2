// The one test of "inside the class folder" and the folders made without
// following a link, in a temporary working directory.
#include "disque/dossier.h"
#include "tests/support/cas.h"
#include "tests/support/dossiertravail.h"
#include "tests/support/fichierstest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using disque::LuiMeme;

namespace {

const QString classe = QStringLiteral("./Eleves/ZRKT1/");

// A class folder with a pupil and a parameters folder, a folder beside it
// whose name begins like its own, and a folder out of the class.
class Dossiers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(racine_.valide());
        ASSERT_TRUE(QDir().mkpath(classe + "Param"));
        ASSERT_TRUE(QDir().mkpath("Eleves/ZRKT10"));
        ASSERT_TRUE(QDir().mkpath("ailleurs"));
        ecrire(classe + "Zoé", "x");
        ecrire("ailleurs/Zoé", "y");
    }

    DossierTravail racine_;
};

} // namespace

struct CasDedans {
    const char* nom;
    std::function<void()> preparer;
    QString chemin; // given with its links resolved, as every caller does
    LuiMeme luiMeme;
    bool dedans;
};

class Dedans : public Dossiers, public ::testing::WithParamInterface<CasDedans> {};

TEST_P(Dedans, TellsWhatLiesInTheClassFolder) {
    const CasDedans& cas = GetParam();
    if (cas.preparer)
        cas.preparer();
    const QString reel = QFileInfo(cas.chemin).canonicalFilePath();
    EXPECT_EQ(disque::dansLeDossier(reel, classe, cas.luiMeme), cas.dedans) << reel.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Chemins, Dedans,
    ::testing::Values(
        CasDedans{"laClasseElleMeme", {}, classe, LuiMeme::Dedans, true},
        CasDedans{"laClasseElleMemeCompteeDehors", {}, classe, LuiMeme::Dehors, false},
        CasDedans{"unFichierDeLaClasse", {}, classe + "Zoé", LuiMeme::Dehors, true},
        CasDedans{"unDossierDeLaClasse", {}, classe + "Param", LuiMeme::Dehors, true},
        // Guards against comparing names without the slash that ends the folder's.
        CasDedans{"unDossierVoisinAuNomPareil", {}, "Eleves/ZRKT10", LuiMeme::Dedans, false},
        CasDedans{"leDossierParent", {}, "Eleves", LuiMeme::Dedans, false},
        CasDedans{"unFichierHorsDeLaClasse", {}, "ailleurs/Zoé", LuiMeme::Dedans, false},
        CasDedans{"unLienDeLaClasseVersAilleurs",
                  [] { ASSERT_TRUE(QFile::link("../../ailleurs/Zoé", classe + "Lien")); },
                  classe + "Lien", LuiMeme::Dedans, false},
        CasDedans{"unLienDeLaClasseVersUnDeSesFichiers",
                  [] { ASSERT_TRUE(QFile::link("Zoé", classe + "Alias")); }, classe + "Alias",
                  LuiMeme::Dehors, true},
        // A path that does not resolve is empty: never taken for the class.
        CasDedans{"unFichierAbsent", {}, classe + "Personne", LuiMeme::Dedans, false}),
    cas::nomDuCas);

TEST_F(Dossiers, AClassFolderThatIsALinkHoldsTheFilesOfTheFolderItLeadsTo) {
    ASSERT_TRUE(QDir().mkpath("vraie-classe"));
    ecrire("vraie-classe/Léo", "z");
    ASSERT_TRUE(QFile::link("../vraie-classe", "Eleves/Lien"));
    const QString leo = QFileInfo("vraie-classe/Léo").canonicalFilePath();
    EXPECT_TRUE(disque::dansLeDossier(leo, "./Eleves/Lien/"));
    EXPECT_FALSE(
        disque::dansLeDossier(QFileInfo(classe + "Zoé").canonicalFilePath(), "./Eleves/Lien/"));
}

TEST_F(Dossiers, NothingLiesInAClassFolderThatDoesNotExist) {
    EXPECT_FALSE(disque::dansLeDossier(QDir::rootPath(), "./Eleves/Absent/"));
    EXPECT_FALSE(disque::dansLeDossier(QDir::current().absolutePath(), "./Eleves/Absent/"));
}

TEST_F(Dossiers, AFolderLinkedOutOfTheClassSaysWhereItLeads) {
    ASSERT_TRUE(QFile::link("../../ailleurs", classe + "Journal"));
    EXPECT_EQ(disque::horsDuDossier(classe + "Journal/", classe),
              QFileInfo("ailleurs").canonicalFilePath());
    EXPECT_TRUE(disque::horsDuDossier(classe + "Param/", classe).isEmpty());
    EXPECT_TRUE(disque::horsDuDossier(classe + "Absent/", classe).isEmpty());
}

// ---- Making a folder ------------------------------------------------------------------

TEST_F(Dossiers, AMissingFolderIsMadeAndOneThereIsLeftAsItIs) {
    EXPECT_EQ(disque::creerDossier(QFile::encodeName(classe + "Journal/")), 0);
    EXPECT_TRUE(QFileInfo(classe + "Journal").isDir());
    ecrire(classe + "Journal/Zoé", "ligne\n");
    EXPECT_EQ(disque::creerDossier(QFile::encodeName(classe + "Journal")), 0);
    EXPECT_EQ(entrees(classe + "Journal"), QStringList{"Zoé"});
}

// Guards against a folder made at the end of a link, anywhere the link leads.
TEST_F(Dossiers, AFolderIsNeverMadeThroughALinkInItsPlace) {
    ASSERT_TRUE(QFile::link("../../ailleurs/nouveau", classe + "Journal"));
    EXPECT_EQ(disque::creerDossier(QFile::encodeName(classe + "Journal/")), 0);
    EXPECT_TRUE(QFileInfo(classe + "Journal").isSymLink());
    EXPECT_EQ(entrees("ailleurs"), QStringList{"Zoé"});
}

TEST_F(Dossiers, AFolderWhoseParentIsMissingIsNotMadeAndSaysWhy) {
    EXPECT_EQ(disque::creerDossier(QFile::encodeName(classe + "Absent/Journal/")), ENOENT);
    EXPECT_FALSE(QFileInfo::exists(classe + "Absent"));
}
