// A save on a really full disk: the students directory is a tiny memory file
// system filled to the last byte. Needs root; skipped elsewhere.
#include "players/eleves.h"
#include "players/fiche.h"
#include "players/gestion.h"
#include "players/journal.h"
#include "players/stockage.h"
#include "tests/support/disqueplein.h"
#include "tests/support/repertoire_temporaire.h"

#include <gtest/gtest.h>
#include <optional>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace players;

namespace {

const QByteArray bonneFiche("Ton niveau :\n6\nTes r\xC3\xA9sultats :\n"
                            "1-3-24->Niveau 5 : 22 points.\n"
                            "2-3-24->Niveau 6 : 11 points.\n");

QStringList historique(int lignes) {
    QStringList l{"Ton niveau :", "6", "Tes résultats :"};
    for (int i = 0; i < lignes; ++i)
        l << QStringLiteral("%1-3-24->Niveau 6 : %2 points.").arg(i % 28 + 1).arg(i % 30);
    return l;
}

} // namespace

class DisquePlein : public RepertoireTemporaire {
protected:
    void SetUp() override {
        RepertoireTemporaire::SetUp();
        if (HasFatalFailure())
            return;
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a small file system needs root";
        ASSERT_TRUE(QDir().mkpath(dossierEleves));
        disque_.emplace(QFile::encodeName(QDir(dossierEleves).absolutePath()));
        if (!disque_->monte())
            GTEST_SKIP() << "cannot mount a tmpfs here: " << disque_->pourquoi();
        // The work folder, as the game makes it at start-up.
        ASSERT_TRUE(QDir().mkpath(dossierTravail()));
    }
    void TearDown() override {
        disque_.reset();
        RepertoireTemporaire::TearDown();
    }

    std::optional<PetitDisque> disque_;
};

TEST_F(DisquePlein, ASaveThatDoesNotFitLeavesTheOldFileByteForByte) {
    ecrire(cheminFiche("Zoé"), bonneFiche);
    ASSERT_TRUE(remplir(QFile::encodeName(cheminFiche("remplissage"))));
    const QStringList avant = entrees(dossierEleves);

    for (int lignes : {1, 5000}) {
        SCOPED_TRACE(lignes);
        QString message;
        try {
            ecrireFiche("Zoé", 7, historique(lignes), "5-3-24->Niveau 6 : 21 points.");
        } catch (const FicheError& e) {
            message = e.message();
        }
        ASSERT_FALSE(message.isEmpty()) << "the save did not fail";
        EXPECT_TRUE(message.contains("Zoé")) << message.toStdString();
        EXPECT_TRUE(message.contains("plein")) << message.toStdString();
        EXPECT_EQ(lire(cheminFiche("Zoé")), bonneFiche);
        EXPECT_EQ(entrees(dossierEleves), avant);
    }

    // Once there is room again the same save goes through.
    ASSERT_TRUE(QFile::remove(cheminFiche("remplissage")));
    ecrireFiche("Zoé", 7, historique(100), "5-3-24->Niveau 6 : 21 points.");
    const Fiche relue = lireFiche("Zoé");
    EXPECT_EQ(relue.niveau, 7);
    EXPECT_EQ(relue.lignes.size(), 104);
}

TEST_F(DisquePlein, ARegistrationThatDoesNotFitLeavesNoHalfRecord) {
    ASSERT_TRUE(remplir(QFile::encodeName(cheminFiche("remplissage"))));
    const QStringList avant = entrees(dossierEleves);
    const QByteArray inscription = contenuInscription(QStringLiteral("1"));

    QString message;
    try {
        creerFiche("Zoé", inscription);
    } catch (const FicheError& e) {
        message = e.message();
    }
    ASSERT_FALSE(message.isEmpty()) << "the registration did not fail";
    EXPECT_TRUE(message.contains("Zoé")) << message.toStdString();
    EXPECT_TRUE(message.contains("plein")) << message.toStdString();
    EXPECT_EQ(entrees(dossierEleves), avant);

    // Once there is room again the same name registers.
    ASSERT_TRUE(QFile::remove(cheminFiche("remplissage")));
    ASSERT_TRUE(creerFiche("Zoé", inscription));
    EXPECT_EQ(lire(cheminFiche("Zoé")), inscription);
}

// ---- Managing the pupils on a full disk ----

struct CasDeplacement {
    const char* nom;
    void (*action)();
};

