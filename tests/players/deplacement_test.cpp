// Moving a pupil's files as a hostile or unlucky classroom tries it: a mark
// or a folder that is a link, a copy of the game killed at any step of a move,
// and marks that name a pupil registration would refuse.
#include "players/deplacement.h"
#include "players/fiche.h"
#include "players/gestion.h"
#include "players/journal.h"
#include "players/renvoi.h"
#include "players/stockage.h"
#include "tests/players/emma.h"
#include "tests/players/etapes.h"
#include "tests/support/cas.h"
#include "tests/support/processus.h"
#include "tests/support/repertoire_temporaire.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QMap>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <random>
#include <thread>
#include <unistd.h>

using namespace players;

namespace {

const QByteArray
    ficheLeo("Ton niveau :\n9\nTes r\xC3\xA9sultats :\n2-3-24->Niveau 8 : 23 points.\n");
const QByteArray parametresLeo("oui\n1\nMaju\n4\n1\n26\nduree=2\n");

// Every file of the class and of the folder outside it, with its bytes (a
// link with where it leads); the lock files, which come and go, left out.
QMap<QString, QByteArray> instantane() {
    QMap<QString, QByteArray> fichiers;
    for (const QString& racine : {QStringLiteral("Eleves"), QStringLiteral("dehors")}) {
        QDirIterator it(racine, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString chemin = it.next();
            if (chemin.contains(QLatin1String(".verrou")))
                continue;
            const QFileInfo info(chemin);
            fichiers[chemin] =
                info.isSymLink() ? "-> " + natif(info.symLinkTarget()) : lire(chemin);
        }
    }
    return fichiers;
}

// The three moves the teacher makes, each from one place to another.
enum class Op { Renommer, Archiver, Restaurer };

struct Mouvement {
    Emplacement de;
    Emplacement vers;
};

Mouvement mouvement(Op op) {
    switch (op) {
    case Op::Renommer:
        return {{"Emma", false}, {"Léa", false}};
    case Op::Archiver:
        return {{"Emma", false}, {"Emma", true}};
    case Op::Restaurer:
        break;
    }
    return {{"Emma", true}, {"Emma", false}};
}

// Emma where the move starts: archived for a restore.
void preparer(Op op) {
    if (op == Op::Restaurer)
        archiverEleve("Emma");
}

void operer(Op op) {
    switch (op) {
    case Op::Renommer:
        if (renommerEleve("Emma", "Léa").refus != RefusNom::Aucun)
            throw FicheError(QStringLiteral("renommage refusé"));
        return;
    case Op::Archiver:
        archiverEleve("Emma");
        return;
    case Op::Restaurer:
        if (restaurerEleve("Emma").refus != RefusNom::Aucun)
            throw FicheError(QStringLiteral("restauration refusée"));
        return;
    }
}

// Which of her three files are at `ici`.
QStringList presents(const Emplacement& ici) {
    QStringList l;
    if (QFileInfo::exists(cheminFiche(ici)))
        l << QStringLiteral("fiche");
    if (QFileInfo::exists(cheminParametres(ici)))
        l << QStringLiteral("paramètres");
    if (QFileInfo::exists(cheminJournal(ici)))
        l << QStringLiteral("journal");
    return l;
}

QString decrire(const Emplacement& ici) {
    return (ici.archive ? QStringLiteral("Archives/") : QString()) + ici.nom;
}

// What is wrong with Emma's files once a move from `m.de` to `m.vers` was
// stopped and taken up again: empty when her three files are under one of
// the two places as they were (lines added after them allowed), none is
// under the other, no move is left half done and she is found there.
QString dispersion(const Mouvement& m) {
    const QStringList de = presents(m.de);
    const QStringList vers = presents(m.vers);
    if (!((de.size() == 3 && vers.isEmpty()) || (de.isEmpty() && vers.size() == 3)))
        return QStringLiteral("%1: %2; %3: %4")
            .arg(decrire(m.de), de.join(QLatin1Char(',')), decrire(m.vers),
                 vers.join(QLatin1Char(',')));
    const Emplacement ici = de.isEmpty() ? m.vers : m.de;
    if (!lire(cheminFiche(ici)).startsWith(emma::fiche) ||
        !lire(cheminParametres(ici)).startsWith(emma::parametres) ||
        !lire(cheminJournal(ici)).startsWith(emma::journal))
        return QStringLiteral("her files changed under %1").arg(decrire(ici));
    if (lignesDe(lire(cheminRenvoi("Emma"))).size() > 1)
        return QStringLiteral("her mark still holds a move: %1")
            .arg(QString::fromUtf8(lire(cheminRenvoi("Emma"))));
    if (ouEstEleve("Emma") != ici)
        return QStringLiteral("she is looked for at %1, her files are at %2")
            .arg(decrire(ouEstEleve("Emma")), decrire(ici));
    return {};
}

// The same after a series and an answer saved for her old name, which must
// land with her files.
QString dispersionApresSauvegarde(const Mouvement& m) {
    const QString avant = dispersion(m);
    if (!avant.isEmpty())
        return avant;
    const QString message = messageDe([] {
        ajouterResultat(emma::ligne("Emma", "5-3-24->Niveau 4 : 12 points."));
        ajouterAuJournal("Emma", emma::reponse(12));
    });
    if (!message.isEmpty())
        return QStringLiteral("a save for her old name failed: ") + message;
    return dispersion(m);
}

class Deplacements : public RepertoireTemporaire {
protected:
    void SetUp() override {
        RepertoireTemporaire::SetUp();
        remettre();
    }
    // The class as every case starts: Emma with her three files, Léo with
    // his record and parameters; nothing outside.
    static void remettre() {
        QDir(QStringLiteral("Eleves")).removeRecursively();
        QDir(QStringLiteral("dehors")).removeRecursively();
        creerDossiers();
        ASSERT_TRUE(QDir().mkpath(dossierEleves + QStringLiteral("Journal")));
        ecrire(cheminFiche("Emma"), emma::fiche);
        ecrire(cheminParametres("Emma"), emma::parametres);
        ecrire(cheminJournal(QStringLiteral("Emma")), emma::journal);
        ecrire(cheminFiche("Léo"), ficheLeo);
        ecrire(cheminParametres("Léo"), parametresLeo);
    }
};

} // namespace

