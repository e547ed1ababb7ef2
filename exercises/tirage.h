// The draw of the number asked: spread evenly over the level's range, never
// one of the three numbers asked just before.
#pragma once

#include "services/services.h"

#include <QList>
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

// One question in `revisionSur` is a revision, when the pupil revises her mistakes.
inline constexpr int revisionSur = 3;

// The draw with "Révision des erreurs" on: one draw of the generator over
// 0..revisionSur-1 first; on 0, the number is one of `aReviser` (the numbers
// the pupil answered wrongly in her last series at this level) that lies in
// min..max and is not among the last three, each as likely, with a second
// draw over their count. Otherwise, or when none of them is allowed, the
// ordinary draw above.
int tirerNombreRevision(RandomSource& random, int nombreMin, int nombreMax, int decalageTirage,
                        const DerniersNombres& derniers, const QList<int>& aReviser);

} // namespace exercises
