// The atomic replace on a real disk: the new file whole or the old one as it
// was, and never a temporary file left behind.
#include "disque/remplacement.h"
#include "disque/systeme.h"
#include "tests/support/cas.h"
#include "tests/support/dossiertravail.h"
#include "tests/support/fichierstest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray ancien("Ton niveau :\n4\nTes r\xC3\xA9sultats :\n1-3-24->Niveau 3 : 21 points.\n");
const QByteArray nouveau("Ton niveau :\n5\nTes r\xC3\xA9sultats :\n");

// A class folder with Zoé's record and a work folder beside it, as the saves use them.
class Remplacer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(racine_.valide());
        ASSERT_TRUE(QDir().mkpath("classe"));
        ASSERT_TRUE(QDir().mkpath("travail"));
        ecrire("classe/Zoé", ancien);
        ASSERT_EQ(::stat("classe/Zo\xC3\xA9", &zoe_), 0);
    }
    // Zoé's record replaced with a temporary file of the work folder.
    disque::Remplacement deZoe() const {
        disque::Remplacement r;
        r.nom = "classe/Zo\xC3\xA9";
        r.prefixe = "travail/p.";
        r.ancien = &zoe_;
        return r;
    }

    DossierTravail racine_;
    struct stat zoe_ {};
};

} // namespace

TEST_F(Remplacer, WritesANewFileWholeAndLeavesNoTemporary) {
    disque::Remplacement r;
    r.nom = "classe/L\xC3\xA9o";
    r.prefixe = "travail/p.";
    EXPECT_EQ(disque::remplacer(r, nouveau), 0);
    EXPECT_EQ(lire("classe/Léo"), nouveau);
    EXPECT_TRUE(entrees("travail").isEmpty()) << entrees("travail").join(' ').toStdString();
}

TEST_F(Remplacer, KeepsTheModeOfTheFileItReplaces) {
    ASSERT_EQ(::chmod("classe/Zo\xC3\xA9", 0640), 0);
    ASSERT_EQ(::stat("classe/Zo\xC3\xA9", &zoe_), 0);
    EXPECT_EQ(disque::remplacer(deZoe(), nouveau), 0);
    struct stat st {};
    ASSERT_EQ(::stat("classe/Zo\xC3\xA9", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_NE(st.st_ino, zoe_.st_ino);
    EXPECT_EQ(lire("classe/Zoé"), nouveau);
}

// The class summary's way: the new file beside the target, in a folder held open.
TEST_F(Remplacer, InAFolderHeldOpenTheNewFileIsWrittenBesideTheTarget) {
    ASSERT_TRUE(QDir().mkpath("export"));
    ecrire("export/bilan.csv", ancien);
    const int dossier = ::open("export", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dossier, 0);
    disque::Remplacement r;
    r.dossier = dossier;
    r.nom = "bilan.csv";
    r.dossierTemporaire = dossier;
    r.prefixe = ".bilan-";
    EXPECT_EQ(disque::remplacer(r, nouveau), 0);
    ::close(dossier);
    EXPECT_EQ(lire("export/bilan.csv"), nouveau);
    EXPECT_EQ(entrees("export"), QStringList{"bilan.csv"});
}

// ---- A replace that fails -------------------------------------------------------------

struct CasEchec {
    const char* nom;
    // Changes the replace (or the disk) so that it fails.
    std::function<void(disque::Remplacement&)> empecher;
    int err; // the errno it gives; 0: the check before the rename throws
};

class RemplacementEchoue : public Remplacer, public ::testing::WithParamInterface<CasEchec> {};

// Guards against a failed save losing the record or leaving a file behind.
TEST_P(RemplacementEchoue, LeavesTheOldFileByteForByteAndNoTemporary) {
    disque::Remplacement r = deZoe();
    GetParam().empecher(r);
    const QStringList avant = entrees("classe");
    int err = 0;
    bool refuse = false;
    try {
        err = disque::remplacer(r, nouveau);
    } catch (const std::runtime_error&) {
        refuse = true;
    }
    if (GetParam().err == 0)
        EXPECT_TRUE(refuse);
    else
        EXPECT_EQ(err, GetParam().err) << disque::raisonSysteme(err).toStdString();
    EXPECT_EQ(lire("classe/Zoé"), ancien);
    EXPECT_EQ(entrees("classe"), avant);
    EXPECT_TRUE(entrees("travail").isEmpty()) << entrees("travail").join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Pannes, RemplacementEchoue,
    ::testing::Values(
        // A lock taken from this copy meanwhile: its last check refuses the rename.
        CasEchec{"verificationAvantLaMiseEnPlace",
                 [](disque::Remplacement& r) {
                     r.avantMiseEnPlace = [] { throw std::runtime_error("verrou perdu"); };
                 },
                 0},
        CasEchec{"dossierTemporaireAbsent",
                 [](disque::Remplacement& r) { r.prefixe = "absent/p."; }, ENOENT},
        // Written whole, then the rename fails: the new file must not stay behind.
        CasEchec{"unDossierALaPlaceDuFichier",
                 [](disque::Remplacement& r) {
                     ASSERT_TRUE(QDir().mkpath("classe/Dossier/dedans"));
                     r.nom = "classe/Dossier";
                     r.ancien = nullptr;
                 },
                 EISDIR},
        CasEchec{"dossierDeLaCibleAbsent",
                 [](disque::Remplacement& r) {
                     r.nom = "absent/Zo\xC3\xA9";
                     r.ancien = nullptr;
                 },
                 ENOENT}),
    cas::nomDuCas);
