// The window "Paramètres de la classe": every pupil in one sortable table;
// the rows selected get the value chosen below for one column, saved at once.
// Beside the settings, the pupils themselves: renamed, archived (and back from
// the archives), or registered from a class list, on a thread of its own with
// a progress bar and "Annuler".
#pragma once

#include "game/modeleclasse.h"
#include "window/archivesclasse.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class Dialogs;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QThread;

class ParametresClasse : public QDialog {
    Q_OBJECT
public:
    ParametresClasse(Dialogs& dialogs, players::DepotClasse& classe, QWidget* parent = nullptr);
    // Closed during an import (the program ending): waits for the import to
    // stop after its group of names, since it works on the class folder.
    ~ParametresClasse() override;

    // How an import's work is run; `fini` is then called on the window's
    // thread. By default on a thread of its own; a test may run it at once.
    using Lanceur =
        std::function<void(game::ImportClasse& travail, const std::function<void()>& fini)>;
    void remplacerLanceur(Lanceur lanceur) { lanceur_ = std::move(lanceur); }

    game::ModeleClasse& modele() { return *modele_; }
    QTableView* table() const { return table_; }
    QComboBox* colonne() const { return colonne_; }
    QComboBox* valeur() const { return valeur_; }
    QPushButton* boutonAppliquer() const { return appliquer_; }
    QPushButton* boutonRenommer() const { return renommer_; }
    QPushButton* boutonArchiver() const { return archiver_; }
    QPushButton* boutonArchives() const { return archives_; }
    QPushButton* boutonImporter() const { return importer_; }
    // "Élèves archivés", once opened.
    ArchivesClasse* fenetreArchives() const { return fenetreArchives_; }
    // While an import runs: its progress and its "Annuler".
    QProgressBar* barreImport() const { return barreImport_; }
    QPushButton* boutonAnnulerImport() const { return annulerImport_; }
    bool importEnCours() const { return import_ != nullptr; }

    // The value chosen for the column chosen, to every selected pupil; a box
    // tells what could not be saved.
    void appliquer();
    // "Renommer…": the one pupil selected gets the name asked.
    void renommer();
    // "Archiver": the pupils selected go to the archives; a box tells what was done.
    void archiver();
    // "Élèves archivés…": the archives, with "Restaurer".
    void ouvrirArchives();
    // "Importer une liste…": each name of the file chosen registered, away
    // from the window's thread; a box tells how it went.
    void importer();
    // "Annuler" during an import: the names not begun are left.
    void annulerImport();
    // Closing during an import stops it first; the box comes, then the window closes.
    void reject() override;

    // The table read again with `nom`'s row chosen and in sight (the summary's
    // pupil when it opens this window).
    void choisirEleve(const QString& nom);
    // Text and rows as large as the play area would be on a screen of that
    // free area (window/echelleecran.h); done when the window opens.
    void appliquerEchelle(QSize ecran);

signals:
    // Pupils were renamed, archived, restored or registered: the roster is out of date.
    void classeChangee();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void lancerSurUnFil(game::ImportClasse& travail, const std::function<void()>& fini);
    void finirImport();
    // The buttons that change the class, off while an import runs.
    void activerOperations(bool actif);
    // Columns as wide as their contents, a long name's cut short.
    void ajusterColonnes();
    void colonneChoisie();
    // The pupils of the selected rows, in the table's order.
    QStringList elevesChoisis() const;
    // The table read again, `nom`'s row selected when given.
    void recharger(const QString& nom = QString());
    void tailleInitiale();
    // The line that says who is chosen, and the value list on their value.
    void suivreSelection();
    void selectionChangee();

    Dialogs& dialogs_;
    game::ModeleClasse* modele_;
    QSortFilterProxyModel* tri_;
    QTableView* table_;
    QComboBox* colonne_;
    QComboBox* valeur_;
    QPushButton* appliquer_;
    QPushButton* renommer_;
    QPushButton* archiver_;
    QPushButton* archives_;
    QPushButton* importer_;
    QWidget* importEnCours_;
    QLabel* texteImport_;
    QProgressBar* barreImport_;
    QPushButton* annulerImport_;
    QPointer<ArchivesClasse> fenetreArchives_;
    Lanceur lanceur_;
    std::unique_ptr<game::ImportClasse> import_;
    QString fichierImport_;
    QThread* fil_ = nullptr;
    bool fermerApresImport_ = false;
    QLabel* choixTexte_ = nullptr;
};
