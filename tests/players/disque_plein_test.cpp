// A save on a really full disk: the students directory is a tiny memory file
// system filled to the last byte. Needs root; skipped elsewhere.
#include "players/fiche.h"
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
