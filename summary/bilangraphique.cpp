/*
 * Draws a pupil's series in three forms: a full chart with a points scale and a level scale, a
 * small trend line painted straight into a frame, and a table holding the chart's figures for
 * assistive tools. The chart, its title and the table all cut the history through the same helper,
 * so they describe the same series. The table is hung invisibly on the chart view and found again
 * by its object name, which lets a later call refill it rather than add a second one. The trend
 * line stands apart and works only from the points and threshold it is handed.
 */
#include "summary/bilangraphique.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsOpacityEffect>
#include <QHeaderView>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace summary {

namespace {

const QColor bleuPoints(0x1f, 0x5f, 0xa8);
const QColor rougeSeuil(0xc6, 0x28, 0x28);
const QColor vertNiveau(0x2e, 0x8b, 0x57);

// At most this many dates under the chart, so that they never overlap.
constexpr int datesMax = 8;
// Beyond this many series the points are drawn as a line only.
constexpr qsizetype pointsVisiblesMax = 60;

// Top of the points axis, rounded up to a multiple of 5 so that ticks every 5 points end exactly
// on it. With a threshold of 20 and no series above 29, m is 29 and (29 + 4) / 5 * 5 gives 30.
// Starting from seuil + 9 keeps the threshold line below the top even when there are no series.
int maxPoints(const QList<Resultat>& series, int seuil) {
    int m = seuil + 9;
    for (const Resultat& r : series)
        m = std::max(m, r.points);
    return (m + 4) / 5 * 5;
}

// The series the chart draws: the most recent ones of a long history.
QList<Resultat> seriesDessinees(const BilanEleve& eleve) {
    // The start is clamped to 0, so a history shorter than the limit is returned whole.
    return eleve.series.mid(std::max<qsizetype>(0, eleve.series.size() - seriesDessineesMax));
}

// The chart's title: whose points, and how many of them are drawn.
QString creerTitre(const BilanEleve& eleve) {
    const qsizetype toutes = eleve.series.size();
    const qsizetype n = seriesDessinees(eleve).size();
    const QLocale francais(QLocale::French);
    // Tested before the count, so that an unreadable record holding no series is not announced as
    // a pupil who has never played.
    if (!eleve.lisible())
        return QStringLiteral("La fiche de %1 ne peut pas être lue.").arg(eleve.prenom);
    if (n == 0)
        return QStringLiteral("%1 n'a encore joué aucune série.").arg(eleve.prenom);
    if (n < toutes)
        return QStringLiteral("%1 : points des %2 dernières séries (sur %3)")
            .arg(eleve.prenom, francais.toString(n), francais.toString(toutes));
    return QStringLiteral("%1 : points de chaque série").arg(eleve.prenom);
}

} // namespace