// ---- A mark that is a link ----

struct CasRenvoiLien {
    const char* nom;
    Op op;
    const char* lien; // where the mark leads, from the work folder
};

class RenvoiLien : public Deplacements, public ::testing::WithParamInterface<CasRenvoiLien> {};

// Guards against a move writing its mark through a link left in the work
// folder: another pupil's file made one line, and the move told done.
TEST_P(RenvoiLien, IsReplacedByTheMarkAndNothingIsWrittenThroughIt) {
    const CasRenvoiLien& c = GetParam();
    preparer(c.op);
    QFile::remove(cheminRenvoi("Emma"));
    ASSERT_EQ(::symlink(c.lien, natif(cheminRenvoi("Emma")).constData()), 0);

    const QString message = messageDe([&] { operer(c.op); });
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    EXPECT_EQ(lire(cheminFiche("Léo")), ficheLeo);
    EXPECT_EQ(lire(cheminParametres("Léo")), parametresLeo);
    EXPECT_FALSE(QFileInfo(cheminRenvoi("Emma")).isSymLink());
    EXPECT_EQ(dispersionApresSauvegarde(mouvement(c.op)), QString());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cas, RenvoiLien, ::testing::Values(
    CasRenvoiLien{"renameOverALinkToAnotherRecord", Op::Renommer, "../Léo"},
    CasRenvoiLien{"renameOverALinkToAnotherParametersFile", Op::Renommer, "../Param/Léo.param"},
    CasRenvoiLien{"archiveOverALinkToAnotherRecord", Op::Archiver, "../Léo"},
    CasRenvoiLien{"restoreOverALinkToAnotherRecord", Op::Restaurer, "../Léo"}),
    cas::nomDuCas);
// clang-format on

// ---- A folder that leads out of the class ----

struct CasDossierDehors {
    const char* nom;
    Op op;
    const char* dossier; // below the students folder, made a link to a folder outside
};

class DossierDehors : public Deplacements,
                      public ::testing::WithParamInterface<CasDossierDehors> {};

