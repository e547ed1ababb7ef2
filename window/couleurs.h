// The colours of the play area in one place: the gauge's, and those of an
// answer judged (the field, the value box, the wrong digits).
#pragma once

#include <QColor>

namespace couleurs {

// The gauge: its frame, the time elapsed and its edge, the score and its shadow.
inline const QColor aqua(0, 255, 255);
inline const QColor citron(0, 255, 0);
inline const QColor rouge(255, 0, 0);
inline const QColor gris(128, 128, 128);
inline const QColor noir(0, 0, 0);

// An answer: the field at rest and when right (the gauge's green), a wrong
// answer's orange, the value box at rest.
inline const QColor blanc(255, 255, 255);
inline const QColor juste = citron;
inline const QColor orange(251, 167, 12);
inline const QColor fondBoiteValeur(0xDF, 0xFF, 0xFF);
// A wrong digit typed: red on white, apart from the navy digits on the orange field.
inline const QColor rougeChiffre(208, 0, 0);

} // namespace couleurs
