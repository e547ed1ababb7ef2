/*
 * Holds the fixed table of levels and the two functions that lead to it. A level number is first
 * brought into 1..24 and then shifted by one to index the table, so a lookup lands on a row
 * whatever number comes in.
 */
#include "exercises/niveaux.h"

#include <algorithm>

namespace exercises {

namespace {
constexpr Exercice P = Exercice::Placer;
constexpr Exercice E = Exercice::Ecrire;
} // namespace

// clang-format off
const std::array<LigneNiveau, nbNiveaux> tableNiveaux{{
    // mode: P place the beads, E write the number (exercises/typesexercice.cpp)
    // min  max  mode valeur tic (ms)
    {1,   9,   P, true,  1137}, // 1
    {1,   9,   E, true,  1137}, // 2
    {1,  19,   P, true,  1337}, // 3
    {1,  19,   E, true,  1337}, // 4
    {1,   9,   P, false, 1137}, // 5
    {1,   9,   E, false, 1137}, // 6
    {1,  19,   P, false, 1337}, // 7
    {1,  19,   E, false, 1337}, // 8
    {1,  59,   P, true,  1237}, // 9
    {1,  59,   E, true,  1237}, // 10
    {1,  99,   P, true,  1437}, // 11
    {1,  99,   E, true,  1437}, // 12
    {1,  59,   P, false, 1237}, // 13
    {1,  59,   E, false, 1237}, // 14
    {1,  99,   P, false, 1437}, // 15
    {1,  99,   E, false, 1437}, // 16
    {1, 599,   P, true,  1337}, // 17
    {1, 599,   E, true,  1337}, // 18
    {1, 999,   P, true,  1537}, // 19
    {1, 999,   E, true,  1537}, // 20
    {1, 599,   P, false, 1337}, // 21
    {1, 599,   E, false, 1337}, // 22
    {1, 999,   P, false, 1537}, // 23
    {1, 999,   E, false, 1537}, // 24
}};
// clang-format on

int niveauJouable(int niveau) {
    // Level 0 gives 1 and level 30 gives 24; a level already in 1..24 comes back unchanged.
    return std::clamp(niveau, 1, nbNiveaux);
}

const LigneNiveau& ligneNiveau(int niveauJoue) {
    // Clamping here as well keeps the index in 0..23 for a raw stored level: level 1 reads row 0,
    // level 40 reads row 23.
    return tableNiveaux[niveauJouable(niveauJoue) - 1];
}

} // namespace exercises
