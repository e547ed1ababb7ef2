// The abacus pictures (frame and bead) and the publisher's logo built on the same motif.
#include "paint.h"
#include "pictures.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

const QColor kBarColour(0x86, 0xd8, 0xd2);  // light blue-green tubes of the frame
const QColor kRodColour(0xb4, 0xd4, 0x2a);  // yellow-green rods
const QColor kBeadColour(0xd8, 0x1c, 0xb8); // magenta beads

// A straight tube between two parallel edges; horizontal when wider than tall.
void paintTube(QPainter& p, const QRectF& r, const QColor& base) {
    const bool horizontal = r.width() >= r.height();
    QLinearGradient g = horizontal ? QLinearGradient(r.topLeft(), r.bottomLeft())
                                   : QLinearGradient(r.topLeft(), r.topRight());
    g.setStops(tubeStops(base));
    p.fillRect(r, g);
}

// A quarter of a bent tube: the ring between radii inner and outer around centre, in the
// quadrant that starts at startAngle (degrees, counter-clockwise from the x axis).
void paintTubeBend(QPainter& p, QPointF centre, qreal inner, qreal outer, qreal startAngle,
                   const QColor& base) {
    QPainterPath ring;
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    ring.arcMoveTo(outerBox, startAngle);
    ring.arcTo(outerBox, startAngle, 90);
    ring.arcTo(innerBox, startAngle + 90, -90);
    ring.closeSubpath();
    QRadialGradient g(centre, outer);
    g.setStops(remapStops(tubeStops(base), inner / outer, 1.0));
    p.fillPath(ring, g);
}

// A soft shadow on the part of r between from and to (on a line across r's edges): dark at
// from, fading out at to.
void paintContactShadow(QPainter& p, const QRectF& r, QPointF from, QPointF to, int alpha) {
    QRectF band = QRectF(from, to).normalized();
    if (from.x() == to.x()) {
        band.setLeft(r.left());
        band.setRight(r.right());
    } else {
        band.setTop(r.top());
        band.setBottom(r.bottom());
    }
    QLinearGradient g(from, to);
    g.setStops({{0.0, QColor(0, 0, 0, alpha)}, {1.0, QColor(0, 0, 0, 0)}});
    p.fillRect(r.intersected(band), g);
}

} // namespace

QImage abacusFrame() {
    QImage image = newCanvas(600, 630);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Outer edges of the frame and thickness of every bar.
    const qreal left = 2, right = 598, top = 3, bottom = 627;
    const qreal bar = 28;
    const qreal bend = 40; // outer radius of the corners
    const qreal beamTop = 216;
    const qreal rodWidth = 14;
    const qreal rodCentres[] = {129, 299, 469};

    // Rods first: the bars and the beam are in front of them.
    for (const qreal x : rodCentres) {
        const QRectF rod(x - rodWidth / 2, top + bar / 2, rodWidth, bottom - top - bar);
        paintTube(p, rod, kRodColour);
        // Shade where the rod disappears under the bars and the beam.
        paintContactShadow(p, rod, QPointF(x, top + bar), QPointF(x, top + bar + 7), 90);
        paintContactShadow(p, rod, QPointF(x, bottom - bar), QPointF(x, bottom - bar - 5), 60);
        paintContactShadow(p, rod, QPointF(x, beamTop + bar), QPointF(x, beamTop + bar + 7), 90);
        paintContactShadow(p, rod, QPointF(x, beamTop), QPointF(x, beamTop - 5), 60);
    }

    // The beam runs between the side bars, which hide its ends.
    paintTube(p, QRectF(left + bar / 2, beamTop, right - left - bar, bar), kBarColour);
    for (const qreal x : rodCentres) {
        // A small dot on the beam above each rod, as on a real abacus.
        const QPointF c(x, beamTop + bar / 2);
        QRadialGradient dot(c + QPointF(-1, -1), 4.5);
        dot.setStops({{0.0, QColor(0xff, 0xff, 0xff)},
                      {0.5, QColor(0x3a, 0x8f, 0x8a)},
                      {1.0, QColor(0x1d, 0x5f, 0x5b)}});
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(c, 3.5, 3.5);
    }

    // Straight parts of the frame, between the bends.
    paintTube(p, QRectF(left + bend, top, right - left - 2 * bend, bar), kBarColour);
    paintTube(p, QRectF(left + bend, bottom - bar, right - left - 2 * bend, bar), kBarColour);
    paintTube(p, QRectF(left, top + bend, bar, bottom - top - 2 * bend), kBarColour);
    paintTube(p, QRectF(right - bar, top + bend, bar, bottom - top - 2 * bend), kBarColour);
    // Where the beam meets a side bar, a little shadow on the beam.
    paintContactShadow(p, QRectF(left + bar, beamTop, 6, bar), QPointF(left + bar, 0),
                       QPointF(left + bar + 6, 0), 70);
    paintContactShadow(p, QRectF(right - bar - 6, beamTop, 6, bar), QPointF(right - bar, 0),
                       QPointF(right - bar - 6, 0), 70);

    // The four bends.
    const qreal inner = bend - bar;
    paintTubeBend(p, QPointF(left + bend, top + bend), inner, bend, 90, kBarColour);
    paintTubeBend(p, QPointF(right - bend, top + bend), inner, bend, 0, kBarColour);
    paintTubeBend(p, QPointF(left + bend, bottom - bend), inner, bend, 180, kBarColour);
    paintTubeBend(p, QPointF(right - bend, bottom - bend), inner, bend, 270, kBarColour);
    return image;
}

