// The byte formats of the record and parameters files, result lines, the name
// rule and the length limit: all over text, without a disk.
#include "players/fiche.h"
#include "tests/support/repertoire_temporaire.h"

#include <gtest/gtest.h>
#include <limits>

using namespace players;

namespace {

// Reads up to the first NUL, so it suits only contents without one. With the parenthesis between
// them, u8 is this function and not the prefix of a UTF-8 literal.
QByteArray u8(const char* s) {
    return QByteArray(s);
}

} // namespace

// The sizes add up as 4 bytes for the first line, 2 for the level and 17 for the heading, each
// with its line feed. The é counts for two, so 23 bytes hold only 22 characters.
TEST(FormatFiche, RegistrationFileIsTheThreeLinesInTwentyThreeBytes) {
    const QByteArray contenu = contenuInscription(QStringLiteral("1"));
    EXPECT_EQ(contenu, u8("*_*\n1\nTes r\xC3\xA9sultats :\n"));
    EXPECT_EQ(contenu.size(), 23);
}

// The six lines take 4, 2, 5, 2, 2 and 3 bytes with their line feeds, 18 in all; a CR LF ending or
// a missing last line feed would show in the total.
TEST(FormatFiche, ParametersFileIsTheSixDefaultLinesInEighteenBytes) {
    const QByteArray contenu = contenuParametres();
    EXPECT_EQ(contenu, u8("oui\n1\nMaju\n4\n1\n26\n"));
    EXPECT_EQ(contenu.size(), 18);
}

// The name goes into the path unchanged, which is why a slash or a dot name matters to the rule
// tested by RegleDesNoms.
TEST(FormatFiche, PathsAppendTheNameToTheFixedDirectories) {
    EXPECT_EQ(cheminFiche(QStringLiteral("Zoé")), QStringLiteral("./Eleves/ZRKT1/Zoé"));
    EXPECT_EQ(cheminParametres(QStringLiteral("Zoé")),
              QStringLiteral("./Eleves/ZRKT1/Param/Zoé.param"));
}

// --- Result lines -------------------------------------------------------------

struct CasLigne {
    // Becomes the end of the test's name through the lambda given to the suite, so it may hold
    // only ASCII letters, digits and underscores and must be unique in its list. The other case
    // structures follow the same rule.
    const char* nom;
    QDate jour;
    int niveau;
    int score;
    const char* attendu;
    // gtest finds this function by the type of its argument and uses it to show the parameter;
    // otherwise it would fall back on a dump of the structure's bytes.
    friend void PrintTo(const CasLigne& c, std::ostream* os) { *os << c.attendu; }
};

class LigneResultat : public ::testing::TestWithParam<CasLigne> {};

TEST_P(LigneResultat, WritesDayAndMonthWithoutZeroAndTheYearInTwoDigits) {
    const CasLigne& c = GetParam();
    EXPECT_EQ(ligneResultat(c.jour, c.niveau, c.score), QString::fromUtf8(c.attendu));
}

// The year keeps its last two digits, zero included: 2005 gives 05 and 2000 gives 00, while the
// day and month 1 stay 1. The word points does not change for a score of 0 or 1, and level 25 is
// written as given.
INSTANTIATE_TEST_SUITE_P(
    Dates, LigneResultat,
    ::testing::Values(
        CasLigne{"oneDigitDayAndMonth", QDate(2024, 3, 5), 3, 21, "5-3-24->Niveau 3 : 21 points."},
        CasLigne{"twoDigitDayAndMonth", QDate(2023, 12, 14), 12, 7,
                 "14-12-23->Niveau 12 : 7 points."},
        CasLigne{"yearWithALeadingZero", QDate(2005, 1, 1), 1, 30, "1-1-05->Niveau 1 : 30 points."},
        CasLigne{"noPoint", QDate(2009, 9, 9), 24, 0, "9-9-09->Niveau 24 : 0 points."},
        CasLigne{"level25AndYear2000", QDate(2000, 10, 31), 25, 22,
                 "31-10-00->Niveau 25 : 22 points."},
        CasLigne{"lastCentury", QDate(1999, 7, 20), 1, 1, "20-7-99->Niveau 1 : 1 points."}),
    [](const auto& info) { return std::string(info.param.nom); });

