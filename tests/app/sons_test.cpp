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
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

} // namespace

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
