#include "summary/petitboulier.h"

#include <QPainter>
#include <algorithm>

namespace summary {

void dessinerPetitBoulier(QPainter& p, const QRectF& cadre, const exercises::Tiges& tiges) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bois(120, 72, 30);
    const QColor active(214, 48, 49);
    const QColor repos(200, 200, 200);
    p.setPen(QPen(bois, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cadre.adjusted(1, 1, -1, -1));
    const double haut = cadre.top() + 2, bas = cadre.bottom() - 2;
    // Two upper beads above the bar, five lower ones below, and room to move.
    const double pas = (bas - haut) / 10.0;
    const double barre = haut + 3 * pas;
    p.drawLine(QPointF(cadre.left() + 1, barre), QPointF(cadre.right() - 1, barre));
    const double largeurTige = cadre.width() / 3.0;
    const double rx = std::min(largeurTige * 0.38, pas * 0.9), ry = pas * 0.45;
    for (int t = 0; t < 3; ++t) {
        const int n = std::clamp(tiges[static_cast<size_t>(t)], 0, 15);
        const int hautes = std::min(n / 5, 2), basses = n - 5 * hautes;
        const double x = cadre.left() + largeurTige * (t + 0.5);
        p.setPen(QPen(bois, 1));
        p.drawLine(QPointF(x, haut), QPointF(x, bas));
        p.setPen(QPen(Qt::black, 0.6));
        // Upper beads: those that count touch the bar, the others rest at the top.
        for (int i = 0; i < 2; ++i) {
            const bool compte = i < hautes;
            const double y = compte ? barre - pas * (i + 0.5) : haut + pas * (1 - i + 0.5);
            p.setBrush(compte ? active : repos);
            p.drawEllipse(QPointF(x, y), rx, ry);
        }
        // Lower beads: those that count touch the bar, the others rest at the bottom.
        for (int i = 0; i < 5; ++i) {
            const bool compte = i < basses;
            const double y = compte ? barre + pas * (i + 0.5) : bas - pas * (4 - i + 0.5);
            p.setBrush(compte ? active : repos);
            p.drawEllipse(QPointF(x, y), rx, ry);
        }
    }
    p.restore();
}

QPixmap petitBoulier(const exercises::Tiges& tiges, int largeur, int hauteur) {
    QPixmap image(largeur, hauteur);
    image.fill(Qt::transparent);
    QPainter p(&image);
    dessinerPetitBoulier(p, QRectF(0, 0, largeur, hauteur), tiges);
    return image;
}

} // namespace summary
