// The journal through the main window: each judged answer of the chosen pupil
// goes to her journal at once, with its kind; a journal that cannot be
// written is said once per series and stops neither the game nor the save.
#include "game/ouvrierdisque.h"
#include "players/journal.h"
#include "players/stockage.h"
#include "tests/support/formfixture.h"
#include "tests/support/gestes.h"
#include "tests/support/verrouailleurs.h"
#include "ui_tform1.h"
#include "window/picturebutton.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using exercises::Erreur;

namespace {

const QString zoe = QStringLiteral("Zoé");

class JournalFenetre : public FormFixture {
protected:
    // Zoé at `niveau`, the start picture clicked; the draw gives `n` first.
    void commencerAvec(int niveau, int n) {
        fakes.random.queued = {n};
        pret(niveau);
        commencer();
        ASSERT_EQ(form->etat().nombreCible, n);
    }
    void placer(int n) {
        for (const QString& boule : gestes::boulesPour(n))
            QTest::mouseClick(form->trouverComme<PictureButton>(boule), Qt::LeftButton);
    }
    void taper(const QString& texte) {
        ui().Edit1->setText(texte);
        QTest::keyClick(ui().Edit1, Qt::Key_Return);
    }
    QList<players::LigneJournal> journal() { return players::lireJournalDe(zoe); }
    void finirSerie() {
        for (int i = 0; i < exercises::ticsParSerie; ++i)
            form->Timer2Timer();
    }
};

TEST_F(JournalFenetre, EachPlacedAnswerIsKeptAtOnceWithItsRodsAndKind) {
    commencerAvec(1, 7);
    fakes.clock.secs += 2;
    valider(); // the abacus at rest
    ASSERT_EQ(journal().size(), 1);
    EXPECT_EQ(journal()[0].erreur, Erreur::Autre);
    EXPECT_EQ(journal()[0].dixiemes, 20);

    fakes.clock.secs += 2;
    placer(3);
    valider();
    const QList<players::LigneJournal> lignes = journal();
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes[1].erreur, Erreur::CinqPourUn);
    EXPECT_EQ(lignes[1].tiges, (exercises::Tiges{0, 0, 3}));
    EXPECT_EQ(lignes[1].donne, 3);
    EXPECT_EQ(lignes[1].demande, 7);
    EXPECT_EQ(lignes[1].niveau, 1);
    EXPECT_EQ(lignes[1].dixiemes, 40);
    EXPECT_TRUE(fakes.dialogs.messages.filter(QStringLiteral("Journal")).isEmpty());
}

// The window with the program's own disk worker, its thread and all.
class JournalFenetreOuvrier : public JournalFenetre {
protected:
    void SetUp() override {
        JournalFenetre::SetUp();
        fakes.disque = &ouvrier;
    }
    void TearDown() override {
        form.reset(); // before the worker it writes through
        JournalFenetre::TearDown();
    }
    game::OuvrierDisque ouvrier;
};

// Guards against the window waiting for another copy's lock (8 s for each
// answer before): the answers' journal lines and the series' save are the
// disk worker's, so the pupil answers and sees her result at once, and both
// are written once the lock is let go.
TEST_F(JournalFenetreOuvrier, ALockHeldElsewhereNeverStopsTheWindow) {
    commencerAvec(1, 7);
    // Another copy of this machine, running, holds Zoé's lock.
    const QString jeton = players::dossierTravail() + QStringLiteral("Zoé.verrou.excl");
    ASSERT_TRUE(poserVerrouAilleurs(jeton));

    QElapsedTimer chrono;
    chrono.start();
    placer(7);
    valider();
    valider(); // the next number, the abacus at rest: a wrong answer
    finirSerie();
    EXPECT_LT(chrono.elapsed(), 4000);
    EXPECT_FALSE(finMontree().isEmpty());
    EXPECT_TRUE(journal().isEmpty());

    ASSERT_TRUE(QFile::remove(jeton));
    ouvrier.finish();
    QCoreApplication::processEvents();
    EXPECT_EQ(journal().size(), 2);
    EXPECT_TRUE(lireFichier(fiche(zoe)).contains("Niveau 1 : 1 point"))
        << lireFichier(fiche(zoe)).toStdString();
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty())
        << fakes.dialogs.messages.join('\n').toStdString();
}

TEST_F(JournalFenetre, TypedAnswersAreKeptButAnEmptyFieldIsNotAnAnswer) {
    commencerAvec(4, 19);
    taper(QString());
    taper(QStringLiteral("91"));
    taper(QStringLiteral("19"));
    const QList<players::LigneJournal> lignes = journal();
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes[0].erreur, Erreur::Inversion);
    EXPECT_EQ(lignes[0].donne, 91);
    EXPECT_EQ(lignes[0].tiges, std::nullopt);
    EXPECT_EQ(lignes[1].erreur, Erreur::Juste);
}

} // namespace
