// The "Bilan de la classe" window: every pupil in a sortable table, the chart
// of the pupil chosen, the table exported as CSV and the sheets printed.
// It only reads the records.
#pragma once

#include "services/services.h"
#include "summary/bilanmodele.h"
#include "summary/grillemodele.h"

#include <QWidget>
#include <functional>
#include <memory>

class QChartView;
class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QTableView;
class QTimer;

namespace summary {

// The file and print dialogs of the window, behind an interface so that tests
// answer them without blocking.
class BilanDialogues {
public:
    virtual ~BilanDialogues() = default;
    // The CSV file to write, proposed as `proposition`; empty when cancelled.
    virtual QString fichierExport(QWidget* parent, const QString& proposition) = 0;
    // Lets the teacher choose a printer or a PDF file; false when cancelled.
    virtual bool choisirImprimante(QWidget* parent, QPrinter& imprimante) = 0;
};

class QtBilanDialogues : public BilanDialogues {
public:
    QString fichierExport(QWidget* parent, const QString& proposition) override;
    bool choisirImprimante(QWidget* parent, QPrinter& imprimante) override;
};

class BilanWindow : public QWidget {
    Q_OBJECT
public:
    // `dialogs` tells the teacher when a file cannot be written; `clock` dates the sheets.
    BilanWindow(Dialogs& dialogs, const Clock& clock, QWidget* parent = nullptr);
    ~BilanWindow() override;

    // Tests put their own answers in place of the file and print dialogs.
    void setDialogues(BilanDialogues& dialogues) { dialogues_ = &dialogues; }

    // Reads every record again; the pupil chosen stays chosen.
    void actualiser();
    // The class's files changed: read again once the events of the moment are
    // handled (a change for thirty pupils reads the class once), and only while
    // the window shows; a hidden window reads them when it is opened again.
    void aRelire();
    // "Paramètres de la classe…" opens the game's settings table through
    // `ouvrir`, over this window and on the pupil chosen; without it the
    // button is hidden.
    void setParametres(OuvrirParametres ouvrir);
    QPushButton* boutonParametres() const { return parametres_; }
    // Shows the pupil's chart; an unknown name clears the choice.
    void choisir(const QString& prenom);
    QString eleveChoisi() const;

    // "Exporter…": true once the file is written.
    bool exporter();
    // "Imprimer…": the class sheet, or the chosen pupil's sheet with the chart.
    bool imprimerClasse();
    bool imprimerEleve();

    // The class in the order the table shows it: the sort chosen on screen,
    // which the exports and the printed sheet follow.
    QList<BilanEleve> classeTriee() const;
    // The window's size on a screen's free area: wide enough for every column
    // of the table when the screen allows it.
    QSize tailleOuverture(const QRect& ecran) const;
    // Text and rows as large as the play area would be on a screen of that
    // free area (window/echelleecran.h); done when the window opens.
    void appliquerEchelle(QSize ecran);
    qreal echelle() const { return echelle_; }

    BilanModele& modele() { return modele_; }
    BilanTri& tri() { return tri_; }
    QTableView* table() const { return table_; }
    QChartView* graphique() const { return graphique_; }
    QLabel* detail() const { return detail_; }
    // The mistakes grid, and the chosen pupil's recent wrong answers and times.
    GrilleModele& grille() { return grilleModele_; }
    QTableView* tableGrille() const { return grille_; }
    QLabel* fautes() const { return fautes_; }
    // The recent wrong answers, newest first, each beside a small abacus of the rods given.
    QListWidget* listeFautes() const { return listeFautes_; }

private:
    void montrerEleve(int ligne);
    // The pupil's row of the mistakes grid chosen and scrolled into sight.
    void suivreDansGrille(const QString& prenom);
    void montrerFautes(const BilanEleve& e);
    void poserSpans();
    bool imprimer(bool classe);

    Dialogs& dialogs_;
    const Clock& clock_;
    std::unique_ptr<QtBilanDialogues> dialoguesQt_;
    BilanDialogues* dialogues_;
    BilanModele modele_;
    BilanTri tri_;
    QTableView* table_ = nullptr;
    GrilleModele grilleModele_;
    QTableView* grille_ = nullptr;
    QLabel* fautes_ = nullptr;
    QListWidget* listeFautes_ = nullptr;
    QLabel* resume_ = nullptr;
    QLabel* detail_ = nullptr;
    QChartView* graphique_ = nullptr;
    QPushButton* imprimer_ = nullptr;
    QPushButton* parametres_ = nullptr;
    OuvrirParametres ouvrirParametres_;
    QTimer* relecture_ = nullptr;
    QString choisi_;
    qreal echelle_ = 1.0;
};

} // namespace summary
