// The teacher's management of the pupils on a real disk: renaming one,
// archiving and restoring, registering a class list; a move that fails
// halfway, the saves of a copy still playing a pupil who moved, and two
// copies at work at once.
#include "players/eleves.h"
#include "players/fiche.h"
#include "players/gestion.h"
#include "players/journal.h"
#include "players/renvoi.h"
#include "players/stockage.h"
#include "tests/players/emma.h"
#include "tests/support/cas.h"
#include "tests/support/immuable.h"
#include "tests/support/processus.h"
#include "tests/support/repertoire_temporaire.h"

#include <QDirIterator>
#include <QMap>
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

using namespace players;

namespace {

// The record a registration must leave, byte for byte: the tests compare new records with it and
// use it to seed other pupils. The accented letter is spelled as its two UTF-8 bytes so that the
// comparison does not depend on text conversion.
const QByteArray inscription("*_*\n1\nTes r\xC3\xA9sultats :\n");
// The parameters a registration must leave beside the record; the import tests compare each new
// pupil's file with these bytes.
const QByteArray sixLignes("oui\n1\nMaju\n4\n1\n26\n");

// Every file below the students folder with its bytes; the work folder's
// lock files, which come and go, left out.
QMap<QString, QByteArray> disque() {
    // Keyed by path, so comparing two of these maps shows a file added, lost, moved or altered.
    // Only files are listed: an empty folder made by a failed attempt does not count as a
    // difference.
    QMap<QString, QByteArray> fichiers;
    QDirIterator it(dossierEleves, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        fichiers[chemin] = lire(chemin);
    }
    return fichiers;
}

// Emma starts with all three files, Zoé with a record and parameters only. Most tests act on Emma,
// and Zoé shows that the rest of the class is left alone or serves as the name already taken.
class Gestion : public RepertoireTemporaire {
protected:
    void SetUp() override {
        // Comes before any write, since the pupils' paths are relative (the messages show them as
        // "./Eleves/ZRKT1/...").
        RepertoireTemporaire::SetUp();
        creerDossiers();
        ASSERT_TRUE(QDir().mkpath(dossierEleves + QStringLiteral("Journal")));
        ecrire(cheminFiche("Emma"), emma::fiche);
        ecrire(cheminParametres("Emma"), emma::parametres);
        ecrire(cheminJournal(QStringLiteral("Emma")), emma::journal);
        ecrire(cheminFiche("Zoé"), inscription);
        ecrire(cheminParametres("Zoé"), sixLignes);
    }
    void TearDown() override {
        // Frozen folders are released before the base class clears up, because nothing can be
        // removed from an immutable folder. A test may have released one itself; it stays in the
        // list and is simply released again.
        for (const QString& dossier : immuables_)
            immuable(dossier, false);
        RepertoireTemporaire::TearDown();
    }
    // Makes a folder unchangeable, even for root; skips where that cannot be done.
    bool figer(const QString& dossier) {
        // The folder is noted for TearDown only once it really is frozen. On false the caller has
        // to skip for itself: GTEST_SKIP leaves only the function it is written in, so here it
        // would not end the test.
        if (!immuable(dossier, true))
            return false;
        immuables_ << dossier;
        return true;
    }
    // Compares with the very bytes SetUp wrote, so a file rewritten on its way, and not just
    // moved, fails too. The flag of the place chooses between the class (false) and the archives
    // (true).
    void fichiersDEmmaSous(const Emplacement& ici) {
        EXPECT_EQ(lire(cheminFiche(ici)), emma::fiche);
        EXPECT_EQ(lire(cheminParametres(ici)), emma::parametres);
        EXPECT_EQ(lire(cheminJournal(ici)), emma::journal);
    }
    static bool existe(const QString& chemin) { return QFileInfo::exists(chemin); }

    QStringList immuables_;
};

} // namespace

// ---- Renaming ----

TEST_F(Gestion, ARenameMovesTheRecordTheParametersAndTheJournalTogether) {
    // The typed name has spaces around it and its accent as a separate combining mark. It must
    // come back trimmed and with the accented letter as one character, and the files must carry
    // that form, not the typed one.
    const NomExamine r = renommerEleve("Emma", " Le\u0301a ");
    ASSERT_EQ(r.refus, RefusNom::Aucun);
    EXPECT_EQ(r.nom, QStringLiteral("Léa"));
    fichiersDEmmaSous({"Léa", false});
    EXPECT_FALSE(existe(cheminFiche("Emma")));
    EXPECT_FALSE(existe(cheminParametres("Emma")));
    EXPECT_FALSE(existe(cheminJournal(QStringLiteral("Emma"))));
    QStringList roster = listerEleves(dossierEleves);
    // Sorted first, so that the check does not rest on the order in which the folder is read.
    trierNoms(roster);
    EXPECT_EQ(roster, (QStringList{"Léa", "Zoé"}));
    // The rename leaves a mark under the old name giving the new place. The saves of a copy that
    // still knows her as Emma follow this mark.
    EXPECT_EQ(lireRenvoi("Emma"), (Emplacement{"Léa", false}));
}

TEST_F(Gestion, ARenameMovesOnlyTheFilesThereAre) {
    // Without parameters and journal, the rename must neither fail on the missing files nor make
    // empty ones under the new name.
    ASSERT_TRUE(QFile::remove(cheminParametres("Emma")));
    ASSERT_TRUE(QFile::remove(cheminJournal(QStringLiteral("Emma"))));
    ASSERT_EQ(renommerEleve("Emma", "Léa").refus, RefusNom::Aucun);
    EXPECT_EQ(lire(cheminFiche("Léa")), emma::fiche);
    EXPECT_FALSE(existe(cheminParametres("Léa")));
    EXPECT_FALSE(existe(cheminJournal(QStringLiteral("Léa"))));
}

