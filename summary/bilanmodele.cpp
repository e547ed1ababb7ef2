/*
 * Turns a list of pupil records into the cells of a table and puts its rows in order. `setClasse`
 * works out what each cell shows and sorts by, and `data` then hands these out by role. `classe_`
 * and `cellules_` run in parallel, indexed by the same row, so they are replaced together inside
 * one model reset. `BilanTri` reads only the sort values, where an invalid variant stands for an
 * empty cell. Tooltips are not stored: `bulle` makes them when asked.
 */
#include "summary/bilanmodele.h"

#include <QLocale>

namespace summary {

namespace {

QString date(const QDate& jour) {
    return jour.toString(QStringLiteral("dd/MM/yyyy"));
}

QString listeNiveaux(const QList<int>& niveaux) {
    QStringList textes;
    for (int n : niveaux)
        textes << QString::number(n);
    return textes.join(QStringLiteral(", "));
}

} // namespace

BilanModele::BilanModele(QObject* parent)
    : QAbstractTableModel(parent), titres_(titresColonnes()) {}

// The date must be stored before the loop, since `texte` and `valeurTri` read `aujourdhui_` for
// the time played. To count up to another day, the whole class has to be set again.
void BilanModele::setClasse(QList<BilanEleve> classe, QDate aujourdhui) {
    beginResetModel();
    classe_ = std::move(classe);
    aujourdhui_ = aujourdhui;
    cellules_.clear();
    cellules_.reserve(classe_.size());
    for (qsizetype i = 0; i < classe_.size(); ++i) {
        const BilanEleve& e = classe_[i];
        Cellules c;
        for (int col = 0; col < static_cast<int>(Colonne::Nombre); ++col) {
            c.texte[col] = texte(e, static_cast<Colonne>(col));
            c.tri[col] = valeurTri(e, static_cast<int>(i), static_cast<Colonne>(col));
        }
        // With 14 series and 10 drawn, `debut` is 4 and series 4 to 13 are kept. With 6 series the
        // difference is -4, which the signed type allows and `max` brings back to 0.
        const qsizetype debut = std::max<qsizetype>(0, e.series.size() - seriesDessinees);
        for (qsizetype s = debut; s < e.series.size(); ++s)
            c.dernieres << e.series[s].points;
        cellules_.append(std::move(c));
    }
    endResetModel();
}

// Gives a row of this model, not of the sorted view. The name must match exactly, and the first
// one found wins if two pupils share it.
int BilanModele::ligneDe(const QString& prenom) const {
    for (qsizetype i = 0; i < classe_.size(); ++i)
        if (classe_[i].prenom == prenom)
            return static_cast<int>(i);
    return -1;
}

int BilanModele::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(classe_.size());
}

int BilanModele::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Colonne::Nombre);
}

