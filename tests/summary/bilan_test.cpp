// The class summary over a small class on disk: figures per pupil, the
// table model and its sorting, and the CSV bytes.
#include "players/journal.h"
#include "players/stockage.h"
#include "summary/bilan.h"
#include "summary/bilanmodele.h"
#include "tests/summary/classe_exemple.h"
#include "tests/support/cas.h"
#include "tests/support/repertoire_temporaire.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <unistd.h>
#include <vector>

using namespace players;
using namespace summary;

namespace {

// Builds a record with one series a day from 1 January 2024, in the order given, so the last pair
// is also the most recent series. The name is a placeholder: a test that looks at names sets its
// own afterwards, as the sorting test below does.
BilanEleve avecPoints(std::initializer_list<std::pair<int, int>> niveauxEtPoints) {
    BilanEleve e;
    e.prenom = QStringLiteral("x");
    QDate jour(2024, 1, 1);
    for (const auto& [niveau, points] : niveauxEtPoints) {
        e.series.append(Resultat{jour, niveau, points});
        jour = jour.addDays(1);
    }
    return e;
}

// --- Figures of one pupil ----------------------------------------------------

struct CasTendance {
    // Becomes the end of the test's name, so googletest wants it unique and made of letters,
    // digits or underscores.
    const char* nom;
    std::vector<int> points;
    // Empty when there is no trend to give, as with no series or a single one; a flat run of
    // scores gives 0.0 instead.
    std::optional<double> attendue;
    // Googletest finds this by argument-dependent lookup. Without it, a failure would show the raw
    // bytes of the structure instead of the case's name.
    friend void PrintTo(const CasTendance& c, std::ostream* os) { *os << c.nom; }
};

class Tendance : public ::testing::TestWithParam<CasTendance> {};

TEST_P(Tendance, IsThePointsGainedPerSeriesOverTheLastFive) {
    BilanEleve e;
    QDate jour(2024, 1, 1);
    // All the series carry the same date, so "the last five" can only mean the last five in the
    // list, not the five latest days.
    for (int p : GetParam().points)
        e.series.append(Resultat{jour, 1, p});
    EXPECT_EQ(e.tendance(), GetParam().attendue);
}

// The expected values are those of a straight line fitted by least squares. In
// onlyTheLastFiveCount the scores kept are 0, 10, 10, 10, 10: weighted by -2, -1, 0, 1, 2 they sum
// to 20, and 20 / 10 gives 2.0. The first and last scores alone would give 10 / 4 = 2.5.
INSTANTIATE_TEST_SUITE_P(
    Series, Tendance,
    ::testing::Values(CasTendance{"none", {}, std::nullopt},
                      CasTendance{"oneSeries", {20}, std::nullopt},
                      CasTendance{"twoSeriesDown", {30, 10}, -20.0},
                      CasTendance{"steadyClimb", {10, 12, 14, 16, 18}, 2.0},
                      CasTendance{"flatIsZeroNotMinusZero", {15, 15, 15}, 0.0},
                      CasTendance{"onlyTheLastFiveCount", {30, 30, 30, 0, 10, 10, 10, 10}, 2.0},
                      CasTendance{"roundedToATenth", {10, 11, 11}, 0.5}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(BilanEleve, LevelsPassedAreTheLevelsWithTwentyOnePointsOnceEach) {
    // No pass mark is set, so the default of 21 applies: 20 points at level 3 fall one short, 21
    // at level 2 are just enough, and level 1 appears once although it was passed with 25 and with
    // 22. The closing series without a point still counts as the last one played.
    const BilanEleve e = avecPoints({{3, 20}, {1, 25}, {2, 21}, {1, 22}, {4, 0}});
    EXPECT_EQ(e.niveauxPasses(), (QList<int>{1, 2}));
    EXPECT_EQ(e.meilleurScore(), 25);
    EXPECT_EQ(e.derniere()->niveau, 4);
}

// A whole number drops its decimal, so 2.0 reads "+2" and not "+2,0", and zero takes no sign.
TEST(BilanEleve, FrenchNumbersKeepTheirSignAndComma) {
    EXPECT_EQ(nombreSigne(1.5), QStringLiteral("+1,5"));
    EXPECT_EQ(nombreSigne(-0.3), QStringLiteral("-0,3"));
    EXPECT_EQ(nombreSigne(2.0), QStringLiteral("+2"));
    EXPECT_EQ(nombreSigne(0.0), QStringLiteral("0"));
}

// --- What the journal's series marks add -----------------------------------------

struct CasSansPoint {
    const char* nom;
    // A series that ended without a point leaves no line in the record, so these hold points in
    // every case. The zeros expected in the result come from the journal's marks.
    std::vector<Resultat> fiche; // the record's series
    const char* journal;
    std::vector<std::pair<int, int>> series; // level and points, oldest first
    // Whether the pupil counts as stuck once record and journal are put together.
    bool bloque;
};

// Two days in a row, so that a journal can begin the day after the record's last series.
const QDate lundi(2026, 12, 14);
const QDate mardi(2026, 12, 15);

// A start mark gives the level; an end mark gives the level, the points and the seconds, 154 from
// 10:00:00 to 10:02:34. In the second case the journal holds series of 10, 0 and 12 points. Those
// of 10 and 12 are in the record already and must not be added twice, while the 0 goes between
// them. That makes three series under 21 points at level 3, hence stuck; the third case has just
// two and is not.
const CasSansPoint casSansPoint[] = {
    {"aJournalWithoutMarksChangesNothing",
     {{mardi, 3, 10}, {mardi, 3, 12}},
     "2026-12-15T10:00:00;3;7;7;;3.0;juste\n"
     "2026-12-15T10:10:00;3;7;3;;3.0;cinq\n",
     {{3, 10}, {3, 12}},
     false},
    {"aSeriesWithNoPointGoesBetweenThoseOfItsDay",
     {{mardi, 3, 10}, {mardi, 3, 12}},
     "2026-12-15T10:00:00;debut-serie;3\n"
     "2026-12-15T10:00:05;3;7;7;;3.0;juste\n"
     "2026-12-15T10:02:34;fin-serie;3;10;154\n"
     "2026-12-15T10:03:00;debut-serie;3\n"
     "2026-12-15T10:05:34;fin-serie;3;0;154\n"
     "2026-12-15T10:06:00;debut-serie;3\n"
     "2026-12-15T10:06:05;3;7;7;;3.0;juste\n"
     "2026-12-15T10:08:34;fin-serie;3;12;154\n",
     {{3, 10}, {3, 0}, {3, 12}},
     true}, // three series under 21 points at level 3
    {"aSeriesWithNoPointAfterTheRecordsDays",
     {{lundi, 3, 10}},
     "2026-12-15T10:03:00;debut-serie;3\n"
     "2026-12-15T10:05:34;fin-serie;3;0;154\n",
     {{3, 10}, {3, 0}},
     false},
    {"threeSeriesWithNoPointAreStuck",
     {},
     "2026-12-15T10:00:00;debut-serie;2\n"
     "2026-12-15T10:00:09;2;7;3;;3.0;cinq\n"
     "2026-12-15T10:02:34;fin-serie;2;0;154\n"
     "2026-12-15T10:03:00;debut-serie;2\n"
     "2026-12-15T10:05:34;fin-serie;2;0;154\n"
     "2026-12-15T10:06:00;debut-serie;2\n"
     "2026-12-15T10:08:34;fin-serie;2;0;154\n",
     {{2, 0}, {2, 0}, {2, 0}},
     true},
    // Left (the window closed, the power cut): neither a series played nor a
    // reason to call her stuck.
    {"aSeriesLeftWithNoPointIsNotCounted",
     {{mardi, 2, 12}, {mardi, 2, 13}},
     "2026-12-15T10:00:00;debut-serie;2\n"
     "2026-12-15T10:00:09;2;7;3;;3.0;cinq\n",
     {{2, 12}, {2, 13}},
     false},
};

class SansPoint : public ::testing::TestWithParam<CasSansPoint> {};

TEST_P(SansPoint, IsASeriesAtItsPlaceAndCountsForStuck) {
    const CasSansPoint& c = GetParam();
    BilanEleve e;
    e.prenom = QStringLiteral("Zoé");
    // This level is the same for every case, yet threeSeriesWithNoPointAreStuck is stuck at level
    // 2. Being stuck therefore follows the levels of the series played, not the level stored here.
    e.niveau = 3;
    for (const Resultat& r : c.fiche)
        e.series.append(r);
    // The record's series have to be in place first, because the journal's series without points
    // are slotted in among them.
    ajouterJournal(e, lireJournalComplet(c.journal));
    std::vector<std::pair<int, int>> lues;
    for (const Resultat& r : e.series)
        lues.emplace_back(r.niveau, r.points);
    EXPECT_EQ(lues, c.series);
    EXPECT_EQ(e.bloque(), c.bloque);
    // Compares two booleans, so it fails both when a stuck pupil lacks the remark and when a pupil
    // who is not stuck gets it.
    EXPECT_EQ(e.remarque().startsWith(QStringLiteral("Bloqué au niveau ")), c.bloque)
        << e.remarque().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Journaux, SansPoint, ::testing::ValuesIn(casSansPoint), cas::nomDuCas);

TEST(TempsDeJeu, AddsTheSeriesOfTheLastSevenDaysAndNamesTheLastSitting) {
    BilanEleve e;
    ajouterJournal(e,
                   lireJournalComplet(
                       // Eight days before: out of the week.
                       "2026-12-07T10:00:00;debut-serie;1\n"
                       "2026-12-07T10:10:00;fin-serie;1;5;600\n"
                       // A journal older than the marks: from before the first answer to the last.
                       "2026-12-09T10:00:00;1;7;7;;3.0;juste\n"
                       "2026-12-09T10:02:57;1;7;7;;3.0;juste\n"
                       "2026-12-15T10:00:00;debut-serie;1\n"
                       "2026-12-15T10:02:34;fin-serie;1;0;154\n"
                       // Left after 10 s.
                       "2026-12-15T11:00:00;debut-serie;1\n"
                       "2026-12-15T11:00:10;1;7;3;;3.0;cinq\n"));
    // The seven days include the one asked for, here 9 to 15 December. The unmarked journal of the
    // 9th gives 177 s between its two answers plus the 3.0 s of the first one, 180 in all. The
    // series that was left runs from its start mark to its last answer, 10 s: it counts as time
    // although it does not count as a series played.
    EXPECT_EQ(e.tempsDeJeu(QDate(2026, 12, 15)), 180 + 154 + 10);
    // Asked for the 13th, the week starts on the 7th, so the 600 s come in, and what was played on
    // the 15th is left out because it lies after the day asked for.
    EXPECT_EQ(e.tempsDeJeu(QDate(2026, 12, 13)), 600 + 180);
    // A sitting is a whole day's play: 154 s and 10 s are added although the two series start an
    // hour apart.
    EXPECT_EQ(e.derniereSeance(), (std::pair{QDate(2026, 12, 15), 164}));
    EXPECT_EQ(BilanEleve{}.derniereSeance(), std::nullopt);
}

TEST(TempsDeJeu, ReadsInMinutesThenHours) {
    // Seconds are rounded to the nearest minute before the unit is chosen. 3570 s are 59.5
    // minutes, which round to 60 and so read "1 h 00", never "60 min". After the hours, minutes
    // take two digits.
    const std::vector<std::pair<int, QString>> cas{{0, "0 min"},
                                                   {29, "0 min"},
                                                   {30, "1 min"},
                                                   {25 * 60, "25 min"},
                                                   {3570, "1 h 00"},
                                                   {65 * 60, "1 h 05"},
                                                   {(10 * 60 + 42) * 60, "10 h 42"}};
    for (const auto& [secondes, texte] : cas)
        EXPECT_EQ(texteTempsDeJeu(secondes), texte) << secondes;
    EXPECT_EQ(texteSeance({QDate(2026, 12, 15), 164}), QStringLiteral("15/12/2026, 3 min"));
}

// Guards against the child who needs help most being lost among the remarks:
// sorted by the remark, the stuck pupils come first, the lowest level first.
TEST(TriRemarque, PutsTheStuckPupilsFirstTheLowestLevelFirst) {
    const auto eleve = [](const char* nom, std::initializer_list<std::pair<int, int>> series) {
        BilanEleve e = avecPoints(series);
        e.prenom = QString::fromUtf8(nom);
        return e;
    };
    BilanModele modele;
    // Cléa, stuck at level 4, is placed before Dan, stuck at level 2, so keeping the order of the
    // list would not pass.
    modele.setClasse({eleve("Ana", {{1, 25}}), eleve("Bob", {}),
                      eleve("Cléa", {{4, 3}, {4, 5}, {4, 2}}),
                      eleve("Dan", {{2, 3}, {2, 5}, {2, 2}})});
    BilanTri tri;
    tri.setSourceModel(&modele);
    tri.sort(static_cast<int>(Colonne::Remarque), Qt::AscendingOrder);
    QStringList noms, remarques;
    // Rows are read through the sorting proxy, since sorting it leaves the rows of the model
    // underneath where they were.
    for (int r = 0; r < tri.rowCount(); ++r) {
        noms << tri.index(r, static_cast<int>(Colonne::Prenom)).data().toString();
        remarques << tri.index(r, static_cast<int>(Colonne::Remarque)).data().toString();
    }
    EXPECT_EQ(noms, (QStringList{"Dan", "Cléa", "Bob", "Ana"}));
    // After the stuck pupils comes the one who never played, and the empty remark goes last.
    // Sorting the texts alphabetically would put "aucune série jouée" ahead of the two "Bloqué"
    // remarks.
    EXPECT_EQ(remarques,
              (QStringList{"Bloqué au niveau 2", "Bloqué au niveau 4", "aucune série jouée", ""}));
    // Their names stand out in the table even when the remark is out of sight.
    QList<bool> bloques;
    for (int r = 0; r < tri.rowCount(); ++r)
        bloques << tri.index(r, 0).data(BilanModele::RoleBloque).toBool();
    EXPECT_EQ(bloques, (QList<bool>{true, true, false, false}));
}

// --- The class on disk ---------------------------------------------------------

class BilanClasse : public RepertoireTemporaire {
protected:
    void SetUp() override {
        // The students folder is a relative path, so the class is written below whatever folder is
        // current at this point. That is why the base's set-up goes first.
        RepertoireTemporaire::SetUp();
        creerClasseExemple();
    }
};

TEST_F(BilanClasse, ListsEveryPupilInTheRostersOrderWithTheirFigures) {
    const QList<BilanEleve> classe = lireClasse();
    QStringList noms;
    for (const BilanEleve& e : classe)
        noms << e.prenom;
    // "Param" is a folder, not a pupil.
    EXPECT_EQ(noms, (QStringList{"anne", "Bruno", "claire", "Émile", "Zoé"}));

    const BilanEleve& anne = classe[0];
    EXPECT_TRUE(anne.lisible());
    EXPECT_EQ(anne.niveau, 2);
    EXPECT_EQ(anne.seriesJouees(), 3);
    // A line that is not understood is kept and counted in the remark, but it neither makes the
    // record unreadable nor adds to the three series.
    EXPECT_EQ(anne.lignesInconnues, QStringList{QStringLiteral("note de la maîtresse")});
    EXPECT_EQ(anne.derniere(), (Resultat{QDate(2024, 3, 6), 2, 15}));
    EXPECT_EQ(anne.remarque(), QStringLiteral("1 ligne non reconnue"));

    const BilanEleve& bruno = classe[1];
    EXPECT_TRUE(bruno.lisible());
    EXPECT_EQ(bruno.seriesJouees(), 0);
    EXPECT_TRUE(bruno.lignesInconnues.isEmpty()) << "the history header is no unknown line";
    EXPECT_EQ(bruno.remarque(), QStringLiteral("aucune série jouée"));
}

// The reason on the row is the one the error box gives for the same record.
TEST_F(BilanClasse, AnUnreadableRecordIsARowWithTheErrorBoxReason) {
    QString raisonBoite;
    try {
        lireFiche(QStringLiteral("Émile"));
    } catch (const FicheError& e) {
        raisonBoite = e.message();
    }
    // Had lireFiche() not thrown, the text would be empty and the comparisons below would prove
    // nothing about the reason.
    ASSERT_FALSE(raisonBoite.isEmpty());
    // Where lireFiche() throws, lireEleve() returns a row carrying the reason, so one bad record
    // does not keep the rest of the class from being listed.
    const BilanEleve emile = lireEleve(QStringLiteral("Émile"));
    EXPECT_FALSE(emile.lisible());
    EXPECT_EQ(emile.raison, raisonBoite);
    EXPECT_EQ(emile.remarque(), raisonBoite);
    EXPECT_TRUE(emile.raison.contains(QStringLiteral("« deux » n'est pas un nombre entier")));

    // A folder named like a pupil and a name that vanished give their reasons too.
    EXPECT_FALSE(lireEleve(QStringLiteral("Param")).lisible());
    EXPECT_TRUE(
        lireEleve(QStringLiteral("Personne")).raison.contains(QStringLiteral("introuvable")));
}

TEST_F(BilanClasse, ReadingTheClassWritesNothing) {
    // The list of names would show a file left behind by the reading; the bytes of one record,
    // kept below, would show a rewrite in place.
    const QStringList avant = entrees(dossierEleves);
    const QByteArray anne = lire(cheminFiche(QStringLiteral("anne")));
    (void)lireClasse();
    EXPECT_EQ(entrees(dossierEleves), avant);
    EXPECT_EQ(lire(cheminFiche(QStringLiteral("anne"))), anne);
}

struct CasFicheRefusee {
    const char* nom;
    // Returns nothing because the ASSERT macros used inside leave with a plain return, which does
    // not compile in a function that returns a value.
    std::function<void()> preparer; // makes "Lien"'s record
    QString attendu;                // in the row's remark
    friend void PrintTo(const CasFicheRefusee& c, std::ostream* os) { *os << c.nom; }
};

// The fixture already descends from googletest's Test, so the parameter comes from
// WithParamInterface. TestWithParam would bring in Test a second time and make the class
// ambiguous.
class FicheRefusee : public BilanClasse, public ::testing::WithParamInterface<CasFicheRefusee> {};

// Guards against the summary quoting any file of the machine, and against a
// huge record taking seconds and gigabytes of memory to be summed up.
TEST_P(FicheRefusee, IsAnUnreadableRowWhoseRemarkSaysWhyAndQuotesNothingOfIt) {
    ASSERT_TRUE(QDir().mkpath("ailleurs"));
    // Shaped like a record whose second line is not a number. The error for such a line quotes it,
    // as Émile's quotes « deux », so following the link would put these words into the remark.
    ecrire("ailleurs/secret", "Ton niveau :\nmot de passe\n");
    GetParam().preparer();

    const QList<BilanEleve> classe = lireClasse();
    const auto lien = std::find_if(classe.begin(), classe.end(),
                                   [](const BilanEleve& e) { return e.prenom == "Lien"; });
    ASSERT_NE(lien, classe.end()) << "not listed";
    EXPECT_FALSE(lien->lisible());
    // The remark names the pupil's path inside the class, not the place the link leads to.
    EXPECT_TRUE(lien->remarque().contains(QStringLiteral("« ./Eleves/ZRKT1/Lien »")))
        << lien->remarque().toStdString();
    EXPECT_TRUE(lien->remarque().contains(GetParam().attendu)) << lien->remarque().toStdString();
    EXPECT_FALSE(lien->remarque().contains(QStringLiteral("mot de passe")));
    // The sheet is a second way out for the text, so it is checked as well as the remark.
    EXPECT_FALSE(csvClasse(classe).contains("mot de passe"));
}

// A relative link is resolved from the folder that holds it: from Eleves/ZRKT1, two steps up lead
// back to the folder where "ailleurs" was made. The absolute link reaches the same file, so both
// spellings must be refused.
INSTANTIATE_TEST_SUITE_P(
    Fiches, FicheRefusee,
    ::testing::Values(
        CasFicheRefusee{
            "lienHorsDeLaClasse",
            [] { ASSERT_TRUE(QFile::link("../../ailleurs/secret", cheminFiche("Lien"))); },
            QStringLiteral("hors du dossier des élèves")},
        CasFicheRefusee{"lienAbsoluHorsDeLaClasse",
                        [] {
                            ASSERT_TRUE(QFile::link(QFileInfo("ailleurs/secret").absoluteFilePath(),
                                                    cheminFiche("Lien")));
                        },
                        QStringLiteral("hors du dossier des élèves")},
        // Sparse: its size, with no room taken on the disk.
        CasFicheRefusee{"ficheTropGrosse",
                        [] {
                            // The head is a valid one, so the size alone can be the reason for the
                            // refusal.
                            ecrireEleve("Lien", "Ton niveau :\n2\nTes r\xC3\xA9sultats :\n");
                            // Stretches the file to 67,108,865 bytes, one more than the 64 Mo
                            // allowed, which tests the limit at its edge.
                            ASSERT_EQ(::truncate(QFile::encodeName(cheminFiche("Lien")).constData(),
                                                 off_t{64} * 1024 * 1024 + 1),
                                      0);
                        },
                        QStringLiteral("au plus 64 Mo")}),
    cas::nomDuCas);

struct CasJournalNonLu {
    const char* nom;
    std::function<void()> preparer; // makes Zoé's journal
    // The whole remark, compared for equality, unlike the extract looked for in the refused
    // records.
    QString remarque;
    friend void PrintTo(const CasJournalNonLu& c, std::ostream* os) { *os << c.nom; }
};

class JournalNonLu : public BilanClasse, public ::testing::WithParamInterface<CasJournalNonLu> {};

// Guards against a journal left out of the mistakes grid without a word: the
// teacher would take the empty grid for a pupil who makes no mistakes.
TEST_P(JournalNonLu, KeepsTheRowAndSaysSoInItsRemark) {
    // The cases put something at the journal's path, so its folder has to exist; mkpath() also
    // succeeds when it is there already.
    ASSERT_TRUE(QDir().mkpath(dossierEleves + nomDossierJournal));
    GetParam().preparer();
    const QList<BilanEleve> classe = lireClasse();
    const auto zoe = std::find_if(classe.begin(), classe.end(),
                                  [](const BilanEleve& e) { return e.prenom == "Zoé"; });
    ASSERT_NE(zoe, classe.end());
    // The journal is an extra beside the record: when it cannot be read, the record's own figures,
    // here two series, still stand.
    EXPECT_TRUE(zoe->lisible());
    EXPECT_EQ(zoe->seriesJouees(), 2);
    EXPECT_EQ(zoe->remarque(), GetParam().remarque);
    EXPECT_TRUE(csvClasse(classe).contains(GetParam().remarque.toUtf8()));
}

INSTANTIATE_TEST_SUITE_P(
    Journaux, JournalNonLu,
    ::testing::Values(
        // Sparse: its size, with no room taken on the disk.
        CasJournalNonLu{"tropGros",
                        [] {
                            ecrire(cheminJournal("Zoé"), "");
                            // One byte above 64 Mo is announced as 65: the size is rounded up, so
                            // the message does not show a figure that looks allowed.
                            ASSERT_EQ(
                                ::truncate(QFile::encodeName(cheminJournal("Zoé")).constData(),
                                           off_t{64} * 1024 * 1024 + 1),
                                0);
                        },
                        QStringLiteral("journal trop gros (65 Mo), non lu")},
        CasJournalNonLu{"dossierASaPlace", [] { ASSERT_TRUE(QDir().mkpath(cheminJournal("Zoé"))); },
                        QStringLiteral("journal illisible")}),
    cas::nomDuCas);

// Does not use BilanClasse, whose set-up would write a class. The folder is looked for after the
// reading, so one created by lireClasse() would be noticed.
TEST(BilanSansDossier, AMissingStudentsFolderIsAnEmptyClassAndStaysMissing) {
    const DossierTravail racine;
    ASSERT_TRUE(racine.valide());
    EXPECT_TRUE(lireClasse().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dossierEleves));
}

// Takes any Qt item model, so the same helper reads the class model in roster order and the proxy
// in sorted order.
QStringList colonne(const QAbstractItemModel& m, Colonne c) {
    QStringList valeurs;
    for (int i = 0; i < m.rowCount(); ++i)
        valeurs << m.index(i, static_cast<int>(c)).data().toString();
    return valeurs;
}

TEST_F(BilanClasse, TheModelShowsOneRowPerPupilAndOneColumnPerFigure) {
    BilanModele modele;
    modele.setClasse(lireClasse());
    ASSERT_EQ(modele.rowCount(), 5);
    ASSERT_EQ(modele.columnCount(), 11);
    EXPECT_EQ(modele.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Prénom"));
    EXPECT_EQ(colonne(modele, Colonne::Niveau), (QStringList{"2", "1", "3", "", "1"}));
    // Bruno's "0" is a known figure, while Émile's empty cell means that the record could not be
    // read; the two must not look alike.
    EXPECT_EQ(colonne(modele, Colonne::Series), (QStringList{"3", "0", "3", "", "2"}));
    EXPECT_EQ(colonne(modele, Colonne::Derniere),
              (QStringList{"06/03/2024", "", "03/02/2024", "", "15/12/2023"}));
    EXPECT_EQ(colonne(modele, Colonne::Points), (QStringList{"15", "", "9", "", "20"}));
    EXPECT_EQ(colonne(modele, Colonne::Meilleur), (QStringList{"22", "", "25", "", "20"}));
    // By the default mark of 21, anne passes one level with her 22, claire two with 25 and 21, and
    // Zoé none, as her best is 20.
    EXPECT_EQ(colonne(modele, Colonne::Passes), (QStringList{"1", "0", "2", "", "0"}));
    EXPECT_EQ(colonne(modele, Colonne::Tendance), (QStringList{"+1,5", "", "-8", "", "+2"}));
    EXPECT_TRUE(modele.index(3, static_cast<int>(Colonne::Remarque))
                    .data()
                    .toString()
                    .startsWith(QStringLiteral("La fiche de Émile est illisible")));
    EXPECT_FALSE(modele.index(3, 0).data(BilanModele::RoleLisible).toBool());
    // The points come oldest first, ending with the 9 of the Points column. They also explain the
    // trend shown: (9 - 25) / 2 = -8.
    EXPECT_EQ(modele.index(2, static_cast<int>(Colonne::Tendance))
                  .data(BilanModele::RoleDernieresSeries)
                  .value<QList<int>>(),
              (QList<int>{25, 21, 9}));
}

struct CasTri {
    const char* nom;
    Colonne colonne;
    Qt::SortOrder ordre;
    QStringList attendu;
    friend void PrintTo(const CasTri& c, std::ostream* os) { *os << c.nom; }
};

class TriClasse : public BilanClasse, public ::testing::WithParamInterface<CasTri> {};

// Empty cells (Bruno has no series, Émile's record is unreadable) stay at the
// bottom whichever way a column is sorted.
TEST_P(TriClasse, SortsByTheColumnWithEmptyCellsLast) {
    BilanModele modele;
    modele.setClasse(lireClasse());
    BilanTri tri;
    tri.setSourceModel(&modele);
    tri.sort(static_cast<int>(GetParam().colonne), GetParam().ordre);
    EXPECT_EQ(colonne(tri, Colonne::Prenom), GetParam().attendu);
}

// Values are compared, not the text shown. As text, 15/12/2023 would be the latest date and "-8"
// would come after "+1,5". Bruno and Zoé share level 1 and keep the roster's order. The best score
// is sorted both ways because simply reversing the ascending order would bring the empty cells to
// the top.
INSTANTIATE_TEST_SUITE_P(Colonnes, TriClasse,
                         ::testing::Values(CasTri{"namesUp",
                                                  Colonne::Prenom,
                                                  Qt::AscendingOrder,
                                                  {"anne", "Bruno", "claire", "Émile", "Zoé"}},
                                           CasTri{"namesDown",
                                                  Colonne::Prenom,
                                                  Qt::DescendingOrder,
                                                  {"Zoé", "Émile", "claire", "Bruno", "anne"}},
                                           CasTri{"bestScoreDown",
                                                  Colonne::Meilleur,
                                                  Qt::DescendingOrder,
                                                  {"claire", "anne", "Zoé", "Bruno", "Émile"}},
                                           CasTri{"bestScoreUp",
                                                  Colonne::Meilleur,
                                                  Qt::AscendingOrder,
                                                  {"Zoé", "anne", "claire", "Bruno", "Émile"}},
                                           CasTri{"lastSeriesDateDown",
                                                  Colonne::Derniere,
                                                  Qt::DescendingOrder,
                                                  {"anne", "claire", "Zoé", "Bruno", "Émile"}},
                                           CasTri{"levelUpTiesInRosterOrder",
                                                  Colonne::Niveau,
                                                  Qt::AscendingOrder,
                                                  {"Bruno", "Zoé", "anne", "claire", "Émile"}},
                                           CasTri{"trendUp",
                                                  Colonne::Tendance,
                                                  Qt::AscendingOrder,
                                                  {"claire", "anne", "Zoé", "Bruno", "Émile"}},
                                           CasTri{"seriesPlayedDown",
                                                  Colonne::Series,
                                                  Qt::DescendingOrder,
                                                  {"anne", "claire", "Zoé", "Bruno", "Émile"}}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(BilanClasse, CsvIsUtf8WithBomSemicolonsAndFrenchDatesAndDecimals) {
    // Some literals are cut right after an accented letter because a hexadecimal escape swallows
    // every hexadecimal digit that follows: in "\xA9es" the "e" would become part of the number.
    // Each row has 20 fields, the table's 11 columns, then 7 kinds of mistake, the advice and the
    // stuck flag, so empty fields at the end still need their semicolons.
    const QByteArray attendu =
        "\xEF\xBB\xBF"
        "Pr\xC3\xA9nom;Niveau actuel;S\xC3\xA9ries jou\xC3\xA9"
        "es;Derni\xC3\xA8re s\xC3\xA9rie;"
        "Points (derni\xC3\xA8re);Meilleur score;Niveaux pass\xC3\xA9s;Tendance;"
        "Temps de jeu (7 jours);Derni\xC3\xA8re s\xC3\xA9"
        "ance;Remarque;"
        "Boule de 5 prise pour 1 (%);5 de trop ou de moins (%);Chiffres invers\xC3\xA9s (%);"
        "Z\xC3\xA9ro (%);Mauvaise tige (%);Une boule de trop ou de moins (%);Autre (%);Conseil;"
        "Bloqu\xC3\xA9\r\n"
        "anne;2;3;06/03/2024;15;22;1;+1,5;;;1 ligne non reconnue;;;;;;;;;\r\n"
        "Bruno;1;0;;;;0;;;;aucune s\xC3\xA9rie jou\xC3\xA9"
        "e;;;;;;;;;\r\n"
        "claire;3;3;03/02/2024;9;25;2;-8;;;;;;;;;;;;\r\n"
        "\xC3\x89mile;;;;;;;;;;La fiche de \xC3\x89mile est illisible : sa deuxi\xC3\xA8me ligne "
        "\xC2\xAB deux \xC2\xBB n'est pas un nombre entier.;;;;;;;;;\r\n"
        "Zo\xC3\xA9;1;2;15/12/2023;20;20;0;+2;;;;;;;;;;;;\r\n";
    EXPECT_EQ(csvClasse(lireClasse()), attendu);
}

TEST(BilanCsv, FieldsThatASpreadsheetWouldMisreadAreQuoted) {
    BilanEleve e;
    e.prenom = QStringLiteral("=SOMME(A1;A2)");
    // Giving a reason makes the record an unreadable one: its figures stay blank and the reason
    // fills the remark.
    e.raison = QStringLiteral("dit \"non\"");
    const QByteArray csv = csvClasse({e});
    // The header holds no line break, so the first one ends it and the pupil's row starts two
    // bytes later.
    const QByteArray ligne = csv.mid(csv.indexOf("\r\n") + 2);
    // A formula stays text; a quote is doubled; a field with ";" is quoted.
    EXPECT_EQ(ligne, "\"'=SOMME(A1;A2)\";;;;;;;;;;\"dit \"\"non\"\"\";;;;;;;;;\r\n");
}

// The grid's columns: each kind's share of the answers in percent, the advice
// of the kind that dominates, and "oui" for a pupil stuck at a level.
TEST(BilanCsv, GivesEachKindsShareTheAdviceAndTheStuckFlag) {
    BilanEleve e;
    e.prenom = QStringLiteral("Zoé");
    e.niveau = 3;
    // Three series under 21 points at the same level, which is what the closing "oui" needs.
    for (int points : {10, 12, 8})
        e.series.append(Resultat{QDate(2024, 3, 5), 3, points});
    QList<LigneJournal> journal;
    // All the lines carry the same numbers and differ in their kind alone, even the right answers.
    // The grid must therefore count the kind stored in the line, not work it out again from the
    // numbers.
    const auto ajouter = [&](exercises::Erreur k, int n) {
        for (int i = 0; i < n; ++i)
            journal.append(LigneJournal{heureDuJournal(QDate(2024, 3, 5), QTime(9, 0)), 3, 7, 3,
                                        std::nullopt, 20, k});
    };
    ajouter(exercises::Erreur::CinqPourUn, 3);
    ajouter(exercises::Erreur::Autre, 1);
    ajouter(exercises::Erreur::Juste, 4);
    e.grille = grilleEleve(journal);
    const QByteArray csv = csvClasse({e});
    const QByteArray ligne = csv.mid(csv.indexOf("\r\n") + 2);
    // Right answers are part of the total: 3 of 8 is 37.5 %, written 38, and 1 of 8 is 12.5 %,
    // written 13. Over the four mistakes alone the first share would be 75.
    EXPECT_TRUE(ligne.endsWith(";38;0;0;0;0;0;13;Revoir la valeur de la boule du haut (5);oui\r\n"))
        << ligne.toStdString();
}

struct CasDebutCsv {
    const char* nom;
    QString prenom;
    QByteArray champ;
    friend void PrintTo(const CasDebutCsv& c, std::ostream* os) { *os << c.nom; }
};

class DebutCsv : public ::testing::TestWithParam<CasDebutCsv> {};

// A first character a spreadsheet reads as the start of a formula, or drops
// before one, gets an apostrophe: the cell stays the text the pupil typed.
TEST_P(DebutCsv, AFieldThatCouldStartAFormulaStaysText) {
    BilanEleve e;
    e.prenom = GetParam().prenom;
    // With this level and no series, the name is followed by ";1;0;", a known text at which the
    // first field can be cut off.
    e.niveau = 1;
    const QByteArray csv = csvClasse({e});
    const QByteArray ligne = csv.mid(csv.indexOf("\r\n") + 2);
    EXPECT_EQ(ligne.left(ligne.indexOf(";1;0;")), GetParam().champ);
}

// The apostrophe depends on the first character alone, so "Jean-Paul" is left as it is. A carriage
// return or line feed also needs quotes, since it would otherwise end the row; the apostrophe then
// goes inside them. A tab needs no quotes.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, DebutCsv,
    ::testing::Values(CasDebutCsv{"equals", QStringLiteral("=1+2"), "'=1+2"},
                      CasDebutCsv{"plus", QStringLiteral("+33 6"), "'+33 6"},
                      CasDebutCsv{"minus", QStringLiteral("-2"), "'-2"},
                      CasDebutCsv{"at", QStringLiteral("@SOMME"), "'@SOMME"},
                      CasDebutCsv{"tab", QStringLiteral("\t=1+2"), "'\t=1+2"},
                      CasDebutCsv{"carriageReturn", QStringLiteral("\r=1+2"), "\"'\r=1+2\""},
                      CasDebutCsv{"lineFeed", QStringLiteral("\n=1+2"), "\"'\n=1+2\""},
                      CasDebutCsv{"ordinaryName", QStringLiteral("Zoé"), "Zo\xC3\xA9"},
                      CasDebutCsv{"signInside", QStringLiteral("Jean-Paul"), "Jean-Paul"}),
    cas::nomDuCas);

TEST_F(BilanClasse, NoSheetGoesIntoTheStudentsFolder) {
    EXPECT_TRUE(dansDossierEleves(dossierEleves + QStringLiteral("bilan.csv")));
    EXPECT_TRUE(dansDossierEleves(QStringLiteral("Eleves/ZRKT1/bilan.pdf")));
    EXPECT_TRUE(dansDossierEleves(QDir::currentPath() + QStringLiteral("/Eleves/ZRKT1/x.csv")));
    EXPECT_FALSE(dansDossierEleves(QStringLiteral("bilan.csv")));
    EXPECT_TRUE(dansDossierEleves(dossierParam + QStringLiteral("bilan.csv")));
    // The test creates none of these files, nor "nouveau", before asking, so the answer has to
    // come from the path even when its last folders may not exist yet.
    EXPECT_TRUE(dansDossierEleves(dossierEleves + QStringLiteral("nouveau/bilan.csv")));
    // Being under "Eleves" is not enough: the class's own folder is one level further down.
    EXPECT_FALSE(dansDossierEleves(QStringLiteral("Eleves/bilan.csv")));
}

} // namespace

// --- The pupil's own settings --------------------------------------------------

struct CasReglagesBilan {
    const char* nom;
    QByteArray parametres; // after the six lines
    QList<int> passes;     // levels passed by 15, 20 and 25 points at levels 1, 2, 3
    const char* remarque;
};

class ReglagesDansLeBilan : public RepertoireTemporaire,
                            public ::testing::WithParamInterface<CasReglagesBilan> {};

TEST_P(ReglagesDansLeBilan, UsesThePupilsPassMarkAndNamesTheSettingsNotUnderstood) {
    const CasReglagesBilan& c = GetParam();
    creerDossiers();
    ecrire(cheminFiche("Zoé"), "Ton niveau :\n3\nTes r\xC3\xA9sultats :\n"
                               "1-3-24->Niveau 1 : 15 points.\n"
                               "2-3-24->Niveau 2 : 20 points.\n"
                               "3-3-24->Niveau 3 : 25 points.\n");
    // The settings follow the six fixed lines, one "key=value" to a line, and an empty text leaves
    // the defaults in force.
    ecrire(cheminParametres("Zoé"), QByteArray("oui\n1\nMaju\n4\n1\n26\n") + c.parametres);
    const BilanEleve e = lireEleve(QStringLiteral("Zoé"));
    EXPECT_EQ(e.niveauxPasses(), c.passes);
    EXPECT_EQ(e.remarque(), QString::fromUtf8(c.remarque));
}

// With the default mark of 21, just the 25 points at level 3 pass. A mark equal to the score is
// reached, as 15 and 20 show. The value 99 is refused, so level 3 is still judged by 21, and the
// remark turns to the plural and names the keys in the order of the file.
INSTANTIATE_TEST_SUITE_P(
    Parametres, ReglagesDansLeBilan,
    ::testing::Values(CasReglagesBilan{"defaults", "", {3}, ""},
                      CasReglagesBilan{"lowMark", "seuil=15\n", {1, 2, 3}, ""},
                      CasReglagesBilan{"markTwenty", "seuil=20\n", {2, 3}, ""},
                      CasReglagesBilan{"highMark", "seuil=30\n", {}, ""},
                      CasReglagesBilan{
                          "unknownKey", "theme=nuit\n", {3}, "réglage non compris : theme"},
                      CasReglagesBilan{"badValueAndUnknown",
                                       "seuil=99\ncouleur=bleu\n",
                                       {3},
                                       "réglages non compris : seuil, couleur"}),
    cas::nomDuCas);
