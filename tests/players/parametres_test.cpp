// The parameters file: the six lines of registration kept byte for byte, the
// teacher's settings as `clé=valeur` lines after them, and every line this
// version does not understand kept as it is; then the same on a real disk.
#include "players/imageseleves.h"
#include "players/parametres.h"
#include "players/stockage.h"
#include "tests/support/cas.h"
#include "tests/support/repertoire_temporaire.h"

#include <gtest/gtest.h>

using namespace players;

namespace {

// Checks the parameters file from bytes to settings and back. analyserParametres turns the content
// into a Parametres, which holds the settings together with the lines to be kept, and
// contenuParametres writes that object out again. The disk tests then go through lireParametres
// and modifierReglages, and end with the level stored in the pupil's record. Many expected values
// are built on these 18 bytes: settings count only after them, so a row that left them out would
// have its settings taken for registration lines.
const QByteArray six("oui\n1\nMaju\n4\n1\n26\n");

// Fills Reglages by position, so reordering its fields would change what these arguments mean. The
// rows write the default pass mark as a plain 21, which makes them fail if that default changes.
Reglages avec(Duree d, int seuil, Commandes c, bool maj, bool revision = false) {
    return Reglages{d, seuil, c, maj, revision, {}};
}

// Default settings with only the picture chosen.
Reglages image(const char* cle) {
    Reglages r;
    r.image = QString::fromUtf8(cle);
    return r;
}

} // namespace

// ---- Reading ----------------------------------------------------------------

struct CasParametresLus {
    const char* nom;
    // Bytes rather than text, since a file may hold sequences that are not valid UTF-8.
    QByteArray contenu;
    Reglages attendu;
    // Some rows give {} instead of "", which is a null pointer here. QString::fromUtf8 turns it
    // into a null string, and Qt compares that equal to an empty one.
    const char* incompris; // the keys not understood, joined by ","
};

// Stateless; the writing tests need another fixture because their rows are of another type.
class LectureParametres : public ::testing::TestWithParam<CasParametresLus> {};

// A known key with an unusable value must do two things at once: leave the default in place and be
// listed as not understood. For "seuil=99" style errors such as "seuil=31", that means a pass mark
// of 21 and "seuil" in the list.
TEST_P(LectureParametres, ReadsEachKnownKeyAndKeepsTheRest) {
    const CasParametresLus& c = GetParam();
    const Parametres p = analyserParametres(c.contenu);
    // Compares the settings as a whole, so a line that disturbed a second setting would show up
    // too.
    EXPECT_EQ(p.reglages, c.attendu);
    // The order is that of the file, hence "theme,couleur". A line without an equals sign is
    // listed by its full text, as with "bonjour".
    EXPECT_EQ(p.incompris().join(u','), QString::fromUtf8(c.incompris));
}