// --- Rewriting ---------------------------------------------------------------

struct CasReecriture {
    const char* nom;
    // The record as already split into lines, without line feeds. Its first two entries are the
    // old title and level.
    QStringList lignes;
    const char* attendu;
    friend void PrintTo(const CasReecriture& c, std::ostream* os) { *os << c.nom; }
};

class Reecriture : public ::testing::TestWithParam<CasReecriture> {};

// The level comes from the argument 3 and never from the list, so the old second line is dropped
// whatever it says.
TEST_P(Reecriture, ReplacesTheFirstTwoLinesKeepsTheHistoryAndAppendsOneLine) {
    const CasReecriture& c = GetParam();
    EXPECT_EQ(contenuReecrit(3, c.lignes, QStringLiteral("5-3-24->Niveau 3 : 9 points.")),
              u8(c.attendu));
}

// Lists of zero, one and two entries give the same bytes: there is nothing after the header to
// keep, and a short list must not be indexed past its end. In the longest case, six entries lose
// two and keep four, the blank one included, and with the new header and result that makes seven
// lines.
INSTANTIATE_TEST_SUITE_P(
    Listes, Reecriture,
    ::testing::Values(
        CasReecriture{"vide", {}, "Ton niveau :\n3\n5-3-24->Niveau 3 : 9 points.\n"},
        CasReecriture{"uneLigne", {"*_*"}, "Ton niveau :\n3\n5-3-24->Niveau 3 : 9 points.\n"},
        CasReecriture{
            "deuxLignes", {"*_*", "1"}, "Ton niveau :\n3\n5-3-24->Niveau 3 : 9 points.\n"},
        CasReecriture{"inscrite",
                      {"*_*", "1", "Tes résultats :"},
                      "Ton niveau :\n3\nTes r\xC3\xA9sultats :\n5-3-24->Niveau 3 : 9 points.\n"},
        CasReecriture{"historique",
                      {"Ton niveau :", "2", "Tes résultats :", "1-1-24->Niveau 1 : 22 points.", "",
                       "2-1-24->Niveau 2 : 3 points."},
                      "Ton niveau :\n3\nTes r\xC3\xA9sultats :\n1-1-24->Niveau 1 : 22 points.\n"
                      "\n2-1-24->Niveau 2 : 3 points.\n5-3-24->Niveau 3 : 9 points.\n"}),
    [](const auto& info) { return std::string(info.param.nom); });

// The level is neither clamped nor refused at this stage; keeping it in range is left to the
// caller.
TEST(FormatFiche, RewriteKeepsTheLevelAsGivenEvenOutsideTheTable) {
    EXPECT_EQ(contenuReecrit(25, {}, QStringLiteral("x")), u8("Ton niveau :\n25\nx\n"));
    EXPECT_EQ(contenuReecrit(-1, {}, QStringLiteral("x")), u8("Ton niveau :\n-1\nx\n"));
}

// --- Parsing -----------------------------------------------------------------

struct CasLecture {
    const char* nom;
    QByteArray contenu;
    int niveau;
    // All the lines expected, the first two included, since a later rewrite relies on their
    // positions.
    QStringList lignes;
    friend void PrintTo(const CasLecture& c, std::ostream* os) { *os << c.nom; }
};

class LectureValide : public ::testing::TestWithParam<CasLecture> {};

// The full parse and the shortcut for the level must agree on every accepted content, or the
// class's table would show another level than the record does.
TEST_P(LectureValide, ReadsLineTwoAsTheLevelAndKeepsEveryLine) {
    const CasLecture& c = GetParam();
    const Fiche fiche = analyserFiche(c.contenu, QStringLiteral("Zoé"));
    EXPECT_EQ(fiche.niveau, c.niveau);
    EXPECT_EQ(fiche.lignes, c.lignes);
    // The level alone, for the class's table, reads the same.
    EXPECT_EQ(niveauDeFiche(c.contenu, QStringLiteral("Zoé")), c.niveau);
}

