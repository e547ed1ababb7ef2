// "Paramètres de la classe", offscreen: each pupil's picture shown in the
// table, changed in its grid, given to the pupils of an imported list, and the
// name cards of the class written as a PDF of eight cards a page.
#include "tests/support/formfixture.h"
#include "ui_tform1.h"
#include "window/apercuimport.h"
#include "window/cartesnoms.h"
#include "window/imageseleves.h"
#include "window/parametresclasse.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// A settings file without an image line: what a pupil who has no picture is compared with.
const QByteArray six("oui\n1\nMaju\n4\n1\n26\n");

// The text of a PDF, its pages split at pdftotext's form feeds.
std::optional<QStringList> pagesDuPdf(const QString& chemin) {
    // No value means that the tool is absent and the test may skip; an empty list means that it
    // failed, and then the page count fails the test.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {chemin, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringList{};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast(); // after the last page's form feed
    return pages;
}

// Three pupils at level 3: Zoé with the cat, Léo with the rocket and Anna with no picture. File
// choices and card writing are replaced in ouvrirTableau, so a test queues its paths in
// fichiersChoisis before it clicks.
class ImagesClasse : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // The files come before the window, whose roster is read from them.
        poser("Zoé", "chat");
        poser("Léo", "fusee");
        poser("Anna", "");
        creerFenetre();
        ouvrir();
    }
    void poser(const QString& nom, const QByteArray& image) {
        eleve(nom, 3);
        // poser("Zoé", "chat") ends the file with "image=chat"; an empty picture writes no such
        // line at all, rather than an empty value.
        ecrireFichier(parametres(nom), image.isEmpty() ? six : six + "image=" + image + "\n");
    }
    static QString parametres(const QString& nom) {
        return QStringLiteral("Eleves/ZRKT1/Param/%1.param").arg(nom);
    }
    // Answers the gate rightly (the fake random gives 13 × 6); imports run at once.
    void ouvrirTableau() {
        // The draws are added to 12 and to 4, so 1 and 2 ask for 13 × 6 = 78, the answer queued
        // below.
        fakes.random.queued = {1, 2};
        fakes.dialogs.answers.push_back(QStringLiteral("78"));
        ui().MenuItem8->trigger();
        // Stops here if the gate stayed closed, before the table is used.
        ASSERT_NE(tableau(), nullptr);
        tableau()->remplacerLanceur(
            [](const std::function<void()>& travail, const std::function<void()>& fini) {
                // The end is told after the work, as with a thread, but before the click that
                // started it returns, so a test can check the result on its next line.
                travail();
                fini();
            });
        // The cards written at once, where the test says.
        tableau()->cartesNoms().remplacerChoix(
            [this](QWidget*, const QString&) -> std::optional<QString> {
                // An empty queue stands for a file choice that was cancelled.
                if (fichiersChoisis.empty())
                    return std::nullopt;
                const QString f = fichiersChoisis.front();
                fichiersChoisis.pop_front();
                return f;
            });
        tableau()->cartesNoms().remplacerEcrivain(
            [](const QString& chemin, const QByteArray& contenu,
               const std::function<void(const QString&)>& fini) {
                QFile f(chemin);
                // An empty text means that the file was written; any other text is the reason it
                // was not.
                fini(f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size()
                         ? QString()
                         : QStringLiteral("refusé"));
            });
    }
    ParametresClasse* tableau() { return form->parametresClasse(); }
    void selectionner(const QStringList& noms) {
        QTableView* t = tableau()->table();
        // Select adds to what is already selected, so the rows of an earlier call have to go
        // first.
        t->clearSelection();
        for (int r = 0; r < t->model()->rowCount(); ++r)
            if (noms.contains(t->model()->index(r, 0).data().toString()))
                t->selectionModel()->select(t->model()->index(r, 0), QItemSelectionModel::Select |
                                                                         QItemSelectionModel::Rows);
    }
    // The picture's key shown in the table beside each name, in the table's order.
    QStringList imagesDuTableau() {
        QStringList images;
        const QAbstractItemModel* m = tableau()->table()->model();
        // The picture is read from a role of the name's cell and not from its text; a pupil
        // without one gives an empty string.
        for (int r = 0; r < m->rowCount(); ++r)
            images << m->index(r, 0).data(game::ModeleClasse::RoleImage).toString();
        return images;
    }
    QIcon iconeDuRoster(const QString& nom) {
        return ui().ComboBox1->itemIcon(ui().ComboBox1->findText(nom));
    }
    // Paths still to be given by the file choice, first in, first out.
    std::deque<QString> fichiersChoisis;
};

} // namespace

TEST_F(ImagesClasse, TheTableShowsEachPicture) {
    ouvrirTableau();
    EXPECT_EQ(imagesDuTableau(), (QStringList{"", "fusee", "chat"})); // Anna, Léo, Zoé
}

