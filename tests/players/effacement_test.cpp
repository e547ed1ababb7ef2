// Erasing a pupil wholly: nothing of hers left in the class folder, whatever
// she went through (renamed, archived), whatever stops the erase midway, and
// never anything outside her files.
#include "players/deplacement.h"
#include "players/derniereimportation.h"
#include "players/effacement.h"
#include "players/eleves.h"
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
#include <QMap>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace players;

namespace {

const QByteArray ficheLeo("Ton niveau :\n9\nTes r\xC3\xA9sultats :\n");
const QByteArray parametresLeo("oui\n1\nMaju\n4\n1\n26\nduree=2\n");

// Every file below `racine`, hidden ones included, with its bytes (a link with
// where it leads).
QMap<QString, QByteArray> fichiersSous(const QString& racine) {
    QMap<QString, QByteArray> fichiers;
    QDirIterator it(racine, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QFileInfo info(chemin);
        fichiers[chemin] = info.isSymLink() ? "-> " + natif(info.symLinkTarget()) : lire(chemin);
    }
    return fichiers;
}

QString montrer(const QMap<QString, QByteArray>& fichiers) {
    return QStringList(fichiers.keys()).join(QLatin1Char('\n'));
}

// Where Emma is before the erase.
enum class Etat {
    Classe,            // in the class, once called Zoe
    Archives,          // archived after being renamed from Zoe
    ArchivesEtHomonyme // archived, and a new Emma registered in the class since
};

struct CasEffacement {
    const char* nom;
    Etat etat;
};

class Effacements : public RepertoireTemporaire {
protected:
    void SetUp() override {
        RepertoireTemporaire::SetUp();
        creerDossiers();
    }

    // Léo, once called Lou, whom nothing may touch; Emma, once called Zoe,
    // with her three files, where `etat` says.
    static void preparer(Etat etat) {
        QDir(QStringLiteral("Eleves")).removeRecursively();
        QDir(QStringLiteral("dehors")).removeRecursively();
        creerDossiers();
        ASSERT_TRUE(QDir().mkpath(dossierEleves + QStringLiteral("Journal")));
        ecrire(cheminFiche("Lou"), ficheLeo);
        ecrire(cheminParametres("Lou"), parametresLeo);
        ASSERT_EQ(renommerEleve("Lou", "Léo").refus, RefusNom::Aucun);
        ecrire(cheminFiche("Zoe"), emma::fiche);
        ecrire(cheminParametres("Zoe"), emma::parametres);
        ecrire(cheminJournal(QStringLiteral("Zoe")), emma::journal);
        ASSERT_EQ(renommerEleve("Zoe", "Emma").refus, RefusNom::Aucun);
        if (etat != Etat::Classe)
            archiverEleve("Emma");
        if (etat == Etat::ArchivesEtHomonyme) {
            ASSERT_EQ(inscrireEleve("Emma").refus, RefusNom::Aucun);
        }
    }

    static Emplacement elle(Etat etat) { return {QStringLiteral("Emma"), etat != Etat::Classe}; }

