// A class folder on a share whose fcntl locks do not reach the other machines:
// every machine is granted the lock at once. This program puts its own fcntl()
// in front of the C library's, granting every lock without taking it, and its
// own renameat(), so that a child can be stopped or held while it holds a
// record's lock, just before it replaces the record.
#include "players/eleves.h"
#include "players/fiche.h"
#include "players/stockage.h"
#include "tests/support/processus.h"
#include "tests/support/repertoire_temporaire.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <random>
#include <thread>
#include <unistd.h>

namespace {

// What the next renameat() over a record does in this process.
enum class AuRemplacement { rien, mourir, attendre };
AuRemplacement auRemplacement = AuRemplacement::rien;
int tuyauAttente = -1; // read end: one byte lets the held rename go on

bool versUnTemporaire(const char* cible) {
    const size_t n = std::strlen(cible);
    return n >= 4 && std::strcmp(cible + n - 4, ".tmp") == 0;
}

} // namespace

extern "C" int fcntl(int fd, int commande, ...) {
    using Fcntl = int (*)(int, int, ...);
    static const Fcntl reel = reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, "fcntl"));
    va_list args;
    va_start(args, commande);
    void* argument = va_arg(args, void*);
    va_end(args);
    // The share's answer to every lock request: granted, to everyone.
    if (commande == F_OFD_SETLK || commande == F_SETLK || commande == F_OFD_SETLKW ||
        commande == F_SETLKW)
        return 0;
    return reel(fd, commande, argument);
}

extern "C" int renameat(int dossierSource, const char* source, int dossierCible,
                        const char* cible) {
    using Renameat = int (*)(int, const char*, int, const char*);
    static const Renameat reel = reinterpret_cast<Renameat>(::dlsym(RTLD_NEXT, "renameat"));
    if (!versUnTemporaire(cible)) {
        if (auRemplacement == AuRemplacement::mourir)
            ::raise(SIGKILL);
        if (auRemplacement == AuRemplacement::attendre) {
            char c;
            (void)::read(tuyauAttente, &c, 1);
        }
    }
    return reel(dossierSource, source, dossierCible, cible);
}

using namespace players;

namespace {

const QString zoe = QStringLiteral("Zoé");
const QByteArray ficheDeZoe("Ton niveau :\n3\nTes r\xC3\xA9sultats :\n");

Ecriture ligneDeZoe(const QString& ligne) {
    return Ecriture{zoe, ligne, 3, 3, false, false};
}

QString machine() {
    QString nom = QSysInfo::machineHostName();
    nom.replace(QLatin1Char('/'), QLatin1Char('_'));
    return nom.isEmpty() ? QStringLiteral("machine") : nom;
}

// The lock file of Zoé's record.
QString jetonDeZoe() {
    return dossierTravail() + zoe + QStringLiteral(".verrou.excl");
}

class PartageSansVerrous : public RepertoireTemporaire {
protected:
    void SetUp() override {
        RepertoireTemporaire::SetUp();
        creerDossiers();
        ecrire(cheminFiche(zoe), ficheDeZoe);
    }
    // Zoé's result lines, without the record's head.
    static QList<QByteArray> resultats() {
        QList<QByteArray> lignes = lignesDe(lire(cheminFiche(zoe)));
        return lignes.mid(3);
    }
};

} // namespace

// ---- Two copies on the share ------------------------------------------------------

// Guards against the save's mutual exclusion resting on fcntl alone: with the
// lock granted to both copies, 200 of 400 lines were missing.
TEST_F(PartageSansVerrous, TwoProcessesSavingOneRecordLoseNoLine) {
    constexpr int parCopie = 200;
    std::vector<pid_t> copies;
    for (char copie : {'A', 'B'})
        copies.push_back(enfant([copie] {
            std::minstd_rand hasard(static_cast<unsigned>(::getpid()));
            for (int i = 0; i < parCopie; ++i) {
                ajouterResultat(ligneDeZoe(QStringLiteral("%1 %2").arg(copie).arg(i)));
                std::this_thread::sleep_for(std::chrono::microseconds(hasard() % 1000));
            }
            return 0;
        }));
    for (pid_t pid : copies)
        EXPECT_EQ(attendre(pid), 0);

    const QList<QByteArray> lignes = resultats();
    ASSERT_EQ(lignes.size(), 2 * parCopie);
    int suivante[2] = {0, 0};
    for (const QByteArray& ligne : lignes) {
        const QList<QByteArray> parties = ligne.split(' ');
        ASSERT_EQ(parties.size(), 2) << ligne.toStdString();
        const int copie = parties[0] == "A" ? 0 : 1;
        EXPECT_EQ(parties[1].toInt(), suivante[copie]++) << ligne.toStdString();
    }
    EXPECT_EQ(listerEleves(dossierEleves), QStringList{zoe});
    EXPECT_TRUE(entrees(dossierTravail()).isEmpty())
        << entrees(dossierTravail()).join(' ').toStdString();
}

