// The window "Paramètres de la classe": every pupil in one sortable table;
// the rows selected get the value chosen below for one column, saved at once.
// Beside the settings, the pupils themselves: renamed, archived (and back from
// the archives), or registered from a class list, on a thread of its own with
// a progress bar and "Annuler".
#pragma once

#include "game/annulationimport.h"
#include "game/modeleclasse.h"
#include "window/apercuimport.h"
#include "window/archivesclasse.h"
#include "window/donneeseleves.h"
#include "window/donneesfenetre.h"
#include "window/imageseleves.h"
#include "window/nouvelleannee.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class CartesNoms;
class Dialogs;
class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QVBoxLayout;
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

    // How the work of an import or of its undoing is run; `fini` is then
    // called on the window's thread. By default on a thread of its own; a
    // test may run it at once.
    using Lanceur = std::function<void(const std::function<void()>& travail,
                                       const std::function<void()>& fini)>;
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
    // Between the list read and "Inscrire": what it will register.
    ApercuImport* apercu() const { return apercu_; }
    // "Annuler cette importation", shown while the class keeps a last import.
    QPushButton* boutonAnnulerImportation() const { return annulerImportation_; }
    QLabel* texteDerniereImportation() const { return texteDerniere_; }
    // How a pupil is erased by "Annuler cette importation".
    void remplacerEffacement(game::Effacement effacement) { effacement_ = std::move(effacement); }

    // ---- Pupils' data (window/donneeseleves.h) ----
    QPushButton* boutonEffacer() const { return effacer_; }
    ConservationJournal* conservation() const { return conservation_; }
    // How the erase and the keeping time reach the disk; a test may run them at once.
    void remplacerLanceurDisque(LanceurDisque lanceur) { lanceurDisque_ = std::move(lanceur); }
    // "Effacer…": the one pupil selected erased wholly, after a confirmation.
    void effacer();
    QPushButton* boutonDonnees() const { return donnees_; }
    // How her sheet is made as PDF for "Exporter ses données…" (the class summary's).
    void remplacerFeuilleEleve(FenetreDonneesEleve::Feuille feuille) {
        feuille_ = std::move(feuille);
    }
    // "Données…": the one pupil selected, her files and "Exporter ses données…".
    void donnees();
    FenetreDonneesEleve* fenetreDonnees() const { return fenetreDonnees_; }
    QPushButton* boutonNouvelleAnnee() const { return nouvelleAnnee_; }
    // How the class summary is written for "Nouvelle année scolaire…".
    void remplacerEcrireBilan(NouvelleAnnee::EcrireBilan ecrire) {
        ecrireBilan_ = std::move(ecrire);
    }
    // "Nouvelle année scolaire…".
    void ouvrirNouvelleAnnee();
    NouvelleAnnee* fenetreNouvelleAnnee() const { return fenetreNouvelleAnnee_; }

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
    // "Annuler cette importation": its pupils who have not played yet erased,
    // away from the window's thread; a box tells what was done.
    void annulerImportation();
    // Closing during an import stops it first; the box comes, then the window closes.
    void reject() override;

    // ---- Pictures and name cards (parametresclasse_images.cpp) ----
    QPushButton* boutonImage() const { return image_; }
    QPushButton* boutonCartes() const { return cartes_; }
    // "Image…", while it is open.
    ChoixImage* fenetreImage() const { return fenetreImage_; }
    CartesNoms& cartesNoms() { return *cartesNoms_; }
    // "Image…": the grid of pictures for the one pupil selected; her choice saved at once.
    void choisirImage();
    // "Cartes des noms…": the cards of the pupils selected, or of the whole class, in a PDF.
    void imprimerCartes();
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
    void lancerSurUnFil(const std::function<void()>& travail, const std::function<void()>& fini);
    // The list read: refused, empty, or shown for the teacher to confirm.
    void listeLue();
    void confirmerImport();
    void abandonnerImport();
    void finirImport();
    // The line of the last import, shown when the class keeps one.
    void montrerDerniereImportation();
    // The buttons that change the class, off while an import runs.
    void activerOperations(bool actif);
    // Columns as wide as their contents, a long name's cut short.
    void ajusterColonnes();
    void colonneChoisie();
    // The list of values named by the setting chosen and the pupils selected.
    void nommerValeurs();
    // The pupils of the selected rows, in the table's order.
    QStringList elevesChoisis() const;
    // The table read again, `nom`'s row selected when given.
    void recharger(const QString& nom = QString());
    void tailleInitiale();
    void ajouterImages(QBoxLayout* tout, players::DepotClasse& classe);
    void ajouterDonneesEleves(QHBoxLayout* eleves, QVBoxLayout* tout);
    // The line that says who is chosen, and the value list on their value.
    void suivreSelection();
    void selectionChangee();

    Dialogs& dialogs_;
    game::ModeleClasse* modele_;
    QSortFilterProxyModel* tri_;
    QTableView* table_;
    QComboBox* colonne_;
    QComboBox* valeur_;
    // "Valeur :", the value list's buddy, named as that list for a screen reader.
    QLabel* titreValeur_ = nullptr;
    QPushButton* appliquer_;
    QPushButton* renommer_;
    QPushButton* archiver_;
    QPushButton* archives_;
    QPushButton* importer_;
    QWidget* importEnCours_;
    QLabel* texteImport_;
    QProgressBar* barreImport_;
    QPushButton* annulerImport_;
    ApercuImport* apercu_;
    QWidget* derniere_;
    QLabel* texteDerniere_;
    QPushButton* annulerImportation_;
    game::Effacement effacement_;
    bool annulationEnCours_ = false;
    QPointer<ArchivesClasse> fenetreArchives_;
    Lanceur lanceur_;
    std::unique_ptr<game::ImportClasse> import_;
    QString fichierImport_;
    QThread* fil_ = nullptr;
    bool fermerApresImport_ = false;
    QPushButton* image_ = nullptr;
    QPushButton* cartes_ = nullptr;
    QPointer<ChoixImage> fenetreImage_;
    CartesNoms* cartesNoms_ = nullptr;
    LanceurDisque lanceurDisque_;
    QPushButton* effacer_ = nullptr;
    ConservationJournal* conservation_ = nullptr;
    QPushButton* donnees_ = nullptr;
    FenetreDonneesEleve::Feuille feuille_;
    QPointer<FenetreDonneesEleve> fenetreDonnees_;
    QPushButton* nouvelleAnnee_ = nullptr;
    NouvelleAnnee::EcrireBilan ecrireBilan_;
    QPointer<NouvelleAnnee> fenetreNouvelleAnnee_;
    QLabel* choixTexte_ = nullptr;
};