// Pass marks run from 10 to 30 inclusive: 10 and 30 are read, 9 and 31 are not, and "+15" is
// refused although it is a number. Values are matched with their case, so "OUI" and "Chat" are not
// understood. In pictureAccentedKey the literal is split on purpose to the compiler: joined up,
// the e after \xA9 would be read as one more hexadecimal digit.
INSTANTIATE_TEST_SUITE_P(
    Fichiers, LectureParametres,
    ::testing::Values(
        CasParametresLus{"sixLegacyLines", six, Reglages{}, ""},
        CasParametresLus{"emptyFile", "", Reglages{}, ""},
        CasParametresLus{"fewerThanSixLines", "oui\n1\n", Reglages{}, ""},
        CasParametresLus{"longDuration",
                         six + "duree=1.5\n",
                         avec(Duree::Longue, 21, Commandes::Eleve, false),
                         {}},
        CasParametresLus{"veryLongDuration",
                         six + "duree=2\n",
                         avec(Duree::TresLongue, 21, Commandes::Eleve, false),
                         {}},
        CasParametresLus{"noTimer", six + "duree=0\n",
                         avec(Duree::SansChrono, 21, Commandes::Eleve, false), ""},
        CasParametresLus{"normalDurationWritten", six + "duree=1\n", Reglages{}, ""},
        CasParametresLus{"passMark", six + "seuil=15\n",
                         avec(Duree::Normale, 15, Commandes::Eleve, false), ""},
        CasParametresLus{"passMarkLowest",
                         six + "seuil=10\n",
                         avec(Duree::Normale, 10, Commandes::Eleve, false),
                         {}},
        CasParametresLus{"passMarkHighest",
                         six + "seuil=30\n",
                         avec(Duree::Normale, 30, Commandes::Eleve, false),
                         {}},
        CasParametresLus{"teacherCommands",
                         six + "commandes=maitre\n",
                         avec(Duree::Normale, 21, Commandes::Maitre, false),
                         {}},
        CasParametresLus{"capitals",
                         six + "majuscules=oui\n",
                         avec(Duree::Normale, 21, Commandes::Eleve, true),
                         {}},
        CasParametresLus{"errorsRevised",
                         six + "revision=oui\n",
                         avec(Duree::Normale, 21, Commandes::Eleve, false, true),
                         {}},
        CasParametresLus{"errorsRevisionOffSpelledOut", six + "revision=non\n", Reglages{}, {}},
        CasParametresLus{"allFourAndWindowsLineEnds",
                         six + "duree=2\r\nseuil=12\r\ncommandes=maitre\r\nmajuscules=oui\r\n",
                         avec(Duree::TresLongue, 12, Commandes::Maitre, true),
                         {}},
        CasParametresLus{"lastLineWithoutLineFeed",
                         six + "seuil=14",
                         avec(Duree::Normale, 14, Commandes::Eleve, false),
                         {}},
        CasParametresLus{"passMarkTooLow", six + "seuil=9\n", Reglages{}, "seuil"},
        CasParametresLus{"passMarkTooHigh", six + "seuil=31\n", Reglages{}, "seuil"},
        CasParametresLus{"passMarkNotANumber", six + "seuil=quinze\n", Reglages{}, "seuil"},
        CasParametresLus{"passMarkSigned", six + "seuil=+15\n", Reglages{}, "seuil"},
        CasParametresLus{"durationUnknown", six + "duree=3\n", Reglages{}, "duree"},
        CasParametresLus{"durationComma", six + "duree=1,5\n", Reglages{}, "duree"},
        CasParametresLus{"commandsUnknown", six + "commandes=parent\n", Reglages{}, "commandes"},
        CasParametresLus{"capitalsCase", six + "majuscules=OUI\n", Reglages{}, "majuscules"},
        CasParametresLus{"unknownKeys", six + "theme=nuit\ncouleur=bleu\n", Reglages{},
                         "theme,couleur"},
        CasParametresLus{"lineWithoutEquals", six + "bonjour\n", Reglages{}, "bonjour"},
        // Only after the six lines: a setting in their place is one of them.
        CasParametresLus{"keyAmongTheSix", "oui\n1\nseuil=15\n4\n1\n26\n", Reglages{}, ""},
        CasParametresLus{"picture", six + "image=chat\n", image("chat"), ""},
        CasParametresLus{"pictureWithAccentedName", six + "image=fusee\n", image("fusee"), ""},
        // A picture this version does not have reads as none, and is kept.
        CasParametresLus{"pictureUnknown", six + "image=licorne\n", Reglages{}, "image"},
        CasParametresLus{"pictureAccentedKey",
                         six + "image=fus\xC3\xA9"
                               "e\n",
                         Reglages{}, "image"},
        CasParametresLus{"pictureEmpty", six + "image=\n", Reglages{}, "image"},
        CasParametresLus{"pictureCase", six + "image=Chat\n", Reglages{}, "image"},
        CasParametresLus{"unknownBetweenKnown", six + "seuil=15\ntheme=nuit\nduree=0\n",
                         avec(Duree::SansChrono, 15, Commandes::Eleve, false), "theme"}),
    cas::nomDuCas);

// ---- Writing ----------------------------------------------------------------

struct CasParametresEcrits {
    const char* nom;
    QByteArray avant;  // the file read
    // Replaces the parsed settings completely, so a setting that was in avant and must survive has
    // to be repeated here.
    Reglages reglages; // the settings then given
    // Compared byte for byte, line ends included.
    QByteArray apres;  // the file written
};

// Shares the prefix Fichiers with the reading suite; the fixture names keep the test names apart.
class EcritureParametres : public ::testing::TestWithParam<CasParametresEcrits> {};

// A kept line goes after the settings even if it stood before them: "theme=nuit", "seuil=15", "zz"
// is written back as "seuil=15", "theme=nuit", "zz".
TEST_P(EcritureParametres, WritesTheSixLinesThenWhatDiffersThenWhatWasKept) {
    const CasParametresEcrits& c = GetParam();
    // The old content has to be parsed first, because the registration lines and the unknown lines
    // travel inside p.
    Parametres p = analyserParametres(c.avant);
    // Only the settings change hands; the lines kept in p stay as they were read.
    p.reglages = c.reglages;
    EXPECT_EQ(contenuParametres(p), c.apres);
}