// The chart is returned without a parent, so the caller must take ownership; the series and axes
// added below then belong to it. An empty history still gives a valid chart, with its threshold
// line and both scales.
QChart* creerGraphique(const BilanEleve& eleve) {
    auto* graphique = new QChart;
    graphique->setBackgroundRoundness(0);
    graphique->legend()->setAlignment(Qt::AlignBottom);
    QFont titre = graphique->titleFont();
    titre.setPointSizeF(11);
    titre.setBold(true);
    graphique->setTitleFont(titre);

    // Only the most recent series of a long history: the chart is a few hundred
    // pixels wide, and Qt Charts lays out every point again at each repaint.
    const qsizetype toutes = eleve.series.size();
    const QList<Resultat> series = seriesDessinees(eleve);
    const qsizetype n = series.size();
    const QLocale francais(QLocale::French);
    graphique->setTitle(creerTitre(eleve));

    auto* points = new QLineSeries;
    points->setName(QStringLiteral("Points de la série"));
    points->setPen(QPen(bleuPoints, 2.5));
    points->setPointsVisible(n <= pointsVisiblesMax);
    const int aPasser = seuilReussite(eleve);
    auto* seuil = new QLineSeries;
    seuil->setName(QStringLiteral("%1 points : niveau suivant").arg(aPasser));
    QPen pointille(rougeSeuil, 1.8, Qt::DashLine);
    seuil->setPen(pointille);
    auto* niveaux = new QLineSeries;
    niveaux->setName(QStringLiteral("Niveau de la série (axe de droite)"));
    niveaux->setPen(QPen(vertNiveau, 2));

    QList<QPointF> p, nv;
    p.reserve(n);
    nv.reserve(2 * n);
    for (qsizetype i = 0; i < n; ++i) {
        const double x = static_cast<double>(i + 1);
        // Series are placed at x = 1, 2, 3 and so on, evenly spaced whatever the time between
        // their dates.
        p.append({x, static_cast<double>(series[i].points)});
        // A step for each series: the level holds from one half-way point to the next.
        nv.append({x - 0.5, static_cast<double>(series[i].niveau)});
        // Two points per series make a staircase: levels 3 then 4 give (0.5, 3), (1.5, 3), (1.5,
        // 4), (2.5, 4), with the rise drawn at x = 1.5.
        nv.append({x + 0.5, static_cast<double>(series[i].niveau)});
    }
    points->replace(p);
    niveaux->replace(nv);
    // Counting at least one series keeps the range at 0.5 to 1.5 for an empty history, so the axis
    // and threshold line never have zero width.
    const double fin = static_cast<double>(std::max<qsizetype>(n, 1)) + 0.5;
    seuil->append(0.5, aPasser);
    seuil->append(fin, aPasser);

    graphique->addSeries(points);
    graphique->addSeries(seuil);
    graphique->addSeries(niveaux);

    auto* axeX = new QCategoryAxis;
    axeX->setRange(0.5, fin);
    axeX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    if (n < toutes)
        axeX->setTitleText(QStringLiteral("Les %1 dernières séries, de la plus ancienne à la plus "
                                          "récente ; les %2 plus anciennes ne sont pas dessinées")
                               .arg(francais.toString(n), francais.toString(toutes - n)));
    else if (n > 0)
        axeX->setTitleText(QStringLiteral("Séries, de la plus ancienne à la plus récente"));
    axeX->setGridLineVisible(false);
    if (n > 0) {
        // Division rounded up, which caps the labels at datesMax: 60 series give (60 + 7) / 8 = 8,
        // so indexes 0, 8, up to 56 are labelled, eight in all.
        const qsizetype pas = std::max<qsizetype>(1, (n + datesMax - 1) / datesMax);
        QSet<QString> dejaMises;
        for (qsizetype i = 0; i < n; i += pas) {
            const QString date = series[i].date.toString(QStringLiteral("d/M/yy"));
            // A category axis needs unique labels, so a day sampled twice is labelled only at its
            // first sampled series.
            if (dejaMises.contains(date))
                continue;
            dejaMises.insert(date);
            axeX->append(date, static_cast<double>(i + 1));
        }
    }
    auto* axePoints = new QValueAxis;
    axePoints->setRange(0, maxPoints(series, aPasser));
    // One tick every 5 points, both ends included: a top of 30 gives 7 ticks, all on whole numbers
    // as the "%d" format needs.
    axePoints->setTickCount(maxPoints(series, aPasser) / 5 + 1);
    axePoints->setLabelFormat(QStringLiteral("%d"));
    axePoints->setTitleText(QStringLiteral("Points"));
    auto* axeNiveau = new QValueAxis;
    axeNiveau->setRange(0, 25);
    axeNiveau->setTickCount(6);
    axeNiveau->setLabelFormat(QStringLiteral("%d"));
    axeNiveau->setTitleText(QStringLiteral("Niveau"));
    axeNiveau->setGridLineVisible(false);
    axeNiveau->setLabelsColor(vertNiveau);
    axeNiveau->setTitleBrush(vertNiveau);

    // Series and axes must both be in the chart before attachAxis can link them. The points and
    // the threshold share the left scale, while the levels use the right one.
    graphique->addAxis(axeX, Qt::AlignBottom);
    graphique->addAxis(axePoints, Qt::AlignLeft);
    graphique->addAxis(axeNiveau, Qt::AlignRight);
    for (QLineSeries* s : {points, seuil})
        for (QAbstractAxis* a : std::initializer_list<QAbstractAxis*>{axeX, axePoints})
            s->attachAxis(a);
    niveaux->attachAxis(axeX);
    niveaux->attachAxis(axeNiveau);
    return graphique;
}

