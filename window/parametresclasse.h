// The window "Paramètres de la classe": every pupil in one sortable table;
// the rows selected get the value chosen below for one column, saved at once.
#pragma once

#include "window/modeleclasse.h"

#include <QDialog>

class Dialogs;
class QComboBox;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

class ParametresClasse : public QDialog {
    Q_OBJECT
public:
    ParametresClasse(Dialogs& dialogs, QWidget* parent = nullptr);

    ModeleClasse& modele() { return *modele_; }
    QTableView* table() const { return table_; }
    QComboBox* colonne() const { return colonne_; }
    QComboBox* valeur() const { return valeur_; }
    QPushButton* boutonAppliquer() const { return appliquer_; }

    // The value chosen for the column chosen, to every selected pupil; a box
    // tells what could not be saved.
    void appliquer();

private:
    void colonneChoisie();

    Dialogs& dialogs_;
    ModeleClasse* modele_;
    QSortFilterProxyModel* tri_;
    QTableView* table_;
    QComboBox* colonne_;
    QComboBox* valeur_;
    QPushButton* appliquer_;
};
