// The flow of a pupil's session without a window: choosing and registering a
// pupil, the journal, a series saved at most once whichever way it is left and
// whatever failed before, the level commands, and a pupil followed when she
// was renamed or archived. Each test takes the steps in the order the window
// takes them. The tests run on a class folder in memory (DepotFactice); those
// that need no failure on demand run on the real disk layer as well.
#include "game/seance.h"
#include "players/gestion.h"
#include "players/stockage.h"
#include "tests/support/depotfactice.h"
#include "tests/support/dossiertravail.h"
#include "tests/support/fakes.h"
#include "tests/support/fichesexemple.h"
#include "tests/support/verrouailleurs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>

using players::Chemin;

namespace {

const QString zoe = QStringLiteral("Zoé");
const QString leo = QStringLiteral("Léo");
const QByteArray ficheInscrite("*_*\n1\nTes r\xC3\xA9sultats :\n");
const QByteArray ficheDeLeo("*_*\n2\nTes r\xC3\xA9sultats :\n");

enum class Support { Memoire, Disque };

std::string nomSupport(const ::testing::TestParamInfo<Support>& info) {
    return info.param == Support::Memoire ? "memoire" : "disque";
}

// A class folder, in memory or on the disk, and the session over it, driven
// as the window drives it.
class Flux : public ::testing::TestWithParam<Support> {
protected:
    void SetUp() override {
        if (GetParam() == Support::Disque) {
            dossier = std::make_unique<DossierTravail>();
            ASSERT_TRUE(dossier->valide());
            ASSERT_TRUE(QDir().mkpath(QStringLiteral("Eleves/ZRKT1/Param")));
            depot = std::make_unique<players::DepotDisque>();
        } else {
            depot = std::make_unique<DepotFactice>();
        }
        seance = std::make_unique<game::Seance>(*depot, ouvrier, hasard, horloge);
        QObject::connect(seance.get(), &game::Seance::probleme,
                         [this](const QString& texte) { messages << texte; });
    }
    void TearDown() override {
        seance.reset();
        ouvrier.held = false;
        ouvrier.pending.clear();
        depot.reset();
        dossier.reset();
        roster.clear();
        erreurs.clear();
        messages.clear();
        hasard.queued.clear();
        hasard.next = 0;
    }
    // A fresh class, for the next case of a table.
    void recommencer() {
        TearDown();
        SetUp();
    }

    DepotFactice& memoire() { return static_cast<DepotFactice&>(*depot); }
    bool surDisque() const { return GetParam() == Support::Disque; }