TEST_F(Gestion, OnlyTheCaseMayChangeAndTheSameNameChangesNothing) {
    const QMap<QString, QByteArray> avant = disque();
    EXPECT_EQ(renommerEleve("Emma", "Emma").refus, RefusNom::Aucun);
    EXPECT_EQ(disque(), avant);

    // "EMMA" counts as the same name as "Emma" when names are compared, so the pupil being renamed
    // has to be left out of the search for a name already taken, or she would stand in her own
    // way.
    ASSERT_EQ(renommerEleve("Emma", "EMMA").refus, RefusNom::Aucun);
    fichiersDEmmaSous({"EMMA", false});
    EXPECT_FALSE(existe(cheminFiche("Emma")));
}

// `nom` labels the case in the test's name, `saisie` is the name as typed, and `refus` is the
// reason expected back.
struct CasNomRefuse {
    const char* nom;
    QString saisie;
    RefusNom refus;
};

// The cases take each reason for refusal in turn. Zoé is found again in capitals and with a
// separate accent; "ARCHIVES" is refused although SetUp never made that folder; two spaces count
// as empty once trimmed; and a Cyrillic letter between two Latin ones is refused as mixed, not
// taken for Zoé.
class RenommageRefuse : public Gestion, public ::testing::WithParamInterface<CasNomRefuse> {};

TEST_P(RenommageRefuse, LeavesEveryFileAsItWas) {
    const QMap<QString, QByteArray> avant = disque();
    const NomExamine r = renommerEleve("Emma", GetParam().saisie);
    EXPECT_EQ(r.refus, GetParam().refus);
    EXPECT_EQ(disque(), avant);
    // A refused name must leave no mark either: one would send Emma's saves to a name she never
    // received.
    EXPECT_FALSE(lireRenvoi("Emma"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Noms, RenommageRefuse, ::testing::Values(
    CasNomRefuse{"anotherPupil", "Zoé", RefusNom::Existant},
    CasNomRefuse{"anotherPupilInCapitals", "ZOÉ", RefusNom::Existant},
    CasNomRefuse{"anotherPupilInFormD", "Zoe\u0301", RefusNom::Existant},
    CasNomRefuse{"theParametersFolder", "param", RefusNom::Existant},
    CasNomRefuse{"theJournalFolder", "Journal", RefusNom::Existant},
    CasNomRefuse{"theArchivesNotMadeYet", "ARCHIVES", RefusNom::Existant},
    CasNomRefuse{"theWorkFolder", ".tarvelo", RefusNom::NeDesignePasDeFichier},
    CasNomRefuse{"empty", "  ", RefusNom::Vide},
    CasNomRefuse{"slash", "Em/ma", RefusNom::NeDesignePasDeFichier},
    CasNomRefuse{"tooLong", QString(229, QLatin1Char('x')), RefusNom::TropLong},
    CasNomRefuse{"cyrillicLetterInLatin", "Z\u043E\u00E9", RefusNom::AlphabetsMelanges}),
    cas::nomDuCas);
// clang-format on

TEST_F(Gestion, AFileLeftUnderTheNewNameIsNeverReplaced) {
    // Only a parameters file bears the new name, with no record, so no pupil Léa exists and the
    // name itself is accepted. The clash shows up at the move, and is reported as an error message
    // where a refused name comes back in the result.
    ecrire(cheminParametres("Léa"), "oui\n");
    const QMap<QString, QByteArray> avant = disque();
    const QString message = messageDe([] { renommerEleve("Emma", "Léa"); });
    EXPECT_EQ(message, QStringLiteral("Le prénom de Emma n'a pas été changé en « Léa » : le "
                                      "fichier « ./Eleves/ZRKT1/Param/Léa.param » existe déjà. "
                                      "Rien n'a changé."));
    EXPECT_EQ(disque(), avant);
}

TEST_F(Gestion, APupilWhoseRecordWentCannotBeRenamed) {
    // Her parameters and journal are still there. They must not move alone, which would leave Léa
    // with parameters and no record.
    ASSERT_TRUE(QFile::remove(cheminFiche("Emma")));
    EXPECT_TRUE(messageDe([] {
                    renommerEleve("Emma", "Léa");
                }).contains(QStringLiteral("sa fiche « ./Eleves/ZRKT1/Emma » n'existe plus")));
    EXPECT_FALSE(existe(cheminParametres("Léa")));
}

// The folder is given without a final slash, since the test both appends it to the students folder
// and puts it into the expected message.
struct CasPanne {
    const char* nom;
    const char* dossierFige; // below the students folder
};

class RenommageEnPanne : public Gestion, public ::testing::WithParamInterface<CasPanne> {};

// Guards against a rename that stops halfway: the record under the new name,
// the parameters or the journal still under the old one.
TEST_P(RenommageEnPanne, PutsBackWhatMovedAndSaysWhichFileFailed) {
    // With "Param" frozen the record has already moved when the parameters fail; with "Journal"
    // frozen both the record and the parameters have. Each case therefore needs one more file put
    // back than the one before.
    const QString fige = dossierEleves + QString::fromUtf8(GetParam().dossierFige);
    const QMap<QString, QByteArray> avant = disque();
    if (!figer(fige))
        GTEST_SKIP() << "no immutable attribute here";
    const QString message = messageDe([] { renommerEleve("Emma", "Léa"); });
    immuable(fige, false);
    // Only the start and the end of the message are compared. What lies between, from the file's
    // ending to the cause of the failure, is left free.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Le prénom de Emma n'a pas été changé en « Léa "
                                                  "» : le fichier « ./Eleves/ZRKT1/%1/Emma")
                                       .arg(QString::fromUtf8(GetParam().dossierFige))))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("Rien n'a changé."))) << message.toStdString();
    EXPECT_EQ(disque(), avant);
    // The rename was undone, so a mark left behind would lead Emma's saves to Léa, who has no
    // record.
    EXPECT_FALSE(lireRenvoi("Emma"));
}

