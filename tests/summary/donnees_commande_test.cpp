// The pupils' data from the command line, through the program itself:
// "--effacer PRÉNOM" and "--donnees PRÉNOM DOSSIER", their exit codes, their
// refusals, and the export's folder with a sheet that reads.
#include "app/commandesdonnees.h"
#include "players/effacement.h"
#include "players/gestion.h"
#include "tests/support/cas.h"
#include "tests/support/formfixture.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// Sets up a small class in the working directory before each test, then has the data commands act
// on it and checks exit code, messages and the files left on disk. Most tests go through lancer,
// which starts the real program; it inherits the working directory, so both sides see the same
// relative Eleves paths. The yes-or-no question is tested by calling commandeEffacer in this
// process, because the started program has no terminal to answer from. The records below are
// shared by the fixture, which writes them, and by the export test, which compares the copies with
// them.
const QByteArray six("oui\n1\nMaju\n4\n1\n26\n");
// The export test looks for the 22 points in the PDF and compares the copied record byte for byte
// with this text.
const QByteArray
    ficheEmma("Ton niveau :\n4\nTes r\xC3\xA9sultats :\n1-3-24->Niveau 3 : 22 points.\n");
// The export test expects this line rewritten for a French spreadsheet: 2026-11-02T10:00:00
// becomes 02/11/2026 and 10:00:00, and 4.2 becomes 4,2. Change one and the expected bytes must
// follow.
const QByteArray journalEmma("2026-11-02T10:00:00;3;7;7;0.1.2;4.2;juste\n");

struct Sortie {
    // Stays -1 when the program did not finish, so it matches neither of the codes 0 and 1 that
    // the tests expect.
    int code = -1;
    QString sortie;
    QString erreurs;
};

// The program run in the working directory, its standard input not a terminal.
Sortie lancer(const QStringList& arguments) {
    QProcess programme;
    // With the null device a read of the standard input ends at once, where QProcess's open pipe
    // would keep the program waiting until the timeout.
    programme.setStandardInputFile(QProcess::nullDevice());
    programme.start(QStringLiteral(TARVELO_EXE), arguments);
    // False on a timeout and also when the program could not start; both give the default Sortie
    // with its code of -1.
    if (!programme.waitForFinished(120000))
        return {};
    return {programme.exitCode(), QString::fromUtf8(programme.readAllStandardOutput()),
            QString::fromUtf8(programme.readAllStandardError())};
}

