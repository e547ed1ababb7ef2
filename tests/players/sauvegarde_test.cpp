// Saving a line under the record's lock on a real disk: copies of the game
// that save at the same time, a copy that read the record long ago, a copy
// killed during a save, links and protected records, registration races.
#include "players/eleves.h"
#include "players/fiche.h"
#include "players/stockage.h"
#include "tests/support/processus.h"
#include "tests/support/repertoire_temporaire.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace players;

namespace {

const QString zoe = QStringLiteral("Zoé");
const QByteArray
    ficheDeZoe("Ton niveau :\n3\nTes r\xC3\xA9sultats :\n1-3-24->Niveau 3 : 8 points.\n");

Ecriture ligneDeZoe(const QString& ligne, int niveau = 3, int niveauLu = 3) {
    return Ecriture{zoe, ligne, niveau, niveauLu, false, false};
}

class SousVerrou : public RepertoireTemporaire {
protected:
    void SetUp() override {
        RepertoireTemporaire::SetUp();
        creerDossiers();
        ecrire(cheminFiche(zoe), ficheDeZoe);
    }
};

} // namespace

// ---- The record as it is now ------------------------------------------------------

// Guards against the rewrite from the lines read when the pupil was chosen:
// the line another copy added since was lost, and its level taken back.
TEST_F(SousVerrou, AppendsToTheRecordAsItIsNowAndKeepsALevelAnotherCopyStored) {
    // Another copy saved a series and raised Zoé to 5 after this one read level 3.
    ajouterResultat(Ecriture{zoe, "2-3-24->Niveau 4 : 22 points.", 5, 3, true, false});

    const int stocke = ajouterResultat(ligneDeZoe("5-3-24->Niveau 3 : 12 points."));

    EXPECT_EQ(stocke, 5);
    EXPECT_EQ(lire(cheminFiche(zoe)),
              QByteArray("Ton niveau :\n5\nTes r\xC3\xA9sultats :\n1-3-24->Niveau 3 : 8 points.\n"
                         "2-3-24->Niveau 4 : 22 points.\n5-3-24->Niveau 3 : 12 points.\n"));
    EXPECT_EQ(listerEleves(dossierEleves), QStringList{zoe});
    EXPECT_TRUE(entrees(dossierTravail()).isEmpty())
        << entrees(dossierTravail()).join(' ').toStdString();
}

TEST_F(SousVerrou, ALevelCommandsChoiceIsStoredEvenBelowAnotherCopysLevel) {
    ajouterResultat(Ecriture{zoe, "a", 6, 3, true, false});
    EXPECT_EQ(ajouterResultat(Ecriture{zoe, "b", 2, 3, true, false}), 2);
    EXPECT_EQ(lireFiche(zoe).niveau, 2);
}

TEST_F(SousVerrou, KeepsLatin1AndWindowsLinesOfTheRecordOnDisk) {
    ecrire(cheminFiche(zoe),
           "Ton niveau :\r\n3\r\nTes r\xE9sultats :\r\n1-3-24->Zo\xE9 : 8 points.\r\n");
    ajouterResultat(ligneDeZoe("5-3-24->Niveau 3 : 12 points."));
    EXPECT_EQ(lire(cheminFiche(zoe)),
              QByteArray("Ton niveau :\n3\nTes r\xE9sultats :\n1-3-24->Zo\xE9 : 8 points.\n"
                         "5-3-24->Niveau 3 : 12 points.\n"));
}

TEST_F(SousVerrou, ASaveForAPupilWithoutRecordCreatesIt) {
    ajouterResultat(
        Ecriture{QStringLiteral("Léo"), "5-3-24->Niveau 3 : 21 points.", 4, 3, false, true});
    EXPECT_EQ(lire(cheminFiche("Léo")),
              QByteArray("Ton niveau :\n4\n5-3-24->Niveau 3 : 21 points.\n"));
}

TEST_F(SousVerrou, AnUnreadableRecordIsLeftAsItIsAndTheSaveFails) {
    ecrire(cheminFiche(zoe), "*_*\nquatre\n");
    const QString message = messageDe([] { ajouterResultat(ligneDeZoe("x")); });
    EXPECT_TRUE(message.contains(zoe)) << message.toStdString();
    EXPECT_EQ(lire(cheminFiche(zoe)), QByteArray("*_*\nquatre\n"));
}

// ---- Two copies at once ------------------------------------------------------------

