// The mistakes grid of the class summary as a Qt table model: one row per
// pupil, one column per kind of mistake, each cell the share of the pupil's
// answers with it, shaded from white to orange, the count on hover; then the
// "bloqué" flag and the advice.
#pragma once

#include "summary/bilan.h"

#include <QAbstractTableModel>
#include <QColor>

namespace summary {

class GrilleModele : public QAbstractTableModel {
    Q_OBJECT
public:
    // Columns: the pupil, the seven kinds (exercises::erreursRangees), the flag, the advice.
    static constexpr int colonnePrenom = 0;
    static constexpr int premiereErreur = 1;
    static constexpr int colonneBloque = premiereErreur + 7;
    static constexpr int colonneConseil = colonneBloque + 1;

    explicit GrilleModele(QObject* parent = nullptr);
    void setClasse(const QList<BilanEleve>& classe);
    const BilanEleve& eleve(int ligne) const { return classe_.at(ligne); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<BilanEleve> classe_;
};

// White for no mistake, the game's orange (251, 167, 12) from half of the
// answers up, evenly between.
QColor teinteErreur(double part);

} // namespace summary