INSTANTIATE_TEST_SUITE_P(Dossiers, RenommageEnPanne,
                         ::testing::Values(CasPanne{"secondMove", "Param"},
                                           CasPanne{"thirdMove", "Journal"}),
                         cas::nomDuCas);

// ---- A copy still playing the pupil under her old name ----

// Guards against a save for the old name making that record again, the lines
// the pupil plays after her rename lost to a pupil nobody sees in the table.
TEST_F(Gestion, EverySaveForTheOldNameLandsInTheNewNamesFiles) {
    ASSERT_EQ(renommerEleve("Emma", "Léa").refus, RefusNom::Aucun);

    // This call returns the place where the line was written, which lets the test check the
    // redirection itself. The savers below are judged by the files under the new name.
    const ResultatAjoute ajout =
        ajouterResultatSuivi(emma::ligne("Emma", "5-3-24->Niveau 4 : 12 points."));
    EXPECT_EQ(ajout.ecrit, (Emplacement{"Léa", false}));
    // Emma's record has four lines at the start, so the line saved under her old name must be the
    // fifth.
    EXPECT_EQ(lire(cheminFiche("Léa")),
              "Ton niveau :\n4\nTes r\xC3\xA9sultats :\n1-3-24->Niveau 3 : 22 points.\n"
              "5-3-24->Niveau 4 : 12 points.\n");
    fixerNiveau("Emma", 7);
    EXPECT_EQ(lireFiche("Léa").niveau, 7);
    modifierReglages("Emma", [](Reglages& r) { r.majuscules = true; });
    EXPECT_EQ(lire(cheminParametres("Léa")), emma::parametres + "majuscules=oui\n");
    ajouterAuJournal("Emma", emma::reponse(12));
    // The seeded journal is one line with its newline; the newline is cut off because a single
    // line is parsed here. The new answer must follow the old one.
    EXPECT_EQ(
        lireJournalDe("Léa"),
        (QList<LigneJournal>{*lireLigneJournal(emma::journal.chopped(1)), emma::reponse(12)}));

    // Checked after all four kinds of save, as one that missed the mark would make its file again
    // under the old name.
    EXPECT_FALSE(existe(cheminFiche("Emma")));
    EXPECT_FALSE(existe(cheminParametres("Emma")));
    EXPECT_FALSE(existe(cheminJournal(QStringLiteral("Emma"))));
}

TEST_F(Gestion, ASaveFollowsARenamedPupilThroughEachOfHerNames) {
    // Two renames leave two marks, Emma to Léa and Léa to Lou. A save for Emma must follow both,
    // while one for Léa follows only the second.
    ASSERT_EQ(renommerEleve("Emma", "Léa").refus, RefusNom::Aucun);
    ASSERT_EQ(renommerEleve("Léa", "Lou").refus, RefusNom::Aucun);
    EXPECT_EQ(ajouterResultatSuivi(emma::ligne("Emma", "a")).ecrit, (Emplacement{"Lou", false}));
    EXPECT_EQ(ajouterResultatSuivi(emma::ligne("Léa", "b")).ecrit, (Emplacement{"Lou", false}));
    // The first four lines are those of the record Emma began with; what follows are the lines
    // saved since, in the order of the saves.
    EXPECT_EQ(lignesDe(lire(cheminFiche("Lou"))).mid(4), (QList<QByteArray>{"a", "b"}));
    // Back to her first name: saves for either name go to her, and no mark turns in a circle.
    ASSERT_EQ(renommerEleve("Lou", "Emma").refus, RefusNom::Aucun);
    // After the third rename, marks kept blindly would lead from Emma to Léa, to Lou and back to
    // Emma. Both saves must end at Emma, where the record now is.
    EXPECT_EQ(ajouterResultatSuivi(emma::ligne("Léa", "c")).ecrit, (Emplacement{"Emma", false}));
    EXPECT_EQ(ajouterResultatSuivi(emma::ligne("Emma", "d")).ecrit, (Emplacement{"Emma", false}));
    EXPECT_EQ(lignesDe(lire(cheminFiche("Emma"))).mid(4), (QList<QByteArray>{"a", "b", "c", "d"}));
    EXPECT_FALSE(existe(cheminFiche("Léa")));
    EXPECT_FALSE(existe(cheminFiche("Lou")));
}

// The case the marks cannot tell apart: a new pupil registered under the old
// name takes the saves of a copy still playing the first one.
TEST_F(Gestion, ANewPupilUnderTheOldNameTakesItsMarkAway) {
    ASSERT_EQ(renommerEleve("Emma", "Léa").refus, RefusNom::Aucun);
    // The name is free again once Emma has become Léa. Registering it must remove the mark, or the
    // lines of the new Emma would go into Léa's record.
    ASSERT_EQ(inscrireEleve("Emma").refus, RefusNom::Aucun);
    EXPECT_FALSE(lireRenvoi("Emma"));
    EXPECT_EQ(lire(cheminFiche("Emma")), inscription);
    EXPECT_EQ(lire(cheminParametres("Emma")), sixLignes);
    EXPECT_EQ(ajouterResultatSuivi(emma::ligne("Emma", "a")).ecrit, (Emplacement{"Emma", false}));
    // The first pupil's record does not gain the line saved for Emma after the new registration.
    EXPECT_EQ(lire(cheminFiche("Léa")), emma::fiche);
}

// A mark written by hand that sends a save in a circle: the save ends, and
// never makes the name it was given.
TEST_F(Gestion, MarksInACircleEndTheSearch) {
    // Neither name has a record. From Anne the search goes to Marie, whose mark points back to
    // Anne, already visited, so it must stop at Marie and write there.
    ecrire(cheminRenvoi("Anne"), "Marie\n");
    ecrire(cheminRenvoi("Marie"), "Anne\n");
    EXPECT_EQ(ajouterResultatSuivi(emma::ligne("Anne", "a")).ecrit, (Emplacement{"Marie", false}));
    EXPECT_FALSE(existe(cheminFiche("Anne")));
}