// Guards against two copies each rewriting the lines it read: half the lines were lost.
TEST_F(SousVerrou, TwoProcessesSavingOneRecordLoseNoLine) {
    constexpr int parCopie = 150;
    std::vector<pid_t> copies;
    for (char copie : {'A', 'B'})
        copies.push_back(enfant([copie] {
            std::minstd_rand hasard(static_cast<unsigned>(::getpid()));
            for (int i = 0; i < parCopie; ++i) {
                ajouterResultat(ligneDeZoe(QStringLiteral("%1 %2").arg(copie).arg(i)));
                std::this_thread::sleep_for(std::chrono::microseconds(hasard() % 1500));
            }
            return 0;
        }));
    for (pid_t pid : copies)
        EXPECT_EQ(attendre(pid), 0);

    const QList<QByteArray> lignes = lignesDe(lire(cheminFiche(zoe)));
    ASSERT_EQ(lignes.size(), 4 + 2 * parCopie);
    int suivante[2] = {0, 0};
    for (qsizetype i = 4; i < lignes.size(); ++i) {
        const QList<QByteArray> parties = lignes[i].split(' ');
        ASSERT_EQ(parties.size(), 2) << lignes[i].toStdString();
        const int copie = parties[0] == "A" ? 0 : 1;
        EXPECT_EQ(parties[1].toInt(), suivante[copie]++) << "line " << i;
    }
    EXPECT_EQ(suivante[0], parCopie);
    EXPECT_EQ(suivante[1], parCopie);
    EXPECT_EQ(listerEleves(dossierEleves), QStringList{zoe});
    EXPECT_TRUE(entrees(dossierTravail()).isEmpty());
}

// Guards against both copies being told "registered" for one name.
TEST_F(SousVerrou, OfTwoProcessesRegisteringOneNameExactlyOneSucceeds) {
    for (int tour = 0; tour < 20; ++tour) {
        SCOPED_TRACE(tour);
        int tuyau[2];
        ASSERT_EQ(::pipe(tuyau), 0);
        std::vector<pid_t> copies;
        // The second copy types the same name in another case.
        for (const QString& nom : {QStringLiteral("Léa"), QStringLiteral("léa")})
            copies.push_back(enfant([&tuyau, nom] {
                ::close(tuyau[1]);
                char c;
                (void)::read(tuyau[0], &c, 1); // both start together
                return creerFiche(nom, contenuInscription("1")) ? 0 : 1;
            }));
        ::close(tuyau[0]);
        ::close(tuyau[1]);
        const int a = attendre(copies[0]);
        const int b = attendre(copies[1]);
        EXPECT_TRUE((a == 0 && b == 1) || (a == 1 && b == 0)) << a << " " << b;
        QStringList eleves = listerEleves(dossierEleves);
        eleves.removeAll(zoe);
        ASSERT_EQ(eleves.size(), 1);
        EXPECT_EQ(lire(cheminFiche(eleves[0])), contenuInscription("1"));
        ASSERT_TRUE(QFile::remove(cheminFiche(eleves[0])));
    }
}

TEST_F(SousVerrou, RegistrationNeverReplacesAnEntryOfThatName) {
    EXPECT_FALSE(creerFiche(zoe, contenuInscription("1")));
    EXPECT_FALSE(creerFiche(QStringLiteral("ZOÉ"), contenuInscription("1")));
    ASSERT_TRUE(QFile::link("nulle-part", cheminFiche("Perdu")));
    EXPECT_FALSE(creerFiche(QStringLiteral("Perdu"), contenuInscription("1")));
    EXPECT_EQ(lire(cheminFiche(zoe)), ficheDeZoe);
    EXPECT_TRUE(creerFiche(QStringLiteral("Léo"), contenuInscription("1")));
    EXPECT_EQ(lire(cheminFiche("Léo")), contenuInscription("1"));
}

// ---- A copy killed during a save -------------------------------------------------

