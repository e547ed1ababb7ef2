// The game's sounds really played, through the private sound server with a
// null output that a CTest fixture starts (scripts/serveur-son.sh): the
// server must receive the sounds and its monitor must record each of them as
// long as it should be heard. The tests skip, with the reason, only when no
// server could be started.
#include "app/qtsounds.h"
#include "services/resourcenames.h"
#include "tests/support/formfixture.h"
#include "ui_tform1.h"
#include "window/resourcetable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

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

class SonsReels : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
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
    void TearDown() override {
        // The window lets go of the sounds before they go.
        FormFixture::TearDown();
    }

    QtSounds sons;
};

constexpr int taux = 44100; // samples a second, mono
constexpr int seuil = 500;  // louder than this is heard

// Records the null sink's monitor as 16-bit mono samples. The recording is
// read as it comes, so that a moment of the test can be found in it: on a
// busy machine the recorder may take seconds before its first sample.
class Enregistrement {
public:
    Enregistrement() {
        QObject::connect(&parec_, &QProcess::readyReadStandardOutput,
                         [this] { donnees_ += parec_.readAllStandardOutput(); });
        parec_.start(QStringLiteral("parec"),
                     {QStringLiteral("--device=tarvelo_nul.monitor"), QStringLiteral("--raw"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                      QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
    }
    ~Enregistrement() { arreter(); }
    // Whether the samples come; what came before is left out of the recording.
    bool demarre() {
        if (!parec_.waitForStarted(5000) ||
            !QTest::qWaitFor([&] { return donnees_.size() >= taux / 5; }, 20000))
            return false;
        debut_ = donnees_.size();
        return true;
    }
    // Seconds recorded so far: where what is played now will be heard.
    double position() const { return double(donnees_.size() - debut_) / (2 * taux); }
    QByteArray arreter() {
        if (parec_.state() != QProcess::NotRunning) {
            parec_.terminate();
            if (!parec_.waitForFinished(3000)) {
                parec_.kill();
                parec_.waitForFinished(1000);
            }
        }
        donnees_ += parec_.readAllStandardOutput();
        return donnees_.mid(debut_);
    }

private:
    QProcess parec_;
    QByteArray donnees_;
    qsizetype debut_ = 0;
};

// A stretch of sound heard, in seconds from the start of the recording.
struct Passage {
    double debut;
    double fin;
};

// The stretches louder than `seuil`, apart where 0.09 s or more of silence
// lies between them: the sounds' own pauses are shorter, and each of them
// begins with a tenth of a second of silence.
std::vector<Passage> passages(const QByteArray& brut) {
    const auto* s = reinterpret_cast<const qint16*>(brut.constData());
    const qsizetype n = brut.size() / 2;
    std::vector<Passage> liste;
    qsizetype dernier = -taux;
    for (qsizetype i = 0; i < n; ++i) {
        if (std::abs(int(s[i])) <= seuil)
            continue;
        if (i - dernier > taux * 9 / 100)
            liste.push_back({double(i) / taux, double(i) / taux});
        liste.back().fin = double(i) / taux;
        dernier = i;
    }
    return liste;
}

QString decrire(const std::vector<Passage>& liste) {
    QString texte;
    for (const Passage& p : liste)
        texte += QStringLiteral("[%1 s, %2 s] ").arg(p.debut, 0, 'f', 3).arg(p.fin, 0, 'f', 3);
    return texte;
}

// The samples of an embedded sound, after its 44-byte header.
QByteArray echantillons(const QString& nom) {
    return ResourceTable::catalogue().data(nom).mid(44);
}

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

// The sound server hung, as a stopped process is: it keeps its socket and
// answers nothing. It goes on again when this goes, or after `auPlus` in any
// case, so that a game waiting on it cannot hold the test up for ever.
class ServeurBloque {
public:
    // `arreter` false leaves the stopping to another process (a game's own
    // run): this then only takes care that the server goes on again.
    explicit ServeurBloque(std::chrono::milliseconds auPlus, bool arreter = true) {
        QFile fichier(QStringLiteral(TARVELO_SERVEUR_SON "/pid"));
        if (fichier.open(QIODevice::ReadOnly))
            pid_ = fichier.readAll().trimmed().toInt();
        if (pid_ <= 0 || (arreter && ::kill(pid_, SIGSTOP) != 0)) {
            pid_ = 0;
            return;
        }
        // Stopped once the system says so, not merely when asked.
        if (arreter)
            (void)QTest::qWaitFor([&] { return etat() == 'T'; }, 2000);
        garde_ = std::thread([this, auPlus] {
            std::unique_lock verrou(mutex_);
            condition_.wait_for(verrou, auPlus, [&] { return repris_; });
            ::kill(pid_, SIGCONT);
        });
    }
    ~ServeurBloque() { reprendre(); }
    bool bloque() const { return pid_ > 0 && etat() == 'T'; }
    void reprendre() {
        if (!garde_.joinable())
            return;
        {
            std::lock_guard verrou(mutex_);
            repris_ = true;
        }
        condition_.notify_one();
        garde_.join();
        (void)QTest::qWaitFor([&] { return etat() != 'T'; }, 2000);
    }

private:
    // The process's state letter from /proc ('T' when stopped).
    char etat() const {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid_));
        if (!stat.open(QIODevice::ReadOnly))
            return '?';
        const QByteArray ligne = stat.readAll();
        const qsizetype fin = ligne.lastIndexOf(')');
        return fin >= 0 && fin + 2 < ligne.size() ? ligne[fin + 2] : '?';
    }

    int pid_ = 0;
    std::thread garde_;
    std::mutex mutex_;
    std::condition_variable condition_;
    bool repris_ = false;
};

// How long `faire` held up the calling thread, in milliseconds.
template <class F> double duree(F&& faire) {
    QElapsedTimer t;
    t.start();
    faire();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

TEST_F(SonsReels, AHungServerNeverHoldsUpTheWindowAndTheSoundsComeBackAfterIt) {
    Enregistrement enregistrement;
    ASSERT_TRUE(enregistrement.demarre()) << "the recorder gave no samples";
    // A series under way: the server has already played a sound.
    sons.play(res::sonBien);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sons.isPlaying(res::sonBien); }, 5000));
    QTest::qWait(300);

    // The window's own timer, as the series' clock: its ticks while the
    // server hangs for two seconds and a half.
    std::vector<qint64> ticks;
    QElapsedTimer horloge;
    horloge.start();
    QTimer minuterie;
    QObject::connect(&minuterie, &QTimer::timeout, [&] { ticks.push_back(horloge.elapsed()); });
    minuterie.start(50);
    {
        ServeurBloque serveur(std::chrono::seconds(5));
        ASSERT_TRUE(serveur.bloque()) << "the sound server could not be stopped";
        // A wrong answer, the sounds turned off and on, a right answer, the
        // loudspeaker: each call is over well within a frame.
        QTest::qWait(200);
        EXPECT_LT(duree([&] { sons.play(res::sonEncore); }), 16.0);
        QTest::qWait(600);
        EXPECT_LT(duree([&] { sons.stop(); }), 16.0);
        EXPECT_LT(duree([&] { sons.play(res::sonBien); }), 16.0);
        QTest::qWait(600);
        EXPECT_LT(duree([&] { sons.isPlaying(res::consignePlacer); }), 16.0);
        EXPECT_LT(duree([&] { sons.play(res::consignePlacer); }), 16.0);
        QTest::qWait(1000);
        // What could not start by now is given up: the loudspeaker plays it again.
        EXPECT_FALSE(sons.isPlaying(res::consignePlacer));
        EXPECT_TRUE(serveur.bloque());
        const qint64 fin = horloge.elapsed();
        minuterie.stop();
        std::vector<qint64> pas{ticks.empty() ? fin : ticks.front()};
        for (std::size_t i = 1; i < ticks.size(); ++i)
            pas.push_back(ticks[i] - ticks[i - 1]);
        pas.push_back(fin - (ticks.empty() ? 0 : ticks.back()));
        // Ticks every 50 ms; one late by a busy machine is still no freeze.
        EXPECT_LT(*std::max_element(pas.begin(), pas.end()), 200)
            << ticks.size() << " ticks in " << fin << " ms";
    }

    // Once the server answers again, what was asked while it hung is not
    // heard late, and the next sound is heard whole, with no restart.
    QTest::qWait(1500);
    const double reprise = enregistrement.position();
    sons.play(res::sonBien);
    EXPECT_TRUE(sons.isPlaying(res::sonBien));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sons.isPlaying(res::sonBien); }, 5000));
    QTest::qWait(300);
    const std::vector<Passage> entendu = passages(enregistrement.arreter());
    const std::vector<Passage> attendu = passages(echantillons(res::sonBien));
    ASSERT_EQ(attendu.size(), 1u);
    ASSERT_EQ(entendu.size(), 2u) << decrire(entendu).toStdString() << "resumed at " << reprise;
    EXPECT_GT(entendu[1].debut, reprise) << decrire(entendu).toStdString();
    for (const Passage& p : entendu)
        EXPECT_NEAR(p.fin - p.debut, attendu[0].fin - attendu[0].debut, 0.03)
            << decrire(entendu).toStdString();
}

