// A pupil's journal: the line format read back, a reader that keeps going past
// odd bytes and a line cut short by a crash, appends on a real disk, and two
// copies of the game appending to one journal at the same time.
#include "players/eleves.h"
#include "players/fiche.h"
#include "players/journal.h"
#include "tests/support/cas.h"
#include "tests/support/processus.h"
#include "tests/support/repertoire_temporaire.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace players;
using exercises::Erreur;
using exercises::Tiges;

namespace {

// Follows a pupil's journal from one line of bytes up to a file that two processes append to.
// Lines are first written and read back, then damaged ones are given to the readers, which must
// skip them. Lists of answers are next cut into series, by pauses and levels or by start and end
// marks, and the last series at a level gives the numbers to revise. The helpers build records
// around one fixed moment, so that a row of a table states only what matters to it. The disk tests
// append and read for this one pupil.
const QString zoe = QStringLiteral("Zoé");

// The time spent is in tenths of a second, so 42 is written "4.2". The date and time are fixed,
// which lets the expected bytes be spelled out in full.
LigneJournal ligne(int demande, int donne, std::optional<Tiges> tiges, int dixiemes, Erreur e,
                   int niveau = 1) {
    return LigneJournal{heureDuJournal(QDate(2026, 12, 15), QTime(10, 31, 7)),
                        niveau,
                        demande,
                        donne,
                        tiges,
                        dixiemes,
                        e};
}

// ---- The line ------------------------------------------------------------------

struct CasFormat {
    const char* nom;
    LigneJournal ligne;
    const char* octets;
};

const CasFormat casFormats[] = {
    {"placing", ligne(7, 3, Tiges{0, 0, 3}, 42, Erreur::CinqPourUn),
     "2026-12-15T10:31:07;1;7;3;0.0.3;4.2;cinq-pour-un\n"},
    {"writing", ligne(19, 91, std::nullopt, 105, Erreur::Inversion, 4),
     "2026-12-15T10:31:07;4;19;91;;10.5;inversion\n"},
    {"right", ligne(999, 999, Tiges{9, 9, 9}, 0, Erreur::Juste, 23),
     "2026-12-15T10:31:07;23;999;999;9.9.9;0.0;juste\n"},
    {"fifteenOnRods", ligne(5, 1665, Tiges{15, 15, 15}, 7, Erreur::Autre),
     "2026-12-15T10:31:07;1;5;1665;15.15.15;0.7;autre\n"},
    {"typedTextNoNumber", ligne(7, -1, std::nullopt, 31, Erreur::Autre, 2),
     "2026-12-15T10:31:07;2;7;;;3.1;autre\n"},
    {"longTypedAnswer", ligne(642, 60042, std::nullopt, 1234, Erreur::Zero, 20),
     "2026-12-15T10:31:07;20;642;60042;;123.4;zero\n"},
};

class FormatJournal : public ::testing::TestWithParam<CasFormat> {};

TEST_P(FormatJournal, WritesTheLineAndReadsItBack) {
    const CasFormat& c = GetParam();
    EXPECT_EQ(formaterLigneJournal(c.ligne), QByteArray(c.octets));
    // lireLigneJournal takes a line without its line feed, which formaterLigneJournal does write,
    // hence the byte removed before reading back.
    QByteArray sansFin(c.octets);
    sansFin.chop(1);
    EXPECT_EQ(lireLigneJournal(sansFin), c.ligne);
}

INSTANTIATE_TEST_SUITE_P(Lignes, FormatJournal, ::testing::ValuesIn(casFormats), cas::nomDuCas);

struct CasIllisible {
    const char* nom;
    // Bytes with their own length, not a C string, so that a row can hold a zero byte.
    QByteArray octets;
};

// Many rows are a good line with one thing wrong, so that a refusal points at one rule.
// "nulInside" gives its length, 42, because the zero byte would otherwise end the literal after
// "1;7" and the row would merely test a line with too few fields.
const CasIllisible casIllisibles[] = {
    {"empty", ""},
    {"sixFields", "2026-12-15T10:31:07;1;7;3;0.0.3;4.2"},
    {"eightFields", "2026-12-15T10:31:07;1;7;3;0.0.3;4.2;juste;x"},
    {"unknownKind", "2026-12-15T10:31:07;1;7;3;0.0.3;4.2;cinq-pour-deux"},
    {"kindInCapitals", "2026-12-15T10:31:07;1;7;3;0.0.3;4.2;Juste"},
    {"badDate", "2026-02-30T10:31:07;1;7;3;0.0.3;4.2;juste"},
    {"dateWithSpace", "2026-12-15 10:31:07;1;7;3;0.0.3;4.2;juste"},
    {"levelZero", "2026-12-15T10:31:07;0;7;3;0.0.3;4.2;juste"},
    {"negativeAnswer", "2026-12-15T10:31:07;1;7;-3;0.0.3;4.2;autre"},
    {"rodAboveFifteen", "2026-12-15T10:31:07;1;7;16;0.0.16;4.2;autre"},
    {"twoRods", "2026-12-15T10:31:07;1;7;3;0.3;4.2;autre"},
    {"fourRods", "2026-12-15T10:31:07;1;7;3;0.0.0.3;4.2;autre"},
    {"timeWithoutTenths", "2026-12-15T10:31:07;1;7;3;0.0.3;4;autre"},
    {"timeWithComma", "2026-12-15T10:31:07;1;7;3;0.0.3;4,2;autre"},
    {"timeTwoDecimals", "2026-12-15T10:31:07;1;7;3;0.0.3;4.25;autre"},
    {"nulInside", QByteArray("2026-12-15T10:31:07;1;7\0;3;0.0.3;4.2;autre", 42)},
    {"latin1Bytes", "2026-12-15T10:31:07;1;7;3;0.0.3;4.2;z\xE9ro"},
    {"carriageReturn", "2026-12-15T10:31:07;1;7;3;0.0.3;4.2;juste\r"},
    {"recordLine", "5-3-24->Niveau 3 : 21 points."},
};

class LigneIllisible : public ::testing::TestWithParam<CasIllisible> {};

TEST_P(LigneIllisible, IsNoAnswer) {
    EXPECT_EQ(lireLigneJournal(GetParam().octets), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Lignes, LigneIllisible, ::testing::ValuesIn(casIllisibles), cas::nomDuCas);

TEST(LireJournal, SkipsOddLinesAndALastLineCutShort) {
    // Two whole lines stand among bytes that are not UTF-8, an empty line and a line cut in its
    // time field. The zero byte is added as a separate array since a literal passed without its
    // length stops at the first one.
    const QByteArray contenu = QByteArray("2026-12-15T10:31:07;1;7;3;0.0.3;4.2;cinq-pour-un\n"
                                          "\xFF\xFE garbage;;;\n"
                                          "\n"
                                          "2026-12-15T10:31:07;4;19;91;;10.5;inversion\n"
                                          "2026-12-15T10:31:09;1;8;8;0.0.8;1.") +
                               QByteArray(1, '\0');
    const QList<LigneJournal> lues = lireJournal(contenu);
    // Stops the test here if the size is wrong, before the list is indexed below.
    ASSERT_EQ(lues.size(), 2);
    EXPECT_EQ(lues[0], ligne(7, 3, Tiges{0, 0, 3}, 42, Erreur::CinqPourUn));
    EXPECT_EQ(lues[1], ligne(19, 91, std::nullopt, 105, Erreur::Inversion, 4));
    // A whole last line without its line feed is cut short too: the kind may be missing letters.
    EXPECT_TRUE(lireJournal("2026-12-15T10:31:07;1;7;3;0.0.3;4.2;cinq").isEmpty());
}

// ---- The series ----

// An answer at `niveau`, at the date and time given.
LigneJournal le(QDate jour, QTime heure, int niveau = 1) {
    LigneJournal l = ligne(7, 3, Tiges{0, 0, 3}, 42, Erreur::CinqPourUn, niveau);
    // Replaces the fixed moment that ligne put in, leaving the rest of the answer the same in each
    // row.
    l.quand = heureDuJournal(jour, heure);
    return l;
}

const QDate lundi(2026, 12, 14);

struct CasSeries {
    const char* nom;
    QList<LigneJournal> journal;
    QList<qsizetype> tailles; // answers in each series, oldest first
};

// The limit itself still belongs to the series: 10:00:00 to 10:03:00 is 180 seconds and keeps it,
// 10:03:01 makes 181 and cuts it. A clock set back gives a negative pause, here -60 seconds, which
// is not above the limit.
const CasSeries casSeries[] = {
    {"noAnswer", {}, {}},
    {"aPauseOfThreeMinutesKeepsTheSeries",
     {le(lundi, QTime(10, 0, 0)), le(lundi, QTime(10, 3, 0)), le(lundi, QTime(10, 3, 5))},
     {3}},
    {"aLongerPauseStartsAnother",
     {le(lundi, QTime(10, 0, 0)), le(lundi, QTime(10, 3, 1)), le(lundi, QTime(10, 3, 5))},
     {1, 2}},
    {"anotherLevelStartsAnother",
     {le(lundi, QTime(10, 0, 0)), le(lundi, QTime(10, 0, 4), 2), le(lundi, QTime(10, 0, 8), 2)},
     {1, 2}},
    // The date counts as well as the time: one minute apart across midnight,
    // the same time of day on the next day.
    {"acrossMidnight", {le(lundi, QTime(23, 59, 30)), le(lundi.addDays(1), QTime(0, 0, 30))}, {2}},
    {"theSameTimeOnAnotherDay",
     {le(lundi, QTime(10, 0, 0)), le(lundi.addDays(1), QTime(10, 0, 0))},
     {1, 1}},
    // A clock set back a little while the pupil plays does not cut the series.
    {"aClockSetBackALittle",
     {le(lundi, QTime(10, 0, 0)), le(lundi, QTime(9, 59, 0)), le(lundi, QTime(9, 59, 4))},
     {3}},
};

class Series : public ::testing::TestWithParam<CasSeries> {};

// Sizes are enough to place the cuts: {1, 2} means that the first answer stands alone and the next
// two go together.
TEST_P(Series, AreCutByAPauseOfMoreThanThreeMinutesOrAnotherLevel) {
    QList<qsizetype> tailles;
    for (const QList<LigneJournal>& serie : seriesDuJournal(GetParam().journal))
        tailles << serie.size();
    EXPECT_EQ(tailles, GetParam().tailles);
}

INSTANTIATE_TEST_SUITE_P(Journaux, Series, ::testing::ValuesIn(casSeries), cas::nomDuCas);

// ---- Series marks ------------------------------------------------------------

MarqueSerie marque(bool fin, int niveau, int points = 0, int secondes = 0) {
    // The last value is 0 in each mark built here and no expected line shows it. A start mark also
    // leaves its points and seconds at 0, since its line ends with the level.
    return MarqueSerie{
        heureDuJournal(QDate(2026, 12, 15), QTime(10, 31, 7)), fin, niveau, points, secondes, 0};
}

struct CasMarque {
    const char* nom;
    MarqueSerie marque;
    const char* octets;
};

const CasMarque casMarques[] = {
    {"start", marque(false, 3), "2026-12-15T10:31:07;debut-serie;3\n"},
    {"endWithPoints", marque(true, 3, 21, 154), "2026-12-15T10:31:07;fin-serie;3;21;154\n"},
    {"endWithNoPoint", marque(true, 24, 0, 9), "2026-12-15T10:31:07;fin-serie;24;0;9\n"},
};

class FormatMarque : public ::testing::TestWithParam<CasMarque> {};

// A reader of answers alone (an older copy of the game, "Révision des
// erreurs") must skip a mark, never take it for an answer.
TEST_P(FormatMarque, WritesTheMarkReadsItBackAndIsNoAnswer) {
    // A mark has three fields at a start and five at an end, where an answer has seven. A change
    // to the format of marks must keep them unreadable as answers, which the last two checks
    // guard.
    const CasMarque& c = GetParam();
    EXPECT_EQ(formaterMarque(c.marque), QByteArray(c.octets));
    QByteArray sansFin(c.octets);
    sansFin.chop(1);
    EXPECT_EQ(lireMarque(sansFin), c.marque);
    EXPECT_EQ(lireLigneJournal(sansFin), std::nullopt);
    EXPECT_TRUE(lireJournal(QByteArray(c.octets)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Marques, FormatMarque, ::testing::ValuesIn(casMarques), cas::nomDuCas);

TEST(LireMarque, RefusesAnswersAndMarksWithAFieldTooManyOrTooFew) {
    // Besides the wrong numbers of fields, the rows hold a negative count of points, a level that
    // is no number, a thirteenth month and a mark without its date.
    for (const char* octets :
         {"2026-12-15T10:31:07;1;7;3;0.0.3;4.2;cinq-pour-un", "2026-12-15T10:31:07;debut-serie",
          "2026-12-15T10:31:07;debut-serie;3;0", "2026-12-15T10:31:07;fin-serie;3;21",
          "2026-12-15T10:31:07;fin-serie;3;21;154;1", "2026-12-15T10:31:07;fin-serie;3;-1;154",
          "2026-12-15T10:31:07;fin-serie;x;1;154", "2026-13-15T10:31:07;debut-serie;3",
          "debut-serie;3"})
        EXPECT_EQ(lireMarque(QByteArray(octets)), std::nullopt) << octets;
}

// One series of the journal as a test reads it: its answers, begun by a mark
// or guessed, its end's points, its length.
struct SerieAttendue {
    qsizetype reponses;
    bool marquee;
    std::optional<int> points; // the end mark's; none without one
    int secondes;
    // Lets EXPECT_EQ compare whole vectors of series in one go.
    bool operator==(const SerieAttendue&) const = default;
    // GoogleTest finds this function by the type of its argument and uses it to print the series
    // when a comparison fails, instead of raw bytes.
    friend void PrintTo(const SerieAttendue& s, std::ostream* os) {
        *os << "{" << s.reponses << (s.marquee ? " marked" : " guessed") << " points "
            << (s.points ? std::to_string(*s.points) : "none") << " " << s.secondes << "s}";
    }
};

struct CasSeriesMarquees {
    const char* nom;
    const char* journal;
    std::vector<SerieAttendue> series;
};

// The length depends on what the journal holds. Without marks it runs from the first answer's
// beginning: 10 seconds between two answers plus the 3.0 spent on the first make 13. With a start
// but no end it runs from the mark to the last answer, 20 seconds in the series left. With an end
// mark it is the mark's own figure: in the last row the end comes 149 seconds after the only
// answer, yet 154 is expected.
const CasSeriesMarquees casSeriesMarquees[] = {
    {"aJournalWithoutMarksIsCutByThePauses",
     "2026-12-15T10:00:00;1;7;7;;3.0;juste\n"
     "2026-12-15T10:00:10;1;7;3;;3.0;cinq\n"
     "2026-12-15T10:04:00;1;7;7;;3.0;juste\n",
     {{2, false, std::nullopt, 13}, {1, false, std::nullopt, 3}}},
    {"marksCutWhereNoPauseWould",
     "2026-12-15T10:00:00;debut-serie;1\n"
     "2026-12-15T10:00:05;1;7;7;;3.0;juste\n"
     "2026-12-15T10:02:34;fin-serie;1;1;154\n"
     "2026-12-15T10:02:40;debut-serie;1\n"
     "2026-12-15T10:02:45;1;7;7;;3.0;juste\n"
     "2026-12-15T10:05:14;fin-serie;1;1;154\n",
     {{1, true, 1, 154}, {1, true, 1, 154}}},
    {"aLongPauseInsideAMarkedSeriesKeepsIt",
     "2026-12-15T10:00:00;debut-serie;1\n"
     "2026-12-15T10:00:05;1;7;7;;3.0;juste\n"
     "2026-12-15T10:09:00;1;7;7;;3.0;juste\n"
     "2026-12-15T10:09:00;fin-serie;1;2;540\n",
     {{2, true, 2, 540}}},
    {"aSeriesWithoutAnyAnswerStillCounts",
     "2026-12-15T10:00:00;debut-serie;2\n"
     "2026-12-15T10:02:34;fin-serie;2;0;154\n",
     {{0, true, 0, 154}}},
    {"aStartWithoutEndIsASeriesLeft",
     "2026-12-15T10:00:00;debut-serie;1\n"
     "2026-12-15T10:00:20;1;7;3;;3.0;cinq\n"
     "2026-12-15T10:01:00;debut-serie;1\n"
     "2026-12-15T10:03:34;fin-serie;1;0;154\n"
     "2026-12-15T10:05:00;debut-serie;1\n"
     "2026-12-15T10:05:30;1;7;3;;3.0;cinq\n",
     {{1, true, std::nullopt, 20}, {0, true, 0, 154}, {1, true, std::nullopt, 30}}},
    {"olderAnswersBeforeTheFirstMarkAreGuessed",
     "2026-12-14T09:00:00;1;7;7;;3.0;juste\n"
     "2026-12-15T10:00:00;debut-serie;1\n"
     "2026-12-15T10:00:05;1;7;7;;3.0;juste\n"
     "2026-12-15T10:02:34;fin-serie;1;1;154\n",
     {{1, false, std::nullopt, 3}, {1, true, 1, 154}}},
    // The journal's top cut by its retention: an end whose start is gone.
    {"anEndWhoseStartWasCut",
     "2026-12-15T10:00:05;1;7;7;;3.0;juste\n"
     "2026-12-15T10:02:34;fin-serie;1;1;154\n",
     {{1, true, 1, 154}}},
};

class SeriesMarquees : public ::testing::TestWithParam<CasSeriesMarquees> {};

TEST_P(SeriesMarquees, AreCutByTheMarksAndByThePausesBeforeAnyMark) {
    std::vector<SerieAttendue> lues;
    // lireJournalComplet is used here, not lireJournal, which drops the marks and would leave only
    // the pauses to cut by.
    for (const SerieJournal& s : seriesMarquees(lireJournalComplet(GetParam().journal)))
        lues.push_back(SerieAttendue{s.reponses.size(), s.marquee,
                                     s.fin ? std::optional<int>(s.fin->points) : std::nullopt,
                                     s.secondes()});
    EXPECT_EQ(lues, GetParam().series);
}

INSTANTIATE_TEST_SUITE_P(Journaux, SeriesMarquees, ::testing::ValuesIn(casSeriesMarquees),
                         cas::nomDuCas);

// ---- The numbers to revise ----

LigneJournal a(int minutes, int niveau, int demande, Erreur e) {
    // The answer given is 0 in each row, even in those marked Juste, so the choice of numbers must
    // go by the kind of error and not by comparing the answer with the number asked.
    LigneJournal l = ligne(demande, 0, std::nullopt, 10, e, niveau);
    // Minutes are counted from ligne's fixed moment: 0 and 1 fall in one series if the level is
    // the same, 0 and 10 in two.
    l.quand = l.quand.addSecs(minutes * 60);
    return l;
}

struct CasReviser {
    const char* nom;
    QList<LigneJournal> journal;
    int niveau;
    QList<int> attendus;
};

// In the first row 7 is missed twice and listed once, 3 was right and is left out, and 4 follows,
// giving {7, 4}. When the last series at the level has no error the result is empty: the 8 missed
// ten minutes earlier does not come back.
const CasReviser casReviser[] = {
    {"noJournal", {}, 1, {}},
    {"wrongNumbersOfTheLastSeriesOnce",
     {a(0, 1, 7, Erreur::Cinq), a(0, 1, 7, Erreur::Un), a(0, 1, 3, Erreur::Juste),
      a(1, 1, 4, Erreur::Autre)},
     1,
     {7, 4}},
    {"anEarlierSeriesIsForgotten",
     {a(0, 1, 8, Erreur::Cinq), a(10, 1, 2, Erreur::Un), a(10, 1, 3, Erreur::Juste)},
     1,
     {2}},
    {"theLastSeriesAtThisLevelEvenIfAnotherCameAfter",
     {a(0, 3, 12, Erreur::Tige), a(1, 4, 19, Erreur::Inversion)},
     3,
     {12}},
    {"aLastSeriesAllRightRevisesNothing",
     {a(0, 1, 8, Erreur::Cinq), a(10, 1, 3, Erreur::Juste)},
     1,
     {}},
    {"noSeriesAtThisLevel", {a(0, 2, 8, Erreur::Cinq)}, 1, {}},
};

class Reviser : public ::testing::TestWithParam<CasReviser> {};

TEST_P(Reviser, TakesTheWrongNumbersOfTheLastSeriesAtTheLevel) {
    EXPECT_EQ(nombresAReviser(GetParam().journal, GetParam().niveau), GetParam().attendus);
}

INSTANTIATE_TEST_SUITE_P(Journaux, Reviser, ::testing::ValuesIn(casReviser), cas::nomDuCas);

// ---- On disk ----------------------------------------------------------------

class JournalSurDisque : public RepertoireTemporaire {
protected:
    void SetUp() override {
        // The base's set-up goes first, so that the game's folders are made on top of what it
        // prepares.
        RepertoireTemporaire::SetUp();
        creerDossiers();
    }
};

TEST_F(JournalSurDisque, TheFirstAnswerMakesTheFolderWhichTheRosterSkips) {
    ecrire(cheminFiche(zoe), "Ton niveau :\n1\nTes r\xC3\xA9sultats :\n");
    ajouterAuJournal(zoe, ligne(7, 3, Tiges{0, 0, 3}, 42, Erreur::CinqPourUn));
    ajouterAuJournal(zoe, ligne(8, 8, Tiges{0, 0, 8}, 11, Erreur::Juste));
    // The path is written out instead of asked from cheminJournal, so that a change of place on
    // the disk, which would lose sight of existing journals, fails here.
    EXPECT_EQ(lire(QStringLiteral("./Eleves/ZRKT1/Journal/Zoé")),
              QByteArray("2026-12-15T10:31:07;1;7;3;0.0.3;4.2;cinq-pour-un\n"
                         "2026-12-15T10:31:07;1;8;8;0.0.8;1.1;juste\n"));
    EXPECT_EQ(lireJournalDe(zoe).size(), 2);
    // The journal folder lies inside the pupils' folder, beside the records, and must not be
    // listed as a pupil.
    EXPECT_EQ(listerEleves(dossierEleves), QStringList{zoe});
    EXPECT_TRUE(entrees(dossierTravail()).isEmpty());
}

TEST_F(JournalSurDisque, AnAppendAfterACrashKeepsTheNewLineWhole) {
    ASSERT_TRUE(QDir().mkpath(dossierEleves + nomDossierJournal));
    // The file ends in the middle of a date, without a line feed. An append that simply went on
    // from there would give "2026-12-15T12026-12-15T10:31:07;...", and the new answer would be
    // lost with the broken one.
    ecrire(cheminJournal(zoe), "2026-12-15T10:31:07;1;7;3;0.0.3;4.2;cinq-pour-un\n2026-12-15T1");
    ajouterAuJournal(zoe, ligne(8, 8, Tiges{0, 0, 8}, 11, Erreur::Juste));
    const QList<LigneJournal> lues = lireJournalDe(zoe);
    // The broken piece counts for nothing: the two are the line before it and the one just added.
    ASSERT_EQ(lues.size(), 2);
    EXPECT_EQ(lues[1], ligne(8, 8, Tiges{0, 0, 8}, 11, Erreur::Juste));
}

TEST_F(JournalSurDisque, NoJournalReadsAsNoAnswer) {
    EXPECT_TRUE(lireJournalDe(zoe).isEmpty());
}

TEST_F(JournalSurDisque, RefusesAJournalThatIsALinkOrAFolderLeadingOut) {
    QTemporaryDir ailleurs;
    ASSERT_TRUE(QDir().mkpath(dossierEleves + nomDossierJournal));
    const QString cible = ailleurs.filePath(QStringLiteral("cible"));
    ecrire(cible, "avant\n");
    // First way out: the folder is real but the pupil's journal in it is a link to a file
    // elsewhere. Both appending and reading must fail with a message, and the target must keep its
    // bytes.
    ASSERT_TRUE(QFile::link(cible, cheminJournal(zoe)));
    EXPECT_FALSE(messageDe([] {
                     ajouterAuJournal(zoe, ligne(7, 7, Tiges{0, 0, 7}, 1, Erreur::Juste));
                 }).isEmpty());
    EXPECT_FALSE(messageDe([] { lireJournalDe(zoe); }).isEmpty());
    EXPECT_EQ(lire(cible), QByteArray("avant\n"));

    // The real folder has to go before a link can take its path. Removing it takes away the link
    // inside it, not the file that link leads to.
    ASSERT_TRUE(QDir(dossierEleves + nomDossierJournal).removeRecursively());
    // Second way out: the folder itself is the link. No journal exists behind it, so looking at
    // the file alone would find nothing wrong; the folder has to be checked too.
    ASSERT_TRUE(QFile::link(ailleurs.path(), dossierEleves + nomDossierJournal));
    EXPECT_FALSE(messageDe([] {
                     ajouterAuJournal(zoe, ligne(7, 7, Tiges{0, 0, 7}, 1, Erreur::Juste));
                 }).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ailleurs.filePath(zoe)));
}

TEST_F(JournalSurDisque, TwoCopiesAppendingLoseAndMixNoLine) {
    constexpr int parCopie = 300;
    // Gives the function that one child runs. The level is captured by value because the outer
    // call has returned by then, and it tells later which copy wrote a line.
    const auto copie = [](int niveau) {
        return [niveau] {
            // Each line carries its own number: for i = 237 the number asked is 337, the answer
            // 237 and the rods 2.3.7, so that lines mixed together would show.
            for (int i = 0; i < parCopie; ++i)
                ajouterAuJournal(zoe, ligne(100 + i, i, Tiges{i / 100, i / 10 % 10, i % 10}, i,
                                            Erreur::Autre, niveau));
            return 0;
        };
    };
    const pid_t a = enfant(copie(1));
    // Both children are started before either is waited for; otherwise the appends would follow
    // one another and test nothing about sharing the file.
    const pid_t b = enfant(copie(2));
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(attendre(a), 0);
    EXPECT_EQ(attendre(b), 0);

    const QByteArray octets = lire(cheminJournal(zoe));
    // Counted on the raw bytes, since lireJournal passes over a damaged line without a word. With
    // 300 answers a copy, 600 line feeds and 600 readable lines are needed.
    EXPECT_EQ(octets.count('\n'), 2 * parCopie);
    const QList<LigneJournal> lues = lireJournal(octets);
    ASSERT_EQ(lues.size(), 2 * parCopie);
    // Each copy's lines are all there, in the order it wrote them.
    int suivant[3] = {0, 0, 0};
    // The two copies may interleave in any way, but each level must count up from 100 without a
    // gap or a repeat. The level serves as the index, so place 0 stays unused.
    for (const LigneJournal& l : lues) {
        ASSERT_EQ(l.demande, 100 + suivant[l.niveau]) << "niveau " << l.niveau;
        ++suivant[l.niveau];
    }
    EXPECT_EQ(suivant[1], parCopie);
    EXPECT_EQ(suivant[2], parCopie);
}

} // namespace