// Guards against the hidden temporary file a crash left beside the records,
// which the roster listed as a pupil.
TEST_F(SousVerrou, AProcessKilledDuringSavesLeavesTheRecordOldOrNewAndNothingListed) {
    std::minstd_rand hasard(12345);
    qsizetype avant = 4;
    for (int essai = 0; essai < 30; ++essai) {
        SCOPED_TRACE(essai);
        const pid_t pid = enfant([] {
            for (;;) {
                // Each line numbers itself: a lost, doubled or cut line shows.
                const qsizetype n = lignesDe(lire(cheminFiche(zoe))).size() - 3;
                ajouterResultat(ligneDeZoe(QStringLiteral("ligne %1").arg(n)));
            }
            return 0;
        });
        // Once the child has saved at least once (however slow this machine is),
        // kill it at a random moment of the saves that follow.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (lignesDe(lire(cheminFiche(zoe))).size() == avant &&
               std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::microseconds(hasard() % 4000));
        ::kill(pid, SIGKILL);
        ASSERT_EQ(attendre(pid), 100 + SIGKILL);

        const QByteArray octets = lire(cheminFiche(zoe));
        ASSERT_TRUE(octets.endsWith('\n'));
        const QList<QByteArray> lignes = lignesDe(octets);
        ASSERT_GT(lignes.size(), avant);
        for (qsizetype i = 4; i < lignes.size(); ++i)
            ASSERT_EQ(lignes[i], "ligne " + QByteArray::number(i - 3));
        EXPECT_EQ(lireFiche(zoe).niveau, 3);
        avant = lignes.size();
        EXPECT_EQ(listerEleves(dossierEleves), QStringList{zoe});
    }
    // The next copy to start removes what the killed ones left; their locks do not block it.
    nettoyerTemporaires();
    for (const QString& reste : entrees(dossierTravail()))
        EXPECT_FALSE(reste.endsWith(".tmp")) << reste.toStdString();
    ajouterResultat(ligneDeZoe("apres"));
    EXPECT_TRUE(lire(cheminFiche(zoe)).endsWith("apres\n"));
}

TEST_F(SousVerrou, StartUpRemovesOnlyTheTemporariesOfCopiesThatStopped) {
    ASSERT_TRUE(QDir().mkpath(dossierTravail()));
    const QString machine = QSysInfo::machineHostName();
    // A process that is gone, one that runs (this one), one from another machine.
    pid_t fini = enfant([] { return 0; });
    attendre(fini);
    const QString mort = dossierTravail() + QStringLiteral("%1.%2.ab.tmp").arg(machine).arg(fini);
    const QString vivant =
        dossierTravail() + QStringLiteral("%1.%2.cd.tmp").arg(machine).arg(::getpid());
    const QString ailleurs = dossierTravail() + QStringLiteral("autre.poste.%1.ef.tmp").arg(fini);
    const QString ancien = dossierEleves + QStringLiteral(".tarvelo-1a2b3c");
    const QString pasUnTemporaire = dossierEleves + QStringLiteral(".tarvelo-notes");
    for (const QString& f : {mort, vivant, ailleurs, ancien, pasUnTemporaire})
        ecrire(f, "x");
    // Files from earlier versions count as left behind once a minute old.
    QFile vieux(ancien);
    ASSERT_TRUE(vieux.open(QIODevice::ReadWrite));
    ASSERT_TRUE(vieux.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                                  QFileDevice::FileModificationTime));
    vieux.close();

    nettoyerTemporaires();

    EXPECT_FALSE(QFileInfo::exists(mort));
    EXPECT_TRUE(QFileInfo::exists(vivant));
    EXPECT_TRUE(QFileInfo::exists(ailleurs));
    EXPECT_FALSE(QFileInfo::exists(ancien));
    EXPECT_TRUE(QFileInfo::exists(pasUnTemporaire));
}

// ---- Links and protected records ----------------------------------------------------

struct CasRefus {
    const char* cas;
    std::function<void()> preparer;
    QString fichier; // named in the message
    QString dehors;  // a file outside the folder that must keep its bytes
    friend void PrintTo(const CasRefus& c, std::ostream* os) { *os << c.cas; }
};

class AjoutRefuse : public SousVerrou, public ::testing::WithParamInterface<CasRefus> {
protected:
    void TearDown() override {
        QFile::setPermissions(cheminFiche(zoe), QFile::ReadOwner | QFile::WriteOwner);
        SousVerrou::TearDown();
    }
};

