#include "exercises/tirage.h"

#include <algorithm>
#include <limits>

namespace exercises {

namespace {

// How many numbers of lo..hi (lo <= hi) are not among the last three.
long long nombresPermis(int lo, int hi, const DerniersNombres& derniers) {
    long long permis = static_cast<long long>(hi) - lo + 1;
    for (int i = 0; i < 3; ++i) {
        const int v = derniers.n[i];
        const bool dejaVu =
            std::find(derniers.n.begin(), derniers.n.begin() + i, v) != derniers.n.begin() + i;
        if (!dejaVu && v >= lo && v <= hi)
            --permis;
    }
    return permis;
}

} // namespace

int tirerNombre(RandomSource& random, int nombreMin, int nombreMax, int decalageTirage,
                const DerniersNombres& derniers) {
    // A draw lands on 0..nombreMax, whatever the shift: nothing else can ever come up.
    // The generator's bound nombreMax + 2 must fit in an int.
    if (nombreMax < 0 || nombreMax > std::numeric_limits<int>::max() - 2)
        return -1;
    const int lo = std::max(nombreMin, 0);
    if (lo > nombreMax || nombresPermis(lo, nombreMax, derniers) == 0)
        return -1;

    const long long modulo = static_cast<long long>(nombreMax) + 1;
    int nombre;
    do {
        const long long r = random.bounded(nombreMax + 2);
        // Wraps into 0..nombreMax even for a negative shift or generator value.
        nombre = static_cast<int>(((r + decalageTirage) % modulo + modulo) % modulo);
    } while (nombre < nombreMin || derniers.contient(nombre));
    return nombre;
}

int tirerNombreRevision(RandomSource& random, int nombreMin, int nombreMax, int decalageTirage,
                        const DerniersNombres& derniers, const QList<int>& aReviser) {
    if (!aReviser.isEmpty() && random.bounded(revisionSur) == 0) {
        QList<int> permis;
        for (int n : aReviser)
            if (n >= std::max(nombreMin, 0) && n <= nombreMax && !derniers.contient(n) &&
                !permis.contains(n))
                permis.append(n);
        if (!permis.isEmpty())
            return permis[random.bounded(static_cast<int>(permis.size()))];
    }
    return tirerNombre(random, nombreMin, nombreMax, decalageTirage, derniers);
}

} // namespace exercises
