// The game without any sound server or device: the real sound service stays
// silent, reports no error and never holds up an answer. The sound system is
// pointed at a socket that does not exist before it is first used.
#include "app/qtservices.h"
#include "app/resourcenames.h"
#include "tests/support/formfixture.h"
#include "ui_tform1.h"

#include <QElapsedTimer>
#include <QSoundEffect>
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

TEST_F(SansServeur, playingReturnsAtOnceAndStopsCleanly) {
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

TEST_F(SansServeur, aSeriesWithSoundsOnShowsNoErrorAndAnswersAtOnce) {
    QtSounds sons;
    ecrireFichier(fiche(QStringLiteral("Zoé")), "*_*\n2\nTes r\xc3\xa9sultats :\n");
    form = std::make_unique<TForm1>(
        Services{fakes.dialogs, fakes.clock, fakes.random, sons, fakes.lifecycle}, ressources());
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
