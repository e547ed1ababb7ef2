// French names for assistive technology: each bead says its rod, its number,
// its worth and whether it counts; the gauge says the time elapsed and the
// score. The other widgets carry a fixed accessible name set by the window.
#pragma once

#include <QString>

class QWidget;

namespace accessibilite {

// Makes QAccessible ask this module for the beads and the gauge. Idempotent.
void installer();
// The name of a bead widget from its name, number and state code; empty for
// a widget that is not a bead.
QString nomBoule(const QWidget& bead);
// "Temps écoulé : 37 %, score : 12 points."
QString nomJauge(int tics, int score);

} // namespace accessibilite