// Guards against a copy replacing the record while another one holds its lock.
TEST_F(PartageSansVerrous, ASaveWaitsForAnotherCopysLockAndGivesUpSayingSo) {
    int tuyau[2];
    ASSERT_EQ(::pipe(tuyau), 0);
    const pid_t autre = enfant([&tuyau] {
        ::close(tuyau[1]);
        tuyauAttente = tuyau[0];
        auRemplacement = AuRemplacement::attendre;
        ajouterResultat(ligneDeZoe("autre"));
        return 0;
    });
    ::close(tuyau[0]);
    // The other copy holds the lock once its lock file is there.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!QFileInfo::exists(jetonDeZoe()) && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(QFileInfo::exists(jetonDeZoe()));

    const QString message = messageDe([] { ajouterResultat(ligneDeZoe("celle-ci")); });
    EXPECT_TRUE(message.contains(QStringLiteral("une autre copie du jeu l'écrit en ce moment")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Son contenu précédent est resté intact.")));
    EXPECT_TRUE(resultats().isEmpty());

    // Let go, the other copy ends its save and the next one goes through.
    ASSERT_EQ(::write(tuyau[1], "x", 1), 1);
    ::close(tuyau[1]);
    EXPECT_EQ(attendre(autre), 0);
    ajouterResultat(ligneDeZoe("celle-ci"));
    EXPECT_EQ(resultats(), (QList<QByteArray>{"autre", "celle-ci"}));
}

// Guards against a lock file left by a copy that was killed wedging every save after it.
TEST_F(PartageSansVerrous, ALockFileLeftByAKilledCopyDoesNotHoldTheNextSave) {
    const pid_t tue = enfant([] {
        auRemplacement = AuRemplacement::mourir;
        ajouterResultat(ligneDeZoe("jamais"));
        return 0;
    });
    ASSERT_EQ(attendre(tue), 100 + SIGKILL);
    ASSERT_TRUE(QFileInfo::exists(jetonDeZoe()));

    QElapsedTimer chrono;
    chrono.start();
    ajouterResultat(ligneDeZoe("suivante"));
    EXPECT_LT(chrono.elapsed(), 2000);
    EXPECT_EQ(resultats(), QList<QByteArray>{"suivante"});
    EXPECT_FALSE(QFileInfo::exists(jetonDeZoe()));
    // What the killed copy was writing goes at the next start.
    nettoyerTemporaires();
    EXPECT_TRUE(entrees(dossierTravail()).isEmpty())
        << entrees(dossierTravail()).join(' ').toStdString();
}

// Guards against two copies that break the same abandoned lock file both
// going in, the second one moving away the lock the first one just took.
TEST_F(PartageSansVerrous, TwoCopiesBreakingOneAbandonedLockLoseNoLine) {
    constexpr int tours = 20, parCopie = 5;
    const qint64 mort = processusFini();
    for (int tour = 0; tour < tours; ++tour) {
        SCOPED_TRACE(tour);
        ecrire(jetonDeZoe(), QStringLiteral("%1 %2 %3 0\n")
                                 .arg(mort)
                                 .arg(machine())
                                 .arg(QDateTime::currentSecsSinceEpoch())
                                 .toUtf8());
        int tuyau[2];
        ASSERT_EQ(::pipe(tuyau), 0);
        std::vector<pid_t> copies;
        for (char copie : {'A', 'B'})
            copies.push_back(enfant([&tuyau, copie, tour] {
                ::close(tuyau[1]);
                char c;
                (void)::read(tuyau[0], &c, 1); // both start together
                for (int i = 0; i < parCopie; ++i)
                    ajouterResultat(
                        ligneDeZoe(QStringLiteral("%1%2 %3").arg(copie).arg(tour).arg(i)));
                return 0;
            }));
        ::close(tuyau[0]);
        ::close(tuyau[1]);
        for (pid_t pid : copies)
            EXPECT_EQ(attendre(pid), 0);
        ASSERT_EQ(resultats().size(), 2 * parCopie * (tour + 1));
        EXPECT_FALSE(QFileInfo::exists(jetonDeZoe()));
    }
}
