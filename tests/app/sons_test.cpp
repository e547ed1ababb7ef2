// The game's sounds really played, through the private sound server with a
// null output that a CTest fixture starts (scripts/serveur-son.sh): the
// server must receive "bien" and its monitor must record it to its end. The
// test skips, with the reason, only when no server could be started.
#include "app/qtservices.h"
#include "app/resourcenames.h"
#include "app/resourcetable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSoundEffect>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// pactl's answer, or an empty string when it failed or took too long.
QString pactl(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("pactl"), arguments);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

class SonsReels : public ::testing::Test {
protected:
    void SetUp() override {
        // The server's folder also stands for the home of the sound library's client files.
        const QByteArray dossier = TARVELO_SERVEUR_SON;
        const QString serveur =
            QStringLiteral("unix:") + QString::fromLocal8Bit(dossier) + QStringLiteral("/native");
        qputenv("PULSE_SERVER", serveur.toLocal8Bit());
        qputenv("PULSE_COOKIE", dossier + "/cookie");
        qputenv("HOME", dossier);
        if (pactl({QStringLiteral("info")}).isEmpty()) {
            QFile raison(QString::fromLocal8Bit(dossier) + QStringLiteral("/raison"));
            const QString pourquoi = raison.open(QIODevice::ReadOnly)
                                         ? QString::fromLocal8Bit(raison.readAll()).trimmed()
                                         : QStringLiteral("no answer on ") + serveur;
            GTEST_SKIP() << "no sound server could be started: " << pourquoi.toStdString();
        }
    }
};

// Records the null sink's monitor as 16-bit mono samples at 44.1 kHz.
class Enregistrement {
public:
    Enregistrement() {
        parec_.start(QStringLiteral("parec"),
                     {QStringLiteral("--device=tarvelo_nul.monitor"), QStringLiteral("--raw"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                      QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
    }
    ~Enregistrement() { arreter(); }
    bool demarre() { return parec_.waitForStarted(5000); }
    QByteArray arreter() {
        if (parec_.state() != QProcess::NotRunning) {
            parec_.terminate();
            if (!parec_.waitForFinished(3000)) {
                parec_.kill();
                parec_.waitForFinished(1000);
            }
        }
        donnees_ += parec_.readAllStandardOutput();
        return donnees_;
    }

private:
    QProcess parec_;
    QByteArray donnees_;
};

// Seconds between the first and the last sample louder than `seuil`.
double dureeAudible(const QByteArray& brut, int seuil) {
    const auto* s = reinterpret_cast<const qint16*>(brut.constData());
    const qsizetype n = brut.size() / 2;
    qsizetype premier = -1, dernier = -1;
    for (qsizetype i = 0; i < n; ++i)
        if (std::abs(int(s[i])) > seuil) {
            if (premier < 0)
                premier = i;
            dernier = i;
        }
    return premier < 0 ? 0.0 : double(dernier - premier) / 44100.0;
}

int crete(const QByteArray& brut) {
    const auto* s = reinterpret_cast<const qint16*>(brut.constData());
    int max = 0;
    for (qsizetype i = 0; i < brut.size() / 2; ++i)
        max = std::max(max, std::abs(int(s[i])));
    return max;
}

} // namespace

TEST_F(SonsReels, bienReachesTheServerAndPlaysToItsEnd) {
    Enregistrement enregistrement;
    ASSERT_TRUE(enregistrement.demarre()) << "parec did not start";
    QTest::qWait(300); // the recording stream connected before the sound starts

    QtSounds sons;
    QElapsedTimer appel;
    appel.start();
    sons.play(res::sonBien);
    // Starting a sound never waits for it.
    EXPECT_LT(appel.elapsed(), 1000);
    QSoundEffect* effet = sons.effect(res::sonBien);
    ASSERT_NE(effet, nullptr);

    ASSERT_TRUE(QTest::qWaitFor([&] { return effet->isPlaying(); }, 5000))
        << "status " << int(effet->status());
    QElapsedTimer joue;
    joue.start();
    EXPECT_TRUE(sons.isPlaying(res::sonBien));
    // The server has a stream from this program while the sound plays.
    // The server has a stream from this very process while the sound plays.
    const QString nous =
        QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    QString flux;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            flux = pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
            return flux.contains(nous);
        },
        2000))
        << flux.toStdString();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !effet->isPlaying(); }, 5000));
    const double secondes = joue.elapsed() / 1000.0;
    EXPECT_FALSE(sons.isPlaying(res::sonBien));
    // "bien" lasts 1.03 s: it played to its end, not cut short.
    EXPECT_GT(secondes, 0.9);
    EXPECT_LT(secondes, 3.0);

    QTest::qWait(300);
    const QByteArray brut = enregistrement.arreter();
    ASSERT_GT(brut.size(), 44100) << "less than half a second recorded";
    // The recording holds the whole sound: from its first audible sample to
    // its last, as long as in the sound itself, and as loud.
    const QByteArray wav = ResourceTable::catalogue().data(res::sonBien).mid(44);
    const double attendu = dureeAudible(wav, 500);
    ASSERT_GT(attendu, 0.3);
    EXPECT_NEAR(dureeAudible(brut, 500), attendu, 0.03)
        << "recorded " << brut.size() / 88200.0 << " s";
    EXPECT_GT(crete(brut), crete(wav) / 2);
}
