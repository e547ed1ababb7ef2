/*
 * Serves a copy of the class to Qt views, one row per pupil, working out each cell when it is
 * asked for. setClasse() swaps the whole list. data() and headerData() deal with the name, flag
 * and advice columns first, so that what remains is a kind of mistake. Its share comes from the
 * pupil's grille and its shade from teinteErreur().
 */
#include "summary/grillemodele.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace summary {

GrilleModele::GrilleModele(QObject* parent) : QAbstractTableModel(parent) {}

// The reset makes attached views drop their indexes and selection, so a row that should stay
// chosen has to be chosen again afterwards.
void GrilleModele::setClasse(const QList<BilanEleve>& classe) {
    beginResetModel();
    classe_ = classe;
    endResetModel();
}

int GrilleModele::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(classe_.size());
}

int GrilleModele::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colonneConseil + 1;
}

QColor teinteErreur(double part) {
    // The full colour is reached at a share of 0.5. A share of 0.25 gives t = 0.5 and the colour
    // (253, 211, 134).
    const double t = std::clamp(part * 2.0, 0.0, 1.0);
    const auto vers = [t](int fin) { return static_cast<int>(std::lround(255 + (fin - 255) * t)); };
    return QColor(vers(251), vers(167), vers(12));
}

QVariant GrilleModele::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= classe_.size())
        return {};
    const BilanEleve& e = classe_.at(index.row());
    const int c = index.column();
    if (c == colonnePrenom)
        return role == Qt::DisplayRole ? QVariant(e.prenom) : QVariant();
    if (c == colonneConseil)
        return role == Qt::DisplayRole ? QVariant(e.grille.conseil()) : QVariant();
    if (c == colonneBloque) {
        if (role == Qt::DisplayRole)
            return e.bloque() ? QStringLiteral("bloqué") : QString();
        // The last series is read only once bloque() has answered true.
        if (role == Qt::ToolTipRole && e.bloque())
            return QStringLiteral("Trois séries de suite sous %1 points au niveau %2")
                .arg(seuilReussite(e))
                .arg(e.series.last().niveau);
        return {};
    }
    // Columns 1 to 7 become indexes 0 to 6.
    const exercises::Erreur k = exercises::erreursRangees[static_cast<size_t>(c - premiereErreur)];
    const std::optional<double> part = e.grille.part(k);
    switch (role) {
    case Qt::DisplayRole:
        // Without answers the cell stays empty, which tells this pupil from one who answered
        // without this mistake and shows "0 %".
        return part ? QStringLiteral("%1 %").arg(std::lround(*part * 100)) : QString();
    case Qt::BackgroundRole:
        return part ? teinteErreur(*part) : QColor(Qt::white);
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ToolTipRole:
        if (!part)
            return QStringLiteral("Aucune réponse dans le journal");
        return QStringLiteral("%1 : %2 sur %3")
            .arg(
                exercises::libelleErreur(k),
                nombreDe(e.grille.nombre(k), QStringLiteral("réponse"), QStringLiteral("réponses")))
            .arg(e.grille.reponses);
    case Qt::UserRole:
        // The unrounded share, for code that needs the number and not the text.
        return part ? QVariant(*part) : QVariant();
    default:
        return {};
    }
}

QVariant GrilleModele::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers stay with the base class, which numbers them from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == colonnePrenom)
        return QStringLiteral("Prénom");
    if (section == colonneConseil)
        return QStringLiteral("Conseil");
    if (section == colonneBloque)
        return QStringLiteral("Bloqué");
    return exercises::libelleErreur(
        exercises::erreursRangees[static_cast<size_t>(section - premiereErreur)]);
}

} // namespace summary
