// The names of the files written for a moment and the test that their
// writer has stopped: what the start-up's clean-up and the breaking of a lock
// rest on.
#include "disque/temporaire.h"
#include "tests/support/cas.h"
#include "tests/support/processus.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

struct CasProcessus {
    const char* nom;
    // The machine and the process number, from the number of a finished process.
    std::function<std::pair<QString, qint64>(pid_t mort)> qui;
    bool arrete;
};

class Processus : public ::testing::TestWithParam<CasProcessus> {};

// Guards against a file or a lock of a running copy taken for abandoned, and
// against a number the system would read as a group of processes.
TEST_P(Processus, HasStoppedOnlyWhenItIsOfThisMachineAndRunsNoMore) {
    const auto [machine, pid] = GetParam().qui(processusFini());
    EXPECT_EQ(disque::processusArrete(machine, pid), GetParam().arrete);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Processus,
    ::testing::Values(
        CasProcessus{"ceProcessus",
                     [](pid_t) {
                         return std::pair{disque::nomMachine(), qint64{::getpid()}};
                     },
                     false},
        CasProcessus{"unProcessusFiniIci",
                     [](pid_t mort) {
                         return std::pair{disque::nomMachine(), qint64{mort}};
                     },
                     true},
        CasProcessus{"unProcessusDUneAutreMachine",
                     [](pid_t mort) {
                         return std::pair{QStringLiteral("autre-poste"), qint64{mort}};
                     },
                     false},
        CasProcessus{"numeroNul",
                     [](pid_t) {
                         return std::pair{disque::nomMachine(), qint64{0}};
                     },
                     false},
        CasProcessus{"numeroNegatif",
                     [](pid_t) {
                         return std::pair{disque::nomMachine(), qint64{-1}};
                     },
                     false},
        CasProcessus{"numeroTropGrandPourLeSysteme",
                     [](pid_t mort) {
                         return std::pair{disque::nomMachine(), (qint64{1} << 32) + mort};
                     },
                     false}),
    cas::nomDuCas);

// Guards against the clean-up reading a name other than the one the replace
// and the lock's breaking build.
TEST(NomTemporaire, ReadsBackAsThisRunningProcesssAndAsAStoppedOnesWithItsNumber) {
    const QByteArray prefixe = disque::prefixeDuProcessus();
    const QByteArray nom = disque::nomTemporaire(prefixe);
    ASSERT_TRUE(nom.startsWith(prefixe));
    EXPECT_TRUE(nom.endsWith(".tmp"));
    EXPECT_FALSE(disque::temporaireDUnProcessusArrete(QFile::decodeName(nom)));

    // The same name from a copy that has stopped since.
    const QByteArray propre = QByteArray::number(::getpid()) + '.';
    ASSERT_TRUE(prefixe.endsWith(propre));
    const QByteArray mort = prefixe.chopped(propre.size()) + QByteArray::number(processusFini()) +
                            '.' + nom.mid(prefixe.size());
    EXPECT_TRUE(disque::temporaireDUnProcessusArrete(QFile::decodeName(mort)));
}

TEST(NomTemporaire, ANameThatNamesNoProcessIsNoStoppedOnes) {
    for (const QString& nom : {QStringLiteral("5eed.tmp"), QStringLiteral("poste.5eed.tmp"),
                               disque::nomMachine() + QStringLiteral(".abc.5eed.tmp")})
        EXPECT_FALSE(disque::temporaireDUnProcessusArrete(nom)) << nom.toStdString();
}