// Guards against a move carrying the teacher's own files: a parameters or
// journal folder that is a link out of the class, its files moved into the
// archives or renamed where they are.
TEST_P(DossierDehors, IsRefusedAndNothingMoves) {
    const CasDossierDehors& c = GetParam();
    preparer(c.op);
    const QString dossier = dossierEleves + QString::fromUtf8(c.dossier);
    const QString dehors = QDir::current().absoluteFilePath(
        QStringLiteral("dehors/") + QString::fromUtf8(c.dossier).replace(u'/', u'-'));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("dehors")));
    if (QFileInfo::exists(dossier))
        ASSERT_TRUE(QDir().rename(dossier, dehors));
    else
        ASSERT_TRUE(QDir().mkpath(dehors));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(dossier).path()));
    ASSERT_EQ(::symlink(natif(dehors).constData(), natif(dossier).constData()), 0);
    // The teacher's own files there, named as the pupil's would be.
    ecrire(dehors + QStringLiteral("/Léa.txt"), "à moi\n");
    const QMap<QString, QByteArray> avant = instantane();
    const Emplacement ou = ouEstEleve("Emma");

    const QString message = messageDe([&] { operer(c.op); });
    EXPECT_TRUE(message.endsWith(QStringLiteral("Rien n'a changé."))) << message.toStdString();
    EXPECT_EQ(instantane(), avant);
    EXPECT_EQ(ouEstEleve("Emma"), ou);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cas, DossierDehors, ::testing::Values(
    CasDossierDehors{"renameWithTheParametersFolderOutside", Op::Renommer, "Param"},
    CasDossierDehors{"renameWithTheJournalFolderOutside", Op::Renommer, "Journal"},
    CasDossierDehors{"archiveWithTheParametersFolderOutside", Op::Archiver, "Param"},
    CasDossierDehors{"archiveWithTheJournalFolderOutside", Op::Archiver, "Journal"},
    CasDossierDehors{"archiveIntoArchivedParametersOutside", Op::Archiver, "Archives/Param"},
    CasDossierDehors{"restoreFromArchivedParametersOutside", Op::Restaurer, "Archives/Param"},
    CasDossierDehors{"restoreFromArchivedJournalsOutside", Op::Restaurer, "Archives/Journal"},
    CasDossierDehors{"restoreIntoAJournalFolderOutside", Op::Restaurer, "Journal"}),
    cas::nomDuCas);
// clang-format on

// ---- A copy killed during a move ----

// What takes a move stopped halfway up again.
enum class Reprise { Demarrage, Sauvegarde, Recherche };

void reprendre(Reprise r) {
    const QString message = messageDe([r] {
        switch (r) {
        case Reprise::Demarrage: // the next copy of the game that starts
            nettoyerTemporaires();
            return;
        case Reprise::Sauvegarde: // a copy still playing her saves a series
            ajouterResultat(emma::ligne("Emma", "5-3-24->Niveau 4 : 11 points."));
            return;
        case Reprise::Recherche: // a copy choosing her looks for her files
            (void)ouEstEleve("Emma");
            return;
        }
    });
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
}

struct CasInterruption {
    const char* nom;
    Op op;
    Reprise reprise;
};

class Interruption : public Deplacements, public ::testing::WithParamInterface<CasInterruption> {};