// The server hung before the game's first sound, and the game closed while
// it hangs: neither the first sound nor going waits on it.
TEST_F(SonsReels, WithAServerHungFromTheStartTheSoundsGoWithoutWaitingOnIt) {
    ServeurBloque serveur(std::chrono::seconds(5));
    ASSERT_TRUE(serveur.bloque()) << "the sound server could not be stopped";
    auto autres = std::make_unique<QtSounds>();
    EXPECT_LT(duree([&] { autres->play(res::consigneEcrire); }), 16.0);
    EXPECT_TRUE(autres->isPlaying(res::consigneEcrire));
    QTest::qWait(700);
    EXPECT_FALSE(autres->isPlaying(res::consigneEcrire));
    EXPECT_LT(duree([&] { autres->play(res::sonBien); }), 16.0);
    const double fermeture = duree([&] { autres.reset(); });
    EXPECT_LT(fermeture, 2.0 * QtSounds::attenteFin.count()) << fermeture << " ms";
    EXPECT_TRUE(serveur.bloque());
}

// The game closed while the server hangs ends at once, with its own exit
// code: the sound library's clean-up does not wait on the server.
TEST_F(SonsReels, TheGameEndsAtOnceWhileTheServerHangs) {
    // The game is played by a fresh run of this test program, which stops
    // the server once it has checked it is there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ServeurBloque garde(std::chrono::seconds(10), false);
    QElapsedTimer fin;
    fin.start();
    EXPECT_EXIT(
        {
            // Reachable to the end, which comes before it is let go.
            static auto* serveur = new ServeurBloque(std::chrono::seconds(8));
            if (!serveur->bloque())
                std::exit(2);
            auto autres = std::make_unique<QtSounds>();
            autres->play(res::sonBien);
            QTest::qWait(300);
            autres.reset();
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_LT(fin.elapsed(), 6000);
    // The game did not wait for the server to answer again.
    EXPECT_TRUE(garde.bloque());
}

TEST_F(SonsReels, BienReachesTheServerAndPlaysToItsEnd) {
    Enregistrement enregistrement;
    ASSERT_TRUE(enregistrement.demarre()) << "the recorder gave no samples";

    QElapsedTimer appel;
    appel.start();
    sons.play(res::sonBien);
    // Starting a sound never waits for it.
    EXPECT_LT(appel.elapsed(), 1000);
    QElapsedTimer joue;
    joue.start();
    EXPECT_TRUE(sons.isPlaying(res::sonBien));
    EXPECT_FALSE(sons.isPlaying(res::sonEncore));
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

    ASSERT_TRUE(QTest::qWaitFor([&] { return !sons.isPlaying(res::sonBien); }, 5000));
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

TEST_F(SonsReels, ANewSoundStopsTheOnePlayingAndIsHeardToItsEnd) {
    Enregistrement enregistrement;
    ASSERT_TRUE(enregistrement.demarre()) << "the recorder gave no samples";

    sons.play(res::consignePlacer);
    EXPECT_TRUE(sons.isPlaying(res::consignePlacer));
    QTest::qWait(300);
    const double coupure = enregistrement.position();
    sons.play(res::sonEncore);
    EXPECT_FALSE(sons.isPlaying(res::consignePlacer));
    EXPECT_TRUE(sons.isPlaying(res::sonEncore));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sons.isPlaying(res::sonEncore); }, 8000));
    QTest::qWait(300);

    // The instruction, cut short, then "encore" whole and alone: had the
    // instruction gone on, the two would be heard as one.
    const std::vector<Passage> entendu = passages(enregistrement.arreter());
    const std::vector<Passage> attendu = passages(echantillons(res::sonEncore));
    ASSERT_EQ(attendu.size(), 1u);
    ASSERT_EQ(entendu.size(), 2u) << decrire(entendu).toStdString() << "cut at " << coupure;
    EXPECT_LT(entendu[0].fin, coupure + 0.3) << decrire(entendu).toStdString();
    EXPECT_GT(entendu[1].debut, coupure);
    EXPECT_NEAR(entendu[1].fin - entendu[1].debut, attendu[0].fin - attendu[0].debut, 0.03);
}

