// The sounds and the class summary as the program has them: modules loaded
// at first use from the folder they are built or installed in, which this
// test program (like the game) does not link.
#include "app/modules.h"
#include "players/fiche.h"
#include "tests/support/dossiertravail.h"
#include "tests/support/fakes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QStringList construits{QStringLiteral(TARVELO_MODULES_CONSTRUITS)};

// Whether a library whose file name holds `nom` is mapped in this process.
bool charge(const char* nom) {
    QFile cartes(QStringLiteral("/proc/self/maps"));
    return cartes.open(QIODevice::ReadOnly) && cartes.readAll().contains(nom);
}

QList<QWidget*> fenetresBilan(QWidget& parent) {
    QList<QWidget*> fenetres;
    for (QWidget* w : parent.findChildren<QWidget*>(QStringLiteral("BilanWindow")))
        if (w->isWindow())
            fenetres << w;
    return fenetres;
}

class Modules : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier.valide());
        // No sound server: the sounds' module loads and stays silent.
        qputenv("PULSE_SERVER", "unix:" TARVELO_SERVEUR_ABSENT "/native");
        qputenv("PULSE_CLIENTCONFIG", TARVELO_SERVEUR_ABSENT "/client.conf");
        QDir().mkpath(players::dossierEleves);
        QFile fiche(players::cheminFiche(QStringLiteral("Zoé")));
        ASSERT_TRUE(fiche.open(QIODevice::WriteOnly));
        fiche.write("*_*\n2\nTes r\xc3\xa9sultats :\n3-2-25->Niveau 1 : 26 points.\n");
    }

    DossierTravail dossier;
    FakeDialogs dialogues;
    FakeClock horloge;
};

TEST_F(Modules, SoundsLoadQtMultimediaAtTheFirstSoundAndNotBefore) {
    LazySounds sons(construits);
    EXPECT_FALSE(charge("libQt6Multimedia"));
    EXPECT_FALSE(sons.isPlaying(QStringLiteral("bien")));
    sons.stop(); // nothing to stop, nothing loaded
    EXPECT_FALSE(charge("libQt6Multimedia"));

    sons.play(QStringLiteral("bien"));
    EXPECT_TRUE(sons.loaded());
    EXPECT_TRUE(charge("libtarvelo-sons.so"));
    EXPECT_TRUE(charge("libQt6Multimedia"));
    sons.stop();
    EXPECT_FALSE(sons.isPlaying(QStringLiteral("bien")));
    EXPECT_FALSE(charge("libQt6Charts"));
}

TEST_F(Modules, TheSummaryLoadsChartsAndPrintingWhenItOpensAndOpensOnce) {
    LazyClassSummary bilan(construits);
    QWidget jeu;
    EXPECT_FALSE(charge("libQt6Charts"));
    EXPECT_FALSE(charge("libQt6PrintSupport"));

    bilan.open(&jeu, dialogues, horloge, {});
    EXPECT_TRUE(bilan.loaded());
    EXPECT_TRUE(charge("libQt6Charts"));
    EXPECT_TRUE(charge("libQt6PrintSupport"));
    ASSERT_EQ(fenetresBilan(jeu).size(), 1);
    QWidget* fenetre = fenetresBilan(jeu).front();
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Bilan de la classe"));
    EXPECT_TRUE(fenetre->isVisible());

    fenetre->close();
    bilan.open(&jeu, dialogues, horloge, {});
    EXPECT_EQ(fenetresBilan(jeu).size(), 1);
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_TRUE(dialogues.messages.isEmpty());
    EXPECT_FALSE(charge("libQt6Multimedia"));
}

