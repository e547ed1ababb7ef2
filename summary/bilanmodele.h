// The class summary as a Qt table model, and the sorting proxy the window
// puts in front of it: one column per figure, each sortable. Qt Core only.
#pragma once

#include "summary/bilan.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

namespace summary {

enum class Colonne {
    Prenom,
    Niveau,
    Series,
    Derniere,
    Points,
    Meilleur,
    Passes,
    Tendance,
    Temps,
    Seance,
    Remarque,
    Nombre
};

class BilanModele : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        // The value a column sorts by; none for an empty cell.
        RoleTri = Qt::UserRole,
        // The points of the last series (QList<int>, oldest first), for the trend.
        RoleDernieresSeries,
        // False on the row of a record that cannot be read.
        RoleLisible,
        // The pupil's own pass mark (int), drawn under the trend.
        RoleSeuil,
        // True for a pupil stuck at a level: her name stands out in the table.
        RoleBloque,
    };
    // How many series the small trend drawing shows.
    static constexpr int seriesDessinees = 10;

    explicit BilanModele(QObject* parent = nullptr);

    // The time played is counted up to `aujourdhui` (today unless set).
    void setClasse(QList<BilanEleve> classe, QDate aujourdhui = QDate::currentDate());
    const QList<BilanEleve>& classe() const { return classe_; }
    const BilanEleve& eleve(int ligne) const { return classe_.at(ligne); }
    // The row of a pupil by name, or -1.
    int ligneDe(const QString& prenom) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVariant texte(const BilanEleve& e, Colonne c) const;
    QVariant valeurTri(const BilanEleve& e, int ligne, Colonne c) const;
    QVariant bulle(const BilanEleve& e, Colonne c) const;

    // What each cell shows and sorts by, worked out once per reading: the
    // view and the sort ask for them many times.
    struct Cellules {
        QVariant texte[static_cast<int>(Colonne::Nombre)];
        QVariant tri[static_cast<int>(Colonne::Nombre)];
        QList<int> dernieres;
    };

    QList<BilanEleve> classe_;
    QDate aujourdhui_;
    QList<Cellules> cellules_;
    QStringList titres_;
};

// Sorts by RoleTri; empty cells (no series, unreadable record) stay below
// the others in both directions, and equal values keep the roster's order.
class BilanTri : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit BilanTri(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& gauche, const QModelIndex& droite) const override;
};

} // namespace summary