QImage bead() {
    QImage image = newCanvas(90, 62);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Front view of a double-cone bead: flat top and bottom where the rod passes, widest
    // at its ridge in the middle.
    const qreal l = 1, r = 89, t = 1, b = 61, mid = 31, flat = 13;
    QPainterPath shape;
    shape.moveTo(45 - flat, t);
    shape.lineTo(45 + flat, t);
    shape.cubicTo(75, t + 1, r - 1, mid - 15, r, mid);
    shape.cubicTo(r - 1, mid + 15, 75, b - 1, 45 + flat, b);
    shape.lineTo(45 - flat, b);
    shape.cubicTo(15, b - 1, l + 1, mid + 15, l, mid);
    shape.cubicTo(l + 1, mid - 15, 15, t + 1, 45 - flat, t);
    shape.closeSubpath();

    // Upper cone in the light, lower cone in the shade, parted along the ridge.
    QLinearGradient body(0, t, 0, b);
    body.setStops({{0.00, mix(kBeadColour, Qt::white, 0.45)},
                   {0.30, mix(kBeadColour, Qt::white, 0.18)},
                   {0.49, kBeadColour},
                   {0.53, mix(kBeadColour, Qt::black, 0.22)},
                   {0.85, mix(kBeadColour, Qt::black, 0.45)},
                   {1.00, mix(kBeadColour, Qt::black, 0.30)}});
    p.fillPath(shape, body);

    p.save();
    p.setClipPath(shape);
    p.setPen(Qt::NoPen);
    // Rounded sides turn away from the light.
    QRadialGradient sides(QPointF(45, mid), 44);
    sides.setStops(
        {{0.0, QColor(0, 0, 0, 0)}, {0.6, QColor(0, 0, 0, 0)}, {1.0, QColor(40, 0, 40, 120)}});
    p.setTransform(QTransform().translate(45, mid).scale(1.0, 0.75).translate(-45, -mid));
    p.fillRect(QRectF(-90, -90, 270, 270), sides);
    p.resetTransform();

    // Light reflected from below onto the lower cone.
    QRadialGradient bounce(QPointF(45, b + 2), 36);
    bounce.setStops({{0.0, QColor(255, 150, 240, 110)}, {1.0, QColor(255, 150, 240, 0)}});
    p.setTransform(QTransform().translate(45, b + 2).scale(1.0, 0.4).translate(-45, -b - 2));
    p.setBrush(bounce);
    p.drawEllipse(QPointF(45, b + 2), 36, 36);
    p.resetTransform();

    // A faint glint all along the ridge.
    QRadialGradient ridge(QPointF(45, mid - 0.5), 40);
    ridge.setStops({{0.0, QColor(255, 220, 250, 110)}, {1.0, QColor(255, 220, 250, 0)}});
    p.setTransform(QTransform().translate(45, mid - 0.5).scale(1.0, 0.07).translate(-45, -mid));
    p.setBrush(ridge);
    p.drawEllipse(QPointF(45, mid), 40, 40);
    p.resetTransform();

    // The shine of a polished bead: a broad soft highlight and a small bright spot.
    QRadialGradient shine(QPointF(38, 14), 30);
    shine.setStops({{0.0, QColor(255, 255, 255, 220)},
                    {0.45, QColor(255, 255, 255, 90)},
                    {1.0, QColor(255, 255, 255, 0)}});
    p.setTransform(QTransform().translate(38, 14).scale(1.0, 0.36).translate(-38, -14));
    p.setBrush(shine);
    p.drawEllipse(QPointF(38, 14), 30, 30);
    p.resetTransform();
    QRadialGradient spot(QPointF(31, 11), 8);
    spot.setStops({{0.0, QColor(255, 255, 255, 255)},
                   {0.6, QColor(255, 255, 255, 150)},
                   {1.0, QColor(255, 255, 255, 0)}});
    p.setTransform(QTransform().translate(31, 11).scale(1.0, 0.5).translate(-31, -11));
    p.setBrush(spot);
    p.drawEllipse(QPointF(31, 11), 8, 8);
    p.resetTransform();
    p.restore();

    p.strokePath(shape, QPen(QColor(0x5a, 0x00, 0x4c, 170), 1.0));
    return image;
}

