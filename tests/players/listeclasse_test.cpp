// A class list read from the bytes of a text or CSV file: its encodings, its
// line ends, its columns and quotes, a title line, and files too large.
#include "players/gestion.h"
#include "tests/support/cas.h"
#include "tests/support/repertoire_temporaire.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace players;

namespace {

QByteArray utf16le(const QString& texte) {
    QByteArray octets("\xFF\xFE");
    for (QChar c : texte) {
        octets += char(c.unicode() & 0xFF);
        octets += char(c.unicode() >> 8);
    }
    return octets;
}

struct CasListe {
    const char* nom;
    QByteArray octets;
    QStringList noms;
    QString titre = {};
};

class ListeLue : public ::testing::TestWithParam<CasListe> {};

} // namespace

TEST_P(ListeLue, GivesTheFirstNamesInOrder) {
    const ListeClasse liste = lireListeClasse(GetParam().octets);
    EXPECT_EQ(liste.refus, QString());
    EXPECT_EQ(liste.noms, GetParam().noms);
    EXPECT_EQ(liste.titre, GetParam().titre);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fichiers, ListeLue, ::testing::Values(
    CasListe{"onePerLine", "Zo\xC3\xA9\nL\xC3\xA9o\n", {"Zoé", "Léo"}},
    CasListe{"noFinalLineFeed", "Zo\xC3\xA9\nL\xC3\xA9o", {"Zoé", "Léo"}},
    CasListe{"utf8WithItsMark", "\xEF\xBB\xBFZo\xC3\xA9\nL\xC3\xA9o\n", {"Zoé", "Léo"}},
    CasListe{"latin1", "Zo\xE9\nL\xE9o\nFran\xE7oise\n", {"Zoé", "Léo", "Françoise"}},
    // Windows' own letters between 0x80 and 0x9F.
    CasListe{"windows1252", "L\x9Ctitia\n\x8A" "ana\n", {"Lœtitia", "Šana"}},
    CasListe{"utf16WithItsMark", utf16le("Zoé\r\nLéo\r\n"), {"Zoé", "Léo"}},
    CasListe{"windowsLineEnds", "Zo\xC3\xA9\r\nL\xC3\xA9o\r\n", {"Zoé", "Léo"}},
    CasListe{"oldMacLineEnds", "Zo\xC3\xA9\rL\xC3\xA9o\r", {"Zoé", "Léo"}},
    CasListe{"emptyLinesAndSpaces", "\n  Zo\xC3\xA9  \n\n \t \r\n\xC2\xA0L\xC3\xA9o\n\n", {"Zoé", "Léo"}},
    CasListe{"semicolons", "Zo\xC3\xA9;Martin;CE1\nL\xC3\xA9o;Dupont;CE1\n", {"Zoé", "Léo"}},
    CasListe{"commas", "Zo\xC3\xA9,Martin\nL\xC3\xA9o,Dupont\n", {"Zoé", "Léo"}},
    CasListe{"tabs", "Zo\xC3\xA9\tMartin\nL\xC3\xA9o\tDupont\n", {"Zoé", "Léo"}},
    CasListe{"emptyFirstCellSkipped", "Zo\xC3\xA9;Martin\n;Dupont\n", {"Zoé"}},
    CasListe{"quotedCells",
             "\"Zo\xC3\xA9\";\"Martin\"\n\"Anne; Marie\";\"X\"\n\"L\xC3\xA9o \"\"le petit\"\"\";Y\n",
             {"Zoé", "Anne; Marie", "Léo \"le petit\""}},
    // The separator most lines hold: a comma inside one line's second cell is no column.
    CasListe{"separatorOfMostLines", "Zo\xC3\xA9;Martin, CE1\nL\xC3\xA9o;Dupont\n", {"Zoé", "Léo"}},
    CasListe{"columnTitle", "Pr\xC3\xA9nom;Nom\nZo\xC3\xA9;Martin\n", {"Zoé"}, "Prénom"},
    CasListe{"columnTitleInCapitalsWithoutAccent", "PRENOM\nZo\xC3\xA9\n", {"Zoé"}, "PRENOM"},
    CasListe{"columnTitleAfterEmptyLines", "\n\n\xC3\x89l\xC3\xA8ves :\nZo\xC3\xA9\n", {"Zoé"}, "Élèves :"},
    CasListe{"quotedColumnTitle", "\"Nom de l\xE2\x80\x99\xC3\xA9l\xC3\xA8ve\"\nZo\xC3\xA9\n", {"Zoé"}, "Nom de l’élève"},
    CasListe{"titleWordsLaterAreNames", "Zo\xC3\xA9\nNom\n", {"Zoé", "Nom"}},
    CasListe{"empty", "", {}},
    CasListe{"onlyATitle", "Pr\xC3\xA9nom\n", {}, "Prénom"}),
    cas::nomDuCas);
