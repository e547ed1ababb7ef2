#include "window/marquestiges.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Wider than a bead (90 pixels), so that the halo shows on both sides of the beads.
constexpr int largeurHalo = 124;
constexpr int marge = 10; // from the widget's top and bottom edges
constexpr int rayon = 40;

} // namespace

MarquesTiges::MarquesTiges(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setObjectName(QStringLiteral("MarquesTiges"));
}

QColor MarquesTiges::couleurHalo() {
    return QColor(255, 120, 40);
}

void MarquesTiges::marquer(std::vector<int> centres) {
    centres_ = std::move(centres);
    setVisible(!centres_.empty());
    update();
}

void MarquesTiges::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = couleurHalo();
    for (int x : centres_) {
        const QRectF r(x - largeurHalo / 2.0, marge, largeurHalo, height() - 2 * marge);
        // A warm glow fading outwards, then a bright rim and a light veil inside.
        for (int k = 4; k >= 1; --k) {
            QColor lueur = c;
            lueur.setAlpha(34);
            p.setPen(QPen(lueur, 6.0 * k));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r, rayon, rayon);
        }
        QColor voile = c;
        voile.setAlpha(60);
        QColor bord = c;
        bord.setAlpha(230);
        p.setPen(QPen(bord, 5));
        p.setBrush(voile);
        p.drawRoundedRect(r, rayon, rayon);
    }
}