TEST_F(ImagesClasse, APictureChosenInTheGridIsSavedAndTheRosterShowsIt) {
    ouvrirTableau();
    selectionner({"Anna"});
    tableau()->boutonImage()->click();
    // The grid stays open once the click returns, which lets the test choose in it and then accept
    // or reject.
    ChoixImage* grille = tableau()->fenetreImage();
    ASSERT_NE(grille, nullptr);
    ASSERT_EQ(grille->grille()->count(), 30);
    EXPECT_EQ(grille->choisie(), QString()) << "Anna has none yet";
    // The grid shows "fusée" with its accent, while the settings file stores the key "fusee".
    const QList<QListWidgetItem*> fusee =
        grille->grille()->findItems(QStringLiteral("fusée"), Qt::MatchExactly);
    ASSERT_EQ(fusee.size(), 1);
    grille->grille()->setCurrentItem(fusee.first());
    grille->accept();

    // The six lines are kept as they were and the picture's line is added after them.
    EXPECT_EQ(lireFichier(parametres("Anna")), six + "image=fusee\n");
    // Anna now has the same rocket as Léo: a picture chosen by hand may be one that is already
    // taken.
    EXPECT_EQ(imagesDuTableau(), (QStringList{"fusee", "fusee", "chat"}));
    EXPECT_FALSE(iconeDuRoster("Anna").isNull()) << "the roster read again";
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty())
        << fakes.dialogs.messages.join('\n').toStdString();

    // Opened again, the grid starts on her picture; cancelled, it changes nothing.
    tableau()->boutonImage()->click();
    ASSERT_NE(tableau()->fenetreImage(), nullptr);
    EXPECT_EQ(tableau()->fenetreImage()->choisie(), QStringLiteral("fusee"));
    tableau()->fenetreImage()->reject();
    EXPECT_EQ(lireFichier(parametres("Anna")), six + "image=fusee\n");
}

TEST_F(ImagesClasse, ImageWithoutOneSinglePupilSaysSoAndOpensNothing) {
    ouvrirTableau();
    for (const QStringList& choisis : {QStringList{}, QStringList{"Anna", "Léo"}}) {
        // Emptied at each turn, so that the count below is that of one click.
        fakes.dialogs.messages.clear();
        selectionner(choisis);
        tableau()->boutonImage()->click();
        EXPECT_EQ(tableau()->fenetreImage(), nullptr);
        ASSERT_EQ(fakes.dialogs.messages.size(), 1);
        EXPECT_EQ(fakes.dialogs.messages[0], choisis.isEmpty()
                                                 ? QStringLiteral("Choisissez d'abord l'élève.")
                                                 : QStringLiteral("Choisissez un seul élève."));
    }
}

// Guards against the pupils of an imported list all getting the same picture,
// or one their class already has.
TEST_F(ImagesClasse, EachPupilOfAnImportedListGetsAPictureOfHerOwn) {
    ecrireFichier("ce1.csv", "Chlo\xC3\xA9\nHugo\nIn\xC3\xA8s\nZo\xC3\xA9\n");
    ouvrirTableau();
    fakes.dialogs.files.push_back(QStringLiteral("ce1.csv"));
    // Importing takes two clicks: the first reads the list and shows the preview, the second
    // registers the names.
    tableau()->boutonImporter()->click();
    tableau()->apercu()->boutonInscrire()->click();

    // Zoé was there already: she keeps her cat; the cat and the rocket are taken.
    EXPECT_EQ(lireFichier(parametres("Chloé")), six + "image=chien\n");
    EXPECT_EQ(lireFichier(parametres("Hugo")), six + "image=lapin\n");
    EXPECT_EQ(lireFichier(parametres("Inès")), six + "image=poisson\n");
    EXPECT_EQ(lireFichier(parametres("Zoé")), six + "image=chat\n");
    EXPECT_EQ(lireFichier(parametres("Anna")), six) << "an old pupil is left as she was";
}

// ---- Name cards ----

TEST_F(ImagesClasse, NineNameCardsMakeTwoPagesWithEveryName) {
    // Six more pupils with the three of SetUp make nine, one more than a page holds. They are
    // written before the table opens, which reads them then.
    for (int i = 1; i <= 6; ++i)
        poser(QStringLiteral("Élève %1").arg(i), "lune");
    ouvrirTableau();
    // With no row selected, the cards are made for the whole class.
    tableau()->table()->clearSelection();
    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("ailleurs/cartes.pdf"));
    // The writer opens the file without making its folder, so the folder has to exist before the
    // click.
    QDir().mkpath(QStringLiteral("ailleurs"));
    fichiersChoisis.push_back(pdf);
    tableau()->boutonCartes()->click();

    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_EQ(fakes.dialogs.messages[0],
              QStringLiteral("Les cartes des noms (9 élèves, 2 pages) sont enregistrées dans "
                             "« %1 ».")
                  .arg(QDir::toNativeSeparators(pdf)));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const std::optional<QStringList> pages = pagesDuPdf(pdf);
    // Without the tool, the message and the presence of the file have been checked all the same.
    if (!pages)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(pages->size(), 2) << pages->join("|").toStdString();
    // In the table's order, eight on the first page.
    QStringList noms{"Anna"};
    // Anna, the six numbered pupils and Léo make the eight of the first page; Zoé, last in the
    // sorted table, is left for the second.
    for (int i = 1; i <= 6; ++i)
        noms << QStringLiteral("Élève %1").arg(i);
    noms << "Léo";
    for (const QString& nom : noms)
        EXPECT_TRUE(pages->at(0).contains(nom)) << nom.toStdString();
    EXPECT_TRUE(pages->at(1).contains(QStringLiteral("Zoé")));
    EXPECT_FALSE(pages->at(1).contains(QStringLiteral("Léo")));
}