QImage publisherLogo() {
    QImage image = newOpaqueCanvas(126, 126, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A round-cornered card.
    const QRectF card(3.5, 3.5, 119, 119);
    QLinearGradient paper(card.topLeft(), card.bottomLeft());
    paper.setStops({{0.0, QColor(0xff, 0xfd, 0xf2)}, {1.0, QColor(0xff, 0xf1, 0xc8)}});
    QPainterPath cardPath;
    cardPath.addRoundedRect(card, 20, 20);
    p.fillPath(cardPath, paper);
    p.strokePath(cardPath, QPen(QColor(0x2a, 0x6c, 0xd6), 3.0));

    // A small abacus: frame, beam, three rods with coloured beads.
    const QRectF frame(20, 9, 86, 67);
    const qreal bar = 6;
    const qreal beam = 29;
    const qreal rods[] = {41, 63, 85};
    const QColor beadColours[] = {QColor(0xe8, 0x20, 0xa0), QColor(0xff, 0x9a, 0x10),
                                  QColor(0x2c, 0xb8, 0x48)};
    for (const qreal x : rods) {
        paintTube(p, QRectF(x - 1.5, frame.top() + 2, 3, frame.height() - 4), kRodColour);
    }
    paintTube(p, QRectF(frame.left() + 2, beam, frame.width() - 4, bar), kBarColour);
    QPainterPath outer;
    outer.addRoundedRect(frame, 7, 7);
    QPainterPath hole;
    hole.addRoundedRect(frame.adjusted(bar, bar, -bar, -bar), 2, 2);
    const QPainterPath ring = outer.subtracted(hole);
    QLinearGradient ringFill(frame.topLeft(), frame.bottomLeft());
    ringFill.setStops(
        {{0.0, mix(kBarColour, Qt::white, 0.3)}, {1.0, mix(kBarColour, Qt::black, 0.3)}});
    p.fillPath(ring, ringFill);
    p.strokePath(ring, QPen(mix(kBarColour, Qt::black, 0.5), 0.8));

    // A simplified abacus of one upper and three lower beads a rod, showing 263.
    const bool upperOn[] = {false, true, false};
    const int lowerOn[] = {2, 1, 3};
    const qreal beadHalfHeight = 3.6, pitch = 7.6;
    auto drawBead = [&](qreal cx, qreal cy, const QColor& c) {
        QRadialGradient g(QPointF(cx - 2.5, cy - 2), 8);
        g.setStops({{0.0, mix(c, Qt::white, 0.6)}, {0.5, c}, {1.0, mix(c, Qt::black, 0.4)}});
        p.setPen(QPen(mix(c, Qt::black, 0.5), 0.6));
        p.setBrush(g);
        p.drawEllipse(QPointF(cx, cy), 8, beadHalfHeight);
    };
    for (int rod = 0; rod < 3; ++rod) {
        const qreal x = rods[rod];
        const QColor& c = beadColours[rod];
        // Upper bead: against the beam when it counts, else against the top.
        drawBead(x, upperOn[rod] ? beam - beadHalfHeight : frame.top() + bar + beadHalfHeight, c);
        // Lower beads: those that count against the beam, the others at the bottom.
        for (int i = 0; i < 3; ++i) {
            const qreal y = i < lowerOn[rod]
                                ? beam + bar + beadHalfHeight + i * pitch
                                : frame.bottom() - bar - beadHalfHeight - (2 - i) * pitch;
            drawBead(x, y, c);
        }
    }

    // The publisher's name, one colour per letter.
    const QFont font = requireFont("DejaVu Sans", 25, true, false);
    const QString name = "Tarvelo";
    const QColor letterColours[] = {QColor(0x1f, 0x5b, 0xc8), QColor(0xe0, 0x1c, 0x96),
                                    QColor(0xf0, 0x86, 0x00), QColor(0x1f, 0xa0, 0x3c),
                                    QColor(0x1f, 0x5b, 0xc8), QColor(0xe0, 0x1c, 0x96),
                                    QColor(0xf0, 0x86, 0x00)};
    const QFontMetricsF metrics(font);
    qreal x = 63 - metrics.horizontalAdvance(name) / 2.0;
    const qreal baseline = 107;
    for (int i = 0; i < name.size(); ++i) {
        const QString letter = name.mid(i, 1);
        QPainterPath glyph;
        glyph.addText(QPointF(x, baseline), font, letter);
        p.fillPath(glyph.translated(0.8, 1.2), QColor(0, 0, 0, 60));
        p.fillPath(glyph, letterColours[i]);
        x += metrics.horizontalAdvance(letter);
    }
    return image;
}
