// The name a pupil registers under: one form for names that look alike, and
// the characters and names refused.
#include "players/noms.h"
#include "tests/support/cas.h"

#include <gtest/gtest.h>

using namespace players;

namespace {

// Feeds names to examinerNom and checks the verdict it returns and, for accepted names, the exact
// text to register. The rows fall in two tables: NomInscrit compares its names with one shared
// folder listing, while NomSosie gives a list of registered names in each row, since its verdicts
// often depend on a pair of names. Both tests compare refus first and look at nom only in rows
// that expect RefusNom::Aucun. The existing names are passed in as a list, so a row needs no file
// on disk.
struct CasNomInscrit {
    // Becomes the last part of the test's name through the lambda given to
    // INSTANTIATE_TEST_SUITE_P. GoogleTest accepts only letters, digits and underscores there, and
    // two rows with the same label would clash.
    const char* cas;
    QString saisie;
    RefusNom refus;
    // Refused rows put {} here, and the test does not read it for them.
    QString nom; // registered, when accepted
    // GoogleTest finds this overload by argument-dependent lookup and prints the label when a row
    // fails. Without it the failure message would show the struct as raw bytes.
    friend void PrintTo(const CasNomInscrit& c, std::ostream* os) { *os << c.cas; }
};

// Holds no state: it ties the parameter type to the suite, and each row gets a fresh instance.
class NomInscrit : public ::testing::TestWithParam<CasNomInscrit> {};

// The students folder already holds Zoé's record (written in form C), Param and the work folder.
const QStringList dossier{QStringLiteral("Zoé"), QStringLiteral("Param"),
                          QStringLiteral(".tarvelo"), QStringLiteral("Ame\u0301lie")};

} // namespace