// ---- Archives ----

TEST_F(Gestion, ArchivingAndRestoringBringsEveryFileBackByteForByte) {
    // An archived pupil keeps her name and the names of her files; only the folder changes. The
    // class list must then leave her out, though her files still lie below the students folder.
    archiverEleve("Emma");
    fichiersDEmmaSous({"Emma", true});
    EXPECT_EQ(listerEleves(dossierEleves), QStringList{"Zoé"});
    EXPECT_EQ(listerArchives(), QStringList{"Emma"});
    EXPECT_FALSE(existe(cheminParametres("Emma")));
    EXPECT_FALSE(existe(cheminJournal(QStringLiteral("Emma"))));

    // The class's journal folder may have gone meanwhile.
    ASSERT_TRUE(QDir(dossierEleves + QStringLiteral("Journal")).removeRecursively());
    // The restore has to make the journal folder again before it can move her journal back.
    const NomExamine r = restaurerEleve("Emma");
    ASSERT_EQ(r.refus, RefusNom::Aucun);
    fichiersDEmmaSous({"Emma", false});
    EXPECT_TRUE(listerArchives().isEmpty());
    // Archiving had left a mark leading to the archives. It must go with the restore, as Emma is
    // once more found under her own name in the class.
    EXPECT_FALSE(lireRenvoi("Emma"));
}

// Guards against the line of a copy still playing an archived pupil making her
// record in the class again, or being lost.
TEST_F(Gestion, ASaveAfterTheArchiveGoesToTheArchiveAndComesBackWithHer) {
    archiverEleve("Emma");
    // The playing copy knows nothing of the archive: it saves for "Emma" and the mark leads it
    // there. The true flag in the result says that the line went into the archived record.
    EXPECT_EQ(ajouterResultatSuivi(emma::ligne("Emma", "5-3-24->Niveau 4 : 12 points.")).ecrit,
              (Emplacement{"Emma", true}));
    ajouterAuJournal("Emma", emma::reponse(12));
    EXPECT_EQ(listerEleves(dossierEleves), QStringList{"Zoé"});
    EXPECT_FALSE(existe(cheminJournal(QStringLiteral("Emma"))));

    ASSERT_EQ(restaurerEleve("Emma").refus, RefusNom::Aucun);
    EXPECT_EQ(lire(cheminFiche("Emma")), emma::fiche + "5-3-24->Niveau 4 : 12 points.\n");
    // The journal holds the answer she had before and the one saved while she was archived.
    EXPECT_EQ(lireJournalDe("Emma").size(), 2);
}

TEST_F(Gestion, AnArchiveThatHasTheNameAlreadyIsRefusedWithWhatToDo) {
    archiverEleve("Emma");
    // With Emma archived, a second pupil whose name differs only in its case is put straight into
    // the class. Her file name would not clash on a disk that tells cases apart, so the refusal
    // must come from comparing the names.
    ecrire(cheminFiche("emma"), inscription);
    const QMap<QString, QByteArray> avant = disque();
    EXPECT_EQ(messageDe([] { archiverEleve("emma"); }),
              QStringLiteral("La fiche de emma n'a pas été mise aux archives : les archives ont "
                             "déjà une fiche « Emma ». Pour archiver celle de la classe, changez "
                             "d'abord son prénom (par exemple « emma B. »). Rien n'a changé."));
    EXPECT_EQ(disque(), avant);
}

TEST_F(Gestion, ARestoreWhoseNameIsTakenIsRefusedAsARegistrationWouldBe) {
    archiverEleve("Emma");
    // Archived names do not count as taken when a pupil is registered, so this succeeds. The clash
    // appears only at the restore, which refuses through its result and gives in `semblable` the
    // pupil who stands in the way.
    ASSERT_EQ(inscrireEleve("EMMA").refus, RefusNom::Aucun);
    const QMap<QString, QByteArray> avant = disque();
    const NomExamine r = restaurerEleve("Emma");
    EXPECT_EQ(r.refus, RefusNom::Existant);
    EXPECT_EQ(r.semblable, QStringLiteral("EMMA"));
    EXPECT_EQ(disque(), avant);
}

TEST_F(Gestion, AnArchiveWhoseMoveFailsPutsBackWhatMoved) {
    // The archives' journal folder has to exist before it can be frozen. Emma's record and
    // parameters can still be moved there, only her journal cannot, so the files already moved
    // must come back.
    ASSERT_TRUE(QDir().mkpath(dossierArchives() + QStringLiteral("Journal")));
    const QMap<QString, QByteArray> avant = disque();
    if (!figer(dossierArchives() + QStringLiteral("Journal")))
        GTEST_SKIP() << "no immutable attribute here";
    const QString message = messageDe([] { archiverEleve("Emma"); });
    EXPECT_TRUE(message.endsWith(QStringLiteral("Rien n'a changé."))) << message.toStdString();
    EXPECT_EQ(disque(), avant);
    EXPECT_FALSE(lireRenvoi("Emma"));
}

TEST_F(Gestion, APupilNamedLikeTheArchivesFolderIsToldToBeRenamedFirst) {
    // A file and a folder cannot share one path, so this pupil's record keeps the archives folder
    // from being made. The message must name that cause and the way out.
    ecrire(cheminFiche("Archives"), inscription); // registered before the name was kept
    const QMap<QString, QByteArray> avant = disque();
    EXPECT_EQ(messageDe([] { archiverEleve("Emma"); }),
              QStringLiteral("La fiche de Emma n'a pas été mise aux archives : un élève s'appelle "
                             "« Archives », le nom d'un dossier du jeu : changez d'abord son "
                             "prénom. Rien n'a changé."));
    EXPECT_EQ(disque(), avant);
    // The reserved names are checked for the new name only. Were the old name checked too, this
    // pupil could never be renamed and nobody could be archived.
    ASSERT_EQ(renommerEleve("Archives", "Arthur").refus, RefusNom::Aucun);
    archiverEleve("Emma");
    EXPECT_EQ(listerArchives(), QStringList{"Emma"});
}

