// Start-up in a working directory, the roster it fills, the check of the
// pupils' folder, Qt's French texts, the credit box, and the error box that
// every handler's failure reaches.
#include "app/startup.h"
#include "services/settings.h"
#include "tests/support/formfixture.h"
#include "ui_tform1.h"
#include "window/errorbox.h"
#include "window/fenetre.h"
#include "window/reglages.h"

#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTranslator>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Copies the entries from top to bottom, so that one comparison checks the contents and the order
// of the roster together.
QStringList items(QComboBox* combo) {
    QStringList l;
    for (int i = 0; i < combo->count(); ++i)
        l << combo->itemText(i);
    return l;
}

// Adds nothing to FormFixture. Tests prepare files and fake values first and then call
// creerFenetre() themselves, because the seed, the roster and the folder check are all settled by
// the time it returns.
class StartupTest : public FormFixture {};

// The export dialog said "Folder" in English beside each folder.
TEST(TraductionQt, AFileDialogNamesAFolderInFrench) {
    // The application keeps only a pointer to an installed translator, so this local has to
    // outlive the checks below.
    QTranslator qt;
    installerTraductionQt(*QCoreApplication::instance(), qt);
    // Qt looks a text up by class context as well as by source text. This tests the lookup alone;
    // the icon provider below then tests it through a real folder.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"),
              QStringLiteral("Dossier"));
    QFileIconProvider icones;
    EXPECT_EQ(icones.type(QFileInfo(QDir::tempPath())), QStringLiteral("Dossier"));
}

} // namespace

TEST_F(StartupTest, StartingInAnEmptyDirectoryCreatesTheStudentsFolderAndAnEmptyRoster) {
    creerFenetre();
    EXPECT_TRUE(QFileInfo(QStringLiteral("Eleves/ZRKT1")).isDir());
    EXPECT_EQ(form->ui().ComboBox1->count(), 0);
    // With no entry in the list, this prompt can only be the combo's edit text. It is therefore
    // never counted as a pupil.
    EXPECT_EQ(form->ui().ComboBox1->currentText(), QStringLiteral("Qui joue ?"));
    // This is the four-letter text "null", not a null QString. Whether somebody is playing is told
    // by joueurChoisi.
    EXPECT_EQ(form->etat().joueur, QStringLiteral("null"));
    EXPECT_FALSE(form->etat().joueurChoisi);
    EXPECT_FALSE(form->ui().BitBtn1->isEnabled());
    EXPECT_EQ(form->etat().niveau, 1);
    EXPECT_EQ(form->etat().points, 0);
    EXPECT_EQ(form->etat().modeExercice, exercises::Exercice::Aucun);
    EXPECT_EQ(form->etat().nbBoules, 0);
    EXPECT_TRUE(form->ui().ListBox1->model()->rowCount() == 0);
}

TEST_F(StartupTest, LevelsLabelShowsItsTwoLines) {
    creerFenetre();
    EXPECT_EQ(form->ui().Label5->text(), QStringLiteral("Nombre de niveaux disponibles : 24.\n"
                                                        "Passage au niveau suivant : 21 points."));
    // The label grew to hold both lines.
    EXPECT_GT(form->ui().Label5->height(), 40);
}

TEST_F(StartupTest, RandomGeneratorIsSeededFromTheClockInWholeSeconds) {
    // Set before the window exists, since the seed is taken while it is created.
    fakes.clock.secs = 1234567;
    creerFenetre();
    // Exactly one seeding is allowed, and the assertion also keeps seeds[0] from being read out of
    // an empty list.
    ASSERT_EQ(fakes.random.seeds.size(), 1u);
    EXPECT_EQ(fakes.random.seeds[0], 1234567u);
}