// The rows also fix which reason wins. Three spaces give Vide and the prompt followed by a space
// still gives Invite, so outer spaces are dropped before those checks. The prompt is matched with
// its case, since "inscrire nouveau joueur ici." is accepted, while existing names are matched
// without it: "ZOÉ" meets "Zoé". "journal" is refused although dossier does not contain it, so
// that refusal cannot come from the list.
TEST_P(NomInscrit, IsBroughtToOneFormOrRefused) {
    const NomExamine r = examinerNom(GetParam().saisie, dossier);
    // EXPECT rather than ASSERT, so a wrong verdict does not hide what was returned in nom.
    EXPECT_EQ(r.refus, GetParam().refus);
    // The test looks at the verdict the row expects, not at the one returned, so an accepted row
    // that is wrongly refused has its name compared too.
    if (GetParam().refus == RefusNom::Aucun) {
        // This is the cleaned name, not the typed one: "  Léo " must come back as "Léo", while the
        // space inside "Léo Paul" stays.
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
    // The game's folders, before they exist.
    CasNomInscrit{"journal", QStringLiteral("journal"), RefusNom::Existant, {}},
    CasNomInscrit{"archives", QStringLiteral("ARCHIVES"), RefusNom::Existant, {}},
    CasNomInscrit{"archivesEnPleineChasse", QStringLiteral("\uFF21rchives"), RefusNom::Existant, {}},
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

// Names that look like another, or like nothing: each row the name typed, the
// names already registered, and what becomes of it.
struct CasSosie {
    // The label of the row, handed to cas::nomDuCas. In CasNomInscrit the label is cas, and nom
    // there means the registered name.
    const char* nom;
    QString saisie;
    QStringList existants;
    RefusNom refus;
    // Refused rows leave this out, which makes it an empty string that the test does not read.
    QString inscrit = {}; // when accepted
};

namespace {

// A fixture of its own because a GoogleTest fixture has a single parameter type, and these rows
// carry their own list of names.
class NomSosie : public ::testing::TestWithParam<CasSosie> {};

const QStringList zoe{QStringLiteral("Zoé")};

} // namespace

TEST_P(NomSosie, IsRefusedOrRegisteredInFormKC) {
    const NomExamine r = examinerNom(GetParam().saisie, GetParam().existants);
    EXPECT_EQ(r.refus, GetParam().refus);
    if (GetParam().refus == RefusNom::Aucun) {
        EXPECT_EQ(r.nom, GetParam().inscrit);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sosies, NomSosie, ::testing::Values(
    // Blank or not drawn at all.
    CasSosie{"brailleSansPoint", QStringLiteral("Zoé\u2800"), zoe, RefusNom::CaractereInvisible},
    CasSosie{"remplissageHangul", QStringLiteral("Zoé\u3164"), zoe, RefusNom::CaractereInvisible},
    CasSosie{"remplissageHangulDemiChasse", QStringLiteral("Zoé\uFFA0"), zoe, RefusNom::CaractereInvisible},
    CasSosie{"remplissageInitialHangul", QStringLiteral("\u115FZoé"), zoe, RefusNom::CaractereInvisible},
    CasSosie{"remplissageMedianHangul", QStringLiteral("Zo\u1160é"), zoe, RefusNom::CaractereInvisible},
    CasSosie{"selecteurDeVariante", QStringLiteral("Zoé\uFE0F"), zoe, RefusNom::CaractereInvisible},
    CasSosie{"jointureDeGraphemes", QStringLiteral("Zo\u034Fé"), zoe, RefusNom::CaractereInvisible},
    CasSosie{"espaceOghamAuMilieu", QStringLiteral("Zo\u1680é"), zoe, RefusNom::CaractereInvisible},
    CasSosie{"accentDouble", QStringLiteral("Zoe\u0301\u0301"), zoe, RefusNom::CaractereInvisible},
    // The same name once in form KC.
    CasSosie{"espaceInsecableAuBout", QStringLiteral("Zoé\u00A0"), zoe, RefusNom::Existant},
    CasSosie{"espaceIdeographiqueAuBout", QStringLiteral("Zoé\u3000"), zoe, RefusNom::Existant},
    CasSosie{"pleineChasse", QStringLiteral("\uFF3A\uFF4Fé"), zoe, RefusNom::Existant},
    CasSosie{"ligatureFi", QStringLiteral("\uFB01ona"), {QStringLiteral("Fiona")}, RefusNom::Existant},
    CasSosie{"registreSurLeDisqueEnLigature", QStringLiteral("FIONA"), {QStringLiteral("\uFB01ona")}, RefusNom::Existant},
    // Another alphabet's letters that read the same.
    CasSosie{"oCyrilliqueDansUnNomLatin", QStringLiteral("Z\u043Eé"), zoe, RefusNom::AlphabetsMelanges},
    CasSosie{"alphaGrecDansUnNomLatin", QStringLiteral("\u0391nna"), {}, RefusNom::AlphabetsMelanges},
    CasSosie{"chiffresDeDeuxSortes", QStringLiteral("Léo1\u0662"), {}, RefusNom::AlphabetsMelanges},
    CasSosie{"toutEnCyrilliqueCommeUnNomLatin", QStringLiteral("\u0410\u0443\u0430"), {QStringLiteral("Aya")}, RefusNom::Existant},
    CasSosie{"toutEnCyrilliqueMajusculesCommeUnNomLatin", QStringLiteral("\u0410\u0423\u0410"), {QStringLiteral("Aya")}, RefusNom::Existant},
    // A capital I reads as a small l: the case folded first made them "ilan" and "llan".
    CasSosie{"lMinusculeCommeIMajuscule", QStringLiteral("llan"), {QStringLiteral("Ilan")}, RefusNom::Existant},
    CasSosie{"iMajusculeCommeLMinuscule", QStringLiteral("Ilan"), {QStringLiteral("llan")}, RefusNom::Existant},
    // "ß" is "ss" to a reader, in either case.
    CasSosie{"eszettCommeDoubleS", QStringLiteral("Strauß"), {QStringLiteral("Strauss")}, RefusNom::Existant},
    CasSosie{"doubleSEnMajusculesCommeEszett", QStringLiteral("STRAUSS"), {QStringLiteral("Strauß")}, RefusNom::Existant},
    CasSosie{"eszettMajuscule", QStringLiteral("STRAU\u1E9E"), {QStringLiteral("Strauss")}, RefusNom::Existant},
    // Still registered, in form KC.
    CasSosie{"ligatureSeule", QStringLiteral("\uFB01ona"), zoe, RefusNom::Aucun, QStringLiteral("fiona")},
    CasSosie{"pleineChasseSeule", QStringLiteral("\uFF2C\uFF45\uFF4F"), zoe, RefusNom::Aucun, QStringLiteral("Leo")},
    CasSosie{"espaceInsecableAuMilieu", QStringLiteral("Léo\u00A0Paul"), zoe, RefusNom::Aucun, QStringLiteral("Léo Paul")},
    CasSosie{"toutEnCyrillique", QStringLiteral("\u0417\u043E\u044F"), zoe, RefusNom::Aucun, QStringLiteral("\u0417\u043E\u044F")},
    // Names that differ for real stay two pupils.
    CasSosie{"iMinusculeAvecSonPoint", QStringLiteral("ilan"), {QStringLiteral("llan")}, RefusNom::Aucun, QStringLiteral("ilan")},
    CasSosie{"autreVoyelle", QStringLiteral("Ilona"), {QStringLiteral("Ilan")}, RefusNom::Aucun, QStringLiteral("Ilona")},
    CasSosie{"unSeulS", QStringLiteral("Straus"), {QStringLiteral("Strauß")}, RefusNom::Aucun, QStringLiteral("Straus")},
    CasSosie{"trema", QStringLiteral("Anaïs"), {QStringLiteral("Anais")}, RefusNom::Aucun, QStringLiteral("Anaïs")},
    CasSosie{"accentAigu", QStringLiteral("Léa"), {QStringLiteral("Lea")}, RefusNom::Aucun, QStringLiteral("Léa")},
    CasSosie{"cedille", QStringLiteral("Françoise"), {QStringLiteral("Francoise")}, RefusNom::Aucun, QStringLiteral("Françoise")},
    CasSosie{"latinEtArabe", QStringLiteral("Yasmine \u064A\u0627\u0633\u0645\u064A\u0646"), zoe, RefusNom::Aucun, QStringLiteral("Yasmine \u064A\u0627\u0633\u0645\u064A\u0646")}),
    cas::nomDuCas);
// clang-format on