// The number may carry a sign or leading zeros and reach both ends of int; no game range is
// applied, so 0, -4 and 30 pass. The smallest int comes from numeric_limits because -2147483648 is
// a minus applied to a literal too big for int. In lignesVidesGardees the first line is empty, 3
// is still line two, and five lines come out. A lone E9 byte is an unfinished UTF-8 sequence,
// hence the replacement character.
INSTANTIATE_TEST_SUITE_P(
    Fiches, LectureValide,
    ::testing::Values(
        CasLecture{
            "inscrite", "*_*\n1\nTes r\xC3\xA9sultats :\n", 1, {"*_*", "1", "Tes résultats :"}},
        CasLecture{"niveauSept",
                   "Ton niveau :\n7\nTes r\xC3\xA9sultats :\n",
                   7,
                   {"Ton niveau :", "7", "Tes résultats :"}},
        CasLecture{"niveauTrenteGarde", "Ton niveau :\n30\n", 30, {"Ton niveau :", "30"}},
        CasLecture{"niveauZeroGarde", "Ton niveau :\n0\n", 0, {"Ton niveau :", "0"}},
        CasLecture{"niveauNegatifGarde", "Ton niveau :\n-4\n", -4, {"Ton niveau :", "-4"}},
        CasLecture{"signePlus", "Ton niveau :\n+5\n", 5, {"Ton niveau :", "+5"}},
        CasLecture{"zerosEnTete", "Ton niveau :\n007\n", 7, {"Ton niveau :", "007"}},
        CasLecture{"plusGrandEntier", "a\n2147483647\n", 2147483647, {"a", "2147483647"}},
        CasLecture{"plusPetitEntier",
                   "a\n-2147483648\n",
                   std::numeric_limits<int>::min(),
                   {"a", "-2147483648"}},
        CasLecture{"sansSautFinal",
                   "*_*\n1\nTes r\xC3\xA9sultats :\n5-3-24->Niveau 1 : 12 points.",
                   1,
                   {"*_*", "1", "Tes résultats :", "5-3-24->Niveau 1 : 12 points."}},
        CasLecture{"deuxLignesSansSautFinal", "*_*\n2", 2, {"*_*", "2"}},
        CasLecture{"lignesVidesGardees", "\n3\n\n\nfin\n", 3, {"", "3", "", "", "fin"}},
        // A record edited on Windows reads as if its lines ended with LF alone.
        CasLecture{"retourChariotEnLigneUn", "Ton niveau :\r\n4\n", 4, {"Ton niveau :", "4"}},
        CasLecture{
            "retourChariotPartout",
            "Ton niveau :\r\n7\r\nTes r\xC3\xA9sultats :\r\n1-3-24->Niveau 6 : 22 points.\r\n",
            7,
            {"Ton niveau :", "7", "Tes résultats :", "1-3-24->Niveau 6 : 22 points."}},
        // Only the CR of a CR LF goes; one inside a line is part of it.
        CasLecture{"retourChariotDansUneLigne", "a\n7\nb\rc\n", 7, {"a", "7", "b\rc"}},
        // A line from an older Latin-1 tool is shown with a replacement character.
        CasLecture{"ligneLatin1", "a\n7\nZo\xE9\n", 7, {"a", "7", QStringLiteral("Zo\uFFFD")}},
        CasLecture{"premiereLigneQuelconque",
                   "\xEF\xBB\xBFn'importe quoi\n6\n",
                   6,
                   {QString::fromUtf8("\xEF\xBB\xBFn'importe quoi"), "6"}}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasIllisible {
    const char* nom;
    QByteArray contenu;
    friend void PrintTo(const CasIllisible& c, std::ostream* os) { *os << c.nom; }
};

class LectureIllisible : public ::testing::TestWithParam<CasIllisible> {};

// Both ways of reading the level must refuse the same contents with the same sentence, so that the
// teacher gets one explanation whichever screen met the record.
TEST_P(LectureIllisible, RefusesTheFileWithAMessageNamingThePupil) {
    QString message;
    try {
        analyserFiche(GetParam().contenu, QStringLiteral("Zoé"));
        // FAIL returns from the test, so the second half runs only when the first call threw and
        // message holds its sentence.
        FAIL() << "accepted";
    } catch (const FicheError& e) {
        message = e.message();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Zoé"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("illisible"))) << e.what();
    }
    // The level alone is refused with the same sentence.
    try {
        niveauDeFiche(GetParam().contenu, QStringLiteral("Zoé"));
        // Records the failure without leaving the test; nothing after it depends on the exception.
        ADD_FAILURE() << "the level alone was accepted";
    } catch (const FicheError& e) {
        EXPECT_EQ(e.message(), message);
    }
}

// The second line must be a whole ASCII integer and nothing more. A conversion that trims blanks
// would let " 7" and "7 " through, and one that accepts any Unicode digit would let the last case
// through. Of "7\r\r\n" only the CR next to the LF belongs to the line ending, so "7\r" remains
// and is refused. 2147483648 and -2147483649 lie one step outside int. A file holding one line
// feed has an empty first line and no second.
INSTANTIATE_TEST_SUITE_P(
    Fiches, LectureIllisible,
    ::testing::Values(
        CasIllisible{"lettres", "Ton niveau :\nabc\n"},
        CasIllisible{"deuxiemeLigneVide", "Ton niveau :\n\nTes\n"},
        CasIllisible{"uneSeuleLigne", "*_*\n"}, CasIllisible{"uneSeuleLigneSansSaut", "*_*"},
        CasIllisible{"fichierVide", ""}, CasIllisible{"seulementUnSaut", "\n"},
        CasIllisible{"virgule", "a\n1,5\n"}, CasIllisible{"pointDecimal", "a\n1.5\n"},
        CasIllisible{"exposant", "a\n1e3\n"}, CasIllisible{"hexadecimal", "a\n0x10\n"},
        CasIllisible{"chiffresPuisLettres", "a\n12abc\n"}, CasIllisible{"signeSeul", "a\n-\n"},
        CasIllisible{"espaceDevant", "a\n 7\n"}, CasIllisible{"espaceDerriere", "a\n7 \n"},
        CasIllisible{"retourChariotSeul", "a\n7\r\r\n"},
        CasIllisible{"tropGrand", "a\n2147483648\n"}, CasIllisible{"tropPetit", "a\n-2147483649\n"},
        CasIllisible{"immense", "a\n99999999999999999999999\n"},
        CasIllisible{"chiffresArabesIndiens", "a\n\xD9\xA3\n"}),
    [](const auto& info) { return std::string(info.param.nom); });

// Compares the whole sentence, because the teacher reads it as it stands; the cases above look
// only for the name and one word.
TEST(FormatFiche, BadSecondLineMessageQuotesTheLineInAPlainSentence) {
    try {
        analyserFiche("*_*\nabc\n", QStringLiteral("Zoé"));
        FAIL() << "accepted";
    } catch (const FicheError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("La fiche de Zoé est illisible : sa deuxième ligne "
                                              "« abc » n'est pas un nombre entier."));
    }
}

// Guards against a huge binary file chosen as a pupil filling the error box.
TEST(FormatFiche, BadSecondLineIsQuotedShortenedWhenLong) {
    try {
        analyserFiche("*_*\n" + QByteArray(5000, 'x') + "\n", QStringLiteral("Zoé"));
        FAIL() << "accepted";
    } catch (const FicheError& e) {
        // The bound covers the complete sentence and not just the quotation, so 5000 letters must
        // be cut well below 200 characters with the words around them.
        EXPECT_LT(e.message().size(), 200) << e.what();
    }
}

// The message of an unreadable line shows what the teacher cannot see in an editor.
struct CasInvisible {
    const char* nom;
    // Bytes and not text, so that a case can hold a NUL or any exact UTF-8 sequence.
    QByteArray ligne2;
    // What must stand between the guillemets. The test puts these around it with their spaces, so
    // nothing extra can slip in on either side.
    QString citee;
    friend void PrintTo(const CasInvisible& c, std::ostream* os) { *os << c.nom; }
};

class LigneInvisible : public ::testing::TestWithParam<CasInvisible> {};

// Every one of these lines looks like a plain 7, or nearly so, in an editor; quoted raw, the
// message would seem to refuse a valid number.
TEST_P(LigneInvisible, IsQuotedWithItsInvisibleCharactersShown) {
    try {
        analyserFiche("*_*\n" + GetParam().ligne2 + "\n", QStringLiteral("Zoé"));
        FAIL() << "accepted";
    } catch (const FicheError& e) {
        EXPECT_TRUE(
            e.message().contains(QStringLiteral("« ") + GetParam().citee + QStringLiteral(" »")))
            << e.what();
    }
}

// Control characters appear as their Unicode pictures, the other invisible ones as their code
// point in angle brackets. The zero-width space is split from its 7 because a hexadecimal escape
// takes every digit that follows, and \x8B7 would be one escape. The NUL case gives its length of
// 3, since the constructor would otherwise stop after the 7.
INSTANTIATE_TEST_SUITE_P(
    Lignes, LigneInvisible,
    ::testing::Values(CasInvisible{"tabulation", "7\t", QStringLiteral("7␉")},
                      CasInvisible{"retourChariotSeul", "\r7", QStringLiteral("␍7")},
                      CasInvisible{"espaceSansLargeur",
                                   "\xE2\x80\x8B"
                                   "7",
                                   QStringLiteral("<U+200B>7")},
                      CasInvisible{"espaceInsecable", "7\xC2\xA0", QStringLiteral("7<U+00A0>")},
                      CasInvisible{"cesureConditionnelle", "7\xC2\xAD",
                                   QStringLiteral("7<U+00AD>")},
                      // The NUL is shown, and the rest of the sentence is not cut off after it.
                      CasInvisible{"octetNul", QByteArray("7\0x", 3), QStringLiteral("7␀x")}),
    [](const auto& info) { return std::string(info.param.nom); });

// Guards against a message cut at its first NUL: what() is a C string.
TEST(FormatFiche, AnErrorMessageKeepsItsTextPastANul) {
    // The NUL is joined on as a QChar, so it really is inside the text. Both accessors must then
    // give the visible sign: what() could not carry a real NUL, and message() has to match it.
    const FicheError e(QStringLiteral("avant") + QChar(0) + QStringLiteral("après."));
    EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("avant␀après."));
    EXPECT_EQ(e.message(), QStringLiteral("avant␀après."));
}