// The rows fix the order duree, seuil, commandes, majuscules, revision, image, and a setting at
// its default gets no line. An unreadable "seuil=99" survives while the pass mark is the default,
// but gives way once 18 is chosen; otherwise the file would hold two lines for one key. Empty
// content gets the six standard lines, whereas changed ones such as "non" and "27" are kept.
INSTANTIATE_TEST_SUITE_P(
    Fichiers, EcritureParametres,
    ::testing::Values(
        CasParametresEcrits{"defaultsStayEighteenBytes", six, Reglages{}, six},
        CasParametresEcrits{"missingFileGetsTheSix", "", Reglages{}, six},
        CasParametresEcrits{"oneSetting", six, avec(Duree::Longue, 21, Commandes::Eleve, false),
                            six + "duree=1.5\n"},
        CasParametresEcrits{"everySettingInAFixedOrder", six,
                            avec(Duree::SansChrono, 15, Commandes::Maitre, true),
                            six + "duree=0\nseuil=15\ncommandes=maitre\nmajuscules=oui\n"},
        CasParametresEcrits{"errorsRevisedAfterTheOthers", six + "theme=nuit\n",
                            avec(Duree::Longue, 21, Commandes::Eleve, true, true),
                            six + "duree=1.5\nmajuscules=oui\nrevision=oui\ntheme=nuit\n"},
        CasParametresEcrits{"backToDefaultDropsTheLine", six + "seuil=15\nmajuscules=oui\n",
                            avec(Duree::Normale, 21, Commandes::Eleve, true),
                            six + "majuscules=oui\n"},
        CasParametresEcrits{"changedLegacyLinesKept", "non\n2\nMaju\n4\n1\n27\n",
                            avec(Duree::TresLongue, 21, Commandes::Eleve, false),
                            "non\n2\nMaju\n4\n1\n27\nduree=2\n"},
        CasParametresEcrits{"unknownKeysKeptInOrder", six + "theme=nuit\nseuil=15\nzz\n",
                            avec(Duree::Normale, 15, Commandes::Eleve, false),
                            six + "seuil=15\ntheme=nuit\nzz\n"},
        CasParametresEcrits{"unreadableValueKeptWhileDefault", six + "seuil=99\n", Reglages{},
                            six + "seuil=99\n"},
        CasParametresEcrits{"unreadableValueReplacedBySetting", six + "seuil=99\n",
                            avec(Duree::Normale, 18, Commandes::Eleve, false), six + "seuil=18\n"},
        CasParametresEcrits{"pictureLastOfTheSettings", "non\n2\nMaju\n4\n1\n27\nzz\n",
                            [] {
                                // The pass mark 21 and Commandes::Eleve are defaults, so the
                                // expected file has no line for them.
                                Reglages r = avec(Duree::Longue, 21, Commandes::Eleve, true, true);
                                // Set apart because avec has no argument for the picture.
                                r.image = "escargot";
                                return r;
                            }(),
                            "non\n2\nMaju\n4\n1\n27\nduree=1.5\nmajuscules=oui\n"
                            "revision=oui\nimage=escargot\nzz\n"},
        CasParametresEcrits{"pictureAddedLeavesEveryOtherLineAsItWas",
                            "oui\r\n1\nMaju\n4\n1\n26\nseuil=15\nnote=\xE9t\xE9\n",
                            [] {
                                // Repeats the pass mark already in the file, so the new picture
                                // line is the only difference expected. The carriage return after
                                // the first "oui" and the lone \xE9 bytes must come through
                                // unchanged.
                                Reglages r = avec(Duree::Normale, 15, Commandes::Eleve, false);
                                r.image = "coeur";
                                return r;
                            }(),
                            "oui\r\n1\nMaju\n4\n1\n26\nseuil=15\nimage=coeur\nnote=\xE9t\xE9\n"},
        CasParametresEcrits{"unknownPictureKeptWhileNoneChosen", six + "image=licorne\n",
                            Reglages{}, six + "image=licorne\n"},
        CasParametresEcrits{"unknownPictureReplacedByAChoice", six + "image=licorne\n",
                            image("lune"), six + "image=lune\n"},
        CasParametresEcrits{"keptLineBytesUntouched", six + "note=\xE9t\xE9\r\n", Reglages{},
                            six + "note=\xE9t\xE9\r\n"}),
    cas::nomDuCas);