// Guards against a save or a registration overwriting a link's target
// anywhere, and against a read-only record replaced through its folder.
TEST_P(AjoutRefuse, ShowsAMessageNamingThePupilAndTheFileAndWritesNothing) {
    ASSERT_TRUE(QDir().mkpath("ailleurs"));
    ecrire("ailleurs/secret", "ne pas toucher\n");
    GetParam().preparer();
    if (IsSkipped())
        return;
    const QByteArray ficheAvant = lire(cheminFiche(zoe));
    const QByteArray paramAvant = lire(cheminParametres(zoe));

    const QString message = messageDe([] {
        if (QFileInfo(cheminParametres(zoe)).isSymLink())
            ecrireFichier(cheminParametres(zoe), contenuParametres(), zoe);
        else
            ajouterResultat(ligneDeZoe("5-3-24->Niveau 3 : 12 points."));
    });

    ASSERT_FALSE(message.isEmpty()) << "written";
    EXPECT_TRUE(message.contains(zoe)) << message.toStdString();
    EXPECT_TRUE(message.contains(GetParam().fichier)) << message.toStdString();
    EXPECT_EQ(lire("ailleurs/secret"), QByteArray("ne pas toucher\n"));
    EXPECT_EQ(entrees("ailleurs"), QStringList{"secret"});
    EXPECT_EQ(lire(cheminFiche(zoe)), ficheAvant);
    EXPECT_EQ(lire(cheminParametres(zoe)), paramAvant);
    QStringList listes = listerEleves(dossierEleves);
    EXPECT_EQ(listes, QStringList{zoe});
}