TEST_F(Modules, TheSummaryModuleWritesTheSheet) {
    LazyClassSummary bilan(construits);
    EXPECT_EQ(bilan.write(dossier.filePath(QStringLiteral("bilan.csv"))), 0);
    QFile csv(dossier.filePath(QStringLiteral("bilan.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(csv.readAll()).contains(QStringLiteral("Zoé")));
    EXPECT_EQ(bilan.write(dossier.filePath(QStringLiteral("bilan.txt"))), 1);
}

// A folder without the modules, and one whose module is not one (a file cut
// short, say): the game plays on without sounds, the teacher is told why the
// summary does not open, and "--bilan" fails with code 1.
TEST_F(Modules, WithoutItsModuleTheGameIsSilentAndTheSummarySaysWhy) {
    QTemporaryDir vide;
    QTemporaryDir abime;
    ASSERT_TRUE(vide.isValid() && abime.isValid());
    for (const char* nom : {"libtarvelo-sons.so", "libtarvelo-bilan.so"}) {
        QFile f(abime.filePath(QLatin1String(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x7f"
                "ELF cut short");
    }
    struct Cas {
        const char* quoi;
        QStringList dossiers;
        QString explication;
    };
    const Cas cas[] = {
        {"absent",
         {vide.path()},
         QStringLiteral("«\u00A0libtarvelo-bilan.so\u00A0» n'est dans aucun")},
        {"abime", {abime.path()}, abime.filePath(QStringLiteral("libtarvelo-bilan.so"))},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        LazySounds sons(c.dossiers);
        sons.play(QStringLiteral("bien"));
        EXPECT_FALSE(sons.loaded());
        EXPECT_FALSE(sons.isPlaying(QStringLiteral("bien")));
        sons.stop();

        LazyClassSummary bilan(c.dossiers);
        QWidget jeu;
        dialogues.messages.clear();
        bilan.open(&jeu, dialogues, horloge, {});
        EXPECT_FALSE(bilan.loaded());
        EXPECT_TRUE(fenetresBilan(jeu).isEmpty());
        ASSERT_EQ(dialogues.messages.size(), 1);
        EXPECT_TRUE(dialogues.messages[0].startsWith(
            QStringLiteral("Le bilan de la classe ne peut pas s'ouvrir : son module n'est pas "
                           "installé avec le jeu.")))
            << dialogues.messages[0].toStdString();
        EXPECT_TRUE(dialogues.messages[0].contains(c.explication))
            << dialogues.messages[0].toStdString();
        EXPECT_EQ(bilan.write(dossier.filePath(QStringLiteral("bilan.csv"))), 1);
        EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("bilan.csv"))));
    }
    EXPECT_FALSE(charge("libQt6Multimedia"));
    EXPECT_FALSE(charge("libQt6Charts"));
}

// A module of another kind under the summary's name (the sounds' module here,
// as an older version's would be) is read but never run.
TEST_F(Modules, AModuleOfAnotherInterfaceIsNotRun) {
    QTemporaryDir autre;
    ASSERT_TRUE(autre.isValid());
    ASSERT_TRUE(QFile::copy(construits[0] + QStringLiteral("/libtarvelo-sons.so"),
                            autre.filePath(QStringLiteral("libtarvelo-bilan.so"))));
    LazyClassSummary bilan({autre.path()});
    QWidget jeu;
    bilan.open(&jeu, dialogues, horloge, {});
    EXPECT_FALSE(bilan.loaded());
    ASSERT_EQ(dialogues.messages.size(), 1);
    EXPECT_TRUE(dialogues.messages[0].contains(QStringLiteral("est un module d'une autre version")))
        << dialogues.messages[0].toStdString();
    EXPECT_FALSE(charge("libQt6Multimedia"));
}

// A broken module or one of another kind in the first folder does not hide a
// good one in the next.
TEST_F(Modules, AGoodModuleInALaterFolderIsFound) {
    QTemporaryDir abime;
    QTemporaryDir autre;
    ASSERT_TRUE(abime.isValid() && autre.isValid());
    QFile f(abime.filePath(QStringLiteral("libtarvelo-bilan.so")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a library");
    f.close();
    ASSERT_TRUE(QFile::copy(construits[0] + QStringLiteral("/libtarvelo-sons.so"),
                            autre.filePath(QStringLiteral("libtarvelo-bilan.so"))));
    LazyClassSummary bilan(QStringList{abime.path(), autre.path()} + construits);
    EXPECT_EQ(bilan.write(dossier.filePath(QStringLiteral("bilan.csv"))), 0);
    EXPECT_TRUE(bilan.loaded());
}

} // namespace