// Goes through 4 × 3 × 2 × 2 = 48 combinations, with the pass mark at both ends of its range and
// at its default. A value written in a form the reader refuses would come back as the default and
// fail.
TEST(ParametresEcrits, ReadBackGiveTheSameSettings) {
    for (Duree d : {Duree::Normale, Duree::Longue, Duree::TresLongue, Duree::SansChrono})
        for (int seuil : {10, 21, 30})
            for (Commandes c : {Commandes::Eleve, Commandes::Maitre})
                for (bool m : {false, true}) {
                    // Starts from nothing read. The written content must still open with six
                    // lines, or the settings would be taken for registration lines when read back.
                    Parametres p;
                    p.reglages = avec(d, seuil, c, m);
                    EXPECT_EQ(analyserParametres(contenuParametres(p)).reglages, p.reglages);
                }
}

// Runs over the list of pictures itself, so a picture added there is covered without a new row.
TEST(ParametresEcrits, EveryPictureReadsBackAsItself) {
    for (const ImageEleve& i : imagesEleves()) {
        Parametres p = analyserParametres(six);
        p.reglages.image = i.cleTexte();
        const QByteArray contenu = contenuParametres(p);
        // Checks the bytes as well as the value read back: a key altered the same way by writer
        // and reader would pass the next check alone.
        EXPECT_EQ(contenu, six + "image=" + i.cle + "\n");
        EXPECT_EQ(analyserParametres(contenu).reglages.image, i.cleTexte());
    }
}

// The counts follow the values written in the file: "duree=1.5" gives 100 × 1.5 = 150 and
// "duree=2" gives 200. Zero stands for no timer, not for a series that ends at once.
TEST(ParametresEcrits, SeriesTicksScaleWithTheDuration) {
    EXPECT_EQ(ticsDeSerie(Duree::Normale), 100);
    EXPECT_EQ(ticsDeSerie(Duree::Longue), 150);
    EXPECT_EQ(ticsDeSerie(Duree::TresLongue), 200);
    EXPECT_EQ(ticsDeSerie(Duree::SansChrono), 0);
}

// ---- On disk ----------------------------------------------------------------

class ParametresSurDisque : public RepertoireTemporaire {
protected:
    // Overriding SetUp replaces the one in the base class, so that one is called explicitly, and
    // before creerDossiers. The tests below write straight to the paths of these folders.
    void SetUp() override {
        RepertoireTemporaire::SetUp();
        creerDossiers();
    }
};

// Three ways of having nothing to read: no file, a folder where the file should be, and a name
// that would lead out of the folder. The caller gets default settings each time.
TEST_F(ParametresSurDisque, AMissingOrUnreadableFileGivesTheDefaults) {
    EXPECT_EQ(lireParametres("Zoé").reglages, Reglages{});
    // ASSERT, because if the folder were not made the next line would only test a missing file
    // again.
    ASSERT_TRUE(QDir().mkdir(cheminParametres("Léo"))); // a folder in its place
    EXPECT_EQ(lireParametres("Léo").reglages, Reglages{});
    EXPECT_EQ(lireParametres("../x").reglages, Reglages{});
}

// modifierReglages reads the file, lets the callback change the settings and writes the result, so
// the callback names only what changes.
TEST_F(ParametresSurDisque, ChangingOneSettingKeepsTheOthersAndTheUnknownLines) {
    ecrire(cheminParametres("Zoé"), six + "seuil=15\ntheme=nuit\n");
    modifierReglages("Zoé", [](Reglages& r) { r.duree = Duree::SansChrono; });
    EXPECT_EQ(lire(cheminParametres("Zoé")), six + "duree=0\nseuil=15\ntheme=nuit\n");
    // Both settings go back to their defaults, so both lines must disappear while "theme=nuit"
    // remains.
    modifierReglages("Zoé", [](Reglages& r) {
        r.duree = Duree::Normale;
        r.seuil = seuilParDefaut;
    });
    EXPECT_EQ(lire(cheminParametres("Zoé")), six + "theme=nuit\n");
    // Lists the folder itself, which would reveal a temporary file left behind by the write.
    EXPECT_EQ(entrees(dossierParam), QStringList({"Zoé.param"})); // nothing left beside it
}

