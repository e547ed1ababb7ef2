#include "exercises/jauge.h"

#include <algorithm>
#include <cstdlib>

namespace exercises {

namespace {

constexpr int premierTicRouge = 84;

// Division rounded down (toward minus infinity), also for a negative numerator.
int diviserVersLeBas(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

Couleur couleurDepart() {
    return {0, 255, 250};
}

Couleur couleurApresTic(const Couleur& avant, int tic) {
    if (tic >= premierTicRouge)
        return {255, 0, 0};
    return {avant.r + 3, avant.g - 3, avant.b - 2};
}

Couleur couleurA(int avancement) {
    if (avancement >= premierTicRouge)
        return {255, 0, 0};
    const int a = std::max(0, avancement);
    const Couleur d = couleurDepart();
    return {d.r + 3 * a, d.g - 3 * a, d.b - 2 * a};
}

QRect rectangleTemps(int largeur, int hauteur, int tics) {
    const int remplie = diviserVersLeBas(hauteur * tics, 100);
    const int x1 = 2, y1 = hauteur + 2 - remplie;
    const int x2 = largeur - 2, y2 = hauteur - 2;
    // The rectangle covers the pixels from its smaller corner up to, not including, the larger.
    return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

QPoint positionScore(int largeur, int hauteur, QSize texte) {
    return QPoint((largeur - texte.width()) / 2, (hauteur - texte.height()) / 2);
}

QPoint positionOmbre(int largeur, int hauteur, QSize texte) {
    return positionScore(largeur, hauteur, texte) - QPoint(5, 3);
}

} // namespace exercises