// Guards against a move that a crash splits: the record under one name, the
// settings or the journal under the other, and nothing to bring them back
// together. The copy doing the move is killed before each change it makes.
TEST_P(Interruption, LeavesHerFilesTogetherUnderOneNameOnceTakenUp) {
    const CasInterruption& c = GetParam();
    const Mouvement m = mouvement(c.op);
    QStringList dispersees;
    int tuees = 0;
    for (int k = 1; k <= 40; ++k) {
        remettre();
        preparer(c.op);
        const QString etape = tuerAEtape(k, [&] { operer(c.op); });
        if (etape.isEmpty())
            break;
        ++tuees;
        reprendre(c.reprise);
        if (const QString d = dispersionApresSauvegarde(m); !d.isEmpty())
            dispersees << QStringLiteral("  before step %1 (%2): %3").arg(k).arg(etape, d);
    }
    std::cout << "[          ] killed before each of " << tuees << " steps, " << dispersees.size()
              << " left her split\n";
    // At least the mark and each of her three files.
    EXPECT_GE(tuees, 4);
    EXPECT_TRUE(dispersees.isEmpty())
        << dispersees.size() << " of " << tuees << " runs left her split:\n"
        << dispersees.join(QLatin1Char('\n')).toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cas, Interruption, ::testing::Values(
    CasInterruption{"renameTakenUpAtStartUp", Op::Renommer, Reprise::Demarrage},
    CasInterruption{"renameTakenUpByASaveForTheOldName", Op::Renommer, Reprise::Sauvegarde},
    CasInterruption{"renameTakenUpByACopyLookingForHer", Op::Renommer, Reprise::Recherche},
    CasInterruption{"archiveTakenUpAtStartUp", Op::Archiver, Reprise::Demarrage},
    CasInterruption{"archiveTakenUpByASave", Op::Archiver, Reprise::Sauvegarde},
    CasInterruption{"archiveTakenUpByACopyLookingForHer", Op::Archiver, Reprise::Recherche},
    CasInterruption{"restoreTakenUpAtStartUp", Op::Restaurer, Reprise::Demarrage},
    CasInterruption{"restoreTakenUpByASave", Op::Restaurer, Reprise::Sauvegarde},
    CasInterruption{"restoreTakenUpByACopyLookingForHer", Op::Restaurer, Reprise::Recherche}),
    cas::nomDuCas);
// clang-format on

class InterruptionDeLaReprise : public Deplacements, public ::testing::WithParamInterface<Op> {};

// The copy that takes the move up may be killed too, at any of its own steps:
// the next start-up still brings her files together.
TEST_P(InterruptionDeLaReprise, IsTakenUpAgainByTheNextStartUp) {
    const Mouvement m = mouvement(GetParam());
    QStringList dispersees;
    int tuees = 0;
    for (int k = 1; k <= 40; ++k) {
        bool fin = false;
        for (int j = 1; j <= 40; ++j) {
            remettre();
            preparer(GetParam());
            if (tuerAEtape(k, [&] { operer(GetParam()); }).isEmpty()) {
                fin = true;
                break;
            }
            const QString etape = tuerAEtape(j, [] { nettoyerTemporaires(); });
            tuees += !etape.isEmpty();
            reprendre(Reprise::Demarrage);
            if (const QString d = dispersionApresSauvegarde(m); !d.isEmpty())
                dispersees << QStringLiteral("  move stopped at %1, start-up at %2 (%3): %4")
                                  .arg(k)
                                  .arg(j)
                                  .arg(etape, d);
            if (etape.isEmpty())
                break;
        }
        if (fin)
            break;
    }
    std::cout << "[          ] start-up killed before each of " << tuees
              << " of its steps after a move killed, " << dispersees.size() << " left her split\n";
    EXPECT_TRUE(dispersees.isEmpty()) << dispersees.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Operations, InterruptionDeLaReprise,
                         ::testing::Values(Op::Renommer, Op::Archiver, Op::Restaurer));

// Guards against the old name registered again after a crashed rename taking
// what the crash left under it: her journal inherited by a new pupil, her
// settings replaced by a new pupil's.
TEST_F(Deplacements, RegisteringTheOldNameAfterACrashedRenameTakesNoneOfHerFiles) {
    const Mouvement m = mouvement(Op::Renommer);
    QStringList fautes;
    for (int k = 1; k <= 40; ++k) {
        remettre();
        const QString etape = tuerAEtape(k, [] { operer(Op::Renommer); });
        if (etape.isEmpty())
            break;
        const QMap<QString, QByteArray> avant = instantane();
        const NomExamine examen = inscrireEleve("Emma");
        // Her files under one name and a new Emma with a record and settings
        // of her own only; or, her record still there, nothing changed.
        QString faute;
        if (examen.refus == RefusNom::Aucun) {
            if (presents(m.vers).size() != 3 || lire(cheminFiche(m.vers)) != emma::fiche ||
                lire(cheminParametres(m.vers)) != emma::parametres ||
                lire(cheminJournal(m.vers)) != emma::journal)
                faute = QStringLiteral("Léa: ") + presents(m.vers).join(QLatin1Char(','));
            else if (presents(m.de) != QStringList{"fiche", "paramètres"} ||
                     lire(cheminParametres(m.de)) != "oui\n1\nMaju\n4\n1\n26\n")
                faute = QStringLiteral("the new Emma: ") + presents(m.de).join(QLatin1Char(','));
        } else if (instantane() != avant) {
            faute = QStringLiteral("a refused registration changed her files");
        } else {
            reprendre(Reprise::Demarrage);
            faute = dispersion(m);
        }
        if (!faute.isEmpty())
            fautes << QStringLiteral("  before step %1 (%2): %3").arg(k).arg(etape, faute);
    }
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
}

