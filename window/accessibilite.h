// French names for assistive technology: each bead says its rod, its number,
// its worth and whether it counts; the gauge says the time elapsed and the
// score. The other widgets carry a fixed accessible name set by the window.
#pragma once

#include <QString>

class QWidget;

namespace accessibilite {

// Makes QAccessible ask this module for the beads and the gauge. Idempotent.
void installer();
// The property that makes a picture a bead: the rod it stands on (an
// abacus::Tige); its tag is its number on that rod.
inline constexpr char proprieteTige[] = "tigeDeLaBoule";
// The bead's state (an abacus::Etat), as the game's model gives it; the
// window sets it whenever the bead moves.
inline constexpr char proprieteEtat[] = "etatDeLaBoule";
// The name of a bead widget from its rod, its number and its state; empty
// for a widget that is not a bead.
QString nomBoule(const QWidget& bead);
// "Temps écoulé : 37 %, score : 12 points."
QString nomJauge(int tics, int score);

} // namespace accessibilite
