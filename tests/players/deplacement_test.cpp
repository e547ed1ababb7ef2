// Moving a pupil's files as a hostile or unlucky classroom tries it: a mark
// or a folder that is a link, and marks that name a pupil registration would
// refuse.
#include "players/deplacement.h"
#include "players/fiche.h"
#include "players/gestion.h"
#include "players/journal.h"
#include "players/renvoi.h"
#include "players/stockage.h"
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
    ficheEmma("Ton niveau :\n4\nTes r\xC3\xA9sultats :\n1-3-24->Niveau 3 : 22 points.\n");
const QByteArray parametresEmma("oui\n1\nMaju\n4\n1\n26\nseuil=15\n");
const QByteArray journalEmma("2024-03-01T10:31:07;3;7;7;0.1.2;4.2;juste\n");
const QByteArray
    ficheLeo("Ton niveau :\n9\nTes r\xC3\xA9sultats :\n2-3-24->Niveau 8 : 23 points.\n");
const QByteArray parametresLeo("oui\n1\nMaju\n4\n1\n26\nduree=2\n");

Ecriture ligne(const QString& nom, const QString& texte) {
    return Ecriture{nom, texte, 4, 4, false, false};
}

LigneJournal reponse(int demande) {
    return LigneJournal{heureDuJournal(QDate(2024, 3, 5), QTime(10, 0)),
                        4,
                        demande,
                        demande,
                        {},
                        31,
                        exercises::Erreur::Juste};
}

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
    if (!lire(cheminFiche(ici)).startsWith(ficheEmma) ||
        !lire(cheminParametres(ici)).startsWith(parametresEmma) ||
        !lire(cheminJournal(ici)).startsWith(journalEmma))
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
        ajouterResultat(ligne("Emma", "5-3-24->Niveau 4 : 12 points."));
        ajouterAuJournal("Emma", reponse(12));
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
        ecrire(cheminFiche("Emma"), ficheEmma);
        ecrire(cheminParametres("Emma"), parametresEmma);
        ecrire(cheminJournal(QStringLiteral("Emma")), journalEmma);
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

    const QString message = messageDe([] { ajouterResultat(ligne("Anne", "a")); });
    EXPECT_TRUE(message.startsWith(QStringLiteral(
        "Le fichier « ./Eleves/ZRKT1/Anne » de Anne n'a pas pu être enregistré : le renvoi "
        "« ./Eleves/ZRKT1/.tarvelo/Anne.renvoi » mène à « ")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(
        QStringLiteral(", un prénom que l'inscription refuserait (%1).").arg(GetParam().raison)))
        << message.toStdString();
    EXPECT_FALSE(messageDe([] { ajouterAuJournal("Anne", reponse(3)); }).isEmpty());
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