// Guards against a parameters file grown past 64 KiB (lines added by another
// program) giving the defaults, and being replaced by them at the next change:
// the pupil's six lines and settings come first, within its first 64 KiB.
TEST_F(ParametresSurDisque, AFileOver64KiBKeepsTheSixLinesAndSettingsOfItsStart) {
    // The two known lines come to the front, ahead of the filler, so they lie well inside the part
    // that is read.
    QByteArray contenu = six + "duree=2\ntheme=nuit\n";
    // Each added line is 5 + 60 + 1 = 66 bytes. Starting from 37 bytes, the loop stops at 204835,
    // just above 200 KiB and far beyond the 64 KiB limit.
    while (contenu.size() <= 200 * 1024)
        contenu += "note=" + QByteArray(60, 'x') + "\n";
    ecrire(cheminParametres("Zoé"), contenu);

    EXPECT_EQ(lireParametres("Zoé").reglages, avec(Duree::TresLongue, 21, Commandes::Eleve, false));
    modifierReglages("Zoé", [](Reglages& r) { r.seuil = 15; });
    // Kept in a variable because the checks below look at its start, its end and its size.
    const QByteArray ecrit = lire(cheminParametres("Zoé"));
    EXPECT_TRUE(ecrit.startsWith(six + "duree=2\nseuil=15\ntheme=nuit\nnote="))
        << ecrit.left(120).toStdString();
    EXPECT_TRUE(ecrit.endsWith("x\n"));
    // The 16 bytes of margin leave room for the new line "seuil=15", 9 bytes with its line feed.
    // The first 65536 bytes hold the 37 opening bytes and 992 whole filler lines, 65509 in all, so
    // the result can reach 65518.
    EXPECT_LE(ecrit.size(), 64 * 1024 + 16); // the lines of its first 64 KiB, no line cut
    // Reads the shortened file again: the duration from before the change and the new pass mark
    // must both be there.
    EXPECT_EQ(lireParametres("Zoé").reglages, avec(Duree::TresLongue, 15, Commandes::Eleve, false));
}

// Without the six lines in front, "majuscules=oui" would be the first line of the file and would
// be read back as a registration line, not as a setting.
TEST_F(ParametresSurDisque, ChangingThePupilWithoutAFileWritesTheSixLinesFirst) {
    modifierReglages("Zoé", [](Reglages& r) { r.majuscules = true; });
    EXPECT_EQ(lire(cheminParametres("Zoé")), six + "majuscules=oui\n");
}

TEST_F(ParametresSurDisque, TheTeachersLevelIsStoredAloneAndWinsOverAStaleCopy) {
    // The level is the second line, under its heading, and the results follow a heading of their
    // own.
    const QByteArray fiche(
        "Ton niveau :\n4\nTes r\xC3\xA9sultats :\n1-3-24->Niveau 3 : 21 points.\n");
    ecrire(cheminFiche("Zoé"), fiche);
    // Only the second line may change, from 4 to 9; the headings and the earlier result stay byte
    // for byte.
    fixerNiveau("Zoé", 9);
    EXPECT_EQ(lire(cheminFiche("Zoé")),
              "Ton niveau :\n9\nTes r\xC3\xA9sultats :\n1-3-24->Niveau 3 : 21 points.\n");
    // A copy that read level 4 before saves a series that did not pass.
    ajouterResultat(Ecriture{"Zoé", "2-3-24->Niveau 4 : 8 points.", 4, 4, false, false});
    // The level on disk stays 9 although the series was saved by a copy that still held 4. Writing
    // that 4 back would undo the teacher's choice.
    EXPECT_EQ(lireFiche("Zoé").niveau, 9);
}

// An Ecriture with an empty result carries a level and nothing else. It must not leave a blank
// line among the results, nor create a record for a pupil who has none.
TEST_F(ParametresSurDisque, ALevelAloneAddsNoLineAndMakesNoRecord) {
    // The first line is not the usual heading; the write puts "Ton niveau :" in its place while
    // moving the level from 3 to 4.
    ecrire(cheminFiche("Zoé"), "*_*\n3\nTes r\xC3\xA9sultats :\n");
    ajouterResultatSuivi(Ecriture{"Zoé", QString(), 4, 3, true, false});
    EXPECT_EQ(lire(cheminFiche("Zoé")), "Ton niveau :\n4\nTes r\xC3\xA9sultats :\n");
    // No record exists for this pupil, and the call must leave it that way.
    ajouterResultatSuivi(Ecriture{"Léo", QString(), 4, 3, true, false});
    EXPECT_FALSE(QFileInfo::exists(cheminFiche("Léo")));
    // Fixing a level without a record has to be reported: messageDe must return some text, so the
    // failure does not pass unnoticed.
    EXPECT_FALSE(messageDe([] { fixerNiveau("Léo", 3); }).isEmpty());
    // Checked again after the failed call, which must not leave a new record behind.
    EXPECT_FALSE(QFileInfo::exists(cheminFiche("Léo")));
}