QVariant BilanModele::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < titres_.size())
        return titres_[section];
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole) {
        switch (static_cast<Colonne>(section)) {
        case Colonne::Tendance:
            return explicationTendance();
        case Colonne::Temps:
            return QStringLiteral("Le temps passé en séries ces %1 derniers jours, aujourd'hui "
                                  "compris.")
                .arg(joursTempsDeJeu);
        case Colonne::Seance:
            return QStringLiteral("Le dernier jour joué et le temps passé en séries ce jour-là.");
        case Colonne::Remarque:
            return QStringLiteral("« Bloqué au niveau N » : trois séries de suite sous les points "
                                  "pour passer. Cliquez ici pour voir ces élèves en premier.");
        default:
            break;
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

// The name and the remark are answered before the test on `lisible`, so an unreadable record still
// has both. Its other cells stay empty.
QVariant BilanModele::texte(const BilanEleve& e, Colonne c) const {
    if (c == Colonne::Prenom)
        return e.prenom;
    if (c == Colonne::Remarque)
        return e.remarque();
    if (!e.lisible())
        return {};
    const std::optional<Resultat> derniere = e.derniere();
    switch (c) {
    case Colonne::Niveau:
        return QString::number(e.niveau);
    case Colonne::Series:
        return QString::number(e.seriesJouees());
    case Colonne::Derniere:
        return derniere ? date(derniere->date) : QString();
    case Colonne::Points:
        return derniere ? QString::number(derniere->points) : QString();
    case Colonne::Meilleur: {
        const std::optional<int> m = e.meilleurScore();
        return m ? QString::number(*m) : QString();
    }
    case Colonne::Passes:
        return QString::number(e.niveauxPasses().size());
    case Colonne::Tendance: {
        const std::optional<double> t = e.tendance();
        return t ? nombreSigne(*t) : QString();
    }
    case Colonne::Temps:
        return e.temps.isEmpty() ? QString() : texteTempsDeJeu(e.tempsDeJeu(aujourdhui_));
    case Colonne::Seance: {
        const auto s = e.derniereSeance();
        return s ? texteSeance(*s) : QString();
    }
    default:
        return {};
    }
}

// Figures are returned as numbers and dates, not as their text: 9 must sort before 10, while "10"
// comes before "9" as text. The cases must leave a cell invalid where it has nothing to show, or
// `BilanTri` would rank it among the real values.
QVariant BilanModele::valeurTri(const BilanEleve& e, int ligne, Colonne c) const {
    // The rows come in the roster's order: the row number sorts names the same way.
    if (c == Colonne::Prenom)
        return ligne;
    // A pupil stuck at level 3 gets "0 03" and one at level 12 gets "0 12", so the padding keeps
    // text order equal to level order up to 99. Another remark starts with "1 " and falls after
    // them; no remark gives no value.
    if (c == Colonne::Remarque) {
        // Stuck pupils first, the lowest level first, then the other remarks.
        if (e.lisible() && e.bloque())
            return QStringLiteral("0 %1").arg(e.series.last().niveau, 2, 10, QLatin1Char('0'));
        return e.remarque().isEmpty() ? QVariant() : QVariant(QStringLiteral("1 ") + e.remarque());
    }
    if (!e.lisible())
        return {};
    const std::optional<Resultat> derniere = e.derniere();
    switch (c) {
    case Colonne::Niveau:
        return e.niveau;
    case Colonne::Series:
        return static_cast<int>(e.seriesJouees());
    case Colonne::Derniere:
        return derniere ? QVariant(derniere->date) : QVariant();
    case Colonne::Points:
        return derniere ? QVariant(derniere->points) : QVariant();
    case Colonne::Meilleur: {
        const std::optional<int> m = e.meilleurScore();
        return m ? QVariant(*m) : QVariant();
    }
    case Colonne::Passes:
        return static_cast<int>(e.niveauxPasses().size());
    case Colonne::Tendance: {
        const std::optional<double> t = e.tendance();
        return t ? QVariant(*t) : QVariant();
    }
    case Colonne::Temps:
        return e.temps.isEmpty() ? QVariant() : QVariant(e.tempsDeJeu(aujourdhui_));
    // Sorts by the start of the last entry in `temps`, which is finer than the day.
    case Colonne::Seance:
        return e.temps.isEmpty() ? QVariant() : QVariant(e.temps.last().debut);
    default:
        return {};
    }
}

// On an unreadable record every column answers with the reason it could not be read.
QVariant BilanModele::bulle(const BilanEleve& e, Colonne c) const {
    if (!e.lisible())
        return e.raison;
    switch (c) {
    case Colonne::Prenom:
        if (e.bloque())
            return QStringLiteral("Bloqué au niveau %1 : trois séries de suite sous %2 points.")
                .arg(e.series.last().niveau)
                .arg(seuilReussite(e));
        return {};
    case Colonne::Passes: {
        const QList<int> passes = e.niveauxPasses();
        if (passes.isEmpty())
            return QStringLiteral("Aucun niveau passé (%1 points dans une série).")
                .arg(seuilReussite(e));
        return (passes.size() == 1 ? QStringLiteral("Niveau passé : ")
                                   : QStringLiteral("Niveaux passés : ")) +
               listeNiveaux(passes) + QLatin1Char('.');
    }
    case Colonne::Tendance: {
        const std::optional<double> t = e.tendance();
        if (!t)
            return QStringLiteral("Il faut au moins deux séries pour une tendance.");
        // The sentence names the number of series really counted: a pupil with 3 series reads 3,
        // even if `seriesTendance` is larger.
        const qsizetype n = std::min<qsizetype>(e.series.size(), seriesTendance);
        QString mot = motTendance(*t);
        // Writes into the first letter, so `motTendance` has to return a word that is not empty.
        mot[0] = mot[0].toUpper();
        return QStringLiteral("%1 : %2 %3 par série sur les %4 dernières séries.")
            .arg(mot, nombreSigne(*t),
                 motPourValeur(*t, QStringLiteral("point"), QStringLiteral("points")))
            .arg(n);
    }
    case Colonne::Remarque:
        // Ten lines at most, to keep the tooltip short when much of a record is unknown.
        if (!e.lignesInconnues.isEmpty())
            return QStringLiteral("Lignes non reconnues :\n") +
                   e.lignesInconnues.mid(0, 10).join(QLatin1Char('\n'));
        return {};
    default:
        return {};
    }
}

QVariant BilanModele::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= classe_.size() || index.column() >= columnCount())
        return {};
    const BilanEleve& e = classe_[index.row()];
    const auto c = static_cast<Colonne>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return cellules_[index.row()].texte[index.column()];
    case Qt::ToolTipRole:
        return bulle(e, c);
    case Qt::TextAlignmentRole:
        if (c == Colonne::Prenom || c == Colonne::Remarque)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    case RoleTri:
        return cellules_[index.row()].tri[index.column()];
    case RoleDernieresSeries:
        return QVariant::fromValue(cellules_[index.row()].dernieres);
    case RoleLisible:
        return e.lisible();
    case RoleSeuil:
        return seuilReussite(e);
    case RoleBloque:
        // `lisible` is tested first, so a row is never both unreadable and stuck. The window's
        // delegate relies on this when it picks a colour.
        return e.lisible() && e.bloque();
    default:
        return {};
    }
}

BilanTri::BilanTri(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(BilanModele::RoleTri);
}

// For a descending sort the proxy calls this with the two cells swapped, which is why the answer
// for an empty cell depends on the sort order.
bool BilanTri::lessThan(const QModelIndex& gauche, const QModelIndex& droite) const {
    const QVariant a = gauche.data(sortRole());
    const QVariant b = droite.data(sortRole());
    if (!a.isValid() || !b.isValid()) {
        // Two empty cells count as equal. Answering true both ways round would break the ordering
        // the sort needs.
        if (a.isValid() == b.isValid())
            return false;
        // An empty cell is "greater" when ascending and "smaller" when
        // descending, so that it ends up last either way.
        return sortOrder() == Qt::AscendingOrder ? !b.isValid() : !a.isValid();
    }
    // Text follows the language's rules, so accented letters fall in their usual place. The other
    // values in a column share one type, which `QVariant::compare` needs to rank them.
    if (a.typeId() == QMetaType::QString)
        return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

} // namespace summary
