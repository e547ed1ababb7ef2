// The draw of the number asked: spread evenly over the level's range, never
// one of the three numbers asked just before.
#pragma once

#include "services/services.h"

#include <array>

namespace exercises {

// The three numbers asked most recently, oldest first. Starts as 0, 0, 0 and
// is kept for the whole run, across series, levels and pupils.
struct DerniersNombres {
    std::array<int, 3> n{0, 0, 0};
    bool contient(int v) const { return v == n[0] || v == n[1] || v == n[2]; }
    void ajouter(int v) { n = {n[1], n[2], v}; }
};

// Draws r over 0..max+1, takes (r + decalage) mod (max + 1), and draws again
// while it is below min or among the last three. Returns -1 (and draws
// nothing) when no number of the range is allowed, so it never loops forever.
int tirerNombre(RandomSource& random, int nombreMin, int nombreMax, int decalageTirage,
                const DerniersNombres& derniers);

} // namespace exercises