// Needs two points or more: the step between them divides by the count less one. The painter's
// state is restored on the way out.
void dessinerTendance(QPainter& p, const QRectF& cadre, const QList<int>& points, int seuil) {
    if (points.size() < 2)
        return;
    int haut = seuil + 9;
    for (int v : points)
        haut = std::max(haut, v);
    // Painter coordinates grow downwards, so values are measured up from the bottom: with haut at
    // 29 in a frame 58 high, 20 points lie 40 above it.
    const auto y = [&](double v) { return cadre.bottom() - v / haut * cadre.height(); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double epaisseur = std::max(1.0, cadre.height() / 14);
    p.setPen(QPen(QColor(0xe0, 0x9a, 0x9a), epaisseur / 2, Qt::DashLine));
    p.drawLine(QPointF(cadre.left(), y(seuil)), QPointF(cadre.right(), y(seuil)));
    QPainterPath chemin;
    const double pas = cadre.width() / static_cast<double>(points.size() - 1);
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF pt(cadre.left() + pas * static_cast<double>(i), y(points[i]));
        if (i == 0)
            chemin.moveTo(pt);
        else
            chemin.lineTo(pt);
    }
    p.setPen(QPen(bleuPoints, epaisseur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chemin);
    // The dot is centred on the frame's right edge, so half of it spills beyond; the caller needs
    // some margin there.
    const QPointF dernier(cadre.right(), y(points.last()));
    p.setBrush(exercises::seriePassee(points.last(), seuil) ? vertNiveau : bleuPoints);
    p.setPen(Qt::NoPen);
    p.drawEllipse(dernier, epaisseur * 1.4, epaisseur * 1.4);
    p.restore();
}

QStandardItemModel* tableauGraphique(const BilanEleve& eleve, QObject* parent) {
    const QList<Resultat> series = seriesDessinees(eleve);
    // Number of older series left out, so rows keep their rank in the whole history: with 130
    // series of which 100 are drawn, the first row reads 31.
    const qsizetype premier = eleve.series.size() - series.size();
    auto* modele = new QStandardItemModel(int(series.size()), 4, parent);
    modele->setHorizontalHeaderLabels({QStringLiteral("Série"), QStringLiteral("Date"),
                                       QStringLiteral("Niveau"), QStringLiteral("Points")});
    const QLocale francais(QLocale::French);
    for (qsizetype i = 0; i < series.size(); ++i) {
        const Resultat& r = series[i];
        const int ligne = int(i);
        modele->setItem(ligne, 0, new QStandardItem(QString::number(premier + i + 1)));
        modele->setItem(ligne, 1,
                        new QStandardItem(francais.toString(r.date, QLocale::LongFormat)));
        modele->setItem(ligne, 2, new QStandardItem(QString::number(r.niveau)));
        modele->setItem(ligne, 3, new QStandardItem(QString::number(r.points)));
    }
    return modele;
}

namespace {
const QString nomTableau = QStringLiteral("tableauGraphique");
}

// Null until joindreTableau has run on this view.
QTableView* tableauDe(const QChartView* vue) {
    return vue->findChild<QTableView*>(nomTableau, Qt::FindDirectChildrenOnly);
}

void joindreTableau(QChartView* vue, const BilanEleve& eleve) {
    QTableView* table = tableauDe(vue);
    if (!table) {
        table = new QTableView(vue);
        table->setObjectName(nomTableau);
        // Kept shown at one pixel rather than hidden, because a hidden widget cannot take the
        // keyboard focus.
        table->setGeometry(0, 0, 1, 1);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Tab then leaves the table instead of stepping through its cells.
        table->setTabKeyNavigation(false);
        table->setFocusPolicy(Qt::TabFocus);
        table->verticalHeader()->hide();
        // Fully transparent: the chart is what the eye reads.
        auto* transparent = new QGraphicsOpacityEffect(table);
        transparent->setOpacity(0.0);
        table->setGraphicsEffect(transparent);
        table->show();
    }
    // A view does not own its model, and the old one would otherwise live on as a child of the
    // table. It is deleted only after the swap, so the view never points to a destroyed model; on
    // the first call it is null and the delete does nothing.
    QAbstractItemModel* ancien = table->model();
    table->setModel(tableauGraphique(eleve, table));
    delete ancien;
    const QString titre = creerTitre(eleve);
    table->setAccessibleName(QStringLiteral("%1, en tableau").arg(titre));
    table->setAccessibleDescription(
        QStringLiteral("%1 points pour passer au niveau suivant.").arg(seuilReussite(eleve)));
}

} // namespace summary