    // ---- The class as a test sets it ----
    void poser(const QString& nom, const QByteArray& contenu) {
        if (!surDisque()) {
            memoire().fiches[nom] = contenu;
            return;
        }
        QFile f(players::cheminFiche(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(contenu), contenu.size());
    }
    QByteArray fiche(const QString& nom) {
        if (!surDisque())
            return memoire().fiches.value(nom);
        QFile f(players::cheminFiche(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray archivee(const QString& nom) {
        if (!surDisque())
            return memoire().archivees.value(nom);
        QFile f(players::cheminFiche(players::Emplacement{nom, true}));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The series marks of her journal.
    QList<players::MarqueSerie> marquesDe(const QString& nom) {
        if (!surDisque())
            return memoire().marques.value(nom);
        return players::lireJournalCompletDe(nom).marques;
    }
    void seuil(const QString& nom, int points) {
        depot->modifierReglages(nom, [points](players::Reglages& r) { r.seuil = points; });
    }
    // What another copy of the game, or the teacher on another machine, does meanwhile.
    void autreCopieEnregistre(const players::Ecriture& e) { depot->enregistrer(e); }
    void renommer(const QString& ancien, const QString& nouveau) {
        ASSERT_EQ(depot->renommer(ancien, nouveau).refus, players::RefusNom::Aucun);
    }

    // ---- The window's steps ----
    game::Partie& partie() { return seance->partie(); }
    const game::EtatPartie& etat() { return seance->etat(); }
    // A save asked as the window asks it: a failure goes to the error box.
    bool sauver(Chemin chemin) {
        bool reussie = false;
        seance->enregistrer(chemin, [&](const game::FinSauvegarde& fin) {
            reussie = fin.reussie;
            if (!fin.reussie)
                erreurs << fin.erreur;
        });
        return reussie;
    }
    // Runs a step as the window's handlers do: a failure goes to the error box.
    bool tenter(const std::function<void()>& pas) {
        try {
            pas();
            return true;
        } catch (const players::FicheError& e) {
            erreurs << e.message();
            return false;
        }
    }
    void demarrer() {
        roster = seance->ouvrirClasse().noms;
        partie().demarrer();
    }
    void choisir(const QString& nom) {
        tenter([&] { seance->choisir(nom); });
    }
    // "Jouer", or a level prepared again.
    void jouer() {
        partie().preparerNiveau();
        partie().abandonnerSerie();
    }
    // The start picture.
    void commencer() {
        seance->reprendreSauvegarde([&](const game::FinSauvegarde& fin) {
            if (!fin.reussie)
                erreurs << fin.erreur;
        });
        partie().reinitialiser();
        seance->commencer();
        partie().proposer();
    }
    game::Verdict repondre(bool juste) {
        const game::EtatPartie& e = etat();
        const int reponse = juste ? e.nombreCible : (e.nombreCible == 1 ? 2 : 1);
        game::Verdict v;
        if (e.modeExercice == exercises::Exercice::Placer) {
            partie().afficherNombre(reponse);
            v = seance->repondre(QString());
        } else {
            v = seance->repondre(QString::number(reponse));
        }
        if (v.resultat == game::Resultat::Juste && !partie().questionsFinies())
            partie().proposer();
        return v;
    }
    void marquer(int points) {
        for (int i = 0; i < points; ++i)
            repondre(true);
    }
    // The series timer runs out.
    void finirSerie() {
        for (int i = 0; i < 200; ++i)
            if (partie().tic()) {
                sauver(Chemin::FinDuTemps);
                return;
            }
        ADD_FAILURE() << "the series never ended";
    }
    // The ways out of a series, as the menus take them.
    void sortir(Chemin chemin) {
        switch (chemin) {
        case Chemin::ChoisirJoueur:
            if (partie().conclutEnPartant())
                sauver(chemin);
            return;
        case Chemin::NiveauPrecedent:
        case Chemin::NiveauSuivant:
            if (seance->peutChangerNiveau(chemin) && sauver(chemin))
                jouer();
            return;
        default:
            sauver(chemin);
        }
    }
    // Zoé chosen at `niveau`, "Jouer", the start picture and `points` right answers.
    void serieDeZoe(int niveau, int points) {
        poser(zoe, ficheAuNiveau(niveau));
        demarrer();
        choisir(zoe);
        ASSERT_TRUE(seance->peutJouer());
        jouer();
        commencer();
        marquer(points);
        ASSERT_EQ(etat().points, points);
    }

    std::unique_ptr<DossierTravail> dossier;
    std::unique_ptr<players::DepotClasse> depot;
    FakeClock horloge;
    FakeRandom hasard;
    FakeDiskWorker ouvrier;
    std::unique_ptr<game::Seance> seance;
    QStringList roster;
    QStringList erreurs;  // the error boxes
    QStringList messages; // what the session told and let go on
};

// ---- Who plays ----

TEST_P(Flux, ChoosingAPupilReadsHerLevelHerRecordAndHerOwnPassMark) {
    poser(zoe, ficheAuNiveau(5));
    poser(leo, ficheDeLeo);
    seuil(zoe, 15);
    demarrer();
    EXPECT_EQ(roster, (QStringList{leo, zoe}));

    choisir(zoe);

    EXPECT_TRUE(etat().joueurChoisi);
    EXPECT_EQ(etat().joueur, zoe);
    EXPECT_EQ(etat().niveau, 5);
    EXPECT_EQ(
        seance->lignes()->lignes(),
        (QStringList{"Ton niveau :", "5", "Tes résultats :", "1-3-24->Niveau 2 : 22 points."}));
    EXPECT_EQ(partie().seuil(), 15);
    EXPECT_TRUE(seance->peutJouer());

    // Léo has the class's mark, and his own lines only.
    choisir(leo);
    EXPECT_EQ(etat().niveau, 2);
    EXPECT_EQ(partie().seuil(), 21);
    EXPECT_EQ(seance->lignes()->lignes().size(), 3);
    EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join('\n').toStdString();
}

TEST_P(Flux, ANameWithoutRecordIsChosenButCannotPlay) {
    poser(zoe, ficheAuNiveau(5));
    demarrer();
    choisir(zoe);
    choisir(QStringLiteral("Zo"));
    EXPECT_EQ(etat().joueur, QStringLiteral("Zo"));
    EXPECT_TRUE(seance->lignes()->lignes().isEmpty());
    EXPECT_FALSE(seance->peutJouer());
    EXPECT_EQ(partie().seuil(), 21);
}

TEST_P(Flux, RegisteringWritesTheRecordOnceAndChoosesTheNewPupil) {
    poser(leo, ficheDeLeo);
    demarrer();
    choisir(leo);

    const players::NomExamine examen = seance->inscrire(QStringLiteral("  Zoé "));

    EXPECT_EQ(examen.refus, players::RefusNom::Aucun);
    EXPECT_EQ(examen.nom, zoe);
    EXPECT_EQ(fiche(zoe), ficheInscrite);
    EXPECT_EQ(etat().joueur, zoe);
    EXPECT_EQ(etat().niveau, 1);
    EXPECT_TRUE(seance->peutJouer());
    EXPECT_EQ(seance->ouvrirClasse().noms, (QStringList{leo, zoe}));

    // A second registration of the name is refused and changes nothing.
    const players::NomExamine encore = seance->inscrire(QStringLiteral("zoé"));
    EXPECT_EQ(encore.refus, players::RefusNom::Existant);
    EXPECT_EQ(fiche(zoe), ficheInscrite);
    EXPECT_EQ(etat().joueur, zoe);
}

// Guards against a new pupil getting a picture her class already has while one
// is free, or none, and against the roster not saying whose picture is whose.
TEST_P(Flux, ANewPupilGetsAPictureNobodyInHerClassHasAndTheRosterShowsEach) {
    const QString ines = QStringLiteral("Inès");
    poser(leo, ficheDeLeo);
    poser(ines, ficheDeLeo);
    poser(QStringLiteral("Max"), ficheDeLeo); // without a picture
    depot->modifierReglages(leo, [](players::Reglages& r) { r.image = "chat"; });
    depot->modifierReglages(ines, [](players::Reglages& r) { r.image = "lapin"; });
    demarrer();

    ASSERT_EQ(seance->inscrire(QStringLiteral("Zoé")).refus, players::RefusNom::Aucun);
    ASSERT_EQ(seance->inscrire(QStringLiteral("Anna")).refus, players::RefusNom::Aucun);

    const game::Roster r = seance->ouvrirClasse();
    EXPECT_EQ(r.noms, (QStringList{"Anna", ines, leo, "Max", zoe}));
    EXPECT_EQ(r.images, (QStringList{"poisson", "lapin", "chat", "", "chien"}));
    EXPECT_EQ(partie().reglagesActifs().image, QStringLiteral("poisson")) << "Anna, just chosen";
    // Her other settings are the defaults, as any new pupil's.
    EXPECT_EQ(depot->parametres({zoe, false}).reglages.seuil, players::seuilParDefaut);
}

// ---- The journal ----

TEST_P(Flux, EachJudgedAnswerGoesToThePupilsJournal) {
    serieDeZoe(1, 0);
    repondre(false);
    repondre(true);
    const QList<players::LigneJournal> journal = depot->journal({zoe, false});
    ASSERT_EQ(journal.size(), 2);
    EXPECT_NE(journal[0].erreur, exercises::Erreur::Juste);
    EXPECT_EQ(journal[1].erreur, exercises::Erreur::Juste);
    EXPECT_EQ(journal[1].niveau, 1);
    EXPECT_TRUE(messages.isEmpty());
}

// Guards against a series with no point vanishing: the record gets no line
// for it, so the journal must say that it was played, how and how long.
TEST_P(Flux, ASeriesRunToItsEndLeavesItsStartAndItsEndInTheJournal) {
    serieDeZoe(2, 0);
    repondre(false);
    horloge.secs += 154;
    finirSerie();
    const QList<players::MarqueSerie> marques = marquesDe(zoe);
    ASSERT_EQ(marques.size(), 2);
    EXPECT_FALSE(marques[0].fin);
    EXPECT_EQ(marques[0].niveau, 2);
    EXPECT_EQ(marques[0].avant, 0);
    EXPECT_TRUE(marques[1].fin);
    EXPECT_EQ(marques[1].niveau, 2);
    EXPECT_EQ(marques[1].points, 0);
    EXPECT_EQ(marques[1].secondes, 154);
    EXPECT_EQ(marques[1].avant, 1);
    EXPECT_EQ(fiche(zoe), ficheAuNiveau(2)); // no line for no point, as before
    EXPECT_TRUE(messages.isEmpty());
}

TEST_P(Flux, ASeriesLeftBeforeItsEndHasAStartAndNoEnd) {
    for (Chemin chemin : {Chemin::Fermeture, Chemin::Quitter, Chemin::ChoisirJoueur}) {
        recommencer();
        serieDeZoe(2, 3);
        sortir(chemin);
        const QList<players::MarqueSerie> marques = marquesDe(zoe);
        ASSERT_EQ(marques.size(), 1) << static_cast<int>(chemin);
        EXPECT_FALSE(marques[0].fin);
    }
}

// ---- Saving a series ----

// Guards against the rewrite from the lines read when Zoé was chosen: the line
// another copy saved meanwhile was lost, and the level it stored taken back.
TEST_P(Flux, ASeriesSavedLateKeepsWhatAnotherCopySavedMeanwhile) {
    serieDeZoe(3, 12);
    autreCopieEnregistre(
        players::Ecriture{zoe, QStringLiteral("4-3-24->Niveau 3 : 22 points."), 4, 3, false, true});

    finirSerie();

    EXPECT_EQ(fiche(zoe), "Ton niveau :\n4\nTes r\xC3\xA9sultats :\n1-3-24->Niveau 2 : 22 points.\n"
                          "4-3-24->Niveau 3 : 22 points.\n5-3-24->Niveau 3 : 12 points.\n");
    EXPECT_EQ(etat().niveau, 4);
    EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join('\n').toStdString();
}

// The lines shown after a series ends: what reading the record back gives,
// line for line, whether the save only added its line to what was read (the
// list grows by a row, nothing is read again) or another copy changed the
// record meanwhile (the list is filled again from the record).
struct CasListe {
    const char* cas;
    QByteArray fiche;
    bool autreCopie; // another copy saves a line during the series
};

class ListeApresSerie : public Flux {
protected:
    static const CasListe cas[];
};

const CasListe ListeApresSerie::cas[] = {
    {"reecrite", ficheAuNiveau(3), false},
    {"inscrite", ficheInscrite, false},
    {"finsDeLigneWindows",
     "Ton niveau :\r\n3\r\nTes r\xC3\xA9sultats :\r\n1-3-24->Niveau 2 : 22 points.\r\n", false},
    {"sansSautDeLigneFinal", "Ton niveau :\n3\nTes r\xC3\xA9sultats :", false},
    {"octetsHorsUtf8", "Ton niveau :\n3\nTes r\xE9sultats :\n\xFF\xFE 2 points\n", false},
    {"lignesVides", "Ton niveau :\n3\n\n\n", false},
    {"autreCopie", ficheAuNiveau(3), true},
};

TEST_P(ListeApresSerie, ShowsTheRecordAsReadingItBackWould) {
    for (const CasListe& c : cas) {
        SCOPED_TRACE(c.cas);
        recommencer();
        poser(zoe, c.fiche);
        demarrer();
        choisir(zoe);
        jouer();
        commencer();
        marquer(12);
        if (c.autreCopie)
            autreCopieEnregistre(players::Ecriture{
                zoe, QStringLiteral("4-3-24->Niveau 3 : 22 points."), 3, 3, false, false});
        players::LignesFiche* modele = seance->lignes();
        int remplie = 0;
        QObject::connect(modele, &QAbstractItemModel::modelReset, [&remplie] { ++remplie; });
        const int lignesAvant = modele->rowCount();

        finirSerie();

        const players::Fiche relue = players::analyserFiche(fiche(zoe), zoe);
        QStringList liste;
        for (int i = 0; i < modele->rowCount(); ++i)
            liste << modele->index(i, 0).data().toString();
        EXPECT_EQ(liste, relue.lignes);
        EXPECT_EQ(etat().niveau, relue.niveau);
        EXPECT_EQ(remplie > 0, c.autreCopie);
        if (!c.autreCopie) {
            EXPECT_EQ(modele->rowCount(), lignesAvant + 1);
        }
        EXPECT_TRUE(erreurs.isEmpty());

        // Chosen again, the pupil gets the same lines.
        choisir(QStringLiteral("Zo"));
        choisir(zoe);
        EXPECT_EQ(seance->lignes()->lignes(), relue.lignes);
    }
}

// ---- A pupil renamed or archived while she plays ----

// Another machine renamed her: this copy only learns it from its save.
TEST_P(Flux, AStaleCopysSaveAfterARenameLandsInTheNewNameAndFollowsHer) {
    serieDeZoe(3, 5);
    const QString chloe = QStringLiteral("Chloé");
    renommer(zoe, chloe);

    finirSerie();

    EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join('\n').toStdString();
    EXPECT_EQ(fiche(chloe), ficheEnregistree(3, "5-3-24->Niveau 3 : 5 points."));
    EXPECT_FALSE(seance->ficheExiste(zoe));
    EXPECT_EQ(etat().joueur, chloe);
    EXPECT_EQ(seance->lignes()->lignes().last(), QStringLiteral("5-3-24->Niveau 3 : 5 points."));
    // The next series is hers under her new name.
    jouer();
    commencer();
    marquer(2);
    finirSerie();
    EXPECT_EQ(fiche(chloe).count('\n'), 6);
    EXPECT_FALSE(seance->ficheExiste(zoe));
}

// Renamed while her series runs: nothing changes until her save, which goes
// to her new name; the roster is then out of date until it is read again.
TEST_P(Flux, TheRosterReadAgainFollowsARenamedPupil) {
    serieDeZoe(3, 5);
    poser(leo, ficheDeLeo);
    renommer(zoe, QStringLiteral("Chloé"));
    seance->classeChangee();
    EXPECT_TRUE(seance->listePerimee());

    game::Suivi suivi = game::Suivi::Ici;
    const game::Roster roster = seance->relireClasse(&suivi);

    EXPECT_EQ(suivi, game::Suivi::Renommee);
    EXPECT_FALSE(seance->listePerimee());
    EXPECT_EQ(roster.noms, (QStringList{QStringLiteral("Chloé"), leo}));
    EXPECT_EQ(etat().joueur, QStringLiteral("Chloé"));
    EXPECT_EQ(etat().niveau, 3);
}

TEST_P(Flux, AStaleCopysSaveAfterAnArchiveGoesToTheArchiveAndSheIsForgottenAfter) {
    poser(leo, ficheDeLeo);
    serieDeZoe(3, 5);
    seuil(zoe, 15); // read at her next series
    depot->archiver(zoe);

    finirSerie();

    EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join('\n').toStdString();
    EXPECT_EQ(archivee(zoe), ficheEnregistree(3, "5-3-24->Niveau 3 : 5 points."));
    EXPECT_FALSE(seance->ficheExiste(zoe));
    EXPECT_EQ(etat().joueur, zoe) << "she plays on until she leaves";
    EXPECT_TRUE(seance->listePerimee());
    // Her next series with her own settings, found in the archives.
    jouer();
    commencer();
    EXPECT_EQ(partie().seuil(), 15);
    marquer(2);
    finirSerie();
    EXPECT_EQ(archivee(zoe).count('\n'), 6);
    // Back to the welcome screen: the roster read again, nobody chosen.
    game::Suivi suivi = game::Suivi::Ici;
    EXPECT_EQ(seance->relireClasse(&suivi).noms, QStringList{leo});
    EXPECT_EQ(suivi, game::Suivi::Archivee);
    EXPECT_FALSE(etat().joueurChoisi);
}

INSTANTIATE_TEST_SUITE_P(Supports, Flux, ::testing::Values(Support::Memoire, Support::Disque),
                         nomSupport);
INSTANTIATE_TEST_SUITE_P(Supports, ListeApresSerie,
                         ::testing::Values(Support::Memoire, Support::Disque), nomSupport);

// ---- The draw over a long session ----

class TirageLong : public Flux {
protected:
    void noter() { demandes.push_back(etat().nombreCible); }
    // Right answers, each bringing the next question.
    void questions(int n) {
        for (int i = 0; i < n; ++i) {
            repondre(true);
            noter();
        }
    }
    ::testing::AssertionResult jamaisDansLesTroisDerniers() {
        for (std::size_t i = 0; i < demandes.size(); ++i)
            for (std::size_t j = (i >= 3 ? i - 3 : 0); j < i; ++j)
                if (demandes[i] == demandes[j])
                    return ::testing::AssertionFailure() << "question " << i << " asks "
                                                         << demandes[i] << " again, asked at " << j;
        return ::testing::AssertionSuccess();
    }
    GraineFixe graine;
    std::vector<int> demandes;
};

TEST_P(TirageLong, NoNumberRepeatsWithinFourQuestionsAcrossLevelsSeriesAndPupilsAndAllComeUp) {
    poser(zoe, ficheAuNiveau(2));
    poser(leo, ficheAuNiveau(6));
    seance = std::make_unique<game::Seance>(*depot, ouvrier, graine, horloge);
    demarrer();
    choisir(zoe);
    jouer();
    commencer();
    noter();
    questions(600);

    // Another level: "Niveau précédent" prepares level 1 (placing, 1..9).
    sortir(Chemin::NiveauPrecedent);
    ASSERT_EQ(etat().niveau, 1);
    commencer();
    noter();
    questions(150);

    // A new series at the same level.
    finirSerie();
    jouer();
    commencer();
    noter();
    questions(150);

    // Another pupil, level 6 (writing, 1..9, value hidden).
    sortir(Chemin::ChoisirJoueur);
    choisir(leo);
    jouer();
    ASSERT_EQ(etat().niveau, 6);
    commencer();
    noter();
    questions(600);

    EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join('\n').toStdString();
    EXPECT_TRUE(jamaisDansLesTroisDerniers());
    std::map<int, int> fois;
    for (int n : demandes)
        ++fois[n];
    ASSERT_EQ(fois.size(), 9u);
    EXPECT_EQ(fois.begin()->first, 1);
    EXPECT_EQ(fois.rbegin()->first, 9);
    // Spread evenly: each number about one question in nine.
    const double attendu = demandes.size() / 9.0;
    for (auto [n, k] : fois)
        EXPECT_NEAR(k, attendu, attendu * 0.25) << n;
}

INSTANTIATE_TEST_SUITE_P(Memoire, TirageLong, ::testing::Values(Support::Memoire), nomSupport);

// ---- Saves that fail ----

// Writes that fail on demand: the class in memory only.
class Panne : public Flux {
protected:
    // The next `n` saves of a record fail.
    void enPanne(int n = 1000) { memoire().echecsEnregistrement = n; }
    void repare() { memoire().echecsEnregistrement = 0; }
};

struct CasPanne {
    const char* cas;
    Chemin chemin;
};

class PanneDeSauvegarde : public Panne {};

TEST_P(PanneDeSauvegarde, KeepsTheOldRecordAndTheNextPathWritesTheSeriesOnce) {
    for (const CasPanne c :
         {CasPanne{"minuterie", Chemin::FinDuTemps}, CasPanne{"fermeture", Chemin::Fermeture},
          CasPanne{"quitter", Chemin::Quitter},
          CasPanne{"choisirUnJoueur", Chemin::ChoisirJoueur}}) {
        SCOPED_TRACE(c.cas);
        recommencer();
        serieDeZoe(3, 21);
        enPanne();

        if (c.chemin == Chemin::FinDuTemps)
            finirSerie();
        else
            sortir(c.chemin);

        ASSERT_EQ(erreurs.size(), 1);
        EXPECT_TRUE(erreurs[0].contains(zoe)) << erreurs[0].toStdString();
        EXPECT_EQ(fiche(zoe), ficheAuNiveau(3));
        EXPECT_EQ(partie().serie().phase(), players::Phase::Conclue);

        repare();
        sortir(Chemin::Fermeture);
        sortir(Chemin::ChoisirJoueur);

        EXPECT_EQ(fiche(zoe), ficheEnregistree(4, "5-3-24->Niveau 3 : 21 points."));
        EXPECT_EQ(etat().niveau, 4);
        EXPECT_EQ(erreurs.size(), 1);
    }
}

// A level command after a save that failed: the level line 2 stores, the
// level in memory once the command has run.
struct CasCommande {
    const char* cas;
    Chemin commande;
    int niveauStocke;
    int niveauEnsuite;
};

const CasCommande casCommandes[] = {{"suivant", Chemin::NiveauSuivant, 5, 5},
                                    {"precedent", Chemin::NiveauPrecedent, 4, 3}};

// The level commands name the level the points were scored at, also when the
// timer's save failed and had already raised the level in memory.
TEST_P(Panne, ALevelCommandAfterAFailedSaveWritesTheLevelPlayedNotTheRaisedOne) {
    for (const CasCommande& c : casCommandes) {
        SCOPED_TRACE(c.cas);
        recommencer();
        serieDeZoe(3, 21);
        enPanne();
        finirSerie();
        ASSERT_EQ(erreurs.size(), 1);
        ASSERT_EQ(etat().niveau, 4);
        ASSERT_EQ(fiche(zoe), ficheAuNiveau(3));
        repare();

        sortir(c.commande);

        EXPECT_EQ(fiche(zoe), ficheEnregistree(c.niveauStocke, "5-3-24->Niveau 3 : 21 points."));
        EXPECT_EQ(etat().niveau, c.niveauEnsuite);
    }
}

// Guards against a failed "Niveau suivant" leaving the level raised, and its
// retry storing a level two above.
TEST_P(Panne, AFailedLevelCommandChangesNoLevelAndItsRetryMovesOneLevel) {
    for (const CasCommande& c : casCommandes) {
        SCOPED_TRACE(c.cas);
        recommencer();
        serieDeZoe(4, 3);
        const QByteArray avant = fiche(zoe);
        enPanne();

        sortir(c.commande);

        EXPECT_EQ(erreurs.size(), 1);
        EXPECT_EQ(etat().niveau, 4);
        EXPECT_EQ(fiche(zoe), avant);

        repare();
        sortir(c.commande);

        EXPECT_EQ(erreurs.size(), 1);
        EXPECT_EQ(fiche(zoe), ficheEnregistree(c.niveauStocke, "5-3-24->Niveau 4 : 3 points."));
        EXPECT_EQ(etat().niveau, c.niveauEnsuite);
    }
}

// Zoé's series at level 3 ends with 21 points while her record cannot be
// written; then "Autre joueur", and Léo (level 2) is chosen.
class PannePuisAutreEleve : public Panne {
protected:
    void preparer() {
        poser(leo, ficheDeLeo);
        serieDeZoe(3, 21);
        enPanne();
        finirSerie();
        ASSERT_EQ(erreurs.size(), 1);
        choisir(leo);
        ASSERT_EQ(etat().niveau, 2);
        zoeAvant = fiche(zoe);
    }
    QByteArray zoeAvant;
};

struct CasAutreEleve {
    const char* cas;
    Chemin chemin;
    int niveauLeo; // the level once the path has worked
};

// Guards against Zoé's line, and her level, going into Léo's record.
TEST_P(PannePuisAutreEleve, LeosRecordStaysAsItWasAndZoesLineGoesToZoesRecord) {
    for (const CasAutreEleve& c : {CasAutreEleve{"fermeture", Chemin::Fermeture, 2},
                                   CasAutreEleve{"quitter", Chemin::Quitter, 2},
                                   CasAutreEleve{"choisirUnJoueur", Chemin::ChoisirJoueur, 2},
                                   CasAutreEleve{"niveauPrecedent", Chemin::NiveauPrecedent, 1},
                                   CasAutreEleve{"niveauSuivant", Chemin::NiveauSuivant, 3}}) {
        SCOPED_TRACE(c.cas);
        recommencer();
        preparer();

        // Zoé's record still cannot be written: the path tells it, and writes nowhere.
        sortir(c.chemin);
        ASSERT_EQ(erreurs.size(), 2);
        EXPECT_TRUE(erreurs[1].contains(zoe)) << erreurs[1].toStdString();
        EXPECT_EQ(fiche(leo), ficheDeLeo);
        EXPECT_EQ(fiche(zoe), zoeAvant);
        EXPECT_EQ(etat().niveau, 2);

        // Repaired: the same path writes Zoé's line, at Zoé's level, in Zoé's record.
        repare();
        sortir(c.chemin);

        EXPECT_EQ(erreurs.size(), 2);
        EXPECT_EQ(fiche(leo), ficheDeLeo);
        EXPECT_EQ(fiche(zoe), ficheEnregistree(4, "5-3-24->Niveau 3 : 21 points."));
        EXPECT_EQ(etat().joueur, leo);
        EXPECT_EQ(etat().niveau, c.niveauLeo);

        // Written once: nothing more for anybody.
        sortir(Chemin::ChoisirJoueur);
        EXPECT_EQ(fiche(leo), ficheDeLeo);
        EXPECT_EQ(fiche(zoe), ficheEnregistree(4, "5-3-24->Niveau 3 : 21 points."));
    }
}

TEST_P(PannePuisAutreEleve, LeosSeriesStartsAfterZoeIsToldHerLineCouldNotBeKept) {
    preparer();
    jouer();
    commencer();

    ASSERT_EQ(erreurs.size(), 2);
    EXPECT_TRUE(erreurs[1].contains(zoe));
    EXPECT_TRUE(erreurs[1].contains(QStringLiteral("5-3-24->Niveau 3 : 21 points.")))
        << erreurs[1].toStdString();
    EXPECT_TRUE(partie().serieEnCours());

    // Léo's own series goes to Léo's record, and nothing to Zoé's.
    repare();
    marquer(5);
    finirSerie();
    EXPECT_EQ(
        fiche(leo),
        QByteArray("Ton niveau :\n2\nTes r\xC3\xA9sultats :\n5-3-24->Niveau 2 : 5 points.\n"));
    EXPECT_EQ(fiche(zoe), zoeAvant);
}

TEST_P(PannePuisAutreEleve, ARepairedDiskGetsZoesLineWhenLeosSeriesStarts) {
    preparer();
    repare();
    jouer();
    commencer();
    EXPECT_EQ(erreurs.size(), 1);
    EXPECT_EQ(fiche(zoe), ficheEnregistree(4, "5-3-24->Niveau 3 : 21 points."));
    EXPECT_EQ(fiche(leo), ficheDeLeo);
    EXPECT_EQ(etat().niveau, 2);
}

// A journal that cannot be written is told once per series, and the series is saved.
TEST_P(Panne, AJournalThatCannotBeWrittenIsToldOncePerSeriesAndTheSeriesIsSaved) {
    serieDeZoe(1, 0);
    memoire().echecsJournal = 1000;
    repondre(false);
    repondre(false);
    repondre(true);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Le jeu continue")))
        << messages[0].toStdString();
    EXPECT_EQ(etat().points, 1);

    finirSerie();
    EXPECT_TRUE(fiche(zoe).endsWith("5-3-24->Niveau 1 : 1 points.\n")) << fiche(zoe).toStdString();

    // A new series says it again, once.
    jouer();
    commencer();
    repondre(false);
    repondre(false);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_TRUE(erreurs.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Memoire, Panne, ::testing::Values(Support::Memoire), nomSupport);
INSTANTIATE_TEST_SUITE_P(Memoire, PanneDeSauvegarde, ::testing::Values(Support::Memoire),
                         nomSupport);
INSTANTIATE_TEST_SUITE_P(Memoire, PannePuisAutreEleve, ::testing::Values(Support::Memoire),
                         nomSupport);

// ---- Writes on their way ----

// The series' timer runs out, its save not asked yet.
void finirLeTemps(game::Partie& partie) {
    for (int i = 0; i < 200; ++i)
        if (partie.tic())
            return;
    ADD_FAILURE() << "the series never ended";
}

// Guards against the window waiting on the disk: the answers' journal lines
// and the series' save wait for the worker, in the order they were asked,
// while the pupil plays on; what depends on the series' result (the next
// series, at the level it decides) waits for it.
TEST_P(Flux, WritesWaitForTheWorkerInOrderWhileThePupilPlaysOn) {
    serieDeZoe(3, 0);
    ouvrier.held = true;
    marquer(21);
    EXPECT_EQ(etat().points, 21);
    finirLeTemps(partie());
    std::optional<game::FinSauvegarde> fin;
    seance->enregistrer(Chemin::FinDuTemps, [&](const game::FinSauvegarde& f) { fin = f; });
    int niveauDeLaSuivante = 0;
    seance->quandEcrit([&] { niveauDeLaSuivante = etat().niveau; });

    EXPECT_FALSE(fin);
    EXPECT_EQ(niveauDeLaSuivante, 0);
    EXPECT_TRUE(seance->ecritureEnCours());
    EXPECT_TRUE(depot->journal({zoe, false}).isEmpty());
    EXPECT_EQ(fiche(zoe), ficheAuNiveau(3));

    ouvrier.runPending();

    ASSERT_TRUE(fin);
    EXPECT_TRUE(fin->reussie);
    EXPECT_EQ(fin->apres, game::ApresSauvegarde::LigneAjoutee);
    EXPECT_EQ(niveauDeLaSuivante, 4);
    EXPECT_FALSE(seance->ecritureEnCours());
    EXPECT_EQ(depot->journal({zoe, false}).size(), 21);
    EXPECT_EQ(fiche(zoe), ficheEnregistree(4, "5-3-24->Niveau 3 : 21 points."));
}

// Guards against deciding a way out on a series whose save is still on its
// way ("Quitter" right after the timer ran out): it is decided once that save
// is over, so the series is written once and the answers come in order.
TEST_P(Flux, ASaveAskedWhileAnotherIsOnItsWayIsDecidedOnceItIsOver) {
    serieDeZoe(3, 21);
    ouvrier.held = true;
    finirLeTemps(partie());
    QStringList faits;
    seance->enregistrer(Chemin::FinDuTemps, [&](const game::FinSauvegarde& f) {
        faits << QStringLiteral("fin du temps %1").arg(f.reussie);
    });
    seance->enregistrer(Chemin::Quitter, [&](const game::FinSauvegarde& f) {
        faits << QStringLiteral("quitter %1").arg(f.reussie);
    });
    bool repris = false;
    seance->reprendreSauvegarde([&](const game::FinSauvegarde& f) { repris = f.reussie; });
    EXPECT_TRUE(faits.isEmpty());
    EXPECT_FALSE(repris);

    ouvrier.runPending();

    EXPECT_EQ(faits, (QStringList{QStringLiteral("fin du temps 1"), QStringLiteral("quitter 1")}));
    EXPECT_TRUE(repris);
    EXPECT_EQ(fiche(zoe), ficheEnregistree(4, "5-3-24->Niveau 3 : 21 points."));
    EXPECT_TRUE(erreurs.isEmpty());
}

// ---- The real disk: a lock held elsewhere ----

class VerrouAilleurs : public Flux {};

// Guards against a copy saving while another copy holds the record's lock
// file (on a share whose system locks reach no other machine): the series is
// kept and the pupil told, and it is written once the lock is free.
TEST_P(VerrouAilleurs, ASeriesWhoseLockIsHeldElsewhereStaysPendingAndSaysSo) {
    serieDeZoe(3, 21);
    // Another copy of this machine, running, holds the lock.
    const QString jeton = players::dossierTravail() + QStringLiteral("Zoé.verrou.excl");
    ASSERT_TRUE(poserVerrouAilleurs(jeton));

    finirSerie();

    ASSERT_EQ(erreurs.size(), 1);
    EXPECT_TRUE(erreurs[0].contains(QStringLiteral("une autre copie du jeu l'écrit en ce moment")))
        << erreurs[0].toStdString();
    EXPECT_EQ(fiche(zoe), ficheAuNiveau(3));
    EXPECT_EQ(partie().serie().phase(), players::Phase::Conclue);

    ASSERT_TRUE(QFile::remove(jeton));
    sortir(Chemin::Quitter);
    EXPECT_EQ(fiche(zoe), ficheEnregistree(4, "5-3-24->Niveau 3 : 21 points."));
    EXPECT_EQ(erreurs.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Disque, VerrouAilleurs, ::testing::Values(Support::Disque), nomSupport);

} // namespace
