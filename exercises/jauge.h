// The gauge's arithmetic: the colour of its background tick by tick, the
// rectangle of elapsed time, and where the score text goes.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace exercises {

inline constexpr int largeurJauge = 87;
inline constexpr int hauteurJauge = 458;

struct Couleur {
    int r = 0, g = 0, b = 0;
    bool operator==(const Couleur&) const = default;
};

Couleur couleurDepart(); // (0, 255, 250)
// The background colour after tick `tic` (1..100) from the previous one:
// +3 red, -3 green, -2 blue below tick 84, pure red from 84 on.
Couleur couleurApresTic(const Couleur& avant, int tic);
// The background colour when the series has gone `avancement` hundredths of its
// way (0..100): what the ticks give, tick by tick, to a series of 100 ticks.
Couleur couleurA(int avancement);

// Corners of the elapsed-time rectangle: (2, H + 2 - F) and (W - 2, H - 2),
// F = H * tics / 100 rounded down. Normalised; empty when it draws nothing.
QRect rectangleTemps(int largeur, int hauteur, int tics);

// Top-left corners of the shadow and of the black score text for a text of size `texte`.
QPoint positionOmbre(int largeur, int hauteur, QSize texte);
QPoint positionScore(int largeur, int hauteur, QSize texte);

} // namespace exercises