TEST_F(Gestion, ARecordThatIsALinkIsNotArchived) {
    ASSERT_TRUE(QFile::remove(cheminFiche("Zoé")));
    // Zoé's record becomes a link to Emma's. Moving it would carry off the link and no record, and
    // its relative target would then be looked up from the archives folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("Emma"), cheminFiche("Zoé")));
    EXPECT_TRUE(messageDe([] {
                    archiverEleve("Zoé");
                }).contains(QStringLiteral("« ./Eleves/ZRKT1/Zoé » est un lien")));
    EXPECT_TRUE(listerArchives().isEmpty());
}

// ---- Registering, importing ----

// Guards against a registration that leaves a record without its parameters
// when the parameters cannot be written.
TEST_F(Gestion, ARegistrationWhoseParametersCannotBeWrittenLeavesNoRecord) {
    // The final slash is cut off to name the folder itself. The students folder stays writable, so
    // the record can be made while the parameters cannot; a registration that fails there must
    // take the record away again.
    if (!figer(dossierParam.chopped(1)))
        GTEST_SKIP() << "no immutable attribute here";
    const QString message = messageDe([] { inscrireEleve("Léo"); });
    EXPECT_TRUE(message.contains(QStringLiteral("« ./Eleves/ZRKT1/Param/Léo.param »")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("L'inscription de Léo est annulée.")))
        << message.toStdString();
    EXPECT_FALSE(existe(cheminFiche("Léo")));
}

TEST_F(Gestion, AClassListReportsWhatWasRegisteredWhatWasThereAndWhatWasRefused) {
    // Five names are counted: the heading and the empty line are not names, and only the first
    // column is read. "zoé" is already in the class, the second "Léo" repeats the first, "Journal"
    // is a folder of the game, and the last name has a Cyrillic letter in it.
    const ListeClasse liste = lireListeClasse("Pr\xC3\xA9nom;Nom\n"
                                              "L\xC3\xA9o;Martin\n"
                                              "zo\xC3\xA9;Durand\n"
                                              "\n"
                                              "L\xC3\xA9o;Petit\n"
                                              "Journal;X\n"
                                              "Z\xD0\xBE\xC3\xA9;Y\n");
    const QList<EleveImporte> eleves = importerEleves(liste.noms);
    EXPECT_EQ(rapportImport(QStringLiteral("ce1.csv"), liste, eleves),
              QStringLiteral("Liste « ce1.csv » : 5 prénoms lus ; la première ligne, « Prénom », "
                             "est un titre de colonne : elle a été laissée de côté.\n"
                             "\n"
                             "Inscrits (1) : Léo.\n"
                             "\n"
                             "Déjà inscrits (2) :\n"
                             "  • zoé (inscrit sous « Zoé »)\n"
                             "  • Léo (deux fois dans la liste)\n"
                             "\n"
                             "Refusés (2) :\n"
                             "  • Journal : Ce prénom est réservé ou contient « / ».\n"
                             "  • Z\u043Eé : Ce prénom mélange des alphabets qui se ressemblent."));
}

// Forty names as a teacher's spreadsheet gives them.
TEST_F(Gestion, FortyNamesWithDuplicatesLookAlikesEmptyLinesAndANameTooLong) {
    QStringList lignes{QStringLiteral("Prénom")};
    QStringList nouveaux;
    // Thirty-one different names: the letters A to Z for the first twenty-six, then A to E again
    // with "bis" added.
    for (int i = 0; i < 31; ++i)
        nouveaux << QStringLiteral("Élève %1").arg(QChar(u'A' + i % 26)) +
                        (i >= 26 ? QStringLiteral("bis") : QString());
    // The empty line and the line of spaces fall in the middle of the names, where they must
    // neither count as names nor end the list.
    lignes << nouveaux.mid(0, 16) << QString() << QStringLiteral("  ") << nouveaux.mid(16);
    lignes << QStringLiteral("Zoé") << QStringLiteral("EMMA ")       // there already
           << QStringLiteral("Élève A") << QStringLiteral("élève b") // twice in the list
           << QStringLiteral("\u0417\u043E\u044F") // Зоя, all Cyrillic: a new name
           << QStringLiteral("\u0410\u0443\u0430") // Ауа, all Cyrillic, reads as Aya
           << QStringLiteral("Z\u043E\u0435")      // Latin and Cyrillic mixed
           << QString(229, QLatin1Char('x')) << QStringLiteral("Param");
    // A Latin "Aya" in the class, for the Cyrillic look-alike in the list to meet.
    ecrire(cheminFiche("Aya"), inscription);
    // Lines end in a carriage return and a newline, as many spreadsheets write them. There is no
    // second column here, so a return left in place would become part of the name.
    const ListeClasse liste = lireListeClasse(lignes.join(QStringLiteral("\r\n")).toUtf8());
    // The 31 new names and the nine added after them; the heading and the two blank lines are not
    // counted.
    ASSERT_EQ(liste.noms.size(), 40);
    const QList<EleveImporte> eleves = importerEleves(liste.noms);
    ASSERT_EQ(eleves.size(), 40);

    // Grouping keeps the order of the list within each outcome. For a pupil already there, `nom`
    // is the registered spelling: "élève b" comes back as "Élève B", and the Cyrillic look-alike
    // as "Aya".
    QMap<Issue, QStringList> parIssue;
    for (const EleveImporte& e : eleves)
        parIssue[e.issue] << e.nom;
    EXPECT_EQ(parIssue[Issue::Inscrit], nouveaux + QStringList{"\u0417\u043E\u044F"});
    EXPECT_EQ(parIssue[Issue::DejaInscrit],
              (QStringList{"Zoé", "Emma", "Élève A", "Élève B", "Aya"}));
    // Positions start at 0, so 33 is the repeated "Élève A" and 32 is "EMMA ". Only the first
    // repeats a name of the list; Emma was in the class before the import.
    EXPECT_EQ(eleves[33].doublon, true);
    EXPECT_EQ(eleves[32].doublon, false);
    ASSERT_EQ(parIssue[Issue::Refuse].size(), 3);
    EXPECT_EQ(eleves[37].raison, texteRefus(RefusNom::AlphabetsMelanges));
    EXPECT_EQ(eleves[38].raison, texteRefus(RefusNom::TropLong));
    for (const QString& nom : parIssue[Issue::Inscrit]) {
        EXPECT_EQ(lire(cheminFiche(nom)), inscription) << nom.toStdString();
        EXPECT_EQ(lire(cheminParametres(nom)), sixLignes) << nom.toStdString();
    }
    // Emma, Zoé and Aya were there; the 31 generated names and the all-Cyrillic one are new.
    EXPECT_EQ(listerEleves(dossierEleves).size(), 3 + 32);
    // Meeting "EMMA " in the list must not reset the record she already has.
    EXPECT_EQ(lire(cheminFiche("Emma")), emma::fiche);

    const QString rapport = rapportImport(QStringLiteral("classe.csv"), liste, eleves);
    EXPECT_TRUE(
        rapport.contains(QStringLiteral("\n\nInscrits (32) : Élève A, Élève B, Élève C, ")));
    // The report shows the name as the list gives it, trimmed, and adds the registered spelling
    // where the two differ.
    EXPECT_TRUE(
        rapport.contains(QStringLiteral("\nDéjà inscrits (5) :\n  • Zoé\n"
                                        "  • EMMA (inscrit sous « Emma »)\n"
                                        "  • Élève A (deux fois dans la liste)\n"
                                        "  • élève b (deux fois dans la liste)\n"
                                        "  • \u0410\u0443\u0430 (inscrit sous « Aya »)\n")));
    // A name refused for its length is cut short with an ellipsis, so that it does not swamp the
    // report.
    EXPECT_TRUE(rapport.contains(QStringLiteral("  • xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx… : "
                                                "Ce prénom est trop long.")));
}