// Runs `travail` in a child, killed (SIGKILL) `apres` once it announces the
// first change of a move, or never when `apres` is none; returns the child's
// status (0: it ended first) and, in `etapes`, when each change came (in µs
// from the first).
int tuerApres(std::optional<std::chrono::microseconds> apres, const std::function<void()>& travail,
              QList<qint64>* etapes = nullptr) {
    int tuyau[2];
    if (::pipe(tuyau) != 0)
        return -1;
    const pid_t pid = enfant([&] {
        ::close(tuyau[0]);
        etapeDeplacement = [&](const QString&) { (void)!::write(tuyau[1], "", 1); };
        travail();
        return 0;
    });
    ::close(tuyau[1]);
    QElapsedTimer chrono;
    char c;
    if (::read(tuyau[0], &c, 1) == 1) {
        chrono.start();
        if (etapes)
            *etapes << 0;
        if (apres) {
            std::this_thread::sleep_for(*apres);
            ::kill(pid, SIGKILL);
        }
        while (::read(tuyau[0], &c, 1) == 1)
            if (etapes)
                *etapes << chrono.nsecsElapsed() / 1000;
    }
    ::close(tuyau[0]);
    return attendre(pid);
}

// Kills at random moments of a move rather than at the steps it names:
// anywhere from its first change on the disk to a little after its last.
// The number of runs: TARVELO_TUES_AU_HASARD (45 unless set).
TEST_F(Deplacements, KilledAtRandomMomentsAMoveNeverSplitsHer) {
    const int n = qEnvironmentVariableIsSet("TARVELO_TUES_AU_HASARD")
                      ? qEnvironmentVariableIntValue("TARVELO_TUES_AU_HASARD")
                      : 45;
    // How long each move makes changes here, in a child as it is killed (the
    // median of three).
    QMap<Op, qint64> durees;
    for (const Op op : {Op::Renommer, Op::Archiver, Op::Restaurer}) {
        QList<qint64> mesures;
        for (int fois = 0; fois < 3; ++fois) {
            remettre();
            preparer(op);
            QList<qint64> etapes;
            const auto travail = [op] { operer(op); };
            ASSERT_EQ(tuerApres(std::nullopt, travail, &etapes), 0);
            ASSERT_FALSE(etapes.isEmpty());
            mesures << etapes.last();
        }
        std::sort(mesures.begin(), mesures.end());
        durees[op] = mesures[1] * 3 / 2 + 1000;
    }
    const unsigned graine = std::random_device{}();
    std::minstd_rand hasard(graine);
    QStringList dispersees;
    int tuees = 0;
    for (int i = 0; i < n; ++i) {
        const Op op = static_cast<Op>(i % 3);
        remettre();
        preparer(op);
        const auto apres = std::chrono::microseconds(qint64(hasard() % quint64(durees[op])));
        const int statut = tuerApres(apres, [op] { operer(op); });
        ASSERT_TRUE(statut == 0 || statut == 100 + SIGKILL) << statut;
        if (statut != 0)
            ++tuees;
        reprendre(Reprise::Demarrage);
        if (const QString d = dispersionApresSauvegarde(mouvement(op)); !d.isEmpty())
            dispersees << QStringLiteral("  run %1, killed after %2 µs: %3")
                              .arg(i)
                              .arg(apres.count())
                              .arg(d);
    }
    std::cout << "[          ] " << n << " runs, " << tuees << " killed during the move, "
              << dispersees.size() << " left her split (seed " << graine << "; within";
    for (const qint64 duree : std::as_const(durees))
        std::cout << ' ' << duree << " µs";
    std::cout << ")\n";
    EXPECT_TRUE(dispersees.isEmpty()) << dispersees.join(QLatin1Char('\n')).toStdString();
}

