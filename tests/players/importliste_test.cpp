// A class list's pupils of one first name told apart by their surnames, and
// the pupils of the class's last import kept for undoing it.
#include "players/derniereimportation.h"
#include "players/eleves.h"
#include "players/gestion.h"
#include "players/homonymes.h"
#include "players/noms.h"
#include "tests/support/cas.h"
#include "tests/support/repertoire_temporaire.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace players;

struct CasHomonymes {
    const char* nom;
    QStringList prenoms;
    QStringList familles; // empty: the list names no surname column
    QStringList classe;
    QStringList attendus;
};

namespace {

class Homonymes : public ::testing::TestWithParam<CasHomonymes> {};

} // namespace

TEST_P(Homonymes, AreToldApartByTheirSurnamesFirstLetters) {
    ListeClasse liste;
    liste.noms = GetParam().prenoms;
    liste.familles = GetParam().familles;
    const QStringList noms = nomsAInscrire(liste, GetParam().classe);
    EXPECT_EQ(noms, GetParam().attendus);
    // Each name made a name a registration takes as it is.
    for (const QString& nom : noms) {
        if (GetParam().prenoms.contains(nom))
            continue;
        const NomExamine examen = examinerNom(nom, QStringList{});
        EXPECT_EQ(examen.refus, RefusNom::Aucun) << nom.toStdString();
        EXPECT_EQ(examen.nom, nom);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Listes, Homonymes, ::testing::Values(
    CasHomonymes{"twoInitials", {"Lucas", "Zoé", "Lucas"}, {"MARTIN", "PETIT", "BÉRARD"}, {},
                 {"Lucas M.", "Zoé", "Lucas B."}},
    CasHomonymes{"sameInitialMoreLetters", {"Lucas", "Lucas"}, {"Martin", "Moreau"}, {},
                 {"Lucas Ma.", "Lucas Mo."}},
    CasHomonymes{"eachAsFewLettersAsItNeeds", {"Lucas", "Lucas", "Lucas"},
                 {"Martin", "Marchand", "Bernard"}, {},
                 {"Lucas Mart.", "Lucas Marc.", "Lucas B."}},
    CasHomonymes{"accentsAndCaseAside", {"Lucas", "lucas"}, {"ÉTIENNE", "Evrard"}, {},
                 {"Lucas Ét.", "lucas Ev."}},
    CasHomonymes{"aSurnameUsedWholeHasNoDot", {"Lou", "Lou"}, {"Roux", "Rouxel"}, {},
                 {"Lou Roux", "Lou Rouxe."}},
    CasHomonymes{"sameSurnameTwiceIsOnePupil", {"Lou", "Lou"}, {"Roux", "ROUX"}, {},
                 {"Lou Roux", "Lou Roux"}},
    // The class tells its Lucas apart: the list's one joins them.
    CasHomonymes{"theClassToldItsOwnApart", {"Lucas", "Zoé"}, {"Bernard", "Petit"},
                 {"Léo", "Lucas M."}, {"Lucas B.", "Zoé"}},
    // The class's Lucas under his first name alone is the list's one.
    CasHomonymes{"oneInTheClassUnderHisFirstName", {"Lucas", "Zoé"}, {"Martin", "Petit"},
                 {"LUCAS", "Zoé"}, {"Lucas", "Zoé"}},
    // The same list imported again finds its pupils under the same names.
    CasHomonymes{"theSameListAgain", {"Lucas", "Lucas"}, {"Martin", "Bérard"},
                 {"Lucas B.", "Lucas M."}, {"Lucas M.", "Lucas B."}},
    // "Emma" beside a look-alike in mixed alphabets, which is refused: one Emma.
    CasHomonymes{"aNameRefusedTellsNobodyApart", {"Emma", "\u0415mma"}, {"Thomas", "Petit"},
                 {}, {"Emma", "\u0415mma"}},
    CasHomonymes{"noSurnameKeepsHisFirstName", {"Lucas", "Lucas"}, {"", "Martin"}, {},
                 {"Lucas", "Lucas M."}},
    CasHomonymes{"noSurnameColumn", {"Lucas", "Lucas "}, {}, {"Lucas M."}, {"Lucas", "Lucas"}}),
    cas::nomDuCas);
// clang-format on

namespace {

class DerniereImportation : public RepertoireTemporaire {
protected:
    void SetUp() override {
        RepertoireTemporaire::SetUp();
        creerDossiers();
    }
};

} // namespace

TEST_F(DerniereImportation, IsKeptInTheWorkFolderAndReplacedThenForgotten) {
    EXPECT_TRUE(lireDerniereImportation().isEmpty());
    retenirImportation({QStringLiteral("Lucas M."), QStringLiteral("Zoé")});
    EXPECT_EQ(lireDerniereImportation(), (QStringList{"Lucas M.", "Zoé"}));
    EXPECT_EQ(lire(cheminDerniereImportation()), QByteArray("Lucas M.\nZo\xC3\xA9\n"));
    EXPECT_TRUE(cheminDerniereImportation().startsWith(dossierTravail()));
    EXPECT_TRUE(listerEleves(dossierEleves).isEmpty()) << "no pupil in the roster";
    retenirImportation({QStringLiteral("Léo")});
    EXPECT_EQ(lireDerniereImportation(), QStringList{"Léo"});
    retenirImportation({});
    EXPECT_FALSE(QFile::exists(cheminDerniereImportation()));
    EXPECT_TRUE(lireDerniereImportation().isEmpty());
}