// Guards against a look-alike of a pupil there, or of a name met earlier in
// the list, registered as a second pupil ("llan" beside "Ilan", "Strauß"
// beside "Strauss"), while names that differ for real are both registered.
TEST_F(Gestion, ANameLikeAPupilThereOrEarlierInTheListIsTakenForHer) {
    ecrire(cheminFiche("Ilan"), inscription);
    // The first name begins with a small L where Ilan has a capital i. The three spellings of
    // Strauss count as one name, while an accent alone makes a different name, so Léa and Lea are
    // both registered.
    const QStringList noms{"llan", "Strauss", "Strauß", "STRAUSS", "Léa", "Lea"};
    const QList<EleveImporte> eleves = importerEleves(noms);
    struct Attendu {
        Issue issue;
        const char* nom;
        bool doublon;
    };
    // `doublon` tells the two kinds of match apart: false for Ilan, who was in the class before,
    // true for a name that matches one met earlier in the same list.
    const std::vector<Attendu> attendus{
        {Issue::DejaInscrit, "Ilan", false},   {Issue::Inscrit, "Strauss", false},
        {Issue::DejaInscrit, "Strauss", true}, {Issue::DejaInscrit, "Strauss", true},
        {Issue::Inscrit, "Léa", false},        {Issue::Inscrit, "Lea", false}};
    // The loop below indexes both lists, so a difference in size has to end the test here.
    ASSERT_EQ(eleves.size(), qsizetype(attendus.size()));
    for (size_t i = 0; i < attendus.size(); ++i) {
        const EleveImporte& e = eleves[qsizetype(i)];
        EXPECT_EQ(e.issue, attendus[i].issue) << noms[qsizetype(i)].toStdString();
        EXPECT_EQ(e.nom, QString::fromUtf8(attendus[i].nom)) << noms[qsizetype(i)].toStdString();
        EXPECT_EQ(e.doublon, attendus[i].doublon) << noms[qsizetype(i)].toStdString();
    }
    QStringList classe = listerEleves(dossierEleves);
    trierNoms(classe);
    EXPECT_EQ(classe, (QStringList{"Emma", "Ilan", "Lea", "Léa", "Strauss", "Zoé"}));
}

