// A pupil's series drawn with Qt Charts, and the small trend drawing of the
// table and of the printed class sheet.
#pragma once

#include "summary/bilan.h"

#include <QList>
#include <QRectF>

class QChart;
class QPainter;

namespace summary {

// At most this many series are drawn: the most recent ones, the title says so.
inline constexpr qsizetype seriesDessineesMax = 1000;

// Points of each series in order, the pupil's pass mark as a dashed line and the
// level of each series on a second axis; dates along the bottom.
QChart* creerGraphique(const BilanEleve& eleve);

// The points of the last series as a small line over a faint line at the
// pupil's pass mark `seuil`.
void dessinerTendance(QPainter& p, const QRectF& cadre, const QList<int>& points, int seuil);

} // namespace summary