// A file put in the way of a move cut short (by a copy of an earlier version,
// which does not read the plan) undoes it: her files go back to her old name,
// the file in the way stays as it is, and the save that found it goes on.
TEST_F(Deplacements, AFileInTheWayOfAMoveCutShortUndoesIt) {
    for (const Reprise reprise : {Reprise::Demarrage, Reprise::Sauvegarde}) {
        remettre();
        const QString etape = tuerAEtape(3, [] { operer(Op::Renommer); });
        ASSERT_EQ(etape, QStringLiteral("déplacer ./Eleves/ZRKT1/Journal/Emma"));
        ecrire(cheminJournal(QStringLiteral("Léa")), "2024-03-02T09:00:00;1;1;1;;1.0;juste\n");
        const QString message = messageDe([reprise] {
            if (reprise == Reprise::Demarrage)
                nettoyerTemporaires();
            else
                ajouterResultat(emma::ligne("Emma", "5-3-24->Niveau 4 : 11 points."));
        });
        if (reprise == Reprise::Demarrage)
            EXPECT_EQ(message,
                      QStringLiteral("Le prénom de Emma n'a pas été changé en « Léa » : le fichier "
                                     "« ./Eleves/ZRKT1/Journal/Emma » n'a pas pu être déplacé vers "
                                     "« ./Eleves/ZRKT1/Journal/Léa » (un fichier y est déjà). Rien "
                                     "n'a changé."));
        else
            EXPECT_EQ(message, QString());
        EXPECT_EQ(presents({"Emma", false}), (QStringList{"fiche", "paramètres", "journal"}));
        EXPECT_EQ(presents({"Léa", false}), QStringList{"journal"});
        EXPECT_EQ(lire(cheminParametres("Emma")), emma::parametres);
        EXPECT_FALSE(QFileInfo::exists(cheminRenvoi("Emma")));
        EXPECT_EQ(ajouterResultatSuivi(emma::ligne("Emma", "a")).ecrit,
                  (Emplacement{"Emma", false}));
    }
}

// A finished move leaves the mark of one line that copies of earlier
// versions read, and none once she is back under her own name.
TEST_F(Deplacements, AFinishedMoveLeavesTheOneLineMarkEarlierVersionsRead) {
    operer(Op::Renommer);
    EXPECT_EQ(lire(cheminRenvoi("Emma")), "L\xC3\xA9"
                                          "a\n");
    archiverEleve("Léa");
    EXPECT_EQ(lire(cheminRenvoi("Léa")), "Archives/L\xC3\xA9"
                                         "a\n");
    ASSERT_EQ(restaurerEleve("Léa").refus, RefusNom::Aucun);
    EXPECT_FALSE(QFileInfo::exists(cheminRenvoi("Léa")));
    EXPECT_EQ(lire(cheminRenvoi("Emma")), "L\xC3\xA9"
                                          "a\n");
}

struct CasPlanALaMain {
    const char* nom;
    const char* marque; // the mark's name
    QByteArray contenu;
    bool parametresDehors; // the parameters folder a link out of the class
    QString message;       // of the start-up ("%1": where that folder leads)
    bool reste;            // the mark left as it was
};

class PlanALaMain : public Deplacements, public ::testing::WithParamInterface<CasPlanALaMain> {};