// clang-format on

// A school's export names its columns: the first names were read in the
// first column whatever it held, registering surnames as first names.
struct CasTitres {
    const char* nom;
    QByteArray octets;
    QStringList noms;
    QStringList familles; // empty: no surname column
    QString titre;
};

namespace {

class ListeAvecTitres : public ::testing::TestWithParam<CasTitres> {};

} // namespace

TEST_P(ListeAvecTitres, ReadsTheFirstNamesColumnAndTheSurnamesBesideThem) {
    const ListeClasse liste = lireListeClasse(GetParam().octets);
    EXPECT_EQ(liste.refus, QString());
    EXPECT_EQ(liste.noms, GetParam().noms);
    EXPECT_EQ(liste.familles, GetParam().familles);
    EXPECT_EQ(liste.titre, GetParam().titre);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Exports, ListeAvecTitres, ::testing::Values(
    // The administration's export: Latin-1, the surname first.
    CasTitres{"surnameFirstLatin1",
              "Nom;Pr\xE9nom;Date de naissance\r\nMARTIN;Lucas;03/02/2018\r\nB\xC9RARD;Zo\xE9;11/09/2018\r\n",
              {"Lucas", "Zoé"}, {"MARTIN", "BÉRARD"}, "Prénom"},
    CasTitres{"capitalsUtf8WithItsMark", "\xEF\xBB\xBFNOM;PRENOM\nDupont;L\xC3\xA9o\n",
              {"Léo"}, {"Dupont"}, "PRENOM"},
    CasTitres{"longTitlesWithTabs",
              "Classe\tNom de famille\tPr\xC3\xA9nom de l'\xC3\xA9l\xC3\xA8ve\nCE1\tPetit\tInès\n",
              {"Inès"}, {"Petit"}, "Prénom de l'élève"},
    CasTitres{"commasAndTypographicApostrophe",
              "Nom de l\xE2\x80\x99\xC3\xA9l\xC3\xA8ve,Pr\xC3\xA9nom(s) :\nMoreau,Anna\n",
              {"Anna"}, {"Moreau"}, "Prénom(s) :"},
    CasTitres{"quotedTitles", "\"Pr\xC3\xA9nom\";\"Nom\"\n\"Hugo\";\"Roux\"\n", {"Hugo"}, {"Roux"}, "Prénom"},
    // A line without its first name is left out, its surname with it.
    CasTitres{"emptyFirstNameCell", "Nom;Pr\xC3\xA9nom\nRoux;\nPetit;Lou\n", {"Lou"}, {"Petit"}, "Prénom"},
    // No first-name column: the whole names' column, else the surnames'.
    CasTitres{"wholeNameColumn", "Date;Nom et pr\xC3\xA9nom\n1;Lou Petit\n", {"Lou Petit"}, {}, "Nom et prénom"},
    CasTitres{"surnameColumnOnly", "Nom;Date de naissance\nLou;2018\n", {"Lou"}, {}, "Nom"},
    CasTitres{"titlesOnly", "Nom;Pr\xC3\xA9nom;Date de naissance\r\n\r\n", {}, {}, "Prénom"},
    // Words that merely start like a title are names.
    CasTitres{"notATitle", "Nomie;Prenomo\nLou;Roux\n", {"Nomie", "Lou"}, {}, ""}),
    cas::nomDuCas);
