// The rules of one series, without a window: for each situation and each way
// of leaving, what is written in whose record, the level stored and the level
// the window keeps, and where the series stands once the write worked or failed.
#include "players/serie.h"

#include <gtest/gtest.h>

#include <optional>

using namespace players;

namespace {

const QDate jour(2024, 3, 5);
const QString zoe = QStringLiteral("Zoé");
const QString leo = QStringLiteral("Léo");

enum class Situation {
    Rien,                // the window just opened, or a level prepared again
    ZoeJoue,             // Zoé plays at level 3 (her record said 3)
    ZoeConclueEchec,     // her series at level 3 ended with 21 points; its save failed
    ZoeConclueLeoChoisi, // the same, then "Autre joueur" and Léo (level 2) chosen
    ZoeEnregistree,      // her series was written; Léo chosen since
};

Serie serieDans(Situation s) {
    Serie serie;
    if (s == Situation::Rien)
        return serie;
    serie.commencer(zoe, 3, 3);
    if (s == Situation::ZoeConclueEchec || s == Situation::ZoeConclueLeoChoisi)
        serie.terminer(Chemin::FinDuTemps, Contexte{zoe, 3, 21, jour}, false);
    if (s == Situation::ZoeEnregistree)
        serie.terminer(Chemin::FinDuTemps, Contexte{zoe, 3, 21, jour}, true);
    if (s != Situation::ZoeJoue)
        serie.abandonner(); // "Jouer" or "Continuer" prepares a level again
    return serie;
}

struct Ecrit {
    const char* eleve;
    const char* ligne;
    int niveau;
    bool impose;
};

struct CasSerie {
    const char* cas;
    Situation situation;
    const char* joueur; // chosen in the window now
    int niveau;         // the window's level now
    int points;         // the window's score now
    Chemin chemin;
    std::optional<Ecrit> ecrit;
    std::optional<int> niveauMemoire;
    Phase siEcrite;
    Phase siEchec;
    friend void PrintTo(const CasSerie& c, std::ostream* os) { *os << c.cas; }
};

class RegleDeLaSerie : public ::testing::TestWithParam<CasSerie> {};

} // namespace