// Guards against a plan written by hand (or by a copy gone wrong) moving a
// pupil's files where a move never would: it is checked as the move was.
TEST_P(PlanALaMain, IsCheckedAsTheMoveWasAndMovesNothing) {
    const CasPlanALaMain& c = GetParam();
    const QString dehors = QDir::current().absoluteFilePath(QStringLiteral("dehors/Param"));
    if (c.parametresDehors) {
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("dehors")));
        ASSERT_TRUE(QDir().rename(dossierEleves + QStringLiteral("Param"), dehors));
        ASSERT_EQ(::symlink(natif(dehors).constData(),
                            natif(dossierEleves + QStringLiteral("Param")).constData()),
                  0);
    }
    const QString renvoi = cheminRenvoi(QString::fromUtf8(c.marque));
    ecrire(renvoi, c.contenu);
    QMap<QString, QByteArray> avant = instantane();
    avant.remove(QDir::cleanPath(renvoi));

    EXPECT_EQ(messageDe([] { nettoyerTemporaires(); }),
              c.parametresDehors ? c.message.arg(dehors) : c.message);
    QMap<QString, QByteArray> apres = instantane();
    const QByteArray marque = apres.take(QDir::cleanPath(renvoi));
    EXPECT_EQ(apres, avant);
    // Undone, the plan goes; one that cannot be undone stays to be finished.
    EXPECT_EQ(marque, c.reste ? c.contenu : QByteArray());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cas, PlanALaMain, ::testing::Values(
    CasPlanALaMain{"toAReservedName", "Emma", "Archives\ndepuis=Emma\n", false,
        QStringLiteral("Le prénom de Emma n'a pas été changé en « Archives » : « Archives » est un "
                       "prénom que l'inscription refuserait (« Archives » est un nom réservé au "
                       "jeu). Rien n'a changé."), false},
    CasPlanALaMain{"toAnotherPupilDecomposed", "Emma", "Le\xCC\x81o\ndepuis=Emma\n", false,
        QStringLiteral("Le prénom de Emma n'a pas été changé en « %1 » : « %1 » est un prénom que "
                       "l'inscription refuserait (un élève s'appelle déjà « Léo »). Rien n'a "
                       "changé.").arg(QStringLiteral("Le\u0301o")), false},
    CasPlanALaMain{"writtenUnderAnotherName", "Anne", "L\xC3\xA9" "a\ndepuis=Emma\n", false,
        QString(), true},
    CasPlanALaMain{"throughAParametersFolderOutside", "Emma",
        "L\xC3\xA9" "a\ndepuis=Emma\nfichiers=parametres,journal,fiche\n", true,
        QStringLiteral("Le prénom de Emma n'a pas été changé en « Léa » : le dossier "
                       "« ./Eleves/ZRKT1/Param/ » mène à « %1 », hors du dossier des élèves. Le "
                       "déplacement de ses fichiers reste à terminer."), true}),
    cas::nomDuCas);
// clang-format on

// ---- The mark's format ----

struct CasMarque {
    const char* nom;
    QByteArray contenu;
    std::optional<Renvoi> lu;
};

class Marque : public ::testing::TestWithParam<CasMarque> {};

TEST_P(Marque, ReadsAsItShouldAndIsWrittenBackTheSame) {
    EXPECT_EQ(analyserMarque(GetParam().contenu), GetParam().lu);
    if (GetParam().lu) {
        EXPECT_EQ(analyserMarque(contenuRenvoi(*GetParam().lu)), GetParam().lu);
        EXPECT_EQ(analyserRenvoi(GetParam().contenu), GetParam().lu->vers);
    }
}

const QStringList lesTrois{"parametres", "journal", "fiche"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cas, Marque, ::testing::Values(
    CasMarque{"oneLine", "L\xC3\xA9" "a\n", Renvoi{{"Léa", false}, {}, {}}},
    CasMarque{"oneLineToTheArchives", "Archives/Emma\n", Renvoi{{"Emma", true}, {}, {}}},
    CasMarque{"aRename", "L\xC3\xA9" "a\ndepuis=Emma\nfichiers=parametres,journal,fiche\n",
              Renvoi{{"Léa", false}, Emplacement{"Emma", false}, lesTrois}},
    CasMarque{"aRestore", "Emma\ndepuis=Archives/Emma\nfichiers=fiche\n",
              Renvoi{{"Emma", false}, Emplacement{"Emma", true}, {"fiche"}}},
    CasMarque{"filesInAnyOrderAndLinesOfLaterVersions",
              "Archives/Emma\nfichiers=fiche,journal\nversion=2\ndepuis=Emma\n",
              Renvoi{{"Emma", true}, Emplacement{"Emma", false}, {"journal", "fiche"}}},
    CasMarque{"withoutItsFilesAllThree", "L\xC3\xA9" "a\ndepuis=Emma\n",
              Renvoi{{"Léa", false}, Emplacement{"Emma", false}, lesTrois}},
    CasMarque{"cutShort", "L\xC3\xA9" "a\ndepuis=Em", std::nullopt},
    CasMarque{"empty", "\n", std::nullopt},
    CasMarque{"aSlash", "L\xC3\xA9" "a/B\n", std::nullopt},
    CasMarque{"notUtf8", "L\xE9" "a\n", std::nullopt},
    CasMarque{"aLineWithoutKey", "L\xC3\xA9" "a\nEmma\n", std::nullopt},
    CasMarque{"twoStarts", "L\xC3\xA9" "a\ndepuis=Emma\ndepuis=Anne\n", std::nullopt},
    CasMarque{"anUnknownFile", "L\xC3\xA9" "a\ndepuis=Emma\nfichiers=photo\n", std::nullopt},
    CasMarque{"toItself", "Emma\ndepuis=Emma\n", std::nullopt},
    CasMarque{"renamedAndArchivedAtOnce", "Archives/L\xC3\xA9" "a\ndepuis=Emma\n",
              std::nullopt}),
    cas::nomDuCas);