// clang-format on

// Without titles the teacher chooses the column; the surnames stay unknown.
TEST(ListeSansTitres, ReadsTheColumnChosen) {
    ListeClasse liste = lireListeClasse("MARTIN;Lucas;CE1\nPETIT;;CE1\n;Zo\xC3\xA9\n\n");
    EXPECT_EQ(liste.titres, QStringList());
    EXPECT_EQ(nombreColonnes(liste), 3);
    EXPECT_EQ(liste.noms, (QStringList{"MARTIN", "PETIT"}));
    choisirColonne(liste, 1);
    EXPECT_EQ(liste.noms, (QStringList{"Lucas", "Zoé"}));
    EXPECT_TRUE(liste.familles.isEmpty());
    choisirColonne(liste, 3); // past the widest line
    EXPECT_TRUE(liste.noms.isEmpty());
}

// A whole school fits, and the refusal of a longer file says what to do.
TEST(ListeTropGrande, IsRefusedWhole) {
    QByteArray lignes;
    for (int i = 0; i <= lignesListeMax; ++i)
        lignes += "Zoe\n";
    EXPECT_TRUE(lireListeClasse(lignes).noms.isEmpty());
    EXPECT_EQ(
        lireListeClasse(lignes).refus,
        QStringLiteral("le fichier a plus de 500 lignes, bien plus qu'une liste de classe ; "
                       "pour une école entière, coupez-le en fichiers de 500 lignes au plus"));
    QByteArray octets(tailleListeMax + 1, 'a');
    EXPECT_TRUE(lireListeClasse(octets).refus.contains(QStringLiteral("1 Mo")));
    // Just below both limits, read.
    lignes.chop(4);
    EXPECT_EQ(lireListeClasse(lignes).noms.size(), lignesListeMax);
}

// A spreadsheet's own file chosen instead of its CSV export registered the
// printable bits of its bytes as pupils.
TEST(ListeBinaire, IsRefusedAsNoTextWithHowToExportIt) {
    static const char octets[] = "PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00"
                                 "b\xee\x9dh^\x01\x00\x00\x90\x04\x00\x00\x13\x00\x08\x02"
                                 "[Content_Types].xml \xa2\x04\x02(\xa0\x00\x02\x00\x00\n"
                                 "Emma\nsheet1.xml\n";
    const QByteArray classeur(octets, sizeof octets - 1);
    const ListeClasse liste = lireListeClasse(classeur);
    EXPECT_TRUE(liste.noms.isEmpty());
    EXPECT_TRUE(liste.refus.contains(QStringLiteral("pas un fichier texte")))
        << liste.refus.toStdString();
    // A spreadsheet's "Unicode text" has zero bytes too, and is read.
    static const char texte[] = "\xff\xfe"
                                "E\0m\0m\0a\0\n\0L\0\xe9\0o\0\n\0";
    const QByteArray utf16(texte, sizeof texte - 1);
    EXPECT_EQ(lireListeClasse(utf16).noms, (QStringList{"Emma", "Léo"}));
}

// A word processor's or a browser's document chosen instead of a list: its
// markup registered as pupils ("{\rtf1\ansi\deff0", "\par}").
struct CasNonListe {
    const char* nom;
    QByteArray octets;
    QString conseil; // inside the refusal's brackets
};

namespace {

class DocumentNonListe : public ::testing::TestWithParam<CasNonListe> {};

const QString rtf = QStringLiteral("un document .rtf s'enregistre d'abord au format texte");

} // namespace

