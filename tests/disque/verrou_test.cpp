// The lock of a pupil's files on a real disk: held for the life of the
// object, never taken from a copy that holds it, and broken at once when the
// copy that left it has stopped.
#include "disque/temporaire.h"
#include "disque/verrou.h"
#include "tests/support/cas.h"
#include "tests/support/dossiertravail.h"
#include "tests/support/fichierstest.h"
#include "tests/support/processus.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <unistd.h>

namespace {

// Long enough for a lock nobody holds, short enough not to hold the tests.
constexpr int attenteCourteMs = 200;

// Zoé's lock in a work folder.
class Verrou : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(racine_.valide());
        ASSERT_TRUE(QDir().mkpath("travail"));
    }
    static QByteArray cheminDeZoe() { return "travail/Zo\xC3\xA9.verrou"; }
    // The lock file of Zoé's lock.
    static QString jetonDeZoe() { return QStringLiteral("travail/Zoé.verrou.excl"); }

    DossierTravail racine_;
};

void dater(const QString& chemin, qint64 ilYaS) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ilYaS),
                              QFileDevice::FileModificationTime));
}

} // namespace

TEST_F(Verrou, IsHeldForTheLifeOfTheObjectAndLeavesNoFile) {
    {
        const disque::Verrou verrou(cheminDeZoe(), attenteCourteMs);
        EXPECT_TRUE(verrou.tenu());
        EXPECT_TRUE(QFileInfo::exists(jetonDeZoe()));
    }
    EXPECT_TRUE(entrees("travail").isEmpty()) << entrees("travail").join(' ').toStdString();
}

// Guards against a copy whose lock was broken writing all the same, or
// removing the lock file of the copy that holds it now.
TEST_F(Verrou, ACopyWhoseLockFileWasTakenNoLongerHoldsItAndLeavesTheOtherOne) {
    const QByteArray autre("4242 autre-poste 1 5eed\n");
    {
        const disque::Verrou verrou(cheminDeZoe(), attenteCourteMs);
        ecrire(jetonDeZoe(), autre);
        EXPECT_FALSE(verrou.tenu());
    }
    EXPECT_EQ(lire(jetonDeZoe()), autre);
}

// ---- Lock files found on the share --------------------------------------------------

struct CasJeton {
    const char* nom;
    // The lock file's contents, from the number of a finished process.
    std::function<QByteArray(qint64 mort)> contenu;
    qint64 ilYaS; // its age on the disk
    bool abandonne;
};

class JetonTrouve : public Verrou, public ::testing::WithParamInterface<CasJeton> {};

// Guards against a lock file of a copy that stopped blocking the saves for
// ever, and against one being held being taken from its owner.
TEST_P(JetonTrouve, IsBrokenOnlyWhenItsOwnerHasStopped) {
    const CasJeton& cas = GetParam();
    const QByteArray contenu = cas.contenu(processusFini());
    ecrire(jetonDeZoe(), contenu);
    dater(jetonDeZoe(), cas.ilYaS);

    QString message;
    try {
        const disque::Verrou verrou(cheminDeZoe(), attenteCourteMs);
        EXPECT_TRUE(verrou.tenu());
        EXPECT_NE(lire(jetonDeZoe()), contenu);
    } catch (const disque::Refus& refus) {
        message = refus.raison();
    }

    if (cas.abandonne) {
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        EXPECT_FALSE(QFileInfo::exists(jetonDeZoe()));
    } else {
        EXPECT_TRUE(message.contains(QStringLiteral("réessaie dans un instant")))
            << message.toStdString();
        EXPECT_EQ(lire(jetonDeZoe()), contenu);
    }
}

namespace {

qint64 maintenant() {
    return QDateTime::currentSecsSinceEpoch();
}

QByteArray jeton(qint64 pid, const QString& hote, qint64 date) {
    return QStringLiteral("%1 %2 %3 5eed\n").arg(pid).arg(hote).arg(date).toUtf8();
}

QString machine() {
    return disque::nomMachine();
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Cas, JetonTrouve,
    ::testing::Values(
        CasJeton{"processusFiniIci",
                 [](qint64 mort) { return jeton(mort, machine(), maintenant()); }, 0, true},
        CasJeton{
            "ancienSurUneAutreMachine",
            [](qint64) { return jeton(4242, QStringLiteral("autre-poste"), maintenant() - 3600); },
            3600, true},
        // This process's number, since reused by the system: old all the same.
        CasJeton{"ancienDUnNumeroRepris",
                 [](qint64) { return jeton(::getpid(), machine(), maintenant() - 3600); }, 3600,
                 true},
        CasJeton{"videDepuisUneMinute", [](qint64) { return QByteArray(); }, 60, true},
        CasJeton{"tenuIci", [](qint64) { return jeton(::getpid(), machine(), maintenant()); }, 0,
                 false},
        CasJeton{"recentSurUneAutreMachine",
                 [](qint64) { return jeton(4242, QStringLiteral("autre-poste"), maintenant()); }, 0,
                 false},
        // Another machine's clock running late dates it long ago; the disk does not.
        CasJeton{
            "dateAncienneMaisFichierRecent",
            [](qint64) { return jeton(4242, QStringLiteral("autre-poste"), maintenant() - 3600); },
            0, false}),
    cas::nomDuCas);