// Gives the text of a PDF as pdftotext prints it; the final "-" sends it to standard output rather
// than to a file. A missing tool fails the test here with its reason, and a failed run gives an
// empty text, on which the caller's searches then fail.
QString texteDuPdf(const QString& chemin) {
    const QString outil = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (outil.isEmpty()) {
        ADD_FAILURE() << "pdftotext is missing (poppler-utils, see scripts/install-deps.sh)";
        return {};
    }
    QProcess p;
    p.start(outil, {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
    // The exit code means something only once the process has finished, so the wait is tested
    // first.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class DonneesCommande : public FormFixture {
protected:
    // Emma gets a record, settings and a journal, which are the sources of the export. Léo has a
    // record only: he is the second name in the list that a refusal prints for an unknown pupil.
    void SetUp() override {
        FormFixture::SetUp();
        ecrireFichier(QStringLiteral("Eleves/ZRKT1/Emma"), ficheEmma);
        ecrireFichier(QStringLiteral("Eleves/ZRKT1/Param/Emma.param"), six);
        ecrireFichier(QStringLiteral("Eleves/ZRKT1/Journal/Emma"), journalEmma);
        ecrireFichier(QStringLiteral("Eleves/ZRKT1/Léo"), ficheEmma);
    }
    // Looks at the class record alone: an archived Emma does not count, nor do her settings or
    // journal.
    static bool emmaEstLa() { return QFileInfo::exists(QStringLiteral("Eleves/ZRKT1/Emma")); }
};

struct CasEffacer {
    const char* nom;
    QStringList arguments;
    bool archiverAvant; // a second Emma, archived, beside the class's
    int code;
    // About the class's Emma only, so it is true in theArchivedOneNamed, where the erase succeeds
    // on the archived one.
    bool emmaReste;
    const char* dit; // in the standard output or error
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test beside the one FormFixture already has.
class EffacerEnLigne : public DonneesCommande, public ::testing::WithParamInterface<CasEffacer> {};

// Guards against an erase without consent, one of the wrong pupil, and exit
// codes a script cannot trust.
TEST_P(EffacerEnLigne, ErasesOnlyWithConsentAndOneMatchingPupil) {
    const CasEffacer& c = GetParam();
    // Archiving comes first and the class record is written again after it, so that the name Emma
    // fits one pupil in the class and one in the archives when the program starts.
    if (c.archiverAvant) {
        players::archiverEleve(QStringLiteral("Emma"));
        ecrireFichier(QStringLiteral("Eleves/ZRKT1/Emma"), ficheEmma);
    }
    const Sortie s = lancer(c.arguments);
    EXPECT_EQ(s.code, c.code) << s.erreurs.toStdString();
    EXPECT_EQ(emmaEstLa(), c.emmaReste);
    // Both streams are searched together, so a case need not say whether its message is a result
    // or a refusal.
    EXPECT_TRUE((s.sortie + s.erreurs).contains(QString::fromUtf8(c.dit)))
        << (s.sortie + s.erreurs).toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cas, EffacerEnLigne, ::testing::Values(
    CasEffacer{"withOui", {"--effacer", "Emma", "--oui"}, false, 0, false,
               "Tous les fichiers de Emma ont été effacés"},
    CasEffacer{"anotherCaseFindsHer", {"--effacer", "emma", "--oui"}, false, 0, false, "Emma"},
    CasEffacer{"noTerminalNoOui", {"--effacer", "Emma"}, false, 1, true, "ajoutez --oui"},
    CasEffacer{"nobodyOfThatName", {"--effacer", "Inès", "--oui"}, false, 1, true,
               "Aucun élève ne s'appelle « Inès ». Les élèves sont : Emma (classe), Léo (classe)."},
    CasEffacer{"twoOfThatName", {"--effacer", "Emma", "--oui"}, true, 1, true,
               "« Emma » peut désigner plusieurs élèves : Emma (classe), Emma (archives)."},
    CasEffacer{"theArchivedOneNamed", {"--effacer", "Archives/Emma", "--oui"}, true, 0, true,
               "Tous les fichiers de Emma (archives) ont été effacés"}),
    cas::nomDuCas);
// clang-format on

struct CasReponse {
    const char* nom;
    // No value means that nobody could be asked, which differs from an empty answer; neither is
    // consent.
    std::optional<QString> reponse;
    int code;
    bool emmaReste;
};

class QuestionTerminal : public DonneesCommande,
                         public ::testing::WithParamInterface<CasReponse> {};

// Guards against an answer other than yes taken for one.
TEST_P(QuestionTerminal, ErasesOnlyOnYes) {
    QString sortie, erreurs;
    QTextStream so(&sortie), se(&erreurs);
    QString pose;
    const int code = commandeEffacer(
        QStringLiteral("Emma"), false,
        [&](const QString& q) {
            // Keeps the question so that its wording can be checked after the call.
            pose = q;
            return GetParam().reponse;
        },
        so, se);
    EXPECT_EQ(code, GetParam().code);
    EXPECT_EQ(emmaEstLa(), GetParam().emmaReste);
    // The wording is checked only if the question was put; an empty one passes.
    EXPECT_TRUE(pose.isEmpty() || pose.startsWith(QStringLiteral("Effacer Emma ? Sa fiche")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cas, QuestionTerminal, ::testing::Values(
    CasReponse{"oui", QStringLiteral("oui"), 0, false},
    CasReponse{"OShort", QStringLiteral(" O "), 0, false},
    CasReponse{"non", QStringLiteral("non"), 1, true},
    CasReponse{"empty", QString(), 1, true},
    CasReponse{"noTerminal", std::nullopt, 1, true}),
    cas::nomDuCas);
// clang-format on

// Guards against an export that leaves a file out or whose sheet does not read.
TEST_F(DonneesCommande, TheExportFolderHoldsEveryFileAndASheetThatReads) {
    // Absolute for the program's argument, yet the same folder as the relative "demande/" paths
    // read below.
    const QString vers = QDir::current().absoluteFilePath(QStringLiteral("demande"));
    const Sortie s = lancer({QStringLiteral("--donnees"), QStringLiteral("Emma"), vers});
    ASSERT_EQ(s.code, 0) << s.erreurs.toStdString();
    // Hidden files are listed too, so a stray one fails the comparison. The sort by character code
    // then fixes the order whatever the locale: "réglages" comes before "résumé" because g is
    // before s.
    QStringList copies = QDir(vers).entryList(QDir::Files | QDir::Hidden);
    copies.sort();
    EXPECT_EQ(copies, (QStringList{"Emma - fiche.txt", "Emma - journal.csv", "Emma - journal.txt",
                                   "Emma - réglages.txt", "Emma - résumé.pdf"}));
    EXPECT_EQ(lireFichier(QStringLiteral("demande/Emma - fiche.txt")), ficheEmma);
    // The expected bytes begin with the UTF-8 byte order mark and end each row with CRLF. The
    // literal is cut after \xA9 where an e follows, because e is a hexadecimal digit and would be
    // read as part of the escape.
    EXPECT_EQ(lireFichier(QStringLiteral("demande/Emma - journal.csv")),
              "\xEF\xBB\xBF"
              "Date;Heure;Niveau;Nombre demand\xC3\xA9;R\xC3\xA9ponse donn\xC3\xA9"
              "e;Boules "
              "(centaines.dizaines.unit\xC3\xA9s);Temps (s);Type d'erreur\r\n"
              "02/11/2026;10:00:00;3;7;7;0.1.2;4,2;juste\r\n");
    const QString pdf = texteDuPdf(vers + QStringLiteral("/Emma - résumé.pdf"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Emma"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("22"))) << pdf.toStdString();
}

// Two refusals with exit code 1: a target inside the pupils' folder, where copies would lie among
// the records, and a command lacking its folder, answered with the expected form.
TEST_F(DonneesCommande, AnExportIntoTheClassFolderOrWithoutAFolderIsRefused) {
    Sortie s = lancer({QStringLiteral("--donnees"), QStringLiteral("Emma"),
                       QStringLiteral("Eleves/ZRKT1/copie")});
    EXPECT_EQ(s.code, 1);
    EXPECT_TRUE(s.erreurs.contains(QStringLiteral("dans le dossier des élèves")))
        << s.erreurs.toStdString();
    // The refusal must come before the record is copied, not after.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Eleves/ZRKT1/copie/Emma - fiche.txt")));
    s = lancer({QStringLiteral("--donnees"), QStringLiteral("Emma")});
    EXPECT_EQ(s.code, 1);
    EXPECT_TRUE(s.erreurs.contains(QStringLiteral("--donnees PRÉNOM DOSSIER")))
        << s.erreurs.toStdString();
}

} // namespace