TEST_P(DocumentNonListe, IsRefusedAsNoTextWithWhatToDo) {
    const ListeClasse liste = lireListeClasse(GetParam().octets);
    EXPECT_TRUE(liste.noms.isEmpty()) << liste.noms.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(liste.refus,
              QStringLiteral("ce n'est pas un fichier texte (%1)").arg(GetParam().conseil));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Documents, DocumentNonListe, ::testing::Values(
    // As WordPad saves it, in Latin-1.
    CasNonListe{"rtfOfWordPad",
                "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
                "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
                "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang12 Zo\\'e9\\par\r\n"
                "L\\'e9o\\par\r\n}\r\n", rtf},
    CasNonListe{"rtfWithItsUtf8Mark", "\xEF\xBB\xBF{\\rtf1\\ansi Zo\\'e9\\par\n}", rtf},
    CasNonListe{"rtfAfterEmptyLines", "\r\n\r\n{\\rtf1 Zoe\\par}", rtf},
    CasNonListe{"html", "<!DOCTYPE html>\n<html><body><table>\n<tr><td>Zo\xC3\xA9</td></tr>\n</table></body></html>\n",
                "une page .html s'enregistre d'abord au format texte"},
    CasNonListe{"htmlWithoutDoctype", "<HTML>\n<p>Zo\xC3\xA9</p>\n", "une page .html s'enregistre d'abord au format texte"},
    // A spreadsheet saved as "XML 2003" or as flat ODF.
    CasNonListe{"xml", "<?xml version=\"1.0\"?>\n<Workbook>\n<Cell><Data>Zo\xC3\xA9</Data></Cell>\n",
                "un fichier .xml s'enregistre d'abord au format CSV ou texte"},
    CasNonListe{"pdfWithoutBinary", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n(Zoe) Tj\n",
                "un document .pdf ne se lit pas : enregistrez la liste au format CSV ou texte depuis "
                "le programme qui l'a faite"}),
    cas::nomDuCas);
// clang-format on

class FichierListe : public RepertoireTemporaire {};

// Guards against reading a file whole before looking at its size: a sparse
// file of gigabytes takes no room on the disk but would take it all in memory.
TEST_F(FichierListe, AFileFarTooLargeIsRefusedUnread) {
    QFile f(QStringLiteral("enorme.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(qint64{4} * 1024 * 1024 * 1024));
    f.close();
    const ListeClasse liste = lireFichierListe(QStringLiteral("enorme.csv"));
    EXPECT_TRUE(liste.noms.isEmpty());
    EXPECT_TRUE(liste.refus.contains(QStringLiteral("plus de 1 Mo"))) << liste.refus.toStdString();
}

// Guards against opening a pipe, which waits for a writer that never comes.
TEST_F(FichierListe, APipeOrAFolderOrNothingIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo("tuyau", 0644), 0);
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("dossier")));
    EXPECT_EQ(lireFichierListe(QStringLiteral("tuyau")).refus,
              QStringLiteral("ce n'est pas un fichier ordinaire"));
    EXPECT_EQ(lireFichierListe(QStringLiteral("dossier")).refus,
              QStringLiteral("ce n'est pas un fichier ordinaire"));
    EXPECT_EQ(lireFichierListe(QStringLiteral("absent.txt")).refus,
              QStringLiteral("le fichier n'existe pas"));
}

TEST_F(FichierListe, AFileIsReadAsItsBytesAre) {
    ecrire(QStringLiteral("classe.txt"), "Pr\xE9nom\nZo\xE9\nL\xE9o\n");
    const ListeClasse liste = lireFichierListe(QStringLiteral("classe.txt"));
    EXPECT_EQ(liste.noms, (QStringList{"Zoé", "Léo"}));
    EXPECT_EQ(liste.titre, QStringLiteral("Prénom"));
}
