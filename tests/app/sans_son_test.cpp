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

TEST_F(SansServeur, playingReturnsAtOnceAndNothingIsHeard) {
    QtSounds sons;
    for (const QString& nom :
         {res::sonBien, res::sonEncore, res::consignePlacer, res::consigneEcrire}) {
        QElapsedTimer t;
        t.start();
        sons.play(nom);
        EXPECT_LT(t.elapsed(), 500) << nom.toStdString();
    }
    QTest::qWait(1500);
    for (const QString& nom : {res::sonBien, res::sonEncore, res::consignePlacer}) {
        EXPECT_FALSE(sons.effect(nom)->isPlaying()) << nom.toStdString();
        EXPECT_FALSE(sons.isPlaying(nom)) << nom.toStdString();
    }
    sons.stop();
}

TEST_F(SansServeur, aSeriesWithSoundsOnShowsNoErrorAndAnswersAtOnce) {
    QtSounds sons;
    ecrireFichier(fiche(QStringLiteral("Zoé")), "*_*\n2\nTes r\xc3\xa9sultats :\n");
    form = std::make_unique<TForm1>(
        Services{fakes.dialogs, fakes.clock, fakes.random, sons, fakes.lifecycle}, ressources());
    form->show();
    ASSERT_TRUE(form->sonsActifs);
    form->ui().ComboBox1->setCurrentIndex(form->ui().ComboBox1->findText(QStringLiteral("Zoé")));
    form->ui().BitBtn1->click(); // the instruction is played with its box
    QTest::mouseClick(form->ui().CommenceImg, Qt::LeftButton);
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        QTest::keyClicks(form->ui().Edit1, QStringLiteral("0"));
        QTest::keyClick(form->ui().Edit1, Qt::Key_Return); // wrong: "encore"
        form->ui().Edit1->setText(QString::number(form->nombreCible));
        QTest::keyClick(form->ui().Edit1, Qt::Key_Return); // right: "bien"
        EXPECT_LT(t.elapsed(), 500);
    }
    QTest::mouseClick(form->ui().Image3, Qt::LeftButton);
    EXPECT_EQ(form->points, 5);
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
    form.reset();
}
