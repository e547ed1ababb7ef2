/*
 * Turns the lines of a pupil's record into ready-made rows of text, each with a passed flag. Any
 * change in the followed model, or a new pass mark, runs relire(), which rebuilds all the rows
 * inside a model reset; data() then only reads them. The followed model is held by plain pointer
 * and read again on each rebuild, so it has to stay alive as long as seuil() may be called.
 */
#include "window/progreseleve.h"

#include "exercises/niveaux.h"
#include "players/lignesfiche.h"
#include "players/resultat.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace {

// A gold star, or the same room left empty, so that every row's text starts
// at the same place.
QPixmap etoile(bool pleine) {
    const int cote = 40;
    QPixmap image(cote, cote);
    // A new pixmap's content is undefined, so it is cleared even when no star follows.
    image.fill(Qt::transparent);
    if (!pleine)
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath chemin;
    // The star reaches 19 pixels up but only about 15 down, so a centre one pixel low balances it:
    // it spans y = 2 to about 36 out of 40.
    const QPointF centre(cote / 2.0, cote / 2.0 + 1);
    // Ten points 36° apart, alternately at radius 19 and 8. The first is at -90°, which is upwards
    // since y grows downwards: (20, 2).
    for (int i = 0; i < 10; ++i) {
        const qreal rayon = i % 2 == 0 ? cote / 2.0 - 1 : cote / 5.0;
        const qreal angle = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF point = centre + QPointF(rayon * std::cos(angle), rayon * std::sin(angle));
        if (i == 0)
            chemin.moveTo(point);
        else
            chemin.lineTo(point);
    }
    chemin.closeSubpath();
    p.setPen(QPen(QColor(0xA0, 0x6A, 0x00), 1.5));
    p.setBrush(QColor(0xFF, 0xC8, 0x00));
    p.drawPath(chemin);
    return image;
}

// French keeps the singular for zero: "0 point", "1 point", "2 points".
QString points(int n) {
    return n < 2 ? QStringLiteral("%1 point").arg(n) : QStringLiteral("%1 points").arg(n);
}

} // namespace

ProgresEleve::ProgresEleve(const players::LignesFiche* lignes, QObject* parent)
    : QAbstractListModel(parent), lignes_(lignes), etoilePleine_(etoile(true)),
      etoileVide_(etoile(false)) {
    connect(lignes, &QAbstractItemModel::modelReset, this, &ProgresEleve::relire);
    connect(lignes, &QAbstractItemModel::layoutChanged, this, &ProgresEleve::relire);
    connect(lignes, &QAbstractItemModel::rowsInserted, this, &ProgresEleve::relire);
    connect(lignes, &QAbstractItemModel::rowsRemoved, this, &ProgresEleve::relire);
    connect(lignes, &QAbstractItemModel::dataChanged, this, &ProgresEleve::relire);
    // The signals only tell of later changes, so what the record already holds is read here.
    relire();
}

QString ProgresEleve::dateEnMots(const QDate& date) {
    // Fixed to French, so that the day and month do not follow the system's language.
    const QLocale francais(QLocale::French);
    const QString jour = date.day() == 1 ? QStringLiteral("1er") : QString::number(date.day());
    return francais.dayName(date.dayOfWeek()) + QLatin1Char(' ') + jour + QLatin1Char(' ') +
           francais.monthName(date.month());
}

void ProgresEleve::seuil(int points) {
    // A reset makes views drop their selection, so an unchanged mark causes none.
    if (points == seuil_)
        return;
    seuil_ = points;
    relire();
}

void ProgresEleve::relire() {
    // `rangs_` may only change between this call and endResetModel(), or views would keep indexes
    // to rows that are gone.
    beginResetModel();
    rangs_.clear();
    const QStringList& lignes = lignes_->lignes();
    if (!lignes.isEmpty()) {
        bool lu = false;
        // The second line holds the level. When it is missing or not a number, `lu` stays false
        // and no level row is added.
        const int niveau = lignes.size() > 1 ? lignes[1].trimmed().toInt(&lu) : 0;
        // A level above the last one means that all are passed.
        if (lu && niveau > exercises::nbNiveaux)
            rangs_.append(
                {QStringLiteral("Tu as réussi\nles %1 niveaux !").arg(exercises::nbNiveaux), true});
        else if (lu)
            rangs_.append({QStringLiteral("Tu joues\nau niveau %1.").arg(niveau), false});
        QList<Ligne> series;
        for (qsizetype i = 2; i < lignes.size(); ++i) {
            const std::optional<players::Resultat> r = players::analyserResultat(lignes[i]);
            if (!r)
                continue; // the header, or a line written by hand that is not a result
            // Judged by the present mark, not one kept with the result, so changing the mark can
            // give or take away stars on past series.
            const bool reussie = exercises::seriePassee(r->points, seuil_);
            // Prepending reverses the record: results A, B, C become rows C, B, A.
            series.prepend(
                {dateEnMots(r->date) + QLatin1Char('\n') +
                     QStringLiteral("niveau %1 : %2").arg(r->niveau).arg(points(r->points)),
                 reussie});
        }
        // A record with lines but no result gets this row, while an empty record gives no row at
        // all.
        if (series.isEmpty())
            rangs_.append({QStringLiteral("Tu n'as pas encore\njoué de série."), false});
        rangs_ += series;
    }
    endResetModel();
}

int ProgresEleve::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rangs_.size());
}

QVariant ProgresEleve::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rangs_.size())
        return {};
    const Ligne& l = rangs_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return l.texte;
    case Qt::AccessibleTextRole:
        // replace() works in place, so it is applied to a copy and the stored text keeps its line
        // break.
        return QString(l.texte).replace(QLatin1Char('\n'), QLatin1Char(' ')) +
               (l.reussie && index.row() > 0 ? QStringLiteral(", réussie") : QString());
    case Qt::DecorationRole:
        return l.reussie ? etoilePleine_ : etoileVide_;
    case RoleReussie:
        return l.reussie;
    default:
        return {};
    }
}