    // What the class folder must hold once she is erased: everything but her files.
    static QMap<QString, QByteArray> sansElle(Etat etat) {
        QMap<QString, QByteArray> attendu;
        const QString eleves = QStringLiteral("Eleves/ZRKT1/");
        attendu[eleves + QStringLiteral("Léo")] = ficheLeo;
        attendu[eleves + QStringLiteral("Param/Léo.param")] = parametresLeo;
        attendu[eleves + QStringLiteral(".tarvelo/Lou.renvoi")] = "Léo\n";
        if (etat == Etat::ArchivesEtHomonyme) {
            attendu[eleves + QStringLiteral("Emma")] = contenuInscription(QStringLiteral("1"));
            attendu[eleves + QStringLiteral("Param/Emma.param")] = contenuParametres();
            // The mark of the name she left leads to the class's Emma now: hers.
            attendu[eleves + QStringLiteral(".tarvelo/Zoe.renvoi")] = "Emma\n";
        }
        return attendu;
    }
};

class Effacement : public Effacements, public ::testing::WithParamInterface<CasEffacement> {};

// Guards against an erase that leaves something of her: her settings, her
// journal, a mark that keeps her old name, a lock file, the erase's plan; and
// against one that takes a file that is not hers.
TEST_P(Effacement, LeavesNoFileOfHersAndEveryOtherAsItWas) {
    const Etat etat = GetParam().etat;
    preparer(etat);
    const QStringList effaces = effacerEleve(elle(etat));
    EXPECT_EQ(fichiersSous(QStringLiteral("Eleves")), sansElle(etat))
        << montrer(fichiersSous(QStringLiteral("Eleves"))).toStdString();
    EXPECT_TRUE(effaces.contains(cheminFiche(elle(etat))));
    EXPECT_TRUE(effaces.contains(cheminJournal(elle(etat))));
    EXPECT_FALSE(listerArchives().contains(QStringLiteral("Emma")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cas, Effacement, ::testing::Values(
    CasEffacement{"inTheClass", Etat::Classe},
    CasEffacement{"inTheArchives", Etat::Archives},
    CasEffacement{"inTheArchivesWithANewEmmaInTheClass", Etat::ArchivesEtHomonyme}),
    cas::nomDuCas);
// clang-format on

class EffacementInterrompu : public Effacements,
                             public ::testing::WithParamInterface<CasEffacement> {};

// Guards against a half-erased pupil: a copy killed before each change the
// erase makes (and the next start-up killed too, once) must leave, after a
// start-up, either all of her or nothing of her.
TEST_P(EffacementInterrompu, IsFinishedByTheNextStartUp) {
    const Etat etat = GetParam().etat;
    QStringList restes;
    int tuees = 0;
    for (int k = 1; k <= 20; ++k) {
        preparer(etat);
        const QString etape = tuerAEtape(k, [&] { effacerEleve(elle(etat)); });
        if (etape.isEmpty())
            break;
        ++tuees;
        // The start-up after it stopped before its first step of its own.
        tuerAEtape(1, [] { nettoyerTemporaires(); });
        const QString message = messageDe([] { nettoyerTemporaires(); });
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        const auto apres = fichiersSous(QStringLiteral("Eleves"));
        const bool rienNeBouge = k == 1 && apres.contains(cheminFiche(elle(etat)).mid(2));
        if (apres != sansElle(etat) && !rienNeBouge)
            restes
                << QStringLiteral("killed before %1 (%2):\n%3").arg(k).arg(etape, montrer(apres));
    }
    EXPECT_GE(tuees, 5); // the plan, her three files, a mark
    EXPECT_TRUE(restes.isEmpty()) << restes.join(QLatin1Char('\n')).toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cas, EffacementInterrompu, ::testing::Values(
    CasEffacement{"inTheClass", Etat::Classe},
    CasEffacement{"inTheArchives", Etat::Archives}),
    cas::nomDuCas);
// clang-format on

// Guards against an erase that leaves her first name in the list kept to undo
// the last import (and so in the class folder); an archived pupil's name stays
// there while a class pupil of that name may be the one it keeps.
TEST_F(Effacements, HerNameLeavesTheLastImportsList) {
    for (const Etat etat : {Etat::Classe, Etat::Archives, Etat::ArchivesEtHomonyme}) {
        SCOPED_TRACE(static_cast<int>(etat));
        preparer(etat);
        retenirImportation({QStringLiteral("Léo"), QStringLiteral("Emma")});
        effacerEleve(elle(etat));
        EXPECT_EQ(lireDerniereImportation(),
                  etat == Etat::ArchivesEtHomonyme
                      ? (QStringList{QStringLiteral("Léo"), QStringLiteral("Emma")})
                      : QStringList{QStringLiteral("Léo")});
    }
    // Hers alone: the list goes with her.
    preparer(Etat::Classe);
    retenirImportation({QStringLiteral("Emma")});
    effacerEleve(elle(Etat::Classe));
    EXPECT_EQ(fichiersSous(QStringLiteral("Eleves")), sansElle(Etat::Classe));
}

// Guards against an erase that follows a link: her record a link to a file
// outside loses the link alone.
TEST_F(Effacements, ARecordThatIsALinkLosesTheLinkNotWhatItLeadsTo) {
    preparer(Etat::Classe);
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("dehors")));
    ecrire(QStringLiteral("dehors/lettre"), "à garder\n");
    ASSERT_TRUE(QFile::remove(cheminFiche("Emma")));
    ASSERT_TRUE(QFile::link(QDir::current().absoluteFilePath(QStringLiteral("dehors/lettre")),
                            cheminFiche("Emma")));
    effacerEleve(QStringLiteral("Emma"));
    EXPECT_EQ(fichiersSous(QStringLiteral("Eleves")), sansElle(Etat::Classe));
    EXPECT_EQ(lire(QStringLiteral("dehors/lettre")), "à garder\n");
}

// Guards against an erase through a parameters folder that leads out of the
// class: it would remove a file of the teacher's named like hers.
TEST_F(Effacements, AFolderLeadingOutOfTheClassIsRefusedAndNothingIsErased) {
    preparer(Etat::Classe);
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("dehors")));
    ecrire(QStringLiteral("dehors/Emma.param"), "à garder\n");
    ASSERT_TRUE(QFile::rename(dossierParam.chopped(1), QStringLiteral("Eleves/ZRKT1/Param.vrai")));
    ASSERT_TRUE(QFile::link(QDir::current().absoluteFilePath(QStringLiteral("dehors")),
                            dossierParam.chopped(1)));
    const auto avant = fichiersSous(QStringLiteral("Eleves"));
    const QString message = messageDe([] { effacerEleve(QStringLiteral("Emma")); });
    EXPECT_TRUE(message.contains(QStringLiteral("hors du dossier des élèves")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("Rien n'a changé."))) << message.toStdString();
    EXPECT_EQ(fichiersSous(QStringLiteral("Eleves")), avant);
    EXPECT_EQ(lire(QStringLiteral("dehors/Emma.param")), "à garder\n");
}

