// The name a pupil registers under: one form for names that look alike, and
// the characters and names refused.
#include "players/noms.h"

#include <gtest/gtest.h>

using namespace players;

namespace {

struct CasNomInscrit {
    const char* cas;
    QString saisie;
    RefusNom refus;
    QString nom; // registered, when accepted
    friend void PrintTo(const CasNomInscrit& c, std::ostream* os) { *os << c.cas; }
};

class NomInscrit : public ::testing::TestWithParam<CasNomInscrit> {};

// The students folder already holds Zoé's record (written in form C), Param and the work folder.
const QStringList dossier{QStringLiteral("Zoé"), QStringLiteral("Param"),
                          QStringLiteral(".tarvelo"), QStringLiteral("Ame\u0301lie")};

} // namespace

TEST_P(NomInscrit, IsBroughtToOneFormOrRefused) {
    const NomExamine r = examinerNom(GetParam().saisie, dossier);
    EXPECT_EQ(r.refus, GetParam().refus);
    if (GetParam().refus == RefusNom::Aucun) {
        EXPECT_EQ(r.nom, GetParam().nom);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Noms, NomInscrit, ::testing::Values(
    CasNomInscrit{"simple", QStringLiteral("Léo"), RefusNom::Aucun, QStringLiteral("Léo")},
    CasNomInscrit{"formeDMiseEnFormeC", QStringLiteral("Le\u0301o"), RefusNom::Aucun, QStringLiteral("Léo")},
    CasNomInscrit{"espacesAuxDeuxBouts", QStringLiteral("  Léo "), RefusNom::Aucun, QStringLiteral("Léo")},
    CasNomInscrit{"espaceInsecableAuBout", QStringLiteral("Léo\u00A0"), RefusNom::Aucun, QStringLiteral("Léo")},
    CasNomInscrit{"espaceAuMilieuGarde", QStringLiteral("Léo Paul"), RefusNom::Aucun, QStringLiteral("Léo Paul")},
    CasNomInscrit{"trait", QStringLiteral("Anne-Sophie"), RefusNom::Aucun, QStringLiteral("Anne-Sophie")},
    CasNomInscrit{"inviteEnMinuscules", QStringLiteral("inscrire nouveau joueur ici."), RefusNom::Aucun, QStringLiteral("inscrire nouveau joueur ici.")},
    CasNomInscrit{"vide", QString(), RefusNom::Vide, {}},
    CasNomInscrit{"espacesSeulement", QStringLiteral("   "), RefusNom::Vide, {}},
    CasNomInscrit{"invite", QStringLiteral("Inscrire nouveau joueur ici."), RefusNom::Invite, {}},
    CasNomInscrit{"inviteAvecEspace", QStringLiteral("Inscrire nouveau joueur ici. "), RefusNom::Invite, {}},
    // The same pupil as Zoé: another form of é, another case, spaces around.
    CasNomInscrit{"memeNomFormeD", QStringLiteral("Zoe\u0301"), RefusNom::Existant, {}},
    CasNomInscrit{"memeNomMinuscules", QStringLiteral("zoé"), RefusNom::Existant, {}},
    CasNomInscrit{"memeNomMajuscules", QStringLiteral("ZOÉ"), RefusNom::Existant, {}},
    CasNomInscrit{"memeNomEspaceFinale", QStringLiteral("Zoé "), RefusNom::Existant, {}},
    // A record written in form D on disk is the same pupil as one typed in form C.
    CasNomInscrit{"nomDuDisqueEnFormeD", QStringLiteral("amélie"), RefusNom::Existant, {}},
    CasNomInscrit{"param", QStringLiteral("param"), RefusNom::Existant, {}},
    CasNomInscrit{"dossierDeTravail", QStringLiteral(".TARVELO"), RefusNom::Existant, {}},
    CasNomInscrit{"tabulation", QStringLiteral("Lé\to"), RefusNom::CaractereInvisible, {}},
    CasNomInscrit{"sautDeLigne", QStringLiteral("Lé\no"), RefusNom::CaractereInvisible, {}},
    CasNomInscrit{"caractereNul", QStringLiteral("Lé") + QChar(0) + QStringLiteral("o"), RefusNom::CaractereInvisible, {}},
    CasNomInscrit{"espaceSansLargeur", QStringLiteral("Lé\u200Bo"), RefusNom::CaractereInvisible, {}},
    CasNomInscrit{"jointureSansLargeur", QStringLiteral("Lé\u200Do"), RefusNom::CaractereInvisible, {}},
    CasNomInscrit{"marqueDOrdre", QStringLiteral("\uFEFFLéo"), RefusNom::CaractereInvisible, {}},
    CasNomInscrit{"inversionDroiteAGauche", QStringLiteral("\u202Eoél"), RefusNom::CaractereInvisible, {}},
    CasNomInscrit{"isolatDirectionnel", QStringLiteral("Léo\u2066x\u2069"), RefusNom::CaractereInvisible, {}},
    CasNomInscrit{"marqueDeDirection", QStringLiteral("Léo\u200F"), RefusNom::CaractereInvisible, {}},
    CasNomInscrit{"separateurDeLigne", QStringLiteral("Lé\u2028o"), RefusNom::CaractereInvisible, {}},
    CasNomInscrit{"demiCaractere", QStringLiteral("Lé") + QChar(0xD800) + QStringLiteral("o"), RefusNom::CaractereInvisible, {}},
    CasNomInscrit{"barreOblique", QStringLiteral("a/b"), RefusNom::NeDesignePasDeFichier, {}},
    CasNomInscrit{"deuxPoints", QStringLiteral(" .. "), RefusNom::NeDesignePasDeFichier, {}},
    CasNomInscrit{"tropLong", QString(229, QLatin1Char('x')), RefusNom::TropLong, {}}),
    [](const auto& info) { return std::string(info.param.cas); });
// clang-format on
