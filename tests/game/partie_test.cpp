// The question loop as rules, without a window and without a QApplication:
// a level prepared, a series started, answers judged, misses counted, the
// ticks up to the end of a series, the level commands' conditions and the
// level a way out sets around its save.
#include "game/partie.h"
#include "tests/support/cas.h"
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

#include <random>

using game::Partie;
using game::Resultat;
using game::Verdict;
using players::Chemin;

namespace {

const QString zoe = QStringLiteral("Zoé");

class PartieTest : public ::testing::Test {
protected:
    FakeRandom random;
    FakeClock clock;
    // Declared after random and clock because members are built in the order they are declared,
    // and partie is built from both.
    Partie partie{random, clock};

    // Zoé chosen, her record at `niveau`, the level prepared and the series started.
    void pret(int niveau) {
        // Comes before the choice of a pupil, as demarrer() leaves nobody chosen. ficheLue() then
        // gives the level, preparerNiveau() applies its row, reinitialiser() clears the last
        // series and commencer() opens answering; proposer() needs a prepared level to draw from.
        partie.demarrer();
        partie.choisirJoueur(zoe);
        partie.ficheLue(niveau);
        partie.preparerNiveau();
        partie.reinitialiser();
        partie.commencer();
        // ASSERT returns from pret() alone: the calling test goes on even if no question was
        // drawn.
        ASSERT_TRUE(partie.proposer());
    }

    // The answer at the level: the abacus set to `n`, or `n` typed.
    Verdict repondre(int n) {
        // The mode is read at the time of the answer, so one test can run at placing and writing
        // levels. A placing level gets an empty text, as its answer is the abacus.
        if (partie.etat().modeExercice == exercises::Exercice::Placer) {
            partie.afficherNombre(n);
            return partie.repondre(QString());
        }
        return partie.repondre(QString::number(n));
    }
    int cible() const { return partie.etat().nombreCible; }
};

} // namespace

// ---- Answers ----

struct CasReponse {
    const char* nom;
    int niveau;              // 1 and 3 are placing levels, 2 and 4 writing levels
    std::vector<int> ecarts; // each answer as the number asked plus this
    // After the result, the first flag opens the answer and the second marks what is wrong. The
    // opening comes at the second miss and not again at the third; the marks come at both.
    Verdict dernier;
    int points;
    int essaisRates;
};

class Reponses : public PartieTest, public ::testing::WithParamInterface<CasReponse> {};

TEST_P(Reponses, CountPointsAndMissesAndSayWhatToShow) {
    const CasReponse& c = GetParam();
    pret(c.niveau);
    // Kept before the answers, which are given as offsets from it: {1, 1, 0} on a question asking
    // 5 answers 6, 6, then 5. The misses stay at 2 after the right answer; the next question
    // clears them.
    const int demande = cible();
    Verdict v;
    for (int ecart : c.ecarts)
        v = repondre(demande + ecart);
    EXPECT_EQ(v, c.dernier);
    EXPECT_EQ(partie.etat().points, c.points);
    EXPECT_EQ(partie.etat().essaisRates, c.essaisRates);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Boucle, Reponses, ::testing::Values(
    CasReponse{"placingRightAddsAPoint", 3, {0}, {Resultat::Juste, false, false}, 1, 0},
    CasReponse{"writingRightAddsAPoint", 4, {0}, {Resultat::Juste, false, false}, 1, 0},
    CasReponse{"firstMissShowsNothingMore", 1, {1}, {Resultat::Faux, false, false}, 0, 1},
    CasReponse{"secondMissOpensTheAnswerAndMarks", 1, {1, 1}, {Resultat::Faux, true, true}, 0, 2},
    CasReponse{"thirdMissStillMarksButOpensNothingNew", 2, {1, 1, 1}, {Resultat::Faux, false, true}, 0, 3},
    CasReponse{"rightAfterTwoMissesStillCounts", 2, {1, 1, 0}, {Resultat::Juste, false, false}, 1, 2}),
    cas::nomDuCas);
// clang-format on

// ---- What the journal keeps of an answer ----

struct CasJournal {
    const char* nom;
    int niveau;
    int tirage;               // the number the draw gives
    std::array<int, 3> tiges; // placing levels: the rods, hundreds first
    const char16_t* saisie;   // writing levels: the text typed
    qint64 attenteMs;         // from the question shown to the answer
    // The fields are level, number asked, number given, rods, seconds and class of error. A
    // writing answer leaves the rods empty, and a text that is no number leaves the number given
    // empty too: "2;7;;;1.0;autre".
    const char* ligne;        // the journal line after the date-time
};

