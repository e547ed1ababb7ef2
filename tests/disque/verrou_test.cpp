// The lock of a pupil's files on a real disk: held for the life of the
// object, never taken from a copy that holds it, and broken at once when the
// copy that left it has stopped.
#include "disque/temporaire.h"
#include "disque/verrou.h"
#include "tests/support/cas.h"
#include "tests/support/dossiertravail.h"
#include "tests/support/fakes.h"
#include "tests/support/fichierstest.h"
#include "tests/support/processus.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <grp.h>
#include <optional>
#include <sys/stat.h>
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

// ---- Lock files dated ahead, and entries that cannot be read ---------------------

namespace {

// Zoé's lock file, for the tables of cases.
QString jetonZoe() {
    return QStringLiteral("travail/Zoé.verrou.excl");
}

// Whether Zoé's lock is had at once, at the time `horloge` says.
bool prendreAvec(const FakeClock& horloge) {
    try {
        const disque::Verrou verrou("travail/Zo\xC3\xA9.verrou", 0, &horloge);
        return verrou.tenu();
    } catch (const disque::Refus&) {
        return false;
    }
}

} // namespace

// Guards against a lock left by a machine whose clock runs ahead refusing
// every save of the pupil until that date and ten minutes more.
TEST_F(Verrou, ALockDatedAheadIsAbandonedTenMinutesAfterThisCopyFirstSawIt) {
    FakeClock horloge;
    horloge.secs = maintenant();
    const qint64 demain = horloge.secs + 86400;
    ecrire(jetonDeZoe(), jeton(4242, QStringLiteral("autre-poste"), demain));
    dater(jetonDeZoe(), -86400);

    EXPECT_FALSE(prendreAvec(horloge));
    horloge.secs += 600;
    EXPECT_FALSE(prendreAvec(horloge));
    // Another lock file dated the same under the name: its age starts now.
    ecrire(jetonDeZoe(), jeton(4343, QStringLiteral("autre-poste"), demain));
    dater(jetonDeZoe(), -86400);
    horloge.secs += 1;
    EXPECT_FALSE(prendreAvec(horloge));
    horloge.secs += 600;
    EXPECT_FALSE(prendreAvec(horloge));
    horloge.secs += 1;
    EXPECT_TRUE(prendreAvec(horloge));
    EXPECT_TRUE(entrees("travail").isEmpty()) << entrees("travail").join(' ').toStdString();
}

struct CasEntree {
    const char* nom;
    std::function<void()> preparer; // puts the entry under the lock file's name
    qint64 tenuS;                   // how long after its date it still counts as held
    bool autreCompte;               // a file of another account, which this one may not read
};

class EntreeSousLeNomDuJeton : public Verrou, public ::testing::WithParamInterface<CasEntree> {};

// Guards against a save turning for ever at full speed on an entry it cannot
// read (the exclusive create says it exists, reading it says there is no
// file), against such an entry refusing the pupil's saves for good, against
// a link being followed, and against a folder broken from the lock's name
// being left in the work folder. Each try of the lock runs in a child ended
// by an alarm, so that a lock that never returns fails the test instead of
// holding it. Root reads every file: the file of another account is then
// made by root, mode 0600, and the child takes the lock as the user
// "nobody" (65534), to whom the system refuses it, as it would to a second
// teacher's account on a share; another user makes it mode 0.
TEST_P(EntreeSousLeNomDuJeton, IsWaitedForThenMovedAsideOnceAbandonedWithoutFollowingIt) {
    const CasEntree& cas = GetParam();
    ecrire("cible", "\xC3\xA0 garder\n");
    cas.preparer();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(jetonDeZoe()).constData(), &st), 0);

    const int code = attendre(enfant([&] {
        ::alarm(10);
        if (cas.autreCompte && ::geteuid() == 0 &&
            (::chmod(".", 0711) != 0 || ::chmod("travail", 0777) != 0 ||
             ::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 77;
        FakeClock horloge;
        horloge.secs = st.st_mtim.tv_sec;
        if (prendreAvec(horloge))
            return 10;
        horloge.secs += cas.tenuS;
        if (prendreAvec(horloge))
            return 11;
        horloge.secs += 1;
        return prendreAvec(horloge) ? 0 : 12;
    }));
    if (code == 77)
        GTEST_SKIP() << "no other account to take the lock as";
    EXPECT_EQ(code, 0) << "10: taken at once, 11: taken while held, 12: never broken, "
                          "114: still turning when its alarm rang";
    EXPECT_TRUE(entrees("travail").isEmpty()) << entrees("travail").join(' ').toStdString();
    EXPECT_EQ(lire("cible"), "\xC3\xA0 garder\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cas, EntreeSousLeNomDuJeton,
    ::testing::Values(
        CasEntree{"lienCasse", [] { ASSERT_TRUE(QFile::link("nulle-part", jetonZoe())); }, 5,
                  false},
        CasEntree{"lienVersUnFichier", [] { ASSERT_TRUE(QFile::link("../cible", jetonZoe())); }, 5,
                  false},
        CasEntree{"dossier",
                  [] {
                      ASSERT_TRUE(QDir().mkpath(jetonZoe() + "/sous-dossier"));
                      ecrire(jetonZoe() + "/sous-dossier/fichier", "x");
                      ASSERT_TRUE(QFile::link("../../cible", jetonZoe() + "/lien"));
                  },
                  5, false},
        CasEntree{"fichierDUnAutreCompte",
                  [] {
                      ecrire(jetonZoe(), jeton(4242, QStringLiteral("autre-poste"), maintenant()));
                      ASSERT_TRUE(QFile::setPermissions(
                          jetonZoe(), ::geteuid() == 0 ? QFile::ReadOwner | QFile::WriteOwner
                                                       : QFileDevice::Permissions()));
                  },
                  600, true}),
    cas::nomDuCas);