// --- Appending under the lock: the bytes of the record as it is on disk --------

struct CasAjout {
    const char* nom;
    // The file's raw bytes, not decoded lines: decoding would already have lost whatever is not
    // valid UTF-8.
    QByteArray actuel;
    QByteArray attendu;
    friend void PrintTo(const CasAjout& c, std::ostream* os) { *os << c.nom; }
};

class Ajout : public ::testing::TestWithParam<CasAjout> {};

TEST_P(Ajout, KeepsTheHistoryByteForByteAndAppendsOneLine) {
    // The level 5 goes to line two while the new line speaks of level 4, as after a series that
    // raised the level; neither is derived from the other or from the old record.
    EXPECT_EQ(contenuAjoute(GetParam().actuel, 5, QStringLiteral("5-3-24->Niveau 4 : 21 points.")),
              GetParam().attendu);
}

// Empty content is accepted here and gives a new record, whereas analyserFiche refuses it. The
// kept lines hold on to their bytes, Latin-1 ones included, but their endings become a plain LF,
// as the Windows case shows. In sansSautFinal the x gets its missing line feed before the new line
// follows. Blank lines of the history stay where they were.
INSTANTIATE_TEST_SUITE_P(
    Fiches, Ajout,
    ::testing::Values(
        CasAjout{"pasEncoreDeFiche", "", "Ton niveau :\n5\n5-3-24->Niveau 4 : 21 points.\n"},
        CasAjout{"inscrite", "*_*\n1\nTes r\xC3\xA9sultats :\n",
                 "Ton niveau :\n5\nTes r\xC3\xA9sultats :\n5-3-24->Niveau 4 : 21 points.\n"},
        CasAjout{"deuxLignes", "*_*\n1", "Ton niveau :\n5\n5-3-24->Niveau 4 : 21 points.\n"},
        // Lines of an older Latin-1 tool go back as they were, not as replacement characters.
        CasAjout{"latin1", "Ton niveau :\n4\nTes r\xE9sultats :\n1-3-24->Zo\xE9 : 3 points.\n",
                 "Ton niveau :\n5\nTes r\xE9sultats :\n1-3-24->Zo\xE9 : 3 points.\n"
                 "5-3-24->Niveau 4 : 21 points.\n"},
        CasAjout{"finsDeLigneWindows", "Ton niveau :\r\n4\r\nTes r\xC3\xA9sultats :\r\nx\r\n",
                 "Ton niveau :\n5\nTes r\xC3\xA9sultats :\nx\n5-3-24->Niveau 4 : 21 points.\n"},
        CasAjout{"sansSautFinal", "a\n4\nTes\nx",
                 "Ton niveau :\n5\nTes\nx\n5-3-24->Niveau 4 : 21 points.\n"},
        CasAjout{"lignesVides", "a\n4\n\n\nx\n",
                 "Ton niveau :\n5\n\n\nx\n5-3-24->Niveau 4 : 21 points.\n"}),
    [](const auto& info) { return std::string(info.param.nom); });

