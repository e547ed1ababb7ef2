// The window "Paramètres de la classe": every pupil in one sortable table;
// the rows selected get the value chosen below for one column, saved at once.
// Beside the settings, the pupils themselves: renamed, archived (and back from
// the archives), or registered from a class list.
#pragma once

#include "game/modeleclasse.h"
#include "window/archivesclasse.h"

#include <QDialog>
#include <QPointer>

class Dialogs;
class QComboBox;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

class ParametresClasse : public QDialog {
    Q_OBJECT
public:
    ParametresClasse(Dialogs& dialogs, players::DepotClasse& classe, QWidget* parent = nullptr);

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

    // The value chosen for the column chosen, to every selected pupil; a box
    // tells what could not be saved.
    void appliquer();
    // "Renommer…": the one pupil selected gets the name asked.
    void renommer();
    // "Archiver": the pupils selected go to the archives; a box tells what was done.
    void archiver();
    // "Élèves archivés…": the archives, with "Restaurer".
    void ouvrirArchives();
    // "Importer une liste…": each name of the file chosen registered; a box tells how it went.
    void importer();

signals:
    // Pupils were renamed, archived, restored or registered: the roster is out of date.
    void classeChangee();

private:
    // Columns as wide as their contents, a long name's cut short.
    void ajusterColonnes();
    void colonneChoisie();
    // The pupils of the selected rows, in the table's order.
    QStringList elevesChoisis() const;
    // The table read again, `nom`'s row selected when given.
    void recharger(const QString& nom = QString());
    void tailleInitiale();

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
    QPointer<ArchivesClasse> fenetreArchives_;
};