INSTANTIATE_TEST_SUITE_P(
    Cas, AjoutRefuse,
    ::testing::Values(
        CasRefus{"ficheLienHorsDuDossier",
                 [] {
                     ASSERT_TRUE(QFile::remove(cheminFiche(zoe)));
                     ASSERT_TRUE(QFile::link("../../ailleurs/secret", cheminFiche(zoe)));
                 },
                 QStringLiteral("./Eleves/ZRKT1/Zoé"),
                 {}},
        CasRefus{"ficheLienAbsoluHorsDuDossier",
                 [] {
                     ASSERT_TRUE(QFile::remove(cheminFiche(zoe)));
                     ASSERT_TRUE(QFile::link(QFileInfo("ailleurs/secret").absoluteFilePath(),
                                             cheminFiche(zoe)));
                 },
                 QStringLiteral("./Eleves/ZRKT1/Zoé"),
                 {}},
        CasRefus{
            "parametresLienHorsDuDossier",
            [] { ASSERT_TRUE(QFile::link("../../../ailleurs/secret", cheminParametres(zoe))); },
            QStringLiteral("Zoé.param"),
            {}},
        // A work folder that is a link would send the files being written elsewhere.
        CasRefus{"dossierDeTravailLien",
                 [] {
                     ASSERT_TRUE(QDir().rmdir(dossierTravail()));
                     ASSERT_TRUE(QFile::link("../../ailleurs", dossierTravail().chopped(1)));
                 },
                 QStringLiteral("./Eleves/ZRKT1/Zoé"),
                 {}},
        CasRefus{"ficheEnLectureSeule",
                 [] {
                     ASSERT_TRUE(QFile::setPermissions(
                         cheminFiche(zoe), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
                 },
                 QStringLiteral("./Eleves/ZRKT1/Zoé"),
                 {}},
        // Owned by the teacher, writable by the teacher only.
        CasRefus{"ficheDUnAutreUtilisateur",
                 [] {
                     if (::geteuid() != 0)
                         GTEST_SKIP() << "giving a file away needs root";
                     ASSERT_EQ(
                         ::chown(QFile::encodeName(cheminFiche(zoe)).constData(), 65534, 65534), 0);
                     ASSERT_TRUE(QFile::setPermissions(cheminFiche(zoe), QFile::ReadOwner |
                                                                             QFile::WriteOwner |
                                                                             QFile::ReadOther));
                 },
                 QStringLiteral("./Eleves/ZRKT1/Zoé"),
                 {}}),
    [](const auto& info) { return std::string(info.param.cas); });

TEST_F(SousVerrou, AReadOnlyRecordIsRefusedWithAMessageSayingSo) {
    ASSERT_TRUE(QFile::setPermissions(cheminFiche(zoe),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString message = messageDe([] { ajouterResultat(ligneDeZoe("x")); });
    QFile::setPermissions(cheminFiche(zoe), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(message.contains("protégé en écriture")) << message.toStdString();
    EXPECT_EQ(lire(cheminFiche(zoe)), ficheDeZoe);
}

struct CasLienPermis {
    const char* cas;
    QString cible; // the link's text
    QString ecrit; // the file that gets the line
    friend void PrintTo(const CasLienPermis& c, std::ostream* os) { *os << c.cas; }
};

class LienDansLeDossier : public SousVerrou, public ::testing::WithParamInterface<CasLienPermis> {};

TEST_P(LienDansLeDossier, IsWrittenThroughAndStaysALink) {
    ASSERT_TRUE(QDir().mkpath("./Eleves/ZRKT1/Classe"));
    ecrire("./Eleves/ZRKT1/Classe/Zoé", ficheDeZoe);
    ASSERT_TRUE(QFile::link(GetParam().cible, cheminFiche("Zozo")));
    ajouterResultat(
        Ecriture{QStringLiteral("Zozo"), "5-3-24->Niveau 3 : 12 points.", 3, 3, false, false});
    EXPECT_TRUE(QFileInfo(cheminFiche("Zozo")).isSymLink());
    EXPECT_TRUE(lire(GetParam().ecrit).endsWith("5-3-24->Niveau 3 : 12 points.\n"));
    EXPECT_EQ(lireFiche(QStringLiteral("Zozo")).lignes.last(), "5-3-24->Niveau 3 : 12 points.");
}

INSTANTIATE_TEST_SUITE_P(Liens, LienDansLeDossier,
                         ::testing::Values(CasLienPermis{"versUneFiche", QStringLiteral("Zoé"),
                                                         QStringLiteral("./Eleves/ZRKT1/Zoé")},
                                           CasLienPermis{
                                               "versUnSousDossier", QStringLiteral("Classe/Zoé"),
                                               QStringLiteral("./Eleves/ZRKT1/Classe/Zoé")}),
                         [](const auto& info) { return std::string(info.param.cas); });

// ---- Folders and records that lead out of the class ----------------------------------

namespace {

// Every file of a folder with its bytes and its time, to tell that nothing was
// removed, added or rewritten there.
QStringList etatDe(const QString& dossier) {
    QStringList etat;
    for (const QString& nom : entrees(dossier))
        etat << nom + QLatin1Char('=') + QString::fromUtf8(lire(dossier + QLatin1Char('/') + nom)) +
                    QLatin1Char('@') +
                    QString::number(QFileInfo(dossier + QLatin1Char('/') + nom)
                                        .lastModified()
                                        .toSecsSinceEpoch());
    return etat;
}

struct CasDossierHorsClasse {
    const char* nom;
    QString dossier; // the game's folder made a link to "ailleurs"
    bool absolu;     // the link's text is an absolute path
    std::function<void()> action;
    friend void PrintTo(const CasDossierHorsClasse& c, std::ostream* os) { *os << c.nom; }
};

class DossierHorsClasse : public SousVerrou,
                          public ::testing::WithParamInterface<CasDossierHorsClasse> {};

} // namespace

// Guards against the start-up clean-up removing files, and registration
// replacing them, wherever a link from the class folder leads.
TEST_P(DossierHorsClasse, IsRefusedNamingTheFolderAndNothingThereChanges) {
    const CasDossierHorsClasse& cas = GetParam();
    ASSERT_TRUE(QDir().mkpath("ailleurs"));
    ecrire("ailleurs/Zoé.param", "ne pas toucher\n");
    // A name and an age the clean-up takes for a file left by a stopped copy.
    ecrire("ailleurs/poste.1.ab.tmp", "ne pas effacer\n");
    QFile vieux("ailleurs/poste.1.ab.tmp");
    ASSERT_TRUE(vieux.open(QIODevice::ReadWrite));
    ASSERT_TRUE(vieux.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
    vieux.close();
    ASSERT_TRUE(QDir(cas.dossier).removeRecursively());
    const QString lien = QDir::cleanPath(cas.dossier);
    ASSERT_TRUE(QFile::link(cas.absolu ? QFileInfo("ailleurs").absoluteFilePath()
                                       : QStringLiteral("../../ailleurs"),
                            lien));
    const QStringList avant = etatDe("ailleurs");

    const QString message = messageDe(cas.action);

    ASSERT_FALSE(message.isEmpty()) << "not refused";
    EXPECT_TRUE(message.contains(cas.dossier)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("hors du dossier des élèves")))
        << message.toStdString();
    EXPECT_EQ(etatDe("ailleurs"), avant);
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
}

INSTANTIATE_TEST_SUITE_P(
    Cas, DossierHorsClasse,
    ::testing::Values(CasDossierHorsClasse{"nettoyageDuDossierDeTravail",
                                           QStringLiteral("./Eleves/ZRKT1/.tarvelo/"), false,
                                           [] { nettoyerTemporaires(); }},
                      CasDossierHorsClasse{"nettoyageDuDossierDeTravailAbsolu",
                                           QStringLiteral("./Eleves/ZRKT1/.tarvelo/"), true,
                                           [] { nettoyerTemporaires(); }},
                      CasDossierHorsClasse{
                          "parametresRemplaces", QStringLiteral("./Eleves/ZRKT1/Param/"), false,
                          [] { ecrireFichier(cheminParametres(zoe), contenuParametres(), zoe); }},
                      CasDossierHorsClasse{
                          "parametresCrees", QStringLiteral("./Eleves/ZRKT1/Param/"), true,
                          [] {
                              ecrireFichier(cheminParametres(QStringLiteral("Léo")),
                                            contenuParametres(), QStringLiteral("Léo"));
                          }}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(SousVerrou, AParametersFolderLinkedInsideTheClassIsWrittenThrough) {
    ASSERT_TRUE(QDir().mkpath("./Eleves/ZRKT1/Classe/Param"));
    ASSERT_TRUE(QDir(dossierParam).removeRecursively());
    ASSERT_TRUE(QFile::link("Classe/Param", QDir::cleanPath(dossierParam)));
    ecrireFichier(cheminParametres(zoe), contenuParametres(), zoe);
    EXPECT_EQ(lire("./Eleves/ZRKT1/Classe/Param/Zoé.param"), contenuParametres());
}

struct CasFicheHorsClasse {
    const char* nom;
    bool absolu;
    friend void PrintTo(const CasFicheHorsClasse& c, std::ostream* os) { *os << c.nom; }
};

class FicheHorsClasse : public SousVerrou,
                        public ::testing::WithParamInterface<CasFicheHorsClasse> {};

// Guards against any file of the machine being shown as a pupil's record.
TEST_P(FicheHorsClasse, IsNeverReadAndTheMessageNamesTheLink) {
    ASSERT_TRUE(QDir().mkpath("ailleurs"));
    ecrire("ailleurs/secret", "Ton niveau :\n3\nmot de passe\n");
    ASSERT_TRUE(QFile::link(GetParam().absolu ? QFileInfo("ailleurs/secret").absoluteFilePath()
                                              : QStringLiteral("../../ailleurs/secret"),
                            cheminFiche("Lien")));

    for (const auto& lecture : std::initializer_list<std::function<void()>>{
             [] { lireContenuFiche(QStringLiteral("Lien")); },
             [] { lireFiche(QStringLiteral("Lien")); }}) {
        const QString message = messageDe(lecture);
        ASSERT_FALSE(message.isEmpty()) << "read";
        EXPECT_TRUE(message.contains(QStringLiteral("« ./Eleves/ZRKT1/Lien »")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("hors du dossier des élèves")))
            << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("mot de passe"))) << message.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Liens, FicheHorsClasse,
                         ::testing::Values(CasFicheHorsClasse{"relatif", false},
                                           CasFicheHorsClasse{"absolu", true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- Records too large to be one ---------------------------------------------------

// Sparse: the size the system gives, with no room taken on the disk.
void grossir(const QString& chemin, qint64 taille) {
    ASSERT_EQ(::truncate(QFile::encodeName(chemin).constData(), static_cast<off_t>(taille)), 0);
}

// Guards against a record of gigabytes read whole into memory by the game.
TEST_F(SousVerrou, ARecordAboveTheSizeLimitIsRefusedAndNeverRewritten) {
    const qint64 limite = qint64{64} * 1024 * 1024;
    grossir(cheminFiche(zoe), limite + 1);

    const QString lecture = messageDe([] { lireFiche(zoe); });
    EXPECT_TRUE(lecture.contains(zoe)) << lecture.toStdString();
    EXPECT_TRUE(lecture.contains(QStringLiteral("au plus 64 Mo"))) << lecture.toStdString();

    const QString sauvegarde = messageDe([] { ajouterResultat(ligneDeZoe("x")); });
    EXPECT_TRUE(sauvegarde.contains(QStringLiteral("au plus 64 Mo"))) << sauvegarde.toStdString();
    EXPECT_EQ(QFileInfo(cheminFiche(zoe)).size(), limite + 1);
    EXPECT_EQ(entrees(dossierTravail()), QStringList());

    // At the limit, a record is still a record.
    ecrire(cheminFiche(zoe), ficheDeZoe);
    grossir(cheminFiche(zoe), limite);
    EXPECT_EQ(lireContenuFiche(zoe).size(), limite);
}