// --- Names -------------------------------------------------------------------

struct CasNom {
    // Kept apart from the pupil's name, since names such as "a/b" or the empty one could not form
    // part of a test's name.
    const char* cas;
    QString nom;
    bool autorise;
    // Printed between quotes so that the empty name and the single space can be told apart in a
    // failure report.
    friend void PrintTo(const CasNom& c, std::ostream* os) {
        *os << '"' << c.nom.toStdString() << '"';
    }
};

class RegleDesNoms : public ::testing::TestWithParam<CasNom> {};

// An empty name would read the students folder itself as a record.
TEST_P(RegleDesNoms, ForbidsEmptyASlashAndTheTwoDotNames) {
    EXPECT_EQ(nomAutorise(GetParam().nom), GetParam().autorise);
}

// The dot names and the work folder are matched whole, not by their beginning: "...", "..Zoé" and
// ".cache" are ordinary file names. "Param" passes this rule although a folder bears that name;
// reading or saving such a record fails later, with its own error.
INSTANTIATE_TEST_SUITE_P(
    Noms, RegleDesNoms,
    ::testing::Values(CasNom{"accented", "Zoé", true}, CasNom{"plain", "Paul", true},
                      CasNom{"slashAlone", "/", false}, CasNom{"slashInside", "a/b", false},
                      CasNom{"parentFolder", "../Zoé", false},
                      CasNom{"trailingSlash", "Zoé/", false}, CasNom{"dot", ".", false},
                      CasNom{"twoDots", "..", false}, CasNom{"threeDots", "...", true},
                      CasNom{"hidden", ".cache", true}, CasNom{"twoDotsBeforeAName", "..Zoé", true},
                      CasNom{"space", " ", true}, CasNom{"parametersFolder", "Param", true},
                      CasNom{"empty", "", false},
                      // The folder of files being written and of locks.
                      CasNom{"workFolder", ".tarvelo", false}),
    [](const auto& info) { return std::string(info.param.cas); });

