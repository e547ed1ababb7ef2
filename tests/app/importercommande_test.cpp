// `tarvelo --importer FICHIER`: the option read, and the import it runs with
// no window: its report on the standard output, a refusal on the error
// output, and the exit code the school's IT person scripts on.
#include "app/importercommande.h"
#include "app/lignedecommande.h"
#include "players/fiche.h"
#include "tests/support/cas.h"
#include "tests/support/dossiertravail.h"
#include "tests/support/fichierstest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Checks the import option first as it is parsed, then as it runs on a real file. The parser fills
// a LigneDeCommande, whose `terminer` stays false when there is a list to import and is true, with
// code 1, when the file name is empty. The second test takes one CasImporter row at a time: it
// writes the row's bytes to disk, runs the import with two strings as its outputs, and compares
// the code, both texts and the pupils enrolled.
TEST(LigneDeCommandeImporter, TakesTheListAndTheHelpListsIt) {
    const LigneDeCommande ligne =
        lireLigneDeCommande({"tarvelo", "--dossier", "/srv/CE1", "--importer", "liste ce1.csv"});
    EXPECT_FALSE(ligne.terminer);
    EXPECT_EQ(ligne.importer, QStringLiteral("liste ce1.csv"));
    EXPECT_EQ(ligne.dossier, QStringLiteral("/srv/CE1"));
    const LigneDeCommande aide = lireLigneDeCommande({"tarvelo", "--help"});
    EXPECT_TRUE(aide.texte.contains("--importer <FICHIER>")) << aide.texte.toStdString();
    const LigneDeCommande vide = lireLigneDeCommande({"tarvelo", "--importer", ""});
    EXPECT_TRUE(vide.terminer);
    EXPECT_EQ(vide.codeSortie, 1);
}

// GoogleTest wants the names of parameterised tests unique in their suite and made of letters,
// digits and underscores, a form the `nom` values below keep.
struct CasImporter {
    const char* nom;
    // Bytes rather than text, so that a row fixes its own encoding: é is the single byte E9 in
    // "schoolsExport" but the pair C3 A9 in "noTitlesFirstColumn".
    QByteArray octets;
    int code;
    QString sortie;  // the start of the standard output; empty: nothing written
    QString erreurs; // the error output, whole
    // In the order eleves() returns, not that of the file: the first row's report names Lucas M.
    // before Lucas B., yet Lucas B. is expected first here.
    QStringList inscrits;
};

namespace {

class ImporterEnLigneDeCommande : public ::testing::TestWithParam<CasImporter> {};

} // namespace

TEST_P(ImporterEnLigneDeCommande, PrintsTheReportAndEndsWithItsCode) {
    DossierTravail dossier;
    ASSERT_TRUE(dossier.valide());
    players::DepotDisque classe;
    classe.preparer();
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("listes")));
    QFile f(QStringLiteral("listes/ce1.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().octets);
    // Closing flushes QFile's buffer: the import is given only the path and could otherwise find
    // the file still empty.
    f.close();

    QString sortie, erreurs;
    QTextStream flotSortie(&sortie), flotErreurs(&erreurs);
    EXPECT_EQ(importerEnLigneDeCommande(classe, QStringLiteral("listes/ce1.csv"), flotSortie,
                                        flotErreurs),
              GetParam().code);
    // Any text starts with the empty string, so a prefix check would let stray output through in
    // the refused rows; they need equality.
    if (GetParam().sortie.isEmpty())
        EXPECT_EQ(sortie, QString());
    else
        EXPECT_TRUE(sortie.startsWith(GetParam().sortie)) << sortie.toStdString();
    EXPECT_EQ(erreurs, GetParam().erreurs);
    // The refused rows expect an empty list, so a refusal that had already enrolled someone fails
    // here.
    EXPECT_EQ(classe.eleves(), GetParam().inscrits);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Listes, ImporterEnLigneDeCommande, ::testing::Values(
    CasImporter{"schoolsExport",
                "Nom;Pr\xE9nom;Date de naissance\r\nMARTIN;Lucas;03/02/2018\r\nB\xC9RARD;Lucas;11/09/2018\r\n",
                0,
                "Prénoms lus dans la colonne « Prénom », noms de famille dans la colonne « Nom ».\n\n"
                "Liste « ce1.csv » : 2 prénoms lus ; la première ligne, « Prénom », est un titre de "
                "colonne : elle a été laissée de côté.\n\nInscrits (2) : Lucas M., Lucas B.\n",
                "", {"Lucas B.", "Lucas M."}},
    CasImporter{"noTitlesFirstColumn", "Zo\xC3\xA9;MARTIN\nL\xC3\xA9o;PETIT\n", 0,
                "Pas de ligne de titres : les prénoms sont lus dans la première colonne.\n\n"
                "Liste « ce1.csv » : 2 prénoms lus.\n\nInscrits (2) : Zoé, Léo.\n",
                "", {"Léo", "Zoé"}},
    CasImporter{"titlesOnly", "Nom;Pr\xC3\xA9nom\n", 1, "",
                "La liste « ce1.csv » n'a que sa ligne de titres, sans aucun prénom dessous : "
                "personne n'a été inscrit.\n", {}},
    CasImporter{"empty", "\n\n", 1, "",
                "La liste « ce1.csv » ne contient aucun prénom : personne n'a été inscrit.\n", {}},
    CasImporter{"notText", QByteArray("PK\x03\x04\x00\x00Emma\n", 11), 1, "",
                "La liste « ce1.csv » n'a pas été lue : ce n'est pas un fichier texte (un classeur "
                ".xlsx ou .ods s'enregistre d'abord au format CSV ou texte). Personne n'a été "
                "inscrit.\n", {}}),
    cas::nomDuCas);
// clang-format on