class Journal : public PartieTest, public ::testing::WithParamInterface<CasJournal> {};

TEST_P(Journal, TheAnswerGivesItsKindItsRodsAndTheTimeTaken) {
    const CasJournal& c = GetParam();
    random.queued = {c.tirage};
    // Starting at 300 ms makes a wait of 950 ms end at 1250 ms, past a full second: the time must
    // be taken as a difference in milliseconds, then cut, not rounded, to 0.9.
    clock.ms = 300;
    pret(c.niveau);
    ASSERT_EQ(cible(), c.tirage);
    clock.secs += c.attenteMs / 1000;
    clock.ms += c.attenteMs % 1000;
    partie.remettreAuRepos();
    const abacus::Tige tiges[] = {abacus::Tige::Centaines, abacus::Tige::Dizaines,
                                  abacus::Tige::Unites};
    // Set rod by rod, as a number cannot tell ten on the units rod from one on the tens rod.
    for (int i = 0; i < 3; ++i)
        partie.montrerChiffre(tiges[i], c.tiges[i]);
    partie.repondre(QString::fromUtf16(c.saisie));
    const game::ReponseJugee& r = partie.derniereReponse();
    ASSERT_TRUE(r.journal);
    // Formed from the same clock in local time, so the expected date does not depend on the time
    // zone of the machine.
    const QByteArray quand = QDateTime::fromSecsSinceEpoch(clock.currentMSecs() / 1000)
                                 .toString("yyyy-MM-dd'T'HH:mm:ss")
                                 .toLatin1();
    EXPECT_EQ(players::formaterLigneJournal(*r.journal), quand + ';' + c.ligne + '\n');
    EXPECT_EQ(r.erreur, r.journal->erreur);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Reponses, Journal, ::testing::Values(
    CasJournal{"placingUpperBeadTakenForOne", 1, 7, {0, 0, 3}, u"", 4'200, "1;7;3;0.0.3;4.2;cinq-pour-un"},
    CasJournal{"placingRight", 3, 12, {0, 1, 2}, u"", 950, "3;12;12;0.1.2;0.9;juste"},
    CasJournal{"placingTenOnOneRod", 1, 6, {0, 0, 10}, u"", 61'000, "1;6;10;0.0.10;61.0;cinq-pour-un"},
    CasJournal{"placingEmptyAbacus", 1, 7, {0, 0, 0}, u"", 0, "1;7;0;0.0.0;0.0;autre"},
    CasJournal{"writingSwapped", 4, 19, {0, 0, 0}, u"91", 10'549, "4;19;91;;10.5;inversion"},
    CasJournal{"writingLeadingZero", 4, 19, {0, 0, 0}, u"019", 2'000, "4;19;19;;2.0;juste"},
    CasJournal{"writingNoNumber", 2, 7, {0, 0, 0}, u"3.", 1'000, "2;7;;;1.0;autre"}),
    cas::nomDuCas);
// clang-format on

TEST_F(PartieTest, EachTryIsTimedFromTheQuestionAndAClockSetBackGivesNoTime) {
    random.queued = {7};
    pret(2);
    const auto dixiemes = [&](const char* saisie) {
        partie.repondre(QString::fromLatin1(saisie));
        return partie.derniereReponse().journal->dixiemes;
    };
    // The wrong answers keep the question open, so the waits add up from the moment it was shown:
    // 3 s gives 30 tenths, 2 s more gives 50. Setting the clock back 60 s leaves 5 - 60 = -55 s,
    // which is brought to 0 rather than kept as a negative time.
    clock.secs += 3;
    EXPECT_EQ(dixiemes("3"), 30);
    clock.secs += 2;
    EXPECT_EQ(dixiemes("8"), 50);
    clock.secs -= 60;
    EXPECT_EQ(dixiemes("8"), 0);
}

TEST_F(PartieTest, WithNobodyChosenTheKindIsGivenButNoJournalLine) {
    // Takes the steps of pret() without the pupil: the answer is still classed, but a journal line
    // belongs to a pupil and is left empty.
    random.queued = {7};
    partie.demarrer();
    partie.preparerNiveau();
    partie.reinitialiser();
    partie.commencer();
    ASSERT_TRUE(partie.proposer());
    partie.repondre(QString());
    EXPECT_EQ(partie.derniereReponse().erreur, exercises::Erreur::Autre);
    EXPECT_FALSE(partie.derniereReponse().journal);
}

TEST_F(PartieTest, WithTheRevisionOnAQuestionMayBeAWrongNumberOfTheLastSeries) {
    partie.reviser(true, {12, 15});
    random.queued = {0, 1}; // a revision turn, the second number
    pret(3);
    EXPECT_EQ(cible(), 15);
    // The numbers are passed again, so it is the flag and not an empty list that turns the
    // revision off. The bounds are cleared below because pret() has already recorded its own
    // draws; a single bound left means a single draw.
    partie.reviser(false, {12, 15});
    random.queued = {12};
    random.bounds.clear();
    ASSERT_TRUE(partie.proposer());
    EXPECT_EQ(cible(), 12);
    EXPECT_EQ(random.bounds, std::vector<int>{21}) << "no revision turn drawn";
}

TEST_F(PartieTest, AnEmptyAnswerAtAWritingLevelIsNotJudged) {
    pret(2);
    // Not a miss: unlike the text ".", an empty field leaves the count at 0 and the question open.
    EXPECT_EQ(partie.repondre(QString()).resultat, Resultat::Vide);
    EXPECT_EQ(partie.etat().essaisRates, 0);
    EXPECT_TRUE(partie.peutRepondre());
}

TEST_F(PartieTest, AnAnswerThatIsNotAWholeNumberIsWrong) {
    pret(2);
    // All but the first are texts that a looser number conversion could accept: 3. as 3, 1e1 as
    // 10, 0x7 as 7.
    for (const char* texte : {".", "3.", "1e1", "0x7"}) {
        SCOPED_TRACE(texte);
        EXPECT_EQ(partie.repondre(QString::fromLatin1(texte)).resultat, Resultat::Faux);
    }
}

TEST_F(PartieTest, APlacingLevelJudgesTheAbacusNotTheTextTyped) {
    pret(1);
    partie.afficherNombre(cible());
    EXPECT_EQ(partie.repondre(QStringLiteral("0")).resultat, Resultat::Juste);
}

TEST_F(PartieTest, ARightAnswerClosesAnsweringUntilTheNextQuestion) {
    pret(1);
    repondre(cible());
    EXPECT_FALSE(partie.peutRepondre());
    ASSERT_TRUE(partie.proposer());
    EXPECT_TRUE(partie.peutRepondre());
    EXPECT_EQ(partie.etat().essaisRates, 0);
}

TEST_F(PartieTest, NothingIsAnsweredBeforeTheStartPicture) {
    partie.choisirJoueur(zoe);
    partie.preparerNiveau();
    EXPECT_FALSE(partie.peutRepondre());
    // No question is drawn here: commencer() alone opens answering, and abandonnerSerie() closes
    // it.
    partie.commencer();
    EXPECT_TRUE(partie.peutRepondre());
    partie.abandonnerSerie();
    EXPECT_FALSE(partie.peutRepondre());
}

TEST_F(PartieTest, WrongRodsAndDigitsAreThoseOfTheNumberAsked) {
    pret(3);
    random.queued = {15};
    ASSERT_EQ(partie.proposer(), 15);
    partie.afficherNombre(5); // the tens rod empty, the units right
    // Three flags, hundreds first: 5 set for 15 asked differs on the tens only. The digits follow
    // the text typed instead, with one flag for each: in 25 the 2 is wrong and the 5 right.
    EXPECT_EQ(partie.tigesFausses(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(partie.chiffresFaux(QStringLiteral("25")), (QList<bool>{true, false}));
}

// ---- The draw ----

TEST_F(PartieTest, NothingIsDrawnBeforeALevelIsPrepared) {
    EXPECT_EQ(partie.proposer(), std::nullopt);
    EXPECT_TRUE(random.bounds.empty());
}

struct CasTirage {
    const char* nom;
    int niveau;
    int questions;
    int max;
};

class Tirage : public ::testing::TestWithParam<CasTirage> {};

TEST_P(Tirage, NeverAsksANumberAgainWithinFourQuestionsAndStaysInTheRange) {
    const CasTirage& c = GetParam();
    GraineFixe graine;
    FakeClock clock;
    Partie partie(graine, clock);
    partie.choisirJoueur(zoe);
    partie.ficheLue(c.niveau);
    partie.preparerNiveau();
    partie.commencer();
    std::vector<int> demandes;
    for (int i = 0; i < c.questions; ++i) {
        // The draw moves on with time, whatever the pupil does.
        for (int t = i % 5; t > 0; --t)
            partie.avancerTirage();
        demandes.push_back(*partie.proposer());
    }
    for (size_t i = 0; i < demandes.size(); ++i) {
        // Looks back at three questions at most. The test on i comes before the subtraction
        // because size_t has no negative values: for i = 1, i - 3 would wrap to a huge index and
        // the loop would compare nothing. For i = 10 it compares with 7, 8 and 9.
        for (size_t j = i >= 3 ? i - 3 : 0; j < i; ++j)
            ASSERT_NE(demandes[i], demandes[j]) << "question " << i << ", asked at " << j;
        EXPECT_GE(demandes[i], 1);
        EXPECT_LE(demandes[i], c.max);
    }
}

// With 9 numbers and the last three ruled out, six are left at level 1, so 600 questions press
// hard on the rule; level 20 checks the range up to 999.
INSTANTIATE_TEST_SUITE_P(Niveaux, Tirage,
                         ::testing::Values(CasTirage{"narrowRange", 1, 600, 9},
                                           CasTirage{"wideRange", 20, 300, 999}),
                         cas::nomDuCas);

// ---- Levels ----

struct CasNiveau {
    const char* nom;
    int niveauLu;
    // The level read is brought into 1 to 24: 0 plays 1, and 25 plays 24, whose row is
    // tableNiveaux[23] as the table counts from 0.
    int niveauJoue;
    exercises::Exercice mode;
    int max;
};

class PreparationDuNiveau : public PartieTest, public ::testing::WithParamInterface<CasNiveau> {};

TEST_P(PreparationDuNiveau, AppliesTheRowOfTheNearestPlayableLevel) {
    const CasNiveau& c = GetParam();
    partie.ficheLue(c.niveauLu);
    const exercises::LigneNiveau& ligne = partie.preparerNiveau();
    EXPECT_EQ(partie.etat().niveau, c.niveauJoue);
    EXPECT_EQ(partie.etat().modeExercice, c.mode);
    EXPECT_EQ(partie.etat().nombreMax, c.max);
    // Compares addresses: the caller must get the row of the table itself, not an equal copy.
    EXPECT_EQ(&ligne, &exercises::ligneNiveau(c.niveauJoue));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Niveaux, PreparationDuNiveau, ::testing::Values(
    CasNiveau{"first", 1, 1, exercises::Exercice::Placer, 9},
    CasNiveau{"writing", 4, 4, exercises::Exercice::Ecrire, 19},
    CasNiveau{"zeroPlaysTheFirst", 0, 1, exercises::Exercice::Placer, 9},
    CasNiveau{"afterTheLastPlaysTheLast", 25, 24, exercises::tableNiveaux[23].modeExercice, exercises::tableNiveaux[23].nombreMax}),
    cas::nomDuCas);
// clang-format on

TEST_F(PartieTest, TheLearningModeIsAPlacingAbacusWhateverTheLevel) {
    pret(2);
    partie.ouvrirApprentissage();
    EXPECT_EQ(partie.etat().modeExercice, exercises::Exercice::Placer);
    EXPECT_FALSE(partie.peutEcouterConsigne());
    EXPECT_FALSE(partie.peutChangerNiveau(Chemin::NiveauSuivant));
    partie.fermerApprentissage();
    EXPECT_TRUE(partie.peutEcouterConsigne());
}

// ---- The series timer ----

TEST_F(PartieTest, TheSeriesEndsAtTheHundredthTickAndClosesAnswering) {
    pret(1);
    // Runs 99 ticks; the hundredth is the one that returns true, and answering must stay open up
    // to it.
    for (int t = 1; t < exercises::ticsParSerie; ++t)
        ASSERT_FALSE(partie.tic()) << t;
    EXPECT_TRUE(partie.peutRepondre());
    EXPECT_TRUE(partie.tic());
    EXPECT_EQ(partie.etat().compteurTemps, exercises::ticsParSerie);
    EXPECT_FALSE(partie.peutRepondre());
    EXPECT_EQ(partie.etat().couleurJauge, (exercises::Couleur{255, 0, 0}));
}

TEST_F(PartieTest, ANewSeriesStartsFromNothing) {
    pret(1);
    // A point and a tick come first, so that the zeros below come from reinitialiser() and not
    // from a series that had not moved.
    repondre(cible());
    partie.tic();
    partie.reinitialiser();
    EXPECT_EQ(partie.etat().points, 0);
    EXPECT_EQ(partie.etat().compteurTemps, 0);
    EXPECT_EQ(partie.etat().couleurJauge, exercises::couleurDepart());
}

TEST_F(PartieTest, StartSeedsTheDrawFromTheClockWithNobodyChosen) {
    partie.demarrer();
    EXPECT_EQ(random.seeds, std::vector<quint64>{quint64(clock.secs)});
    EXPECT_EQ(partie.etat().joueur, QStringLiteral("null"));
    EXPECT_FALSE(partie.etat().joueurChoisi);
}

// ---- Level commands ----

struct CasCommande {
    const char* nom;
    bool choisi;
    bool apprentissage;
    int niveau;
    Chemin chemin;
    bool permis;
};

class CommandeDeNiveau : public PartieTest, public ::testing::WithParamInterface<CasCommande> {};

TEST_P(CommandeDeNiveau, ActsOnlyForAChosenPupilOutOfTheLearningModeWithinTheLevels) {
    const CasCommande& c = GetParam();
    if (c.choisi)
        partie.choisirJoueur(zoe);
    // The level counts from the moment the record is read: preparerNiveau() is not called here.
    partie.ficheLue(c.niveau);
    if (c.apprentissage)
        partie.ouvrirApprentissage();
    EXPECT_EQ(partie.peutChangerNiveau(c.chemin), c.permis);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Commandes, CommandeDeNiveau, ::testing::Values(
    CasCommande{"nextFromTheFirst", true, false, 1, Chemin::NiveauSuivant, true},
    CasCommande{"previousFromTheFirst", true, false, 1, Chemin::NiveauPrecedent, false},
    CasCommande{"previousFromTheSecond", true, false, 2, Chemin::NiveauPrecedent, true},
    CasCommande{"nextFromTheLast", true, false, 24, Chemin::NiveauSuivant, false},
    CasCommande{"previousFromTheLast", true, false, 24, Chemin::NiveauPrecedent, true},
    CasCommande{"nobodyChosen", false, false, 5, Chemin::NiveauSuivant, false},
    CasCommande{"learningMode", true, true, 5, Chemin::NiveauPrecedent, false},
    CasCommande{"notALevelCommand", true, false, 5, Chemin::Quitter, false}),
    cas::nomDuCas);
// clang-format on

// ---- Ways out around the save ----

TEST_F(PartieTest, TheEndOfAPassedSeriesRaisesTheLevelEvenIfItsSaveFails) {
    pret(3);
    for (int i = 0; i < exercises::pointsPourPasser; ++i) {
        repondre(cible());
        partie.proposer();
    }
    // The end of a series moves the level inside decider(), before the save, and ecrite(false)
    // does not take it back. The line names level 3, the one played, although the state already
    // says 4.
    const players::Decision d = partie.decider(Chemin::FinDuTemps);
    ASSERT_TRUE(d.ecriture);
    EXPECT_EQ(d.ecriture->ligne, QStringLiteral("5-3-24->Niveau 3 : 21 points."));
    EXPECT_EQ(partie.etat().niveau, 4);
    partie.ecrite(false);
    EXPECT_EQ(partie.etat().niveau, 4);
    EXPECT_EQ(partie.serie().phase(), players::Phase::Conclue);
}

TEST_F(PartieTest, ALevelCommandMovesTheLevelOnlyOnceItsLineIsWritten) {
    pret(3);
    repondre(cible());
    const players::Decision d = partie.decider(Chemin::NiveauSuivant);
    ASSERT_TRUE(d.ecriture);
    EXPECT_EQ(partie.etat().niveau, 3);

    // For a level command the move takes three steps: decider() prepares it, ecrite(true) confirms
    // the line, appliquerNiveauDecide() applies it. After a failed save the last step does
    // nothing, and the command can be decided again.
    partie.ecrite(false);
    partie.appliquerNiveauDecide();
    EXPECT_EQ(partie.etat().niveau, 3) << "a failed save changes no level";

    partie.decider(Chemin::NiveauSuivant);
    partie.ecrite(true);
    EXPECT_EQ(partie.etat().niveau, 3);
    partie.appliquerNiveauDecide();
    EXPECT_EQ(partie.etat().niveau, 4);
    EXPECT_EQ(partie.serie().phase(), players::Phase::Enregistree);
}

TEST_F(PartieTest, LeavingForAnotherPupilConcludesOnlyAChosenPupilsSeries) {
    EXPECT_FALSE(partie.conclutEnPartant());
    partie.choisirJoueur(zoe);
    EXPECT_TRUE(partie.conclutEnPartant());
    partie.ouvrirApprentissage();
    EXPECT_FALSE(partie.conclutEnPartant());
}

// ---- The pupil's pace and pass mark ----

struct CasRythme {
    const char* nom;
    players::Duree duree;
    int seuil;
    int points;       // right answers given during the series
    int ticsFin;      // the tick that ends it; 0: ticks never end it
    int niveauDecide; // the level the end of the series sets, from level 3
};

class RythmeDeLaSerie : public PartieTest, public ::testing::WithParamInterface<CasRythme> {};

TEST_P(RythmeDeLaSerie, EndsAfterThePupilsTicksAndPassesAtThePupilsMark) {
    const CasRythme& c = GetParam();
    partie.reglages(
        players::Reglages{c.duree, c.seuil, players::Commandes::Eleve, false, false, {}});
    pret(3);
    EXPECT_EQ(partie.seuil(), c.seuil);
    for (int i = 0; i < c.points; ++i) {
        ASSERT_EQ(repondre(cible()).resultat, Resultat::Juste) << i;
        partie.proposer();
    }
    // 400 ticks are twice the longest timed series here, and the counter must not move at all.
    if (c.ticsFin == 0) {
        for (int t = 0; t < 400; ++t)
            ASSERT_FALSE(partie.tic()) << t;
        EXPECT_EQ(partie.etat().compteurTemps, 0);
    } else {
        for (int t = 1; t < c.ticsFin; ++t)
            ASSERT_FALSE(partie.tic()) << t;
        EXPECT_LT(partie.progression(), 100);
        EXPECT_TRUE(partie.peutRepondre());
        EXPECT_TRUE(partie.tic());
        EXPECT_EQ(partie.progression(), 100);
        EXPECT_EQ(partie.etat().couleurJauge, (exercises::Couleur{255, 0, 0}));
        EXPECT_FALSE(partie.peutRepondre());
    }
    const players::Decision d = partie.decider(Chemin::FinDuTemps);
    // Reaching the mark is enough to pass: 21 right answers for a mark of 21 give level 4, while
    // 20 for 21 and 29 for 30 stay at 3.
    EXPECT_EQ(d.niveauMemoire, c.niveauDecide);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Reglages, RythmeDeLaSerie, ::testing::Values(
    CasRythme{"normal", players::Duree::Normale, 21, 21, 100, 4},
    CasRythme{"normalOneShort", players::Duree::Normale, 21, 20, 100, 3},
    CasRythme{"long", players::Duree::Longue, 21, 3, 150, 3},
    CasRythme{"veryLong", players::Duree::TresLongue, 21, 3, 200, 3},
    CasRythme{"lowMark", players::Duree::Normale, 12, 12, 100, 4},
    CasRythme{"highMarkNotReached", players::Duree::Longue, 30, 29, 150, 3},
    CasRythme{"noTimer", players::Duree::SansChrono, 21, 10, 0, 3}),
    cas::nomDuCas);
// clang-format on

TEST_F(PartieTest, HalfWayTheGaugeIsHalfFullWhateverThePace) {
    for (auto [duree, moitie] :
         {std::pair{players::Duree::Normale, 50}, std::pair{players::Duree::Longue, 75},
          std::pair{players::Duree::TresLongue, 100}}) {
        partie.reglages(players::Reglages{duree, 21, players::Commandes::Eleve, false, false, {}});
        pret(1);
        for (int t = 0; t < moitie; ++t)
            partie.tic();
        // The gauge goes by the share of the series done, not by the ticks: 75 of 150 and 100 of
        // 200 both give 50, hence the same colour.
        EXPECT_EQ(partie.progression(), 50);
        EXPECT_EQ(partie.etat().couleurJauge, (exercises::Couleur{150, 105, 150}));
        // Leaves the series before the next round brings other settings, as a series under way
        // would keep its own.
        partie.abandonnerSerie();
    }
}

TEST_F(PartieTest, WithoutTimerTheSeriesEndsAtTheTwentyFifthQuestionRightOrPassed) {
    partie.reglages(players::Reglages{
        players::Duree::SansChrono, 21, players::Commandes::Eleve, false, false, {}});
    pret(1);
    // Runs 24 questions, of which the multiples of 3 are passed: 8 passed and 16 right. Both kinds
    // move the gauge by 4, from 4 at the first to 96 at the twenty-fourth, and the count of
    // questions, not of points, ends the series.
    for (int q = 1; q < players::questionsSansChrono; ++q) {
        // Every third question is left with "La suite".
        if (q % 3 == 0)
            ASSERT_FALSE(partie.passerQuestion()) << q;
        else
            ASSERT_EQ(repondre(cible()).resultat, Resultat::Juste) << q;
        EXPECT_FALSE(partie.questionsFinies()) << q;
        EXPECT_EQ(partie.progression(), q * 100 / players::questionsSansChrono) << q;
        partie.proposer();
    }
    ASSERT_EQ(repondre(cible()).resultat, Resultat::Juste);
    EXPECT_TRUE(partie.questionsFinies());
    EXPECT_FALSE(partie.peutRepondre());
    EXPECT_EQ(partie.progression(), 100);
    EXPECT_EQ(partie.etat().couleurJauge, (exercises::Couleur{255, 0, 0}));
    // A question asked after the end ("La suite" still shown) counts no more.
    partie.proposer();
    EXPECT_FALSE(partie.passerQuestion());
    // Stays at 100: a twenty-sixth question counted would give 26 * 100 / 25 = 104.
    EXPECT_EQ(partie.progression(), 100);
}

TEST_F(PartieTest, ASeriesKeepsTheSettingsItStartedWith) {
    partie.reglages(players::Reglages{
        players::Duree::Normale, 15, players::Commandes::Eleve, false, false, {}});
    pret(3);
    // Changed on another machine during the series.
    partie.reglages(players::Reglages{
        players::Duree::SansChrono, 25, players::Commandes::Eleve, false, false, {}});
    EXPECT_EQ(partie.seuil(), 15);
    EXPECT_FALSE(partie.sansChrono());
    // 15 points reach the mark taken at the start but not the new 25, and the hundredth tick ends
    // the series although the new settings have no timer: both show that the settings of the start
    // rule.
    for (int i = 0; i < 15; ++i) {
        repondre(cible());
        partie.proposer();
    }
    for (int t = 1; t < 100; ++t)
        ASSERT_FALSE(partie.tic());
    EXPECT_TRUE(partie.tic());
    EXPECT_EQ(partie.decider(Chemin::FinDuTemps).niveauMemoire, 4);
    partie.ecrite(true);
    // The next series takes the new ones.
    partie.preparerNiveau();
    partie.abandonnerSerie();
    // The new mark is seen once the old series is left; the missing timer is checked after
    // commencer(), where a tick does not end the series.
    EXPECT_EQ(partie.seuil(), 25);
    partie.reinitialiser();
    partie.commencer();
    EXPECT_TRUE(partie.sansChrono());
    EXPECT_FALSE(partie.tic());
}

TEST_F(PartieTest, ALevelCommandWithoutPointsStoresTheNewLevelAlone) {
    for (Chemin chemin : {Chemin::NiveauSuivant, Chemin::NiveauPrecedent}) {
        // Sets the level back to 4, which the first round has moved to 5.
        pret(4);
        const players::Decision d = partie.decider(chemin);
        ASSERT_TRUE(d.ecriture);
        // With no points there is no result line to add, yet a write is still needed to store the
        // new level for the pupil.
        EXPECT_TRUE(d.ecriture->ligne.isEmpty());
        EXPECT_EQ(d.ecriture->eleve, zoe);
        EXPECT_EQ(d.ecriture->niveau, chemin == Chemin::NiveauSuivant ? 5 : 3);
        EXPECT_TRUE(d.ecriture->impose);
        partie.ecrite(true);
        partie.appliquerNiveauDecide();
        EXPECT_EQ(partie.etat().niveau, d.ecriture->niveau);
    }
}