TEST_F(StartupTest, RosterListsFilesInCaseInsensitiveOrderWithHiddenOnesAndNoFolders) {
    // Written out of order, so a roster in order of creation would fail. A plain comparison of
    // character codes would fail too, putting "Bruno" before "anne" because capitals come first.
    for (const char* nom : {"claire", "Bruno", "anne", ".cache"})
        ecrireFichier(fiche(QString::fromLatin1(nom)), "*_*\n1\nTes résultats :\n");
    // Two folders beside the records: neither name may turn up in the roster.
    QDir().mkpath(QStringLiteral("Eleves/ZRKT1/Param"));
    QDir().mkpath(QStringLiteral("Eleves/ZRKT1/Dossier"));
    creerFenetre();
    EXPECT_EQ(items(form->ui().ComboBox1), (QStringList{".cache", "anne", "Bruno", "claire"}));
    EXPECT_EQ(form->ui().ComboBox1->currentText(), QStringLiteral("Qui joue ?"));
    // Filling the roster chooses nobody.
    EXPECT_EQ(form->etat().joueur, QStringLiteral("null"));
}

TEST_F(StartupTest, AccentedNamesSortWhereAFrenchReaderExpects) {
    for (const char* nom : {"Félix", "Eric", "Émile", "Elise", "Zoé", "agathe"})
        ecrireFichier(fiche(QString::fromUtf8(nom)), "*_*\n1\nTes résultats :\n");
    creerFenetre();
    // "Émile" sits between "Elise" and "Eric" because É counts as E, leaving l, m, r to decide. By
    // character code, É would come after Z and "Émile" would end up below "Zoé".
    EXPECT_EQ(items(form->ui().ComboBox1),
              (QStringList{"agathe", "Elise", "Émile", "Eric", "Félix", "Zoé"}));
}

TEST_F(StartupTest, AboutBoxNamesTheAuthorAddressVersionLicenceAndPupilsFolder) {
    creerFenetre();
    form->ui().MenuItem2->trigger();
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    // The canonical path has symbolic links resolved, which matters where the temporary folder is
    // itself reached through a link.
    const QString dossierEleves = QDir(dossier->path()).canonicalPath() + "/Eleves/ZRKT1/";
    // TARVELO_VERSION must be a macro for a string literal: it is joined to its neighbours at
    // compile time, before any + is applied.
    EXPECT_EQ(fakes.dialogs.messages[0], QStringLiteral("Ce logiciel vous est proposé par ") +
                                             settings::auteurNom + "\n" + settings::auteurCourriel +
                                             "\n\nTarvelo CE1, version " TARVELO_VERSION
                                             "\nLicence : GNU GPL version 3 ou ultérieure "
                                             "(GPL-3.0-or-later)\nDossier des élèves : " +
                                             dossierEleves);
}

TEST_F(StartupTest, AClickOnTheWindowBackgroundChangesNothing) {
    creerFenetre();
    form->ui().Entree->hide();
    const QRect avant = form->geometry();
    QTest::mouseClick(form->centralWidget(), Qt::LeftButton, {}, QPoint(895, 600));
    EXPECT_EQ(form->geometry(), avant);
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
}

// An error in a handler: a record whose second line is not a number.
class ErrorBoxTest : public FormFixture {
protected:
    // The record is written before the window is created, so it is already there when the roster
    // is filled. "deux" stands where the valid records of the other tests have 1.
    void SetUp() override {
        FormFixture::SetUp();
        ecrireFichier(fiche(QStringLiteral("Zoé")), "*_*\ndeux\nTes résultats :\n");
        creerFenetre();
    }
    // Changing the edit text runs the form's handler before the call returns, error box included.
    // A test must therefore set errorAnswer before calling this.
    void choisir(const QString& nom) { form->ui().ComboBox1->setEditText(nom); }
};

TEST_F(ErrorBoxTest, ShowsTheErrorsOwnMessageAndTheTwoChoices) {
    choisir(QStringLiteral("Zoé"));
    ASSERT_EQ(fakes.dialogs.errors.size(), 1);
    const QString texte = fakes.dialogs.errors[0];
    EXPECT_TRUE(texte.contains(QStringLiteral("Zoé"))) << texte.toStdString();
    // The expected ending starts with the full stop that closes the error's own message, so the
    // join between message and choices is checked too.
    EXPECT_TRUE(texte.endsWith(
        QStringLiteral(".\n\nClique sur OK pour continuer (des données peuvent être perdues).\n"
                       "Clique sur Annuler pour fermer le jeu.")))
        << texte.toStdString();
}

