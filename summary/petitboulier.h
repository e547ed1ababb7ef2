// A small abacus drawn from its rods' counts, for the class summary's list of
// a pupil's wrong answers: three rods, hundreds first; on each, the upper
// beads (worth 5) that count pushed down to the bar, the lower beads (worth
// 1) that count pushed up to it.
#pragma once

#include "exercises/erreurs.h"

#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

namespace summary {

// Big enough to count the beads: 12 pixels a bead, up and down the rod
// (ten steps: two upper beads, the bar's room, five lower beads, room to move).
inline constexpr int pixelsParBoule = 12;
inline constexpr QSize tailleLisible(84, 10 * pixelsParBoule + 4);

// Draws in `cadre`; each count 0 to 15 (two upper beads, five lower ones).
void dessinerPetitBoulier(QPainter& p, const QRectF& cadre, const exercises::Tiges& tiges);
// The same as a picture of `largeur` × `hauteur` pixels on a transparent ground.
QPixmap petitBoulier(const exercises::Tiges& tiges, int largeur = 60, int hauteur = 60);

} // namespace summary