// Guards against a failure midway told as a success, or as nothing done: the
// box must say what went and what stays, and the next start-up finishes.
TEST_F(Effacements, AFileThatCannotGoIsToldWithWhatWasErasedAndFinishedLater) {
    preparer(Etat::Classe);
    ASSERT_TRUE(QFile::remove(cheminJournal(QStringLiteral("Emma"))));
    ASSERT_TRUE(QDir().mkpath(cheminJournal(QStringLiteral("Emma")) + QStringLiteral("/x")));
    const QString message = messageDe([] { effacerEleve(QStringLiteral("Emma")); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("L'effacement de Emma n'est pas terminé.")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Effacés : sa fiche"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Pas effacés : son journal")))
        << message.toStdString();
    EXPECT_FALSE(listerEleves(dossierEleves).contains(QStringLiteral("Emma")));
    EXPECT_TRUE(QFileInfo::exists(cheminEffacement(QStringLiteral("Emma"))));

    ASSERT_TRUE(QDir(cheminJournal(QStringLiteral("Emma"))).removeRecursively());
    EXPECT_TRUE(messageDe([] { nettoyerTemporaires(); }).isEmpty());
    EXPECT_EQ(fichiersSous(QStringLiteral("Eleves")), sansElle(Etat::Classe));
}

TEST_F(Effacements, ANameWithNoFilesIsRefusedAndNothingChanges) {
    preparer(Etat::Classe);
    const auto avant = fichiersSous(QStringLiteral("Eleves"));
    for (const QString& nom : {QStringLiteral("Inès"), QStringLiteral(".."), QString()}) {
        const QString message = messageDe([&] { effacerEleve(nom); });
        EXPECT_TRUE(message.endsWith(QStringLiteral("Rien n'a changé."))) << message.toStdString();
        EXPECT_EQ(fichiersSous(QStringLiteral("Eleves")), avant);
    }
}

struct CasQuestion {
    const char* nom;
    Etat etat;
    const char* question;
};

class QuestionEffacement : public Effacements, public ::testing::WithParamInterface<CasQuestion> {};

// Guards against a confirmation that hides what goes (a mark keeping an old name).
TEST_P(QuestionEffacement, NamesHerAndWhatWillBeErased) {
    preparer(GetParam().etat);
    EXPECT_EQ(questionEffacement(elle(GetParam().etat)), QString::fromUtf8(GetParam().question));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cas, QuestionEffacement, ::testing::Values(
    CasQuestion{"inTheClass", Etat::Classe,
        "Effacer Emma ? Sa fiche, ses réglages, son journal et le renvoi de son ancien prénom "
        "« Zoe » seront effacés définitivement, sans aucun moyen de les retrouver."},
    CasQuestion{"inTheArchives", Etat::Archives,
        "Effacer Emma des archives ? Sa fiche, ses réglages, son journal, sa date d'archivage et "
        "les 2 renvois qui gardent ses anciens prénoms seront effacés définitivement, sans aucun "
        "moyen de les retrouver."}),
    cas::nomDuCas);
// clang-format on

} // namespace

namespace {

// Guards against a new pupil given the name of an erase still to finish:
// the next start-up would take up the erase and remove the new pupil's files.
TEST_F(Effacements, ANameWhoseEraseIsToFinishIsNotGivenToANewPupil) {
    preparer(Etat::Classe);
    ASSERT_TRUE(QFile::remove(cheminJournal(QStringLiteral("Emma"))));
    ASSERT_TRUE(QDir().mkpath(cheminJournal(QStringLiteral("Emma")) + QStringLiteral("/x")));
    EXPECT_FALSE(messageDe([] { effacerEleve(QStringLiteral("Emma")); }).isEmpty());

    const QString inscription = messageDe([] { inscrireEleve(QStringLiteral("emma")); });
    EXPECT_TRUE(inscription.contains(QStringLiteral("n'est pas terminé")))
        << inscription.toStdString();
    const QString renommage =
        messageDe([] { renommerEleve(QStringLiteral("Léo"), QStringLiteral("Emma")); });
    EXPECT_TRUE(renommage.contains(QStringLiteral("n'est pas terminé"))) << renommage.toStdString();
    const QList<EleveImporte> import = importerEleves({QStringLiteral("Emma")});
    ASSERT_EQ(import.size(), 1);
    EXPECT_FALSE(import[0].raison.isEmpty()) << "refused, with its reason";
    EXPECT_FALSE(QFileInfo::exists(cheminFiche("Emma")));

    // Once the erase can finish, the name is free again, and the new Emma stays.
    ASSERT_TRUE(QDir(cheminJournal(QStringLiteral("Emma"))).removeRecursively());
    EXPECT_EQ(inscrireEleve(QStringLiteral("Emma")).refus, RefusNom::Aucun);
    EXPECT_TRUE(messageDe([] { nettoyerTemporaires(); }).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(cheminFiche("Emma")));
}

} // namespace