TEST_F(ErrorBoxTest, OkKeepsTheProgramRunningInTheStateReached) {
    fakes.dialogs.errorAnswer = ErrorChoice::Ignore;
    choisir(QStringLiteral("Zoé"));
    EXPECT_EQ(fakes.lifecycle.kills, 0);
    // The load stopped at the failing read: the pupil is named, nothing was loaded.
    EXPECT_EQ(form->etat().joueur, QStringLiteral("Zoé"));
    EXPECT_EQ(form->ui().ListBox1->model()->rowCount(), 0);
    EXPECT_FALSE(form->ui().BitBtn1->isEnabled());
    // Level 1 is the value of a fresh start, so the failed load has left it alone.
    EXPECT_EQ(form->etat().niveau, 1);
    // And the next event is handled as usual.
    form->ui().MenuItem2->trigger();
    EXPECT_EQ(fakes.dialogs.messages.size(), 1);
}

TEST_F(ErrorBoxTest, CancelEndsTheProgramAtOnce) {
    fakes.dialogs.errorAnswer = ErrorChoice::Kill;
    choisir(QStringLiteral("Zoé"));
    // The two counters tell an immediate end from an orderly quit: Cancel must go through the
    // first and never ask for the second.
    EXPECT_EQ(fakes.lifecycle.kills, 1);
    EXPECT_EQ(fakes.lifecycle.quits, 0);
}

TEST(ErrorBoxText, AddsAFullStopOnlyWhereTheMessageLacksOne) {
    EXPECT_TRUE(
        texteBoiteErreur(QStringLiteral("Fichier absent")).startsWith("Fichier absent.\n\n"));
    // A message that already ends with a full stop must give the same text as the one above, not
    // "Fichier absent..".
    EXPECT_TRUE(
        texteBoiteErreur(QStringLiteral("Fichier absent.")).startsWith("Fichier absent.\n\n"));
}

// The pupils' folder is checked at start: a teacher learns at once, with the
// full path, that the results cannot be saved.
TEST_F(StartupTest, APupilsFolderThatCannotBeCreatedIsReportedAtStartWithItsFullPath) {
    // "Eleves" is a file: "Eleves/ZRKT1" cannot be made, even by root.
    ecrireFichier(QStringLiteral("Eleves"), "");
    creerFenetre();
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_EQ(fakes.dialogs.messages[0],
              "Le dossier des élèves ne peut pas être créé :\n" +
                  QDir(dossier->path()).canonicalPath() +
                  "/Eleves/ZRKT1/\nLes résultats des élèves ne pourront pas être enregistrés.");
    // The folder problem is told in a plain message, not in the error box with its OK and Cancel
    // choices.
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
    // The game still opens, with an empty roster.
    EXPECT_EQ(form->ui().ComboBox1->count(), 0);
}

TEST_F(StartupTest, AParametersFolderThatIsAFileIsReportedAtStart) {
    // The pupils' folder itself is usable here, so the single message expected must name Param and
    // not its parent.
    ecrireFichier(QStringLiteral("Eleves/ZRKT1/Param"), "");
    creerFenetre();
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_TRUE(fakes.dialogs.messages[0].startsWith(
        "Le jeu ne peut pas écrire dans le dossier :\n" + QDir(dossier->path()).canonicalPath() +
        "/Eleves/ZRKT1/Param/\n"))
        << fakes.dialogs.messages[0].toStdString();
}

