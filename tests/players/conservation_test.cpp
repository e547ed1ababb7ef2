// How long the journals are kept: the class's setting in its file, and the
// lines older than that cut from every journal at start-up.
#include "players/conservation.h"
#include "players/journal.h"
#include "players/stockage.h"
#include "services/services.h"
#include "tests/support/cas.h"
#include "tests/support/repertoire_temporaire.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace players;

namespace {

class Horloge : public Clock {
public:
    explicit Horloge(QDate jour) : jour_(jour) {}
    QDate today() const override { return jour_; }
    qint64 currentSecs() const override { return QDateTime(jour_, QTime(9, 0)).toSecsSinceEpoch(); }

private:
    QDate jour_;
};

struct CasElagage {
    const char* nom;
    const char* avant;
    const char* apres;
    int retirees;
};

class Elagage : public ::testing::TestWithParam<CasElagage> {};

// Guards against a cut that takes a recent line, keeps an old one, or
// touches the bytes of what it keeps. The limit is 2025-12-18T00:00:00.
TEST_P(Elagage, CutsTheOldLinesAndKeepsTheOthersByteForByte) {
    const QDateTime limite = limiteConservation(QDate(2026, 12, 18), 12);
    int retirees = -1;
    const QByteArray apres = elaguerJournal(GetParam().avant, limite, &retirees);
    EXPECT_EQ(apres, QByteArray(GetParam().apres));
    EXPECT_EQ(retirees, GetParam().retirees);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cas, Elagage, ::testing::Values(
    CasElagage{"oldAndRecent",
        "2025-01-02T10:00:00;3;7;7;0.1.2;4.2;juste\n2026-03-01T10:31:07;3;7;2;0.0.2;4.2;cinq\n",
        "2026-03-01T10:31:07;3;7;2;0.0.2;4.2;cinq\n", 1},
    CasElagage{"theLimitItselfIsKept",
        "2025-12-17T23:59:59;1;1;1;;1.0;juste\n2025-12-18T00:00:00;1;1;1;;1.0;juste\n",
        "2025-12-18T00:00:00;1;1;1;;1.0;juste\n", 1},
    CasElagage{"aSeriesMarkIsCutByItsDate",
        "2024-05-01T09:00:00;serie;debut\n2026-05-01T09:00:00;serie;debut\n",
        "2026-05-01T09:00:00;serie;debut\n", 1},
    CasElagage{"aFirstFieldThatIsNoDateIsKept",
        "texte libre\n2024-13-01T10:00:00;x\n2024-1-01T10:00:00;x\n;2020-01-01T10:00:00\n",
        "texte libre\n2024-13-01T10:00:00;x\n2024-1-01T10:00:00;x\n;2020-01-01T10:00:00\n", 0},
    CasElagage{"oddBytesAndCarriageReturnsKept",
        "2026-06-01T10:00:00;\xff\xfe\r\n2020-06-01T10:00:00;\xff\r\n",
        "2026-06-01T10:00:00;\xff\xfe\r\n", 1},
    CasElagage{"aLastLineCutShortIsJudgedToo",
        "2026-06-01T10:00:00;1;2;2\n2020-06-01T10:00:00;1;",
        "2026-06-01T10:00:00;1;2;2\n", 1},
    CasElagage{"empty", "", "", 0}),
    cas::nomDuCas);
// clang-format on

struct CasReglage {
    const char* nom;
    const char* fichier;
    int mois;           // what it reads
    const char* apres6; // the file once 6 months are chosen
};

class ReglageClasse : public ::testing::TestWithParam<CasReglage> {};

// Guards against a setting that reads what it should not, or a write that
// loses another line of the class's file.
TEST_P(ReglageClasse, ReadsTheMonthsAndChangesOnlyItsOwnLine) {
    EXPECT_EQ(conservationDe(GetParam().fichier), GetParam().mois);
    EXPECT_EQ(avecReglage(GetParam().fichier, "journal", "6"), QByteArray(GetParam().apres6));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cas, ReglageClasse, ::testing::Values(
    CasReglage{"noFile", "", 12, "journal=6\n"},
    CasReglage{"sixMonths", "journal=6\n", 6, "journal=6\n"},
    CasReglage{"aValueNotOffered", "journal=5\n", 12, "journal=6\n"},
    CasReglage{"notANumber", "journal=douze\n", 12, "journal=6\n"},
    CasReglage{"otherLinesKeptInPlace", "image=ours\njournal=24\nautre=1", 24,
               "image=ours\njournal=6\nautre=1\n"},
    CasReglage{"aKeyThatOnlyStartsTheSame", "journaux=3\n", 12, "journaux=3\njournal=6\n"}),
    cas::nomDuCas);
// clang-format on

class Conservation : public RepertoireTemporaire {
protected:
    void SetUp() override {
        RepertoireTemporaire::SetUp();
        creerDossiers();
        ASSERT_TRUE(QDir().mkpath(dossierEleves + QStringLiteral("Journal")));
        ASSERT_TRUE(QDir().mkpath(dossierEleves + QStringLiteral("Archives/Journal")));
    }
};

const QByteArray ancienne("2024-01-02T10:00:00;3;7;7;0.1.2;4.2;juste\n");
const QByteArray recente("2026-11-02T10:00:00;3;7;2;0.0.2;4.2;cinq-pour-un\n");

TEST_F(Conservation, TheSettingIsKeptInTheClassFileWithItsOtherLines) {
    ecrire(cheminReglagesClasse(), "image=ours\n");
    EXPECT_EQ(lireConservationJournal(), 12);
    fixerConservationJournal(3);
    EXPECT_EQ(lireConservationJournal(), 3);
    EXPECT_EQ(lire(cheminReglagesClasse()), "image=ours\njournal=3\n");
    EXPECT_FALSE(messageDe([] { fixerConservationJournal(7); }).isEmpty());
    EXPECT_EQ(lireConservationJournal(), 3);
}

// Guards against a clean-up that forgets the archives, cuts with the
// default rather than the class's choice, or changes a recent line.
TEST_F(Conservation, CutsEveryJournalOfTheClassAndOfTheArchives) {
    ecrire(cheminJournal(QStringLiteral("Emma")), ancienne + recente);
    ecrire(cheminJournal(Emplacement{QStringLiteral("Léo"), true}), ancienne + ancienne);
    ecrire(cheminJournal(QStringLiteral("Inès")), recente);
    ecrire(cheminReglagesClasse(), "journal=24\n");
    const QByteArray deuxAns("2025-01-02T10:00:00;1;1;1;;1.0;juste\n");
    ecrire(cheminJournal(QStringLiteral("Noé")), deuxAns);

    const BilanConservation bilan = appliquerConservation(Horloge(QDate(2026, 12, 18)));
    EXPECT_EQ(lire(cheminJournal(QStringLiteral("Emma"))), recente);
    EXPECT_EQ(lire(cheminJournal(Emplacement{QStringLiteral("Léo"), true})), QByteArray());
    EXPECT_EQ(lire(cheminJournal(QStringLiteral("Inès"))), recente);
    EXPECT_EQ(lire(cheminJournal(QStringLiteral("Noé"))), deuxAns); // 24 months kept
    EXPECT_EQ(bilan.journaux, 2);
    EXPECT_EQ(bilan.lignes, 3);
    EXPECT_TRUE(bilan.erreurs.isEmpty()) << bilan.erreurs.join(QLatin1Char('\n')).toStdString();
}

// Guards against a start-up that waits for a copy appending to a journal
// (the window would freeze on a share), or writes over its line.
TEST_F(Conservation, AJournalBeingWrittenIsLeftForTheNextStartUpWithoutWaiting) {
    ecrire(cheminJournal(QStringLiteral("Emma")), ancienne + recente);
    ecrire(cheminJournal(QStringLiteral("Léo")), ancienne);
    const VerrouFichiers autreCopie(VerrouFichiers::deEleve(QStringLiteral("Emma")),
                                    cheminFiche(QStringLiteral("Emma")), QStringLiteral("Emma"));
    QElapsedTimer chrono;
    chrono.start();
    const BilanConservation bilan = appliquerConservation(Horloge(QDate(2026, 12, 18)));
    EXPECT_LT(chrono.elapsed(), 2000);
    EXPECT_EQ(lire(cheminJournal(QStringLiteral("Emma"))), ancienne + recente);
    EXPECT_EQ(bilan.laisses, QStringList{cheminJournal(QStringLiteral("Emma"))});
    EXPECT_EQ(lire(cheminJournal(QStringLiteral("Léo"))), QByteArray());
}

// Guards against a clean-up that rewrites through a link another pupil's
// file or one outside the class.
TEST_F(Conservation, AJournalThatIsALinkIsLeftAlone) {
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("dehors")));
    ecrire(QStringLiteral("dehors/notes"), ancienne);
    ASSERT_TRUE(QFile::link(QDir::current().absoluteFilePath(QStringLiteral("dehors/notes")),
                            cheminJournal(QStringLiteral("Emma"))));
    appliquerConservation(Horloge(QDate(2026, 12, 18)));
    EXPECT_EQ(lire(QStringLiteral("dehors/notes")), ancienne);
}

} // namespace