TEST_F(SonsReels, TheSameSoundPlayedAgainAndAgainIsHeardEachTimeWhenPlayed) {
    Enregistrement enregistrement;
    ASSERT_TRUE(enregistrement.demarre()) << "the recorder gave no samples";

    // As a pupil's right answers: quick ones, where "bien" starts again while
    // the one before still plays its closing silence, and slower ones.
    constexpr int fois = 6;
    std::vector<double> departs;
    for (int i = 0; i < fois; ++i) {
        departs.push_back(enregistrement.position());
        sons.play(res::sonBien);
        EXPECT_TRUE(sons.isPlaying(res::sonBien));
        QTest::qWait(i % 2 ? 1200 : 700);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sons.isPlaying(res::sonBien); }, 5000));
    QTest::qWait(300);

    const std::vector<Passage> entendu = passages(enregistrement.arreter());
    const std::vector<Passage> attendu = passages(echantillons(res::sonBien));
    ASSERT_EQ(attendu.size(), 1u);
    ASSERT_EQ(entendu.size(), std::size_t(fois)) << decrire(entendu).toStdString();
    for (std::size_t i = 0; i < fois; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(entendu[i].debut, departs[i]);
        EXPECT_LT(entendu[i].debut, departs[i] + 0.6) << decrire(entendu).toStdString();
        EXPECT_NEAR(entendu[i].fin - entendu[i].debut, attendu[0].fin - attendu[0].debut, 0.03);
    }
}

