// The kind of mistake an answer shows, recognised from the answer alone, and
// what the class summary says about each kind. Pure rules, no file, no widget.
//
// An answer is compared with the number asked (1 to 999) digit by digit: the
// asked number's digits are its hundreds, tens and units (0 to 9 each). The
// given answer's digits are
//  - at placing levels, the three rods (hundreds, tens, units), each the value
//    of its beads, 0 to 15;
//  - at writing levels, the hundreds, tens and units of the number typed when
//    it is 0 to 999; a longer number has no digits to compare rod by rod.
// Its written form is its decimal text, with no leading zero; at placing
// levels it has one only when every rod holds 0 to 9 (its digits are then
// the rods').
//
// The kinds, the first that applies:
//  - Juste: the value given is the number asked.
//  - Autre (first, whatever else holds): an empty abacus or 0 typed, or a
//    typed text that is no number.
//  - CinqPourUn: exactly one rod differs; there, the two digits are 4 apart
//    and one of them is 5 or more (an upper bead counted as 1, or a lower bead
//    counted as 5): 7 -> 3, 3 -> 7, 9 -> 0.0.13.
//  - Cinq: exactly one rod differs, by exactly 5 (the upper bead up or down
//    wrongly): 8 -> 3, 12 -> 17.
//  - Inversion: the number asked has two or three digits and the written form
//    holds the same digits, as many times each, in another order: 19 -> 91.
//    A number whose digits are all alike (11, 111) cannot be inverted.
//  - Tige: the written form is the number asked moved one rod up or down, its
//    digits kept: ten times the number asked, or the number asked is ten times
//    the answer: 7 -> 70, 30 -> 3.
//  - Zero: the written forms, once every 0 is taken out, are the same digits
//    in the same order: a zero added or dropped, or the number written as its
//    place values: 19 -> 109, 105 -> 15, 642 -> 60042, 7 -> 700.
//  - Un: exactly one rod differs, by exactly 1 (one bead too many or too
//    few): 14 -> 13, 140 -> 150.
//  - Autre: anything else.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace exercises {

enum class Erreur { Juste, CinqPourUn, Cinq, Inversion, Zero, Tige, Un, Autre };

// Every kind of mistake, in the order of the summary's columns (Juste left out).
inline constexpr std::array<Erreur, 7> erreursRangees{
    Erreur::CinqPourUn, Erreur::Cinq, Erreur::Inversion, Erreur::Zero,
    Erreur::Tige,       Erreur::Un,   Erreur::Autre};

// The three rods of an answer on the abacus, hundreds first, each 0 to 15.
using Tiges = std::array<int, 3>;

// `donne` is the value the abacus shows at placing levels (then `tiges` holds
// its rods), the number typed at writing levels, or -1 when the text typed is
// no number.
Erreur classer(int demande, int donne, std::optional<Tiges> tiges = std::nullopt);

// The name kept in the journal: "juste", "cinq-pour-un", "cinq", "inversion",
// "zero", "tige", "un", "autre".
QString codeErreur(Erreur e);
// The kind a journal name stands for; none for a name it does not know.
std::optional<Erreur> erreurDuCode(QStringView code);
// The column title of the class summary ("Boule de 5 prise pour 1", ...).
QString libelleErreur(Erreur e);
// The advice the summary gives a pupil whose mistakes are mostly of kind `e`.
QString conseilErreur(Erreur e);

} // namespace exercises
