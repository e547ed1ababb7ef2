// What the pupil is told about an answer and about a series: where a wrong
// answer is wrong (the rods of the abacus, the digits typed) and the words of
// the end-of-series box. Plain rules over numbers and text, no widget.
#pragma once

#include "exercises/niveaux.h"

#include <QList>
#include <QString>
#include <array>

namespace exercises {

// The wrong answers to one question after which the pupil is shown where the mistake is.
inline constexpr int essaisAvantMarques = 2;

// The rods, in reading order (hundreds, tens, units), whose digit differs from
// the same place of the number asked. `chiffres` are the rods' digits (0..15).
std::array<bool, 3> tigesFausses(int demande, const std::array<int, 3>& chiffres);

// For each character typed, whether it is wrong. Digits are compared place by
// place from the right with the number asked; a digit left of the number's
// first digit is wrong unless it is a leading zero; anything but a digit is wrong.
QList<bool> chiffresFaux(const QString& saisie, int demande);

inline const QString finDeSerie = QStringLiteral("C'est fini pour cette fois.");

// What the series gave: the score, and the next level or the points needed.
// `seuil` points open the next level.
QString bilanSerie(int niveauJoue, int points, int seuil = pointsPourPasser);
// The whole end-of-series box: "C'est fini pour cette fois." and, below, the bilan.
// A series without timer ends on its last question, and the box says so.
QString messageFinSerie(int niveauJoue, int points, int seuil = pointsPourPasser,
                        bool sansChrono = false);

} // namespace exercises