class DeplacementSurDisquePlein : public DisquePlein,
                                  public ::testing::WithParamInterface<CasDeplacement> {};

// Guards against a move that has no room for the mark it leaves: the files
// moved and a copy still playing the pupil writing her old name again.
TEST_P(DeplacementSurDisquePlein, MovesNothingAndSaysTheDiskIsFull) {
    ASSERT_TRUE(QDir().mkpath(dossierParam));
    ASSERT_TRUE(QDir().mkpath(dossierEleves + nomDossierJournal));
    ecrire(cheminFiche("Zoé"), bonneFiche);
    ecrire(cheminParametres("Zoé"), contenuParametres());
    ecrire(cheminJournal(QStringLiteral("Zoé")), "2024-03-01T10:31:07;3;7;7;0.1.2;4.2;juste\n");
    ASSERT_TRUE(remplir(QFile::encodeName(cheminFiche("remplissage"))));

    const QString message = messageDe(GetParam().action);
    EXPECT_TRUE(message.contains(QStringLiteral("le disque est plein"))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("Rien n'a changé."))) << message.toStdString();
    EXPECT_EQ(lire(cheminFiche("Zoé")), bonneFiche);
    EXPECT_EQ(lire(cheminParametres("Zoé")), contenuParametres());
    EXPECT_TRUE(listerArchives().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(cheminFiche("Léa")));

    // With room again, it goes through.
    ASSERT_TRUE(QFile::remove(cheminFiche("remplissage")));
    EXPECT_EQ(messageDe(GetParam().action), QString());
    EXPECT_FALSE(QFileInfo::exists(cheminFiche("Zoé")));
}

INSTANTIATE_TEST_SUITE_P(Actions, DeplacementSurDisquePlein,
                         ::testing::Values(CasDeplacement{"rename",
                                                          [] { renommerEleve("Zoé", "Léa"); }},
                                           CasDeplacement{"archive", [] { archiverEleve("Zoé"); }}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Guards against an import that leaves a pupil half registered (a record
// without parameters) when the disk fills up in the middle, or that stops at
// the first name: each pupil is all or nothing, and said.
TEST_F(DisquePlein, AnImportOnAFillingDiskRegistersEachPupilWhollyOrNotAtAll) {
    ASSERT_TRUE(QDir().mkpath(dossierParam));
    QStringList noms;
    for (int i = 0; i < 5; ++i)
        noms << QStringLiteral("Élève %1").arg(i);
    const QByteArray remplissage = QFile::encodeName(cheminFiche("remplissage"));
    ASSERT_TRUE(remplir(remplissage));
    const qint64 plein = QFileInfo(QFile::decodeName(remplissage)).size();
    // Room for a few pages at a time: a lock, a record, the parameters on their way.
    for (int pages : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(pages);
        ASSERT_EQ(::truncate(remplissage.constData(), plein - pages * 4096), 0);
        int pleins = 0;
        for (const EleveImporte& e : importerEleves(noms)) {
            if (e.issue == Issue::Refuse) {
                EXPECT_TRUE(e.raison.contains(QStringLiteral("le disque est plein")))
                    << e.raison.toStdString();
                ++pleins;
            }
        }
        for (const QString& nom : noms) {
            const bool fiche = QFileInfo::exists(cheminFiche(nom));
            EXPECT_EQ(fiche, QFileInfo::exists(cheminParametres(nom))) << nom.toStdString();
            if (fiche) {
                EXPECT_EQ(lire(cheminFiche(nom)), contenuInscription(QStringLiteral("1")));
                EXPECT_EQ(lire(cheminParametres(nom)), contenuParametres());
            }
        }
        // Refill what this round took, for the next one to start full again.
        ASSERT_TRUE(remplir(remplissage + "2"));
        if (pages < 5) {
            EXPECT_GT(pleins, 0);
        }
    }
    // Once there is room, the names still missing register.
    ASSERT_TRUE(QFile::remove(QFile::decodeName(remplissage)));
    ASSERT_TRUE(QFile::remove(QFile::decodeName(remplissage + "2")));
    for (const EleveImporte& e : importerEleves(noms))
        EXPECT_NE(e.issue, Issue::Refuse) << e.raison.toStdString();
    QStringList eleves = listerEleves(dossierEleves);
    EXPECT_EQ(eleves.size(), 5);
}