struct CasLongueur {
    const char* nom;
    QString nomPupil;
    // True as soon as either path goes over the limit, even if the other one would still fit.
    bool tropLong;
    friend void PrintTo(const CasLongueur& c, std::ostream* os) { *os << c.nom; }
};

class LimiteDeLongueur : public ::testing::TestWithParam<CasLongueur> {};

// The record path has only 15 bytes before the name, so 240 letters fit it exactly (255) but give
// 267 for the parameters path and are refused; at 241 both are over. An é takes two bytes in
// UTF-8, so 114 of them make 228 and just fit, while 115 make 230 and go past the limit at 257.
TEST_P(LimiteDeLongueur, CountsTheBytesOfBothPathsAgainst255) {
    EXPECT_EQ(nomTropLong(GetParam().nomPupil), GetParam().tropLong);
}

// The parameters path "./Eleves/ZRKT1/Param/" + name + ".param" is the longer one:
// 21 + 6 bytes around the name leave 228 bytes for it.
INSTANTIATE_TEST_SUITE_P(
    Noms, LimiteDeLongueur,
    ::testing::Values(CasLongueur{"court", "Zoé", false},
                      CasLongueur{"limiteDesParametres228", QString(228, u'a'), false},
                      CasLongueur{"unDeTrop229", QString(229, u'a'), true},
                      CasLongueur{"fichePossibleMaisParametresNon240", QString(240, u'a'), true},
                      CasLongueur{"ficheTropLongue241", QString(241, u'a'), true},
                      // Two bytes per letter: counting letters instead of bytes lets these by.
                      CasLongueur{"accents228Octets", QString(114, u'é'), false},
                      CasLongueur{"accents230Octets", QString(115, u'é'), true},
                      CasLongueur{"accents200Lettres", QString(200, u'é'), true}),
    [](const auto& info) { return std::string(info.param.nom); });