TEST_P(RegleDeLaSerie, DecidesWhatIsWrittenWhereAndWhatTheWindowKeeps) {
    const CasSerie& c = GetParam();
    const Contexte contexte{QString::fromUtf8(c.joueur), c.niveau, c.points, jour};
    const Serie depart = serieDans(c.situation);

    const Decision d = depart.decider(c.chemin, contexte);

    ASSERT_EQ(d.ecriture.has_value(), c.ecrit.has_value());
    if (c.ecrit) {
        EXPECT_EQ(d.ecriture->eleve, QString::fromUtf8(c.ecrit->eleve));
        EXPECT_EQ(d.ecriture->ligne, QString::fromUtf8(c.ecrit->ligne));
        EXPECT_EQ(d.ecriture->niveau, c.ecrit->niveau);
        EXPECT_EQ(d.ecriture->impose, c.ecrit->impose);
        if (*c.ecrit->ligne) { // a level alone is stored whatever the record says
            EXPECT_EQ(d.ecriture->niveauLu, 3);
        }
    }
    EXPECT_EQ(d.niveauMemoire, c.niveauMemoire);

    Serie ecrite = depart;
    ecrite.terminer(c.chemin, contexte, true);
    EXPECT_EQ(ecrite.phase(), c.siEcrite);
    Serie echec = depart;
    echec.terminer(c.chemin, contexte, false);
    EXPECT_EQ(echec.phase(), c.siEchec);
    // Whatever failed, the line that waits is still the one decided.
    if (echec.phase() == Phase::Conclue) {
        ASSERT_TRUE(d.ecriture);
        EXPECT_EQ(echec.decider(Chemin::Fermeture, contexte).ecriture->ligne, d.ecriture->ligne);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Chemins, RegleDeLaSerie, ::testing::Values(
    // A series in progress: every way out concludes it, once.
    CasSerie{"enCoursFinDuTemps21Points", Situation::ZoeJoue, "Zoé", 3, 21, Chemin::FinDuTemps, Ecrit{"Zoé", "5-3-24->Niveau 3 : 21 points.", 4, false}, 4, Phase::Enregistree, Phase::Conclue},
    CasSerie{"enCoursFinDuTemps20Points", Situation::ZoeJoue, "Zoé", 3, 20, Chemin::FinDuTemps, Ecrit{"Zoé", "5-3-24->Niveau 3 : 20 points.", 3, false}, 3, Phase::Enregistree, Phase::Conclue},
    CasSerie{"enCoursFinDuTemps0Point", Situation::ZoeJoue, "Zoé", 3, 0, Chemin::FinDuTemps, std::nullopt, 3, Phase::Enregistree, Phase::Enregistree},
    CasSerie{"enCoursFermeture", Situation::ZoeJoue, "Zoé", 3, 21, Chemin::Fermeture, Ecrit{"Zoé", "5-3-24->Niveau 3 : 21 points.", 4, false}, 4, Phase::Enregistree, Phase::Conclue},
    CasSerie{"enCoursQuitter", Situation::ZoeJoue, "Zoé", 3, 12, Chemin::Quitter, Ecrit{"Zoé", "5-3-24->Niveau 3 : 12 points.", 3, false}, 3, Phase::Enregistree, Phase::Conclue},
    CasSerie{"enCoursChoisirJoueur", Situation::ZoeJoue, "Zoé", 3, 22, Chemin::ChoisirJoueur, Ecrit{"Zoé", "5-3-24->Niveau 3 : 22 points.", 4, false}, 4, Phase::Enregistree, Phase::Conclue},
    // A level command stores the level it leaves (down) or enters (up); a failure changes nothing.
    CasSerie{"enCoursNiveauSuivant", Situation::ZoeJoue, "Zoé", 3, 3, Chemin::NiveauSuivant, Ecrit{"Zoé", "5-3-24->Niveau 3 : 3 points.", 4, true}, 4, Phase::Enregistree, Phase::EnCours},
    CasSerie{"enCoursNiveauPrecedent", Situation::ZoeJoue, "Zoé", 3, 3, Chemin::NiveauPrecedent, Ecrit{"Zoé", "5-3-24->Niveau 3 : 3 points.", 3, true}, 2, Phase::Enregistree, Phase::EnCours},
    // With no point, the new level alone, so that it holds when the pupil comes back.
    CasSerie{"enCoursNiveauSuivant0Point", Situation::ZoeJoue, "Zoé", 3, 0, Chemin::NiveauSuivant, Ecrit{"Zoé", "", 4, true}, 4, Phase::Enregistree, Phase::EnCours},
    CasSerie{"enCoursNiveauPrecedent0Point", Situation::ZoeJoue, "Zoé", 3, 0, Chemin::NiveauPrecedent, Ecrit{"Zoé", "", 2, true}, 2, Phase::Enregistree, Phase::EnCours},
    CasSerie{"enCoursRecommencee", Situation::ZoeJoue, "Zoé", 3, 5, Chemin::Commencer, std::nullopt, std::nullopt, Phase::EnCours, Phase::EnCours},
    // Concluded, its save failed, Zoé still chosen: the next way out writes the same line.
    CasSerie{"concluePuisFermeture", Situation::ZoeConclueEchec, "Zoé", 4, 21, Chemin::Fermeture, Ecrit{"Zoé", "5-3-24->Niveau 3 : 21 points.", 4, false}, std::nullopt, Phase::Enregistree, Phase::Conclue},
    CasSerie{"concluePuisFinDuTemps", Situation::ZoeConclueEchec, "Zoé", 4, 21, Chemin::FinDuTemps, Ecrit{"Zoé", "5-3-24->Niveau 3 : 21 points.", 4, false}, std::nullopt, Phase::Enregistree, Phase::Conclue},
    CasSerie{"concluePuisNiveauSuivant", Situation::ZoeConclueEchec, "Zoé", 4, 21, Chemin::NiveauSuivant, Ecrit{"Zoé", "5-3-24->Niveau 3 : 21 points.", 5, true}, 5, Phase::Enregistree, Phase::Conclue},
    CasSerie{"concluePuisNiveauPrecedent", Situation::ZoeConclueEchec, "Zoé", 4, 21, Chemin::NiveauPrecedent, Ecrit{"Zoé", "5-3-24->Niveau 3 : 21 points.", 4, true}, 3, Phase::Enregistree, Phase::Conclue},
    // The same with Léo chosen since: Zoé's line goes to Zoé's record with Zoé's level, never to Léo's.
    CasSerie{"autreEleveFermeture", Situation::ZoeConclueLeoChoisi, "Léo", 2, 21, Chemin::Fermeture, Ecrit{"Zoé", "5-3-24->Niveau 3 : 21 points.", 4, false}, std::nullopt, Phase::Enregistree, Phase::Conclue},
    CasSerie{"autreEleveQuitter", Situation::ZoeConclueLeoChoisi, "Léo", 2, 21, Chemin::Quitter, Ecrit{"Zoé", "5-3-24->Niveau 3 : 21 points.", 4, false}, std::nullopt, Phase::Enregistree, Phase::Conclue},
    CasSerie{"autreEleveChoisirJoueur", Situation::ZoeConclueLeoChoisi, "Léo", 2, 21, Chemin::ChoisirJoueur, Ecrit{"Zoé", "5-3-24->Niveau 3 : 21 points.", 4, false}, std::nullopt, Phase::Enregistree, Phase::Conclue},
    CasSerie{"autreEleveNiveauSuivant", Situation::ZoeConclueLeoChoisi, "Léo", 2, 21, Chemin::NiveauSuivant, Ecrit{"Zoé", "5-3-24->Niveau 3 : 21 points.", 4, false}, 3, Phase::Enregistree, Phase::Conclue},
    CasSerie{"autreEleveNiveauPrecedent", Situation::ZoeConclueLeoChoisi, "Léo", 2, 21, Chemin::NiveauPrecedent, Ecrit{"Zoé", "5-3-24->Niveau 3 : 21 points.", 4, false}, 1, Phase::Enregistree, Phase::Conclue},
    // Léo's series starts: Zoé's line gets a last try; if it fails, it is dropped (the window says so).
    CasSerie{"autreEleveCommence", Situation::ZoeConclueLeoChoisi, "Léo", 2, 21, Chemin::Commencer, Ecrit{"Zoé", "5-3-24->Niveau 3 : 21 points.", 4, false}, std::nullopt, Phase::Enregistree, Phase::Aucune},
    // Written already: nothing more, whoever is chosen and whatever the score still shows.
    CasSerie{"enregistreeFermeture", Situation::ZoeEnregistree, "Léo", 2, 21, Chemin::Fermeture, std::nullopt, std::nullopt, Phase::Enregistree, Phase::Enregistree},
    CasSerie{"enregistreeNiveauSuivant", Situation::ZoeEnregistree, "Léo", 2, 21, Chemin::NiveauSuivant, Ecrit{"Léo", "", 3, true}, 3, Phase::Enregistree, Phase::Enregistree},
    CasSerie{"enregistreeChoisirJoueur", Situation::ZoeEnregistree, "Zoé", 4, 21, Chemin::ChoisirJoueur, std::nullopt, std::nullopt, Phase::Enregistree, Phase::Enregistree},
    // Nothing played.
    CasSerie{"rienFermeture", Situation::Rien, "null", 1, 21, Chemin::Fermeture, std::nullopt, std::nullopt, Phase::Aucune, Phase::Aucune},
    CasSerie{"rienNiveauPrecedent", Situation::Rien, "Zoé", 4, 3, Chemin::NiveauPrecedent, Ecrit{"Zoé", "", 3, true}, 3, Phase::Aucune, Phase::Aucune},
    CasSerie{"rienNiveauSuivant", Situation::Rien, "Zoé", 4, 0, Chemin::NiveauSuivant, Ecrit{"Zoé", "", 5, true}, 5, Phase::Aucune, Phase::Aucune}),
    [](const auto& info) { return std::string(info.param.cas); });
// clang-format on

TEST(Serie, ALevelPreparedAgainEndsASeriesInProgressWithoutALine) {
    Serie serie;
    serie.commencer(zoe, 3, 3);
    serie.abandonner();
    EXPECT_EQ(serie.phase(), Phase::Aucune);
    EXPECT_FALSE(serie.decider(Chemin::Fermeture, Contexte{zoe, 3, 12, jour}).ecriture);
}

TEST(Serie, KeepsWhoPlayedTheLevelPlayedAndThePointsItWasConcludedWith) {
    Serie serie;
    serie.commencer(zoe, 3, 2);
    EXPECT_EQ(serie.eleve(), zoe);
    EXPECT_EQ(serie.niveauJoue(), 3);
    serie.terminer(Chemin::FinDuTemps, Contexte{zoe, 3, 17, jour}, false);
    EXPECT_EQ(serie.points(), 17);
    // The next series' score does not change the line that waits.
    EXPECT_EQ(serie.decider(Chemin::Fermeture, Contexte{leo, 5, 2, jour}).ecriture,
              (Ecriture{zoe, QStringLiteral("5-3-24->Niveau 3 : 17 points."), 3, 2, false, false}));
}

// --- The level stored: never take back what another copy stored -------------------

struct CasNiveau {
    const char* cas;
    int niveau;   // decided by this copy
    int niveauLu; // in the record when this copy read it
    std::optional<int> disque;
    bool reussie;
    bool impose;
    int stocke;
    friend void PrintTo(const CasNiveau& c, std::ostream* os) { *os << c.cas; }
};

class NiveauStocke : public ::testing::TestWithParam<CasNiveau> {};

TEST_P(NiveauStocke, KeepsALevelAnotherCopyStoredUnlessALevelCommandSaysOtherwise) {
    const CasNiveau& c = GetParam();
    const Ecriture e{zoe, QStringLiteral("x"), c.niveau, c.niveauLu, c.impose, c.reussie};
    EXPECT_EQ(niveauAStocker(e, c.disque), c.stocke);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Niveaux, NiveauStocke, ::testing::Values(
    CasNiveau{"personneDAutre", 4, 3, 3, true, false, 4},
    CasNiveau{"pasDeFiche", 4, 3, std::nullopt, true, false, 4},
    CasNiveau{"autreCopiePlusHaute", 3, 3, 5, false, false, 5},
    CasNiveau{"autreCopiePlusHauteEtReussite", 4, 3, 5, true, false, 5},
    CasNiveau{"autreCopieDescendueSansReussite", 3, 3, 2, false, false, 2},
    CasNiveau{"autreCopieDescendueMaisReussite", 4, 3, 2, true, false, 4},
    CasNiveau{"commandeSuivantImposee", 4, 3, 7, false, true, 4},
    CasNiveau{"commandePrecedentImposee", 3, 3, 7, false, true, 3}),
    [](const auto& info) { return std::string(info.param.cas); });
// clang-format on

// The pupil's own pass mark, taken when the series starts, decides the level.
struct CasSeuil {
    const char* nom;
    int seuil;
    int points;
    int niveauStocke;
    bool reussie;
};

class SeuilDeLaSerie : public ::testing::TestWithParam<CasSeuil> {};

TEST_P(SeuilDeLaSerie, OpensTheNextLevelAtThePupilsMark) {
    const CasSeuil& c = GetParam();
    Serie serie;
    serie.commencer(zoe, 3, 3, c.seuil);
    const Decision d = serie.decider(Chemin::FinDuTemps, Contexte{zoe, 3, c.points, jour});
    ASSERT_TRUE(d.ecriture);
    EXPECT_EQ(d.ecriture->niveau, c.niveauStocke);
    EXPECT_EQ(d.ecriture->reussie, c.reussie);
    EXPECT_EQ(d.niveauMemoire, c.niveauStocke);
}

INSTANTIATE_TEST_SUITE_P(Seuils, SeuilDeLaSerie,
                         ::testing::Values(CasSeuil{"lowMarkReached", 15, 15, 4, true},
                                           CasSeuil{"lowMarkMissedByOne", 15, 14, 3, false},
                                           CasSeuil{"highMarkNotReachedBy21", 25, 21, 3, false},
                                           CasSeuil{"highMarkReached", 30, 30, 4, true},
                                           CasSeuil{"defaultMark", 21, 21, 4, true}),
                         [](const auto& info) { return std::string(info.param.nom); });