// A list told group by group as it goes; stopped midway, what it registered
// stays, the names after are untouched, the report says where it stopped,
// and the same list imported again finishes it.
TEST_F(Gestion, AnImportStoppedMidwayKeepsWhatItRegisteredAndTheListAgainFinishesIt) {
    QStringList noms;
    for (int i = 0; i < 40; ++i)
        noms << QStringLiteral("Élève %1").arg(i);
    QList<std::pair<int, int>> avances;
    bool arret = false;
    // The first callback receives the progress, the second is asked whether to stop. The first
    // report of progress raises the flag, so the import must end after one group. Both callbacks
    // refer to the test's own variables, which can therefore be reset for the second run.
    SuiviImport suivi{[&](int faits, int total) {
                          avances.append({faits, total});
                          arret = true;
                      },
                      [&] { return arret; }};
    const QList<EleveImporte> eleves = importerEleves(noms, suivi);
    ASSERT_EQ(avances.size(), 1);
    const int faits = avances[0].first;
    EXPECT_EQ(avances[0].second, 40);
    // The size of a group is not fixed by the test: it only needs the stop to fall inside the
    // list. Everything below is worked out from `faits`.
    ASSERT_GT(faits, 0);
    ASSERT_LT(faits, 40);
    ASSERT_EQ(eleves.size(), faits);
    for (int i = 0; i < 40; ++i) {
        // The results cover only the names dealt with, so the disk is checked for all forty: a
        // name past the stop must have neither record nor parameters.
        EXPECT_EQ(existe(cheminFiche(noms[i])), i < faits) << i;
        EXPECT_EQ(existe(cheminParametres(noms[i])), i < faits) << i;
    }
    ListeClasse liste;
    liste.noms = noms;
    const QString rapport = rapportImport(QStringLiteral("ce1.csv"), liste, eleves);
    // The report sees the stop from there being fewer results than names. The names are numbered
    // from 0, so the first one left has the number `faits`: after 10 names the next is "Élève 10".
    // The plural wording holds only if at least two names lie on each side of the stop.
    EXPECT_TRUE(rapport.startsWith(
        QStringLiteral("Liste « ce1.csv » : 40 prénoms lus.\n\nImport arrêté avec « Annuler » "
                       "après %1 prénoms sur 40 : les élèves inscrits jusque-là le restent. Les "
                       "%2 prénoms suivants, à partir de « Élève %1 », n'ont pas été traités : "
                       "importez de nouveau la liste pour les inscrire (les élèves déjà inscrits "
                       "y seront reconnus).\n\nInscrits (%1) : Élève 0, ")
            .arg(faits)
            .arg(40 - faits)))
        << rapport.toStdString();

    avances.clear();
    // Replaced by a callback that no longer raises the flag, so the second run goes to the end.
    suivi.avance = [&](int f, int total) { avances.append({f, total}); };
    arret = false;
    const QList<EleveImporte> encore = importerEleves(noms, suivi);
    ASSERT_FALSE(avances.isEmpty());
    EXPECT_EQ(avances.last(), (std::pair{40, 40}));
    for (qsizetype i = 1; i < avances.size(); ++i)
        EXPECT_GT(avances[i].first, avances[i - 1].first);
    ASSERT_EQ(encore.size(), 40);
    // The names registered before the stop are recognised, not registered twice, and the others
    // are registered now.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(encore[i].issue, i < faits ? Issue::DejaInscrit : Issue::Inscrit) << i;
    EXPECT_EQ(listerEleves(dossierEleves).size(), 2 + 40);
}

// The report of an import stopped with "Annuler", at either end of the list.
struct CasArret {
    const char* nom;
    int faits; // of the three names
    QString phrase;
};

namespace {

class RapportArrete : public ::testing::TestWithParam<CasArret> {};

} // namespace

TEST_P(RapportArrete, SaysWhereTheImportStoppedAndHowToGoOn) {
    ListeClasse liste;
    liste.noms = QStringList{"Zoé", "Léo", "Anna"};
    QList<EleveImporte> eleves;
    // The results are made by hand, since the report depends only on the list and these values.
    // The typed and the registered name are the same here, with no reason for refusal and no
    // repeat.
    for (int i = 0; i < GetParam().faits; ++i)
        eleves.append({liste.noms[i], liste.noms[i], Issue::Inscrit, {}, false});
    const QString rapport = rapportImport(QStringLiteral("ce1.csv"), liste, eleves);
    EXPECT_TRUE(rapport.startsWith(QStringLiteral("Liste « ce1.csv » : 3 prénoms lus.\n\n") +
                                   GetParam().phrase))
        << rapport.toStdString();
    // With no result at all the list still had three names, so the report must speak of the stop
    // and not say that no name was found.
    EXPECT_FALSE(rapport.contains(QStringLiteral("Aucun prénom"))) << rapport.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arrets, RapportArrete, ::testing::Values(
    CasArret{"beforeTheFirst", 0,
             "Import arrêté avec « Annuler » avant le premier prénom : personne n'a été inscrit. "
             "Importez de nouveau la liste pour inscrire ses élèves."},
    CasArret{"afterTheFirst", 1,
             "Import arrêté avec « Annuler » après 1 prénom sur 3 : les élèves inscrits jusque-là "
             "le restent. Les 2 prénoms suivants, à partir de « Léo », n'ont pas été traités : "
             "importez de nouveau la liste pour les inscrire (les élèves déjà inscrits y seront "
             "reconnus).\n\nInscrits (1) : Zoé."},
    CasArret{"beforeTheLast", 2,
             "Import arrêté avec « Annuler » après 2 prénoms sur 3 : les élèves inscrits jusque-là "
             "le restent. Le dernier prénom, « Anna », n'a pas été traité : importez de nouveau la "
             "liste pour l'inscrire (les élèves déjà inscrits y seront reconnus).\n\nInscrits (2) : "
             "Zoé, Léo."}),
    cas::nomDuCas);
// clang-format on

// ---- Two copies at once ----