TEST_F(StartupTest, AReadOnlyPupilsFolderIsReportedAtStart) {
    // Permissions do not hold root back: the folder would stay writable and no message would be
    // due.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    QDir().mkpath(QStringLiteral("Eleves/ZRKT1"));
    // Without the write bit the folder can still be listed and entered, but no file can be created
    // in it.
    QFile::setPermissions(QStringLiteral("Eleves/ZRKT1"),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
    creerFenetre();
    // Write access is given back before the first assertion, since a failing ASSERT leaves the
    // test at once and would leave a read-only folder for the clean-up.
    QFile::setPermissions(QStringLiteral("Eleves/ZRKT1"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_TRUE(fakes.dialogs.messages[0].startsWith(
        "Le jeu ne peut pas écrire dans le dossier :\n" + QDir(dossier->path()).canonicalPath() +
        "/Eleves/ZRKT1/\n"))
        << fakes.dialogs.messages[0].toStdString();
}

// The window's size and place as the last run left them, read from the
// user's settings at start.
class GeometrieGardee : public FormFixture {
protected:
    // Opens the window as start-up does, with the user's settings.
    void ouvrirFenetre() {
        creerFenetre();
        // The variable may share its name with the namespace: a name followed by :: is never
        // looked up among variables. The settings are opened afresh on each call, so they hold
        // what garder() stored.
        const std::unique_ptr<QSettings> reglages = reglages::ouvrir();
        fenetre::ouvrir(*form, TForm1::tailleDessin(), form->hauteurMenu(), *reglages);
    }
    // The window's geometry on a first start, with no settings yet.
    QRect premierDepart() {
        // Only a first start if called before garder(), while no geometry is stored.
        ouvrirFenetre();
        return form->geometry();
    }
    // Keeps what a window left at `g` would leave, then changed by `abimer`.
    template <class Abimer> void garder(QRect g, Abimer abimer) {
        // A bare widget, never shown, stands in for the window of the last run. It is saved by the
        // program's own function, so the stored bytes have the real format.
        QWidget laissee;
        laissee.setGeometry(g);
        const std::unique_ptr<QSettings> reglages = reglages::ouvrir();
        fenetre::sauver(laissee, *reglages);
        // The key is not spelled out here: being the only one, it must be the geometry. Repeated
        // calls overwrite the same key, so the count stays at 1.
        ASSERT_EQ(reglages->allKeys().size(), 1);
        const QString cle = reglages->allKeys().front();
        reglages->setValue(cle, abimer(reglages->value(cle).toByteArray()));
    }
};

TEST_F(GeometrieGardee, ASensibleOneIsRestored) {
    garder(QRect(40, 50, 500, 400), [](QByteArray b) { return b; });
    ouvrirFenetre();
    EXPECT_EQ(form->geometry(), QRect(40, 50, 500, 400));
}

TEST_F(GeometrieGardee, OneTooLargeOffTheScreensOrUnreadableOpensAsOnAFirstStart) {
    // Measured rather than written down, because the result depends on the screen the test runs
    // on.
    const QRect attendue = premierDepart();
    // Maximised on a screen smaller than the design size, as the test screen may be.
    const Qt::WindowStates etatAttendu = form->windowState();
    // Leaves the bytes as they are. The first two cases are thus well-formed geometries with an
    // unusable rectangle, while the last two spoil the bytes of a sensible one.
    const auto tel = [](QByteArray b) { return b; };
    const struct {
        const char* nom;
        QRect laissee;
        std::function<QByteArray(QByteArray)> abimer;
    } cas[] = {
        {"immense", QRect(0, 20, 20000, 20000), tel},
        {"loin des ecrans", QRect(50000, 40000, 500, 400), tel},
        {"tronquee", QRect(40, 50, 500, 400), [](QByteArray b) { return b.left(20); }},
        {"illisible", QRect(40, 50, 500, 400),
         [](const QByteArray&) { return QByteArray("n'importe quoi"); }},
    };
    // Each round replaces the stored value and creates the window again, so no case leans on the
    // one before.
    for (const auto& c : cas) {
        garder(c.laissee, c.abimer);
        ouvrirFenetre();
        EXPECT_EQ(form->geometry(), attendue) << c.nom;
        EXPECT_EQ(form->windowState(), etatAttendu) << c.nom;
    }
}

// Opening a pipe for reading waits for a writer: the start must not.
TEST_F(GeometrieGardee, ASettingsFileThatIsAPipeIsIgnoredAndStartDoesNotWait) {
    const QRect attendue = premierDepart();
    const QByteArray chemin = QFile::encodeName(reglages::fichier());
    QDir().mkpath(QFileInfo(reglages::fichier()).path());
    // mkfifo fails if the path already exists, so any settings file has to go first.
    QFile::remove(reglages::fichier());
    ASSERT_EQ(mkfifo(chemin.constData(), 0600), 0);
    // Should the start wait all the same, a writer comes after a while: the
    // test then fails instead of hanging.
    std::atomic<bool> fini = false;
    // Set only if the guard found somebody reading the pipe, which is the failure this test looks
    // for.
    std::atomic<bool> debloque = false;
    std::thread garde([&] {
        using namespace std::chrono_literals;
        // Waits up to 100 × 50 ms, about 5 seconds, and stops early once the test is done.
        for (int i = 0; i < 100 && !fini; ++i)
            std::this_thread::sleep_for(50ms);
        while (!fini) {
            // With O_NONBLOCK, opening for writing fails at once while nobody has the pipe open
            // for reading. A valid descriptor therefore proves that a reader is there, and opening
            // it releases a reader stuck in open().
            const int fd = open(chemin.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                debloque = true;
                close(fd);
            }
            // The loop goes on after a release, as a later step could block on the pipe again.
            std::this_thread::sleep_for(50ms);
        }
    });
    ouvrirFenetre();
    // Kept for later: an ASSERT that returned before the join would destroy a running thread and
    // end the whole test program.
    const QRect obtenue = form->geometry();
    form->MenuSons->trigger();
    fenetre::sauver(*form, *reglages::ouvrir());
    // Must come before join(), because the guard's second loop ends only on this flag.
    fini = true;
    garde.join();
    EXPECT_FALSE(debloque) << "the start waited on the pipe";
    EXPECT_EQ(obtenue, attendue);
    struct stat etat {};
    // lstat looks at the path itself without following a link, so a pipe swapped for a file or a
    // link would be noticed.
    ASSERT_EQ(lstat(chemin.constData(), &etat), 0);
    EXPECT_TRUE(S_ISFIFO(etat.st_mode)) << "the pipe was replaced";
}

// Qt's own texts (standard buttons, the text fields' context menu) are French.
TEST(QtEnFrancais, StandardButtonsAndContextMenusSpeakFrench) {
    QTranslator traduction;
    ASSERT_TRUE(installerTraductionQt(*QCoreApplication::instance(), traduction))
        << "qtbase_fr.qm missing (package qt6-translations-l10n)";

    QMessageBox boite(QMessageBox::Critical, "Tarvelo CE1", "texte",
                      QMessageBox::Ok | QMessageBox::Cancel);
    // The & marks the keyboard mnemonic and may stand anywhere in the word, so it is removed
    // before comparing.
    EXPECT_EQ(boite.button(QMessageBox::Cancel)->text().remove('&'), "Annuler");

    QLineEdit champ;
    champ.setText("123");
    champ.selectAll();
    // Qt hands this menu over to the caller, hence the owning pointer.
    std::unique_ptr<QMenu> menu(champ.createStandardContextMenu());
    QStringList entrees;
    // Qt may put the shortcut after a tab: "&Copier\tCtrl+C" becomes "Copier".
    for (const QAction* action : menu->actions())
        entrees << action->text().remove('&').section('\t', 0, 0);
    EXPECT_TRUE(entrees.contains("Copier")) << entrees.join(", ").toStdString();
    EXPECT_TRUE(entrees.contains("Coller")) << entrees.join(", ").toStdString();

    // Takes the French texts out of the shared application, so that tests run later do not inherit
    // them.
    QCoreApplication::removeTranslator(&traduction);
}
