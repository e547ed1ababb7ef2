// A main window built with recording fakes, in a fresh empty working
// directory (with the user's settings), for the tests that drive the game
// through its window.
#pragma once

#include "tests/support/dossiertravail.h"
#include "tests/support/fakes.h"
#include "window/resourcetable.h"
#include "window/tform1.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

class FormFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the window (FormCreate runs); call again after preparing files.
    void creerFenetre();
    // The window built and shown.
    void ouvrir();
    Ui::TForm1& ui();
    // A pupil's record file as registration writes it, at the given level.
    void eleve(const QString& nom, int niveau);
    // Picks `nom` in the roster, as the pupil would.
    void choisir(const QString& nom);
    // Zoé at `niveau` chosen, "Jouer" pressed: the ready screen.
    void pret(int niveau);
    // The start picture (once its moment has passed) and the validation picture clicked.
    void commencer();
    void valider();
    // The words of the level's instruction screen, or of the end-of-series
    // screen, while it is shown; empty otherwise.
    QString consigneMontree() const;
    QString finMontree() const;
    // Writes a file below the working directory, creating its folders.
    void ecrireFichier(const QString& chemin, const QByteArray& contenu);
    QByteArray lireFichier(const QString& chemin) const;
    // The pupil's record file, as "./Eleves/ZRKT1/<nom>".
    static QString fiche(const QString& nom);

    static const ResourceTable& ressources();

    FakeServices fakes;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<DossierTravail> dossier;
};
