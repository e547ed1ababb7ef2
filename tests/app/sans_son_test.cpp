// The game without any sound server or device: the real sound service stays
// silent, reports no error and never holds up an answer. The sound system is
// pointed at a socket that does not exist before it is first used.
#include "app/qtsounds.h"
#include "services/resourcenames.h"
#include "tests/support/formfixture.h"
#include "ui_tform1.h"
#include "window/resourcetable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

namespace {

class SansServeur : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        qputenv("PULSE_SERVER", "unix:" TARVELO_SERVEUR_ABSENT "/native");
        // Nor may the sound library start a server of its own.
        qputenv("PULSE_CLIENTCONFIG", TARVELO_SERVEUR_ABSENT "/client.conf");
    }
};

} // namespace

TEST_F(SansServeur, PlayingReturnsAtOnceAndStopsCleanly) {
    QtSounds sons;
    for (const QString& nom :
         {res::sonBien, res::sonEncore, res::consignePlacer, res::consigneEcrire}) {
        QElapsedTimer t;
        t.start();
        sons.play(nom);
        EXPECT_LT(t.elapsed(), 500) << nom.toStdString();
    }
    // The event loop runs on with no error and no box; stopping leaves nothing playing.
    QTest::qWait(1500);
    sons.stop();
    for (const QString& nom : {res::sonBien, res::consigneEcrire})
        EXPECT_FALSE(sons.isPlaying(nom)) << nom.toStdString();
}

TEST_F(SansServeur, ASeriesWithSoundsOnShowsNoErrorAndAnswersAtOnce) {
    QtSounds sons;
    ecrireFichier(fiche(QStringLiteral("Zoé")), "*_*\n2\nTes r\xc3\xa9sultats :\n");
    form = std::make_unique<TForm1>(fakes.avec(sons), ressources());
    form->show();
    ASSERT_TRUE(form->etat().sonsActifs);
    form->ui().ComboBox1->setCurrentIndex(form->ui().ComboBox1->findText(QStringLiteral("Zoé")));
    form->ui().BitBtn1->click(); // the instruction is played with its box
    QTest::mouseClick(form->ui().CommenceImg, Qt::LeftButton);
    // Five wrong ("encore") and five right ("bien") answers, timed with the sounds
    // on and off in turn: no wait for a server shows beside the answers' own cost.
    auto repondre = [&] {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 5; ++i) {
            form->ui().Edit1->setText(QStringLiteral("0"));
            QTest::keyClick(form->ui().Edit1, Qt::Key_Return);
            form->ui().Edit1->setText(QString::number(form->etat().nombreCible));
            QTest::keyClick(form->ui().Edit1, Qt::Key_Return);
        }
        return t.elapsed();
    };
    // The sounds on or off as the menu sets them.
    auto sonsActifs = [&](bool actifs) {
        if (form->MenuSons->isChecked() != actifs)
            form->MenuSons->trigger();
        ASSERT_EQ(form->etat().sonsActifs, actifs);
    };
    qint64 avec = 0, sans = 0;
    for (int tour = 0; tour < 3; ++tour) {
        sonsActifs(true);
        avec += repondre();
        sonsActifs(false);
        sans += repondre();
    }
    sonsActifs(true);
    EXPECT_LT(avec, 2 * sans + 300) << "sounds on " << avec << " ms, off " << sans << " ms";
    QTest::mouseClick(form->ui().Image3, Qt::LeftButton);
    EXPECT_EQ(form->etat().points, 30);
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
    form.reset();
}

namespace {

// A WAV file of `data` with the given format fields, and chunks put before its data.
QByteArray wav(quint16 codage, quint16 voies, quint32 taux, quint16 bits, const QByteArray& data,
               const QByteArray& avant = {}) {
    auto le = [](quint32 v, int octets) {
        QByteArray b;
        for (int i = 0; i < octets; ++i)
            b += char((v >> (8 * i)) & 0xff);
        return b;
    };
    QByteArray fmt = "fmt " + le(16, 4) + le(codage, 2) + le(voies, 2) + le(taux, 4) +
                     le(taux * voies * bits / 8, 4) + le(voies * bits / 8, 2) + le(bits, 2);
    QByteArray corps = "WAVE" + fmt + avant + "data" + le(quint32(data.size()), 4) + data;
    return "RIFF" + le(quint32(corps.size()), 4) + corps;
}

} // namespace

TEST(LectureWav, TheEmbeddedSoundsAreReadWithTheirLength) {
    const struct {
        QString nom;
        double secondes;
    } cas[] = {{res::sonBien, 1.033},
               {res::sonEncore, 2.972},
               {res::consignePlacer, 3.587},
               {res::consigneEcrire, 5.074}};
    for (const auto& c : cas) {
        QFile f(ResourceTable::cheminCatalogue(c.nom));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.nom.toStdString();
        const QtSounds::Samples s = QtSounds::readWav(f.readAll());
        EXPECT_EQ(s.rate, 44100) << c.nom.toStdString();
        EXPECT_EQ(s.channels, 1);
        EXPECT_EQ(s.bits, 16);
        EXPECT_NEAR(s.durationUs() / 1e6, c.secondes, 0.001) << c.nom.toStdString();
    }
}

TEST(LectureWav, OddChunksAreSkippedAndWhatCannotBePlayedGivesNothing) {
    const QByteArray pcm("\x01\x02\x03\x04", 4);
    // A chunk of odd size is padded to an even one before the next.
    const QtSounds::Samples stereo =
        QtSounds::readWav(wav(1, 2, 22050, 8, pcm, QByteArray("LIST\x03\0\0\0abc\0", 12)));
    EXPECT_EQ(stereo.data, pcm);
    EXPECT_EQ(stereo.channels, 2);
    EXPECT_EQ(stereo.rate, 22050);
    EXPECT_EQ(stereo.bits, 8);

    const struct {
        const char* quoi;
        QByteArray fichier;
    } illisibles[] = {
        {"empty", {}},
        {"not RIFF", QByteArray("RIFX") + wav(1, 1, 44100, 16, pcm).mid(4)},
        {"floating point", wav(3, 1, 44100, 32, pcm)},
        {"24-bit", wav(1, 1, 44100, 24, QByteArray(6, '\1'))},
        {"no samples", wav(1, 1, 44100, 16, {})},
        {"cut short", wav(1, 1, 44100, 16, pcm).chopped(2)},
        {"no format", QByteArray("RIFF\x0c\0\0\0WAVEdata\x04\0\0\0", 20) + pcm},
    };
    for (const auto& c : illisibles)
        EXPECT_TRUE(QtSounds::readWav(c.fichier).data.isEmpty()) << c.quoi;
}