namespace {

// A child saving `n` numbered lines for Emma, each with a line of her journal.
pid_t copieQuiJoue(int n) {
    // The child always saves for "Emma", whatever the parent does with her meanwhile. Line and
    // answer are two separate saves, so a move can fall between them and each must find her by
    // itself. The pauses, below 800 microseconds and seeded with the process number, vary the
    // moments at which the copies meet.
    return enfant([n] {
        std::minstd_rand hasard(static_cast<unsigned>(::getpid()));
        for (int i = 0; i < n; ++i) {
            ajouterResultat(emma::ligne("Emma", QStringLiteral("ligne %1").arg(i)));
            ajouterAuJournal("Emma", emma::reponse(i));
            std::this_thread::sleep_for(std::chrono::microseconds(hasard() % 800));
        }
        return 0;
    });
}

// Waits until the child has saved `n` lines into the record at `chemin`.
void attendreLignes(const QString& chemin, qsizetype n) {
    // The limit keeps the test from hanging if the child dies. Once it has passed, the function
    // returns without failing, and the final count of lines is left to judge.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The four lines of Emma's first record come before the child's, so they are added to the
    // number awaited.
    while (lignesDe(lire(chemin)).size() < 4 + n && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::microseconds(300));
}

// Nothing lost, doubled or out of order: line i of the child stands at 4 + i in the record, after
// the four first lines, and its answer i at 1 + i in the journal, after the single one already
// there.
void toutesLesLignesDansOrdre(const QString& fiche, const QString& journal, int n) {
    const QList<QByteArray> lignes = lignesDe(lire(fiche));
    ASSERT_EQ(lignes.size(), 4 + n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(lignes[4 + i], QStringLiteral("ligne %1").arg(i).toUtf8());
    const QList<LigneJournal> reponses = lireJournal(lire(journal));
    ASSERT_EQ(reponses.size(), 1 + n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(reponses[1 + i].demande, i);
}

} // namespace

// Guards against a rename that races a save: a line written into the old
// record after it moved, or the old record made again by the next save. The
// pupil changes name ten times while the other copy saves under her first.
TEST_F(Gestion, ACopySavingWhileThePupilIsRenamedLosesNoLineAndNeverMakesHerOldName) {
    // The last rename waits for 150 lines (15 times 10), so with 200 to save the child is still at
    // work during each of them.
    constexpr int n = 200;
    const pid_t pid = copieQuiJoue(n);
    QString nom = QStringLiteral("Emma");
    for (int fois = 1; fois <= 10; ++fois) {
        attendreLignes(cheminFiche(nom), 15 * fois);
        // The name goes back and forth between Emma and Léa. Ten renames being an even number, she
        // ends as Emma, which is where the lines are looked for below.
        const QString nouveau =
            nom == QStringLiteral("Emma") ? QStringLiteral("Léa") : QStringLiteral("Emma");
        ASSERT_EQ(renommerEleve(nom, nouveau).refus, RefusNom::Aucun);
        nom = nouveau;
    }
    // The child has to finish first, or the count would miss lines still to be saved.
    EXPECT_EQ(attendre(pid), 0);
    toutesLesLignesDansOrdre(cheminFiche("Emma"), cheminJournal(QStringLiteral("Emma")), n);
    EXPECT_FALSE(existe(cheminFiche("Léa")));
    EXPECT_FALSE(existe(cheminJournal(QStringLiteral("Léa"))));
    EXPECT_FALSE(existe(cheminParametres("Léa")));
}

TEST_F(Gestion, ACopySavingWhileThePupilIsArchivedAndRestoredSavesWhereSheIs) {
    constexpr int n = 200;
    const pid_t pid = copieQuiJoue(n);
    bool archivee = false;
    // Nine moves, an odd number, leave Emma in the archives. The last one waits for 135 of the 200
    // lines, so the remaining ones are saved to the archives through the mark.
    for (int fois = 1; fois <= 9; ++fois) {
        attendreLignes(cheminFiche({"Emma", archivee}), 15 * fois);
        if (archivee)
            ASSERT_EQ(restaurerEleve("Emma").refus, RefusNom::Aucun);
        else
            archiverEleve("Emma");
        archivee = !archivee;
    }
    EXPECT_EQ(attendre(pid), 0);
    toutesLesLignesDansOrdre(cheminFiche({"Emma", true}), cheminJournal({"Emma", true}), n);
    EXPECT_EQ(listerEleves(dossierEleves), QStringList{"Zoé"});
    EXPECT_FALSE(existe(cheminJournal(QStringLiteral("Emma"))));
    EXPECT_FALSE(existe(cheminParametres("Emma")));
}

// Guards against two copies importing one list at once: a name registered
// twice (in two cases), or a parameters file written for the second one.
TEST_F(Gestion, TwoCopiesImportingOneListRegisterEachNameOnce) {
    QStringList noms;
    for (int i = 0; i < 40; ++i)
        noms << QStringLiteral("Élève %1").arg(i);
    // The pipe serves as a starting gate. Nothing is written into it: a child's read returns only
    // when every copy of the writing end is closed, which is why each child closes its own and the
    // parent closes its ends after starting both.
    int tuyau[2];
    ASSERT_EQ(::pipe(tuyau), 0);
    std::vector<pid_t> copies;
    for (int copie = 0; copie < 2; ++copie)
        copies.push_back(enfant([&tuyau, noms, copie] {
            ::close(tuyau[1]);
            char c;
            (void)::read(tuyau[0], &c, 1); // both start together
            // The second copy has the list in capitals.
            QStringList liste = noms;
            // In capitals the same pupil has a different file name, so finding a file already
            // there is not enough to avoid registering her twice: the names must be compared, and
            // the check and the writing must not be split by the other copy.
            if (copie == 1)
                for (QString& nom : liste)
                    nom = nom.toUpper();
            // The count is handed back as the child's exit status, which carries values up to 255;
            // forty names fit.
            int inscrits = 0;
            for (const EleveImporte& e : importerEleves(liste))
                inscrits += e.issue == Issue::Inscrit;
            return inscrits;
        }));
    ::close(tuyau[0]);
    ::close(tuyau[1]);
    int inscrits = 0;
    for (pid_t pid : copies)
        inscrits += attendre(pid);
    // Which copy registers which name is left to chance; only the sum is fixed.
    EXPECT_EQ(inscrits, 40);
    QStringList eleves = listerEleves(dossierEleves);
    eleves.removeAll(QStringLiteral("Emma"));
    eleves.removeAll(QStringLiteral("Zoé"));
    ASSERT_EQ(eleves.size(), 40);
    for (const QString& nom : eleves) {
        EXPECT_EQ(lire(cheminFiche(nom)), inscription) << nom.toStdString();
        EXPECT_EQ(lire(cheminParametres(nom)), sixLignes) << nom.toStdString();
    }
    // The parameters of Emma, Zoé and the forty new pupils. A file written under the other
    // spelling of a name would raise the count.
    EXPECT_EQ(QDir(dossierParam).entryList(QDir::Files).size(), 2 + 40);
}