TEST_F(SonsReels, TheLoudspeakerLetsItsInstructionPlayOnAndStartsItOnceOver) {
    ecrireFichier(fiche(QStringLiteral("Zoé")), "*_*\n1\nTes r\xc3\xa9sultats :\n");
    form = std::make_unique<TForm1>(fakes.avec(sons), ressources());
    form->show();
    ASSERT_TRUE(form->etat().sonsActifs);
    form->ui().ComboBox1->setCurrentIndex(form->ui().ComboBox1->findText(QStringLiteral("Zoé")));
    Enregistrement enregistrement;
    ASSERT_TRUE(enregistrement.demarre()) << "the recorder gave no samples";

    form->ui().BitBtn1->click(); // the instruction is played with its box
    const QString nom = form->etat().modeExercice == exercises::Exercice::Placer
                            ? res::consignePlacer
                            : res::consigneEcrire;
    ASSERT_TRUE(sons.isPlaying(nom)) << nom.toStdString();
    QTest::qWait(500);
    QTest::mouseClick(form->ui().Image3, Qt::LeftButton);
    QTest::mouseClick(form->ui().Image3, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sons.isPlaying(nom); }, 8000));
    // Once it is over, the loudspeaker plays it again.
    const double relance = enregistrement.position();
    QTest::mouseClick(form->ui().Image3, Qt::LeftButton);
    EXPECT_TRUE(sons.isPlaying(nom));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sons.isPlaying(nom); }, 8000));
    QTest::qWait(300);

    // Twice whole; a start again under the clicks would lengthen the first.
    const std::vector<Passage> entendu = passages(enregistrement.arreter());
    const std::vector<Passage> attendu = passages(echantillons(nom));
    ASSERT_EQ(attendu.size(), 1u);
    ASSERT_EQ(entendu.size(), 2u) << decrire(entendu).toStdString();
    for (const Passage& p : entendu)
        EXPECT_NEAR(p.fin - p.debut, attendu[0].fin - attendu[0].debut, 0.03)
            << decrire(entendu).toStdString();
    EXPECT_GT(entendu[1].debut, relance);
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
}

TEST_F(SonsReels, ASoundStoppedAtOnceStaysSilentAndPlaysWholeWhenAskedAgain) {
    Enregistrement enregistrement;
    ASSERT_TRUE(enregistrement.demarre()) << "the recorder gave no samples";

    // As the sounds turned off just after the instruction began: nothing of it
    // may come out later.
    sons.play(res::consigneEcrire);
    sons.stop();
    EXPECT_FALSE(sons.isPlaying(res::consigneEcrire));
    QTest::qWait(1500);
    const double reprise = enregistrement.position();
    sons.play(res::consigneEcrire);
    EXPECT_TRUE(sons.isPlaying(res::consigneEcrire));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sons.isPlaying(res::consigneEcrire); }, 8000));
    QTest::qWait(300);

    const std::vector<Passage> entendu = passages(enregistrement.arreter());
    const std::vector<Passage> attendu = passages(echantillons(res::consigneEcrire));
    ASSERT_EQ(attendu.size(), 1u);
    ASSERT_EQ(entendu.size(), 1u) << decrire(entendu).toStdString();
    EXPECT_GT(entendu[0].debut, reprise);
    EXPECT_NEAR(entendu[0].fin - entendu[0].debut, attendu[0].fin - attendu[0].debut, 0.03);
}
