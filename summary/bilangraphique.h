// A pupil's series drawn with Qt Charts, and the small trend drawing of the
// table and of the printed class sheet.
#pragma once

#include "summary/bilan.h"

#include <QList>
#include <QRectF>

class QChart;
class QChartView;
class QObject;
class QPainter;
class QStandardItemModel;
class QTableView;

namespace summary {

// At most this many series are drawn: the most recent ones, the title says so.
inline constexpr qsizetype seriesDessineesMax = 1000;

// Points of each series in order, the pupil's pass mark as a dashed line and the
// level of each series on a second axis; dates along the bottom.
QChart* creerGraphique(const BilanEleve& eleve);

// What the chart shows, as a table a screen reader reads: one row a series
// drawn, its number, date, level and points, oldest first.
QStandardItemModel* tableauGraphique(const BilanEleve& eleve, QObject* parent = nullptr);
// Gives `vue`, which shows `eleve`'s chart, that table for a screen reader:
// a table view laid in its corner, seen by nobody (one pixel, fully
// transparent) but reached with Tab and read cell by cell. Made at the first
// call, filled again at each.
void joindreTableau(QChartView* vue, const BilanEleve& eleve);
// The table `joindreTableau` gave `vue`; nullptr before.
QTableView* tableauDe(const QChartView* vue);

// The points of the last series as a small line over a faint line at the
// pupil's pass mark `seuil`.
void dessinerTendance(QPainter& p, const QRectF& cadre, const QList<int>& points, int seuil);

} // namespace summary