TEST_F(ImagesClasse, TheCardsOfThePupilsSelectedOnly) {
    ouvrirTableau();
    // Léo is left out, so his name must be missing from the text further down.
    selectionner({"Zoé", "Anna"});
    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("deux.pdf"));
    fichiersChoisis.push_back(QDir::current().absoluteFilePath(QStringLiteral("deux")));
    tableau()->boutonCartes()->click();
    ASSERT_TRUE(QFileInfo::exists(pdf)) << "the .pdf added to a name without one";
    const std::optional<QStringList> pages = pagesDuPdf(pdf);
    if (!pages)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(pages->size(), 1);
    EXPECT_TRUE(pages->at(0).contains(QStringLiteral("Anna")));
    EXPECT_TRUE(pages->at(0).contains(QStringLiteral("Zoé")));
    EXPECT_FALSE(pages->at(0).contains(QStringLiteral("Léo")));
}

// Guards against a PDF left in the pupils' folder, where it would be listed
// as a pupil, and against a failed write said as a success.
TEST_F(ImagesClasse, CardsAreRefusedInThePupilsFolderAndAFailedWriteIsTold) {
    ouvrirTableau();
    // This folder exists, so the write would succeed: the refusal has to come before the writer is
    // called.
    fichiersChoisis.push_back(QDir::current().absoluteFilePath("Eleves/ZRKT1/cartes.pdf"));
    tableau()->boutonCartes()->click();
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_TRUE(fakes.dialogs.messages[0].startsWith(
        QStringLiteral("Les cartes ne peuvent pas être enregistrées dans le dossier des élèves")))
        << fakes.dialogs.messages[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists("Eleves/ZRKT1/cartes.pdf"));

    fakes.dialogs.messages.clear();
    // This folder is not made, so the writer cannot open the file and gives a reason, which has to
    // reach the box.
    fichiersChoisis.push_back(QDir::current().absoluteFilePath("nulle-part/cartes.pdf"));
    tableau()->boutonCartes()->click();
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_TRUE(fakes.dialogs.messages[0].startsWith(
        QStringLiteral("Les cartes des noms n'ont pas pu être enregistrées")))
        << fakes.dialogs.messages[0].toStdString();

    // Cancelled: nothing said.
    fakes.dialogs.messages.clear();
    // Both queued paths have been taken, so this choice comes back cancelled.
    tableau()->boutonCartes()->click();
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

// The file is written away from the window's thread, which answers meanwhile.
TEST(CartesNomsFichier, IsWrittenOnAThreadOfItsOwnAndToldOnceWritten) {
    // The process number in the name keeps two runs at the same time out of each other's folder.
    QDir dossier(
        QDir::temp().filePath(QStringLiteral("cartes-%1").arg(QCoreApplication::applicationPid())));
    ASSERT_TRUE(dossier.mkpath("."));
    FakeDialogs dialogs;
    QWidget parent;
    // The second argument is the pupils' folder; the PDF goes beside it, where cards are allowed.
    // Declared last, cartes is destroyed before the dialogs and the parent it was given.
    CartesNoms cartes(dialogs, dossier.filePath("Eleves/ZRKT1"), &parent);
    const QString pdf = dossier.filePath("cartes.pdf");
    // Here the file choice alone is replaced: the writer stays the program's own, which is what
    // this test is about.
    cartes.remplacerChoix([&](QWidget*, const QString&) { return std::optional<QString>(pdf); });
    cartes.imprimer({{QStringLiteral("Zoé"), QStringLiteral("chat")}});
    // Still writing when imprimer returns: the call did not wait for the file.
    EXPECT_TRUE(cartes.ecritureEnCours());
    QDeadlineTimer limite(20000);
    // The end of the write reaches this thread through its events, so they have to be processed
    // while waiting. The limit of 20 seconds keeps a write that never ends from hanging the run.
    while (cartes.ecritureEnCours() && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(cartes.ecritureEnCours());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(
        dialogs.messages[0].startsWith(QStringLiteral("Les cartes des noms (1 élève, 1 page)")));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file begins with these four characters.
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    dossier.removeRecursively();
}