// clang-format on

// ---- A mark that names a pupil registration would refuse ----

struct CasRenvoiRefuse {
    const char* nom;
    QByteArray contenu; // of the mark Anne left, Anne having no record
    QString raison;
};

class RenvoiRefuse : public Deplacements, public ::testing::WithParamInterface<CasRenvoiRefuse> {};

// Guards against a stale or hand-made mark making a save create a record, its
// settings and its journal under a name registration would refuse.
TEST_P(RenvoiRefuse, KeepsTheSaveFromHappeningAndSaysWhy) {
    ecrire(cheminRenvoi("Anne"), GetParam().contenu);
    const QMap<QString, QByteArray> avant = instantane();

    const QString message = messageDe([] { ajouterResultat(emma::ligne("Anne", "a")); });
    EXPECT_TRUE(message.startsWith(QStringLiteral(
        "Le fichier « ./Eleves/ZRKT1/Anne » de Anne n'a pas pu être enregistré : le renvoi "
        "« ./Eleves/ZRKT1/.tarvelo/Anne.renvoi » mène à « ")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(
        QStringLiteral(", un prénom que l'inscription refuserait (%1).").arg(GetParam().raison)))
        << message.toStdString();
    EXPECT_FALSE(messageDe([] { ajouterAuJournal("Anne", emma::reponse(3)); }).isEmpty());
    EXPECT_FALSE(messageDe([] {
                     modifierReglages("Anne", [](Reglages& r) { r.majuscules = true; });
                 }).isEmpty());
    EXPECT_FALSE(messageDe([] { fixerNiveau("Anne", 3); }).isEmpty());
    EXPECT_EQ(instantane(), avant);
    EXPECT_EQ(ouEstEleve("Anne"), (Emplacement{"Anne", false}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cas, RenvoiRefuse, ::testing::Values(
    CasRenvoiRefuse{"decomposedBesideTheComposedName", "Le\xCC\x81o\n",
                    QStringLiteral("un élève s'appelle déjà « Léo »")},
    CasRenvoiRefuse{"anotherCase", "l\xC3\xA9o\n",
                    QStringLiteral("un élève s'appelle déjà « Léo »")},
    CasRenvoiRefuse{"decomposedAlone", "Zoe\xCC\x81\n",
                    QStringLiteral("ce prénom n'est pas écrit sous la forme que l'inscription lui "
                                   "donne")},
    CasRenvoiRefuse{"theArchivesFolder", "Archives\n",
                    QStringLiteral("« Archives » est un nom réservé au jeu")},
    CasRenvoiRefuse{"anArchivedReservedName", "Archives/Journal\n",
                    QStringLiteral("« Journal » est un nom réservé au jeu")},
    CasRenvoiRefuse{"aControlCharacter", "Zo\x07\xC3\xA9\n",
                    QStringLiteral("ce prénom contient un caractère invisible")},
    CasRenvoiRefuse{"latinAndCyrillicMixed", "Z\xD0\xBE\xC3\xA9\n",
                    QStringLiteral("ce prénom mélange des alphabets qui se ressemblent")}),
    cas::nomDuCas);
// clang-format on
