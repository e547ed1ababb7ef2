/*
 * Holds the texts and tells attached views of each change, by a reset for a whole new list and row
 * by row for a save.
 */
#include "players/lignesfiche.h"

namespace players {

void LignesFiche::remplacer(QStringList lignes) {
    beginResetModel();
    lignes_ = std::move(lignes);
    endResetModel();
}

void LignesFiche::ajouter(const QString& ligne1, const QString& ligne2, const QString& nouvelle) {
    // A first line that is unchanged signals nothing, and one still lacking is appended: from an
    // empty list, rows 0 and 1 are inserted here, then `nouvelle` as row 2.
    for (int i = 0; i < 2; ++i) {
        const QString& texte = i == 0 ? ligne1 : ligne2;
        if (i < lignes_.size() && lignes_[i] != texte) {
            lignes_[i] = texte;
            const QModelIndex ligne = index(i);
            emit dataChanged(ligne, ligne);
        } else if (i >= lignes_.size()) {
            beginInsertRows({}, int(lignes_.size()), int(lignes_.size()));
            lignes_.append(texte);
            endInsertRows();
        }
    }
    beginInsertRows({}, int(lignes_.size()), int(lignes_.size()));
    lignes_.append(nouvelle);
    endInsertRows();
}

int LignesFiche::rowCount(const QModelIndex& parent) const {
    // A valid parent is a line, which has no children.
    return parent.isValid() ? 0 : int(lignes_.size());
}

QVariant LignesFiche::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= lignes_.size() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return lignes_[index.row()];
}

} // namespace players
