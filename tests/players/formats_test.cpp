// The byte formats of the record and parameters files, result lines, the name
// rule and the length limit: all over text, without a disk.
#include "players/fiche.h"
#include "repertoire_temporaire.h"

#include <gtest/gtest.h>
#include <limits>

using namespace players;

namespace {

QByteArray u8(const char* s) {
    return QByteArray(s);
}

} // namespace

TEST(FormatFiche, RegistrationFileIsTheThreeLinesInTwentyThreeBytes) {
    const QByteArray contenu = contenuInscription(QStringLiteral("1"));
    EXPECT_EQ(contenu, u8("*_*\n1\nTes r\xC3\xA9sultats :\n"));
    EXPECT_EQ(contenu.size(), 23);
}

TEST(FormatFiche, ParametersFileIsTheSixDefaultLinesInEighteenBytes) {
    const QByteArray contenu = contenuParametres();
    EXPECT_EQ(contenu, u8("oui\n1\nMaju\n4\n1\n26\n"));
    EXPECT_EQ(contenu.size(), 18);
}

TEST(FormatFiche, PathsAppendTheNameToTheFixedDirectories) {
    EXPECT_EQ(cheminFiche(QStringLiteral("Zoé")), QStringLiteral("./Eleves/ZRKT1/Zoé"));
    EXPECT_EQ(cheminParametres(QStringLiteral("Zoé")),
              QStringLiteral("./Eleves/ZRKT1/Param/Zoé.param"));
}

// --- Result lines -------------------------------------------------------------

struct CasLigne {
    QDate jour;
    int niveau;
    int score;
    const char* attendu;
    friend void PrintTo(const CasLigne& c, std::ostream* os) { *os << c.attendu; }
};

class LigneResultat : public ::testing::TestWithParam<CasLigne> {};

TEST_P(LigneResultat, WritesDayAndMonthWithoutZeroAndTheYearInTwoDigits) {
    const CasLigne& c = GetParam();
    EXPECT_EQ(ligneResultat(c.jour, c.niveau, c.score), QString::fromUtf8(c.attendu));
}

INSTANTIATE_TEST_SUITE_P(
    Dates, LigneResultat,
    ::testing::Values(CasLigne{QDate(2024, 3, 5), 3, 21, "5-3-24->Niveau 3 : 21 points."},
                      CasLigne{QDate(2023, 12, 14), 12, 7, "14-12-23->Niveau 12 : 7 points."},
                      CasLigne{QDate(2005, 1, 1), 1, 30, "1-1-05->Niveau 1 : 30 points."},
                      CasLigne{QDate(2009, 9, 9), 24, 0, "9-9-09->Niveau 24 : 0 points."},
                      CasLigne{QDate(2000, 10, 31), 25, 22, "31-10-00->Niveau 25 : 22 points."},
                      CasLigne{QDate(1999, 7, 20), 1, 1, "20-7-99->Niveau 1 : 1 points."}));

// --- Rewriting ---------------------------------------------------------------

struct CasReecriture {
    const char* nom;
    QStringList lignes;
    const char* attendu;
    friend void PrintTo(const CasReecriture& c, std::ostream* os) { *os << c.nom; }
};

class Reecriture : public ::testing::TestWithParam<CasReecriture> {};

TEST_P(Reecriture, ReplacesTheFirstTwoLinesKeepsTheHistoryAndAppendsOneLine) {
    const CasReecriture& c = GetParam();
    EXPECT_EQ(contenuReecrit(3, c.lignes, QStringLiteral("5-3-24->Niveau 3 : 9 points.")),
              u8(c.attendu));
}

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

TEST(FormatFiche, RewriteKeepsTheLevelAsGivenEvenOutsideTheTable) {
    EXPECT_EQ(contenuReecrit(25, {}, QStringLiteral("x")), u8("Ton niveau :\n25\nx\n"));
    EXPECT_EQ(contenuReecrit(-1, {}, QStringLiteral("x")), u8("Ton niveau :\n-1\nx\n"));
}

// --- Parsing -----------------------------------------------------------------

struct CasLecture {
    const char* nom;
    QByteArray contenu;
    int niveau;
    QStringList lignes;
    friend void PrintTo(const CasLecture& c, std::ostream* os) { *os << c.nom; }
};

class LectureValide : public ::testing::TestWithParam<CasLecture> {};

TEST_P(LectureValide, ReadsLineTwoAsTheLevelAndKeepsEveryLine) {
    const CasLecture& c = GetParam();
    const Fiche fiche = analyserFiche(c.contenu, QStringLiteral("Zoé"));
    EXPECT_EQ(fiche.niveau, c.niveau);
    EXPECT_EQ(fiche.lignes, c.lignes);
}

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
        CasLecture{
            "retourChariotGardeEnLigneUn", "Ton niveau :\r\n4\n", 4, {"Ton niveau :\r", "4"}},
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

TEST_P(LectureIllisible, RefusesTheFileWithAMessageNamingThePupil) {
    try {
        analyserFiche(GetParam().contenu, QStringLiteral("Zoé"));
        FAIL() << "accepted";
    } catch (const FicheError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Zoé"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("illisible"))) << e.what();
    }
}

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
        CasIllisible{"retourChariot", "a\r\n7\r\n"}, CasIllisible{"tropGrand", "a\n2147483648\n"},
        CasIllisible{"tropPetit", "a\n-2147483649\n"},
        CasIllisible{"immense", "a\n99999999999999999999999\n"},
        CasIllisible{"chiffresArabesIndiens", "a\n\xD9\xA3\n"}),
    [](const auto& info) { return std::string(info.param.nom); });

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
        EXPECT_LT(e.message().size(), 200) << e.what();
    }
}

// --- Names -------------------------------------------------------------------

struct CasNom {
    QString nom;
    bool autorise;
    friend void PrintTo(const CasNom& c, std::ostream* os) {
        *os << '"' << c.nom.toStdString() << '"';
    }
};

class RegleDesNoms : public ::testing::TestWithParam<CasNom> {};

// An empty name would read the students folder itself as a record.
TEST_P(RegleDesNoms, ForbidsEmptyASlashAndTheTwoDotNames) {
    EXPECT_EQ(nomAutorise(GetParam().nom), GetParam().autorise);
}

INSTANTIATE_TEST_SUITE_P(Noms, RegleDesNoms,
                         ::testing::Values(CasNom{"Zoé", true}, CasNom{"Paul", true},
                                           CasNom{"/", false}, CasNom{"a/b", false},
                                           CasNom{"../Zoé", false}, CasNom{"Zoé/", false},
                                           CasNom{".", false}, CasNom{"..", false},
                                           CasNom{"...", true}, CasNom{".cache", true},
                                           CasNom{"..Zoé", true}, CasNom{" ", true},
                                           CasNom{"Param", true}, CasNom{"", false}));

struct CasLongueur {
    const char* nom;
    QString nomPupil;
    bool tropLong;
    friend void PrintTo(const CasLongueur& c, std::ostream* os) { *os << c.nom; }
};

class LimiteDeLongueur : public ::testing::TestWithParam<CasLongueur> {};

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
