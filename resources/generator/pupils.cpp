// The pupils' pictures: an animal or an object each, bright and simple, that a
// child who does not read yet names at a glance. Each is drawn on a 100 x 100
// grid, filled with a light-to-full gradient and outlined in a darker shade of
// its colour, then brought to 64 x 64.
#include "paint.h"
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>
#include <initializer_list>
#include <map>

namespace {

const QColor kOutline(0x3a, 0x2a, 0x2a);

// The blend keeps 45 % of each colour channel, so 200 becomes 90. Outlines made this way stay in
// the hue of the shape they surround.
QColor dark(const QColor& c) {
    return mix(c, QColor(0, 0, 0), 0.55);
}

// The last two arguments are radii, not the full width and height: an ellipse at x 50 with rx 17
// runs from 33 to 67.
QPainterPath ellipse(qreal cx, qreal cy, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

QPainterPath circle(qreal cx, qreal cy, qreal r) {
    return ellipse(cx, cy, r, r);
}

// The corners are joined in the order given. Closing the path, rather than stopping at the last
// corner, also gives the first corner a proper join when outlined.
QPainterPath poly(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// A radius of half the shorter side makes fully round ends, as on the dog's tongue (10 wide,
// radius 5); a radius of 0 gives a plain rectangle.
QPainterPath rounded(qreal x, qreal y, qreal w, qreal h, qreal r) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

// A filled shape: lighter at its top, outlined in a darker shade.
void shape(QPainter& p, const QPainterPath& path, const QColor& c, qreal width = 3) {
    // The gradient spans the bounding box of this path alone, so each shape runs through its full
    // light-to-dark range whatever its size or place.
    const QRectF box = path.boundingRect();
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, mix(c, QColor(255, 255, 255), 0.35));
    g.setColorAt(1, c);
    // The pen is centred on the path: a width of 3 puts 1.5 units outside it and covers 1.5 units
    // of the fill. Shapes drawn later hide this outline where they overlap, so the drawings below
    // go from back to front.
    p.setPen(QPen(dark(c), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(path);
}

// A flat fill without outline, for small details.
void flat(QPainter& p, const QPainterPath& path, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
}

void stroke(QPainter& p, const QPainterPath& path, const QColor& c, qreal width) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The painter keeps the brush of the last shape or flat call; without clearing it, an open
    // curve would be filled as well.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void line(QPainter& p, QPointF a, QPointF b, const QColor& c, qreal width) {
    QPainterPath path(a);
    path.lineTo(b);
    stroke(p, path, c, width);
}

// A friendly eye: white, a dark pupil and a glint.
void eye(QPainter& p, qreal x, qreal y, qreal r) {
    // The rim has a fixed thickness, while the pupil and glint scale with r. For r = 7 the pupil
    // has radius 4.2 and sits 1.05 below the centre, and the glint lies to its upper left.
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x, y), r, r);
    flat(p, circle(x, y + r * 0.15, r * 0.6), kOutline);
    flat(p, circle(x - r * 0.25, y - r * 0.15, r * 0.22), Qt::white);
}

void smile(QPainter& p, qreal cx, qreal cy, qreal w, const QColor& c = kOutline) {
    // Here w is half the mouth's width. The curve goes only halfway to its control point, so for w
    // = 10 it dips 4.5 units below cy, not 9.
    QPainterPath path(QPointF(cx - w, cy));
    path.quadTo(QPointF(cx, cy + w * 0.9), QPointF(cx + w, cy));
    stroke(p, path, c, 2.5);
}

// ---- Animals ----

void chat(QPainter& p) {
    const QColor orange(0xff, 0x9a, 0x2e);
    // The ears are merged into the head before painting, so one outline runs around the whole
    // silhouette. Their base corners lie inside the circle, which leaves no gap or seam at the
    // join.
    QPainterPath tete = circle(50, 58, 32);
    tete = tete.united(poly({{22, 46}, {22, 12}, {46, 30}}));
    tete = tete.united(poly({{78, 46}, {78, 12}, {54, 30}}));
    shape(p, tete, orange);
    flat(p, poly({{27, 38}, {27, 21}, {39, 30}}), QColor(0xff, 0xb8, 0xc6));
    flat(p, poly({{73, 38}, {73, 21}, {61, 30}}), QColor(0xff, 0xb8, 0xc6));
    eye(p, 38, 54, 7);
    eye(p, 62, 54, 7);
    shape(p, poly({{45, 66}, {55, 66}, {50, 72}}), QColor(0xff, 0x6f, 0x91), 1.5);
    smile(p, 50, 74, 7);
    for (int s : {-1, 1}) {
        // The factors are written as doubles because these braces build a QPointF, and a computed
        // int there would be a narrowing error. The whiskers run from x 36 to 10 on one side and
        // from 64 to 90 on the other.
        line(p, {50 + s * 14.0, 68}, {50 + s * 40.0, 62}, kOutline, 1.8);
        line(p, {50 + s * 14.0, 72}, {50 + s * 40.0, 74}, kOutline, 1.8);
    }
}

void chien(QPainter& p) {
    const QColor brun(0xc8, 0x8a, 0x4e);
    const QColor oreille(0x7a, 0x4a, 0x26);
    shape(p, circle(50, 54, 31), brun);
    // The ears come after the head so that they hang over its sides.
    shape(p, ellipse(20, 48, 11, 24), oreille);
    shape(p, ellipse(80, 48, 11, 24), oreille);
    shape(p, ellipse(50, 70, 17, 13), QColor(0xf3, 0xd9, 0xb5), 2);
    eye(p, 39, 47, 6.5);
    eye(p, 61, 47, 6.5);
    shape(p, ellipse(50, 63, 8, 6), QColor(0x2a, 0x20, 0x20), 1.5);
    shape(p, rounded(45, 74, 10, 14, 5), QColor(0xff, 0x5f, 0x7e), 1.5);
    // Drawn after the tongue: the mouth dips to about y 75, so its line crosses the tongue's top
    // edge at 74.
    smile(p, 50, 71, 9);
}

void lapin(QPainter& p) {
    const QColor gris(0xd9, 0xd6, 0xe8);
    const QColor rose(0xff, 0xa8, 0xc0);
    shape(p, ellipse(36, 26, 9, 24), gris);
    shape(p, ellipse(64, 26, 9, 24), gris);
    flat(p, ellipse(36, 28, 4.5, 17), rose);
    flat(p, ellipse(64, 28, 4.5, 17), rose);
    // The head comes after the ears and hides their lower ends: they reach down to y 50, while the
    // head's top is at 38.
    shape(p, circle(50, 66, 28), gris);
    eye(p, 40, 61, 6);
    eye(p, 60, 61, 6);
    shape(p, poly({{46, 71}, {54, 71}, {50, 76}}), QColor(0xff, 0x6f, 0x91), 1.5);
    // One white block serves as both teeth; the line drawn over it at x 50 divides it in two.
    shape(p, rounded(45.5, 77, 9, 9, 2), Qt::white, 1.5);
    line(p, {50, 77}, {50, 86}, kOutline, 1.2);
}

void poisson(QPainter& p) {
    const QColor bleu(0x1c, 0xb5, 0xe0);
    // Tail and fin are painted before the body, whose ellipse reaches x 81 and so covers the
    // tail's narrow end at 70.
    shape(p, poly({{70, 50}, {95, 28}, {90, 50}, {95, 72}}), QColor(0x0e, 0x7f, 0xc4));
    shape(p, poly({{40, 30}, {55, 14}, {62, 33}}), QColor(0x0e, 0x7f, 0xc4));
    shape(p, ellipse(45, 52, 36, 24), bleu);
    QPainterPath raie(QPointF(52, 31));
    raie.quadTo(QPointF(60, 52), QPointF(52, 73));
    // The stripe is partly transparent, so the body's gradient still shows through it.
    stroke(p, raie, QColor(0xff, 0xff, 0xff, 200), 4);
    eye(p, 26, 46, 7);
    smile(p, 17, 60, 5);
}

void oiseau(QPainter& p) {
    const QColor jaune(0xff, 0xd0, 0x1f);
    // The legs start at y 82, inside the body circle that is drawn later, so they seem to come out
    // from under it.
    line(p, {42, 82}, {40, 94}, QColor(0xf0, 0x7a, 0x10), 3);
    line(p, {58, 82}, {60, 94}, QColor(0xf0, 0x7a, 0x10), 3);
    shape(p, poly({{78, 40}, {97, 30}, {90, 50}}), QColor(0xf5, 0xa6, 0x00));
    shape(p, circle(50, 55, 32), jaune);
    QPainterPath aile(QPointF(38, 58));
    aile.quadTo(QPointF(50, 86), QPointF(72, 62));
    // This second curve returns to the starting point, which closes the wing without a
    // closeSubpath call.
    aile.quadTo(QPointF(56, 62), QPointF(38, 58));
    shape(p, aile, QColor(0xf5, 0xa6, 0x00), 2);
    eye(p, 38, 44, 7);
    shape(p, poly({{14, 46}, {26, 40}, {26, 54}}), QColor(0xff, 0x6a, 0x00), 2);
}

void tortue(QPainter& p) {
    const QColor peau(0x9c, 0xd8, 0x5a);
    // Head, legs and tail come first and the shell is laid over their inner parts. The legs span y
    // 62 to 80, and only the part below the shell's flat edge at 68 stays visible.
    shape(p, ellipse(84, 58, 12, 10), peau);
    for (qreal x : {28.0, 66.0})
        shape(p, rounded(x - 7, 62, 14, 18, 6), peau);
    shape(p, poly({{10, 64}, {18, 58}, {18, 68}}), peau, 2);
    QPainterPath carapace(QPointF(14, 68));
    // The curve climbs three quarters of the way to its control points: from 68 towards 20 it
    // peaks at y 32. The same rule gives the height of the other domes drawn with one cubicTo.
    carapace.cubicTo(QPointF(14, 20), QPointF(78, 20), QPointF(78, 68));
    carapace.closeSubpath();
    shape(p, carapace, QColor(0x2e, 0x9e, 0x44));
    const QColor motif(0x1d, 0x6e, 0x2e);
    stroke(p, poly({{38, 40}, {54, 40}, {60, 52}, {54, 64}, {38, 64}, {32, 52}}), motif, 2.5);
    line(p, {32, 52}, {17, 56}, motif, 2.5);
    line(p, {60, 52}, {76, 56}, motif, 2.5);
    line(p, {38, 40}, {32, 31}, motif, 2.5);
    line(p, {54, 40}, {60, 31}, motif, 2.5);
    eye(p, 87, 55, 3.5);
}

void escargot(QPainter& p) {
    const QColor corps(0xc9, 0xe2, 0x6b);
    QPainterPath pied(QPointF(8, 84));
    pied.lineTo(QPointF(86, 84));
    pied.quadTo(QPointF(96, 84), QPointF(92, 60));
    pied.quadTo(QPointF(90, 50), QPointF(82, 52));
    pied.lineTo(QPointF(78, 74));
    pied.lineTo(QPointF(14, 74));
    pied.quadTo(QPointF(6, 78), QPointF(8, 84));
    shape(p, pied, corps);
    line(p, {84, 53}, {80, 32}, dark(corps), 2.5);
    line(p, {88, 54}, {96, 34}, dark(corps), 2.5);
    flat(p, circle(80, 31, 3.5), dark(corps));
    flat(p, circle(96, 33, 3.5), dark(corps));
    // The shell covers the upper edge of the foot, which is at y 74, since the circle reaches down
    // to 78.
    shape(p, circle(46, 48, 30), QColor(0xe0, 0x7b, 0x39));
    QPainterPath spirale;
    // The spiral is made of 80 short straight segments. The angle grows to 12.8 radians, about two
    // turns, while the radius shrinks from 24 to 1.6, so it stays within the shell's radius of 30
    // and never turns negative.
    for (int i = 0; i <= 80; ++i) {
        const qreal a = i * 0.16;
        const qreal r = 24 - i * 0.28;
        const QPointF pt(46 + r * qCos(a), 48 + r * qSin(a));
        if (i == 0)
            spirale.moveTo(pt);
        else
            spirale.lineTo(pt);
    }
    stroke(p, spirale, dark(QColor(0xe0, 0x7b, 0x39)), 3);
    eye(p, 88, 64, 3.5);
}

void papillon(QPainter& p) {
    const QColor haut(0xa8, 0x4d, 0xe0);
    const QColor bas(0xff, 0x7a, 0xc8);
    // The sign s mirrors the wings about x 50: the upper centres fall at 28 and 72, the lower ones
    // at 32 and 68. The body is drawn afterwards to cover the middle where the wings meet.
    for (int s : {-1, 1}) {
        shape(p, ellipse(50 + s * 22, 34, 20, 22), haut);
        shape(p, ellipse(50 + s * 18, 70, 15, 16), bas);
        flat(p, circle(50 + s * 24, 32, 7), QColor(0xff, 0xe0, 0x4a));
        flat(p, circle(50 + s * 18, 72, 5), Qt::white);
    }
    shape(p, rounded(45, 22, 10, 62, 5), QColor(0x3a, 0x2a, 0x40), 1.5);
    QPainterPath antennes(QPointF(48, 24));
    antennes.quadTo(QPointF(42, 10), QPointF(34, 8));
    // moveTo starts a second antenna in the same path without a line linking it to the first.
    antennes.moveTo(QPointF(52, 24));
    antennes.quadTo(QPointF(58, 10), QPointF(66, 8));
    stroke(p, antennes, QColor(0x3a, 0x2a, 0x40), 2.5);
}

// ---- Sky and nature ----

QPainterPath starPath(QPointF c, qreal outer, qreal inner, int points) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at -90 degrees, which is straight up because y grows downwards, and then
        // alternates between outer and inner radius. Five points give ten corners, 36 degrees
        // apart. The count must be above zero, as it is a divisor here.
        const qreal a = -M_PI / 2 + i * M_PI / points;
        const qreal r = i % 2 == 0 ? outer : inner;
        const QPointF pt(c.x() + r * qCos(a), c.y() + r * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

void etoile(QPainter& p) {
    // The centre is at 54 rather than 50 because a five-pointed star reaches less far down than
    // up: its corners run from y 8 to about 91, which looks centred on the grid.
    shape(p, starPath({50, 54}, 46, 19, 5), QColor(0xff, 0xc8, 0x00), 3.5);
}

void soleil(QPainter& p) {
    const QColor rayon(0xff, 0xb0, 0x00);
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        const QPointF c(50, 50);
        // Gives a point at radius r, turned by da radians from the ray's own direction. The base
        // corners, 0.16 radians to either side at radius 30, are covered by the disc, whose
        // outline reaches 30.5.
        auto pt = [&](qreal r, qreal da) {
            return c + QPointF(r * qCos(a + da), r * qSin(a + da));
        };
        shape(p, poly({pt(30, -0.16), pt(47, 0), pt(30, 0.16)}), rayon, 2);
    }
    shape(p, circle(50, 50, 29), QColor(0xff, 0x8c, 0x1a));
    eye(p, 41, 45, 5);
    eye(p, 59, 45, 5);
    smile(p, 50, 58, 10);
}

void lune(QPainter& p) {
    shape(p, circle(50, 50, 46), QColor(0x1f, 0x3a, 0x8a), 2.5);
    for (const QPointF& c : {QPointF(72, 28), QPointF(78, 62), QPointF(62, 80)})
        flat(p, starPath(c, 5, 2, 4), QColor(0xff, 0xf3, 0xa0));
    // Cutting one circle out of the other yields a real crescent path: its outline follows both
    // curves, and the night sky shows in the hollow.
    const QPainterPath croissant = circle(44, 50, 32).subtracted(circle(60, 42, 28));
    shape(p, croissant, QColor(0xff, 0xe6, 0x5a), 2.5);
}

void fleur(QPainter& p) {
    const QColor vert(0x3c, 0xb0, 0x43);
    // The stem is drawn twice, dark at width 6 and then green at 3.5, which leaves a dark border
    // of 1.25 on each side.
    line(p, {50, 52}, {50, 96}, dark(vert), 6);
    line(p, {50, 52}, {50, 96}, vert, 3.5);
    QPainterPath feuille(QPointF(50, 84));
    feuille.quadTo(QPointF(60, 66), QPointF(78, 70));
    feuille.quadTo(QPointF(66, 86), QPointF(50, 84));
    shape(p, feuille, vert, 2);
    const QColor rose(0xff, 0x4f, 0x9a);
    // Six petals stand 60 degrees apart, 19 units from the flower's centre. With radius 13 they
    // reach to 6 units from it, so the heart of radius 12, drawn last, hides their inner edges.
    for (int i = 0; i < 6; ++i) {
        const qreal a = i * M_PI / 3;
        shape(p, circle(50 + 19 * qCos(a), 38 + 19 * qSin(a), 13), rose, 2.5);
    }
    shape(p, circle(50, 38, 12), QColor(0xff, 0xd2, 0x1f), 2.5);
}

void arbre(QPainter& p) {
    // The trunk's top at y 56 lies behind the crown, whose lowest circle extends to 76.
    shape(p, poly({{42, 96}, {44, 56}, {56, 56}, {58, 96}}), QColor(0x8b, 0x57, 0x2a));
    QPainterPath feuillage = circle(50, 32, 24);
    feuillage = feuillage.united(circle(30, 50, 20)).united(circle(70, 50, 20));
    feuillage = feuillage.united(circle(50, 56, 20));
    shape(p, feuillage, QColor(0x2f, 0xb5, 0x3a));
    for (const QPointF& c : {QPointF(38, 36), QPointF(64, 40), QPointF(50, 58)})
        flat(p, circle(c.x(), c.y(), 4), QColor(0xe8, 0x2c, 0x2c));
}

void pomme(QPainter& p) {
    const QColor rouge(0xe8, 0x1e, 0x2c);
    // From here on the name means this path, not the function. The outline is symmetric about x
    // 50: every x on the left has its partner at 100 minus x, so a change on one side needs its
    // mirror on the other.
    QPainterPath pomme(QPointF(50, 28));
    pomme.cubicTo(QPointF(30, 14), QPointF(4, 30), QPointF(12, 60));
    pomme.cubicTo(QPointF(18, 88), QPointF(40, 96), QPointF(50, 88));
    pomme.cubicTo(QPointF(60, 96), QPointF(82, 88), QPointF(88, 60));
    pomme.cubicTo(QPointF(96, 30), QPointF(70, 14), QPointF(50, 28));
    shape(p, pomme, rouge);
    line(p, {50, 30}, {54, 10}, QColor(0x6b, 0x3e, 0x1a), 4);
    QPainterPath feuille(QPointF(54, 16));
    feuille.quadTo(QPointF(66, 2), QPointF(80, 10));
    feuille.quadTo(QPointF(68, 24), QPointF(54, 16));
    shape(p, feuille, QColor(0x3c, 0xb0, 0x43), 2);
    flat(p, ellipse(30, 46, 5, 9), QColor(255, 255, 255, 150));
}

void fraise(QPainter& p) {
    const QColor rouge(0xff, 0x2d, 0x4b);
    QPainterPath fruit(QPointF(50, 94));
    fruit.cubicTo(QPointF(20, 80), QPointF(6, 44), QPointF(22, 30));
    fruit.cubicTo(QPointF(36, 20), QPointF(64, 20), QPointF(78, 30));
    fruit.cubicTo(QPointF(94, 44), QPointF(80, 80), QPointF(50, 94));
    shape(p, fruit, rouge);
    for (const QPointF& c :
         {QPointF(32, 42), QPointF(50, 40), QPointF(68, 42), QPointF(40, 56), QPointF(60, 56),
          QPointF(30, 60), QPointF(70, 60), QPointF(50, 70), QPointF(42, 80), QPointF(58, 80)})
        flat(p, ellipse(c.x(), c.y(), 1.8, 2.8), QColor(0xff, 0xf0, 0x8a));
    const QColor vert(0x2f, 0xa8, 0x3a);
    // The leaves are a five-pointed star laid over the fruit's top edge, so they must follow the
    // fruit.
    shape(p, starPath({50, 26}, 20, 7, 5), vert, 2);
    line(p, {50, 20}, {52, 6}, dark(vert), 4);
}

void champignon(QPainter& p) {
    shape(p, rounded(38, 50, 24, 42, 10), QColor(0xf6, 0xe7, 0xc8));
    QPainterPath chapeau(QPointF(8, 58));
    chapeau.cubicTo(QPointF(8, 6), QPointF(92, 6), QPointF(92, 58));
    chapeau.quadTo(QPointF(50, 66), QPointF(8, 58));
    shape(p, chapeau, QColor(0xe6, 0x22, 0x22));
    // Only the top spot, at y 24, gets radius 6; the others in this list get 5.5.
    for (const QPointF& c :
         {QPointF(30, 38), QPointF(50, 24), QPointF(70, 38), QPointF(50, 46), QPointF(18, 52)})
        shape(p, circle(c.x(), c.y(), c.y() < 30 ? 6 : 5.5), Qt::white, 1);
    flat(p, circle(82, 52, 4.5), Qt::white);
}

void nuage(QPainter& p) {
    QPainterPath n = circle(34, 56, 20);
    // The circles make the bumps and the rounded bar the flat base. Merging them all first keeps
    // their inner outlines from showing.
    n = n.united(circle(56, 44, 25)).united(circle(76, 60, 17)).united(rounded(16, 56, 74, 24, 12));
    shape(p, n, QColor(0xcf, 0xe6, 0xff), 3.5);
    flat(p, ellipse(50, 36, 10, 5), QColor(255, 255, 255, 220));
}

// ---- Things ----

void ballon(QPainter& p) {
    const QColor rose(0xe0, 0x20, 0x9e);
    QPainterPath fil(QPointF(50, 76));
    fil.cubicTo(QPointF(40, 84), QPointF(60, 90), QPointF(48, 99));
    stroke(p, fil, QColor(0x55, 0x55, 0x55), 2);
    // The knot covers the start of the string at y 76, and the balloon, which reaches down to 75,
    // then covers the knot's tip at 72.
    shape(p, poly({{45, 80}, {55, 80}, {50, 72}}), rose, 2);
    shape(p, ellipse(50, 40, 30, 35), rose);
    flat(p, ellipse(38, 28, 6, 11), QColor(255, 255, 255, 170));
}

void bateau(QPainter& p) {
    line(p, {50, 10}, {50, 70}, QColor(0x6b, 0x3e, 0x1a), 3.5);
    // The sails start 3 units to either side of the mast's centre, leaving its 3.5-wide line
    // visible between them.
    shape(p, poly({{53, 12}, {53, 64}, {86, 64}}), Qt::white, 2.5);
    shape(p, poly({{47, 22}, {47, 64}, {22, 64}}), QColor(0xff, 0xd0, 0x1f), 2.5);
    shape(p, poly({{8, 68}, {92, 68}, {78, 86}, {22, 86}}), QColor(0xd9, 0x2b, 0x2b));
    QPainterPath vagues(QPointF(2, 92));
    // Each wave starts where the previous one ended and is 16 units wide, so six of them run from
    // x 2 to 98.
    for (int i = 0; i < 6; ++i)
        vagues.quadTo(QPointF(10 + i * 16, 86), QPointF(18 + i * 16, 92));
    stroke(p, vagues, QColor(0x1c, 0x7c, 0xe0), 4);
}

void voiture(QPainter& p) {
    const QColor bleu(0x1f, 0x6f, 0xeb);
    QPainterPath caisse = rounded(6, 46, 88, 28, 8);
    QPainterPath toit(QPointF(24, 48));
    toit.lineTo(QPointF(34, 24));
    toit.lineTo(QPointF(68, 24));
    toit.lineTo(QPointF(80, 48));
    toit.closeSubpath();
    // The roof reaches down to y 48, 2 units into the body that starts at 46, so the two merge
    // without a seam.
    shape(p, caisse.united(toit), bleu);
    shape(p, poly({{30, 46}, {37, 29}, {49, 29}, {49, 46}}), QColor(0xc8, 0xec, 0xff), 2);
    shape(p, poly({{54, 46}, {54, 29}, {66, 29}, {74, 46}}), QColor(0xc8, 0xec, 0xff), 2);
    flat(p, rounded(86, 52, 7, 7, 2), QColor(0xff, 0xe0, 0x4a));
    for (qreal x : {27.0, 73.0}) {
        shape(p, circle(x, 74, 12), QColor(0x30, 0x30, 0x30));
        flat(p, circle(x, 74, 5), QColor(0xcc, 0xcc, 0xcc));
    }
}

void fusee(QPainter& p) {
    QPainterPath flamme(QPointF(40, 80));
    // The control point lies beyond the 100-unit grid, but the curve itself only reaches y 92. The
    // hull, drawn later, covers the flame's flat top at 80.
    flamme.quadTo(QPointF(50, 104), QPointF(60, 80));
    shape(p, flamme, QColor(0xff, 0x8c, 0x00), 2);
    const QColor rouge(0xe6, 0x22, 0x22);
    shape(p, poly({{34, 58}, {18, 84}, {36, 78}}), rouge);
    shape(p, poly({{66, 58}, {82, 84}, {64, 78}}), rouge);
    QPainterPath corps(QPointF(50, 4));
    corps.cubicTo(QPointF(72, 20), QPointF(70, 60), QPointF(64, 82));
    corps.lineTo(QPointF(36, 82));
    corps.cubicTo(QPointF(30, 60), QPointF(28, 20), QPointF(50, 4));
    shape(p, corps, QColor(0xe9, 0xee, 0xf4));
    QPainterPath nez(QPointF(50, 4));
    nez.cubicTo(QPointF(60, 11), QPointF(64, 18), QPointF(66, 24));
    nez.lineTo(QPointF(34, 24));
    nez.cubicTo(QPointF(36, 18), QPointF(40, 11), QPointF(50, 4));
    shape(p, nez, rouge, 2);
    shape(p, circle(50, 44, 9), QColor(0x3f, 0xa9, 0xf5), 3);
}

void maison(QPainter& p) {
    shape(p, rounded(20, 48, 60, 46, 2), QColor(0xff, 0xd8, 0x5a));
    // The roof's base at y 52 overlaps the walls, which begin at 48, and hides their top edge.
    shape(p, poly({{10, 52}, {50, 12}, {90, 52}}), QColor(0xd9, 0x2b, 0x2b));
    shape(p, rounded(28, 60, 18, 34, 3), QColor(0x8b, 0x57, 0x2a), 2.5);
    flat(p, circle(42, 78, 2), QColor(0xff, 0xd0, 0x1f));
    shape(p, rounded(54, 60, 18, 16, 2), QColor(0x8f, 0xd3, 0xff), 2.5);
    line(p, {63, 60}, {63, 76}, dark(QColor(0x8f, 0xd3, 0xff)), 2);
    line(p, {54, 68}, {72, 68}, dark(QColor(0x8f, 0xd3, 0xff)), 2);
}

void parapluie(QPainter& p) {
    QPainterPath manche(QPointF(50, 40));
    manche.lineTo(QPointF(50, 84));
    manche.quadTo(QPointF(50, 94), QPointF(40, 94));
    manche.quadTo(QPointF(32, 94), QPointF(32, 86));
    stroke(p, manche, QColor(0x6b, 0x3e, 0x1a), 5);
    QPainterPath toile(QPointF(6, 52));
    toile.cubicTo(QPointF(6, 4), QPointF(94, 4), QPointF(94, 52));
    // The pen is at the right end of the dome here, so the scallops of the hem are added from
    // right to left. The first goes from x 94 to 72, and the last ends at 6, where the path began.
    for (int i = 3; i >= 0; --i)
        toile.quadTo(QPointF(17 + i * 22, 42), QPointF(6 + i * 22, 52));
    shape(p, toile, QColor(0x2f, 0xb5, 0xa8));
    QPainterPath bandes(QPointF(50, 10));
    bandes.quadTo(QPointF(42, 30), QPointF(39, 48));
    bandes.moveTo(QPointF(50, 10));
    bandes.quadTo(QPointF(58, 30), QPointF(61, 48));
    stroke(p, bandes, dark(QColor(0x2f, 0xb5, 0xa8)), 2.5);
    line(p, {50, 4}, {50, 10}, kOutline, 3);
}

void cle(QPainter& p) {
    // The underscore is needed because "or" is an operator word in C++.
    const QColor or_(0xf0, 0xb4, 0x1c);
    // Subtracting the inner circle makes a real hole that stays transparent. The shaft starts at x
    // 44, between the hole's edge at 37 and the ring's at 48, so it joins the ring without
    // entering the hole.
    QPainterPath cle = circle(28, 50, 20).subtracted(circle(28, 50, 9));
    cle = cle.united(rounded(44, 45, 50, 10, 3));
    cle = cle.united(rounded(76, 53, 7, 16, 1)).united(rounded(86, 53, 7, 12, 1));
    shape(p, cle, or_);
}

void coeur(QPainter& p) {
    QPainterPath c(QPointF(50, 92));
    c.cubicTo(QPointF(10, 64), QPointF(2, 40), QPointF(10, 26));
    // The two middle curves meet at (50, 28), which forms the notch; the path starts and ends at
    // the lower tip.
    c.cubicTo(QPointF(20, 8), QPointF(44, 10), QPointF(50, 28));
    c.cubicTo(QPointF(56, 10), QPointF(80, 8), QPointF(90, 26));
    c.cubicTo(QPointF(98, 40), QPointF(90, 64), QPointF(50, 92));
    shape(p, c, QColor(0xff, 0x23, 0x5a), 3.5);
    flat(p, ellipse(26, 34, 6, 9), QColor(255, 255, 255, 160));
}

void glace(QPainter& p) {
    const QColor cornet(0xe0, 0xa1, 0x5a);
    shape(p, poly({{28, 50}, {72, 50}, {50, 98}}), cornet);
    QPainterPath grille;
    for (int i = 0; i < 3; ++i) {
        grille.moveTo(QPointF(34 + i * 12, 50));
        grille.lineTo(QPointF(56 + i * 6, 62 + i * 10));
        grille.moveTo(QPointF(66 - i * 12, 50));
        grille.lineTo(QPointF(44 - i * 6, 62 + i * 10));
    }
    stroke(p, grille.intersected(poly({{28, 50}, {72, 50}, {50, 98}})), dark(cornet), 1.8);
    shape(p, circle(50, 30, 19), QColor(0xff, 0x8f, 0xc0));
    // The two lower scoops are merged so that no line separates them, and are drawn over both the
    // upper scoop and the cone's rim.
    QPainterPath boule = circle(36, 48, 15).united(circle(64, 48, 15));
    shape(p, boule, QColor(0x8e, 0xe3, 0xb8));
    flat(p, circle(50, 10, 6), QColor(0xe6, 0x22, 0x22));
}

void crayon(QPainter& p) {
    // The pencil is drawn lying flat around the origin, then moved and turned so that its tip
    // points to the upper right, near (82, 18). The shading turns with it. The saved state is
    // restored so that the caller's scale is left as it was.
    p.save();
    p.translate(50, 50);
    p.rotate(-45);
    const QColor vert(0x2f, 0xa8, 0x3a);
    shape(p, rounded(-44, -11, 14, 22, 5), QColor(0xff, 0x8f, 0xb0));
    shape(p, rounded(-34, -11, 8, 22, 0), QColor(0xb8, 0xb8, 0xc8), 2.5);
    shape(p, rounded(-26, -11, 50, 22, 0), vert);
    line(p, {-24, 0}, {22, 0}, dark(vert), 1.5);
    shape(p, poly({{24, -11}, {46, 0}, {24, 11}}), QColor(0xf3, 0xd2, 0x9b), 2.5);
    // The lead fits the wood cone exactly: at x 39 the cone's half height is 11 * 7 / 22 = 3.5.
    flat(p, poly({{39, -3.5}, {46, 0}, {39, 3.5}}), QColor(0x30, 0x30, 0x30));
    p.restore();
}

void livre(QPainter& p) {
    const QColor couverture(0x1f, 0x6f, 0xeb);
    shape(p, rounded(6, 22, 88, 66, 4), couverture);
    QPainterPath gauche(QPointF(50, 28));
    gauche.quadTo(QPointF(30, 18), QPointF(10, 24));
    gauche.lineTo(QPointF(10, 80));
    gauche.quadTo(QPointF(30, 74), QPointF(50, 84));
    gauche.closeSubpath();
    QPainterPath droite(QPointF(50, 28));
    droite.quadTo(QPointF(70, 18), QPointF(90, 24));
    droite.lineTo(QPointF(90, 80));
    droite.quadTo(QPointF(70, 74), QPointF(50, 84));
    droite.closeSubpath();
    // The pages lie on the cover, whose margin stays visible around them. Both halves share the
    // edge at x 50, which forms the fold.
    shape(p, gauche, Qt::white, 2.5);
    shape(p, droite, Qt::white, 2.5);
    for (int i = 0; i < 4; ++i) {
        // The text lines slope 2 units down towards the fold on both pages. Writing 38.0 and 40.0
        // keeps the computed coordinates double, as the braces require.
        line(p, {17, 38.0 + i * 10}, {43, 40.0 + i * 10}, QColor(0x9a, 0xa8, 0xb8), 2.5);
        line(p, {57, 40.0 + i * 10}, {83, 38.0 + i * 10}, QColor(0x9a, 0xa8, 0xb8), 2.5);
    }
}

void cloche(QPainter& p) {
    const QColor or_(0xff, 0xbf, 0x1f);
    // The clapper goes first so that the bell, whose rim is at y 80, hides its upper half.
    shape(p, circle(50, 84, 8), QColor(0x8b, 0x57, 0x2a), 2.5);
    QPainterPath c(QPointF(14, 80));
    c.quadTo(QPointF(24, 72), QPointF(26, 50));
    c.cubicTo(QPointF(28, 14), QPointF(72, 14), QPointF(74, 50));
    c.quadTo(QPointF(76, 72), QPointF(86, 80));
    c.closeSubpath();
    shape(p, c, or_);
    shape(p, rounded(44, 10, 12, 10, 4), or_, 2.5);
    QPainterPath noeud =
        poly({{50, 10}, {32, 2}, {34, 18}}).united(poly({{50, 10}, {68, 2}, {66, 18}}));
    shape(p, noeud, QColor(0xe6, 0x22, 0x22), 2);
    flat(p, ellipse(38, 46, 4, 12), QColor(255, 255, 255, 150));
}

void train(QPainter& p) {
    const QColor rouge(0xe6, 0x22, 0x22);
    const QColor vert(0x2f, 0xa8, 0x3a);
    shape(p, circle(24, 14, 7), QColor(0xdd, 0xdd, 0xe6), 2);
    shape(p, circle(14, 6, 5), QColor(0xdd, 0xdd, 0xe6), 2);
    shape(p, poly({{18, 42}, {16, 22}, {32, 22}, {30, 42}}), QColor(0x40, 0x40, 0x48));
    shape(p, rounded(8, 42, 52, 30, 0), vert);
    shape(p, rounded(56, 20, 36, 52, 0), rouge);
    shape(p, rounded(52, 14, 44, 8, 3), QColor(0x40, 0x40, 0x48), 2);
    shape(p, rounded(64, 28, 20, 18, 2), QColor(0xc8, 0xec, 0xff), 2);
    shape(p, poly({{8, 72}, {2, 78}, {8, 78}}), QColor(0x40, 0x40, 0x48), 2);
    // The wheels come last: they reach up to y 69, over the lower edge of boiler and cab at 72.
    for (qreal x : {22.0, 46.0, 76.0}) {
        shape(p, circle(x, 80, 11), QColor(0x30, 0x30, 0x30));
        flat(p, circle(x, 80, 4), QColor(0xff, 0xd0, 0x1f));
    }
}

using Drawing = void (*)(QPainter&);

// This table is the single link between a key and its drawing: a new picture needs a function
// above and an entry here. It is built on the first call and then shared. Keys must be unique,
// since a map keeps only one entry for each.
const std::map<QString, Drawing>& drawings() {
    static const std::map<QString, Drawing> table{
        {"chat", chat},
        {"chien", chien},
        {"lapin", lapin},
        {"poisson", poisson},
        {"oiseau", oiseau},
        {"tortue", tortue},
        {"escargot", escargot},
        {"papillon", papillon},
        {"etoile", etoile},
        {"soleil", soleil},
        {"lune", lune},
        {"fleur", fleur},
        {"arbre", arbre},
        {"pomme", pomme},
        {"fraise", fraise},
        {"ballon", ballon},
        {"bateau", bateau},
        {"voiture", voiture},
        {"fusee", fusee},
        {"maison", maison},
        {"parapluie", parapluie},
        {"cle", cle},
        {"coeur", coeur},
        {"nuage", nuage},
        {"champignon", champignon},
        {"glace", glace},
        {"crayon", crayon},
        {"livre", livre},
        {"cloche", cloche},
        {"train", train},
    };
    return table;
}

} // namespace

QStringList pupilPictureKeys() {
    QStringList keys;
    // The map is sorted, so the keys come out in key order ("arbre" first), not in the order of
    // the table. The generator also uses them as file names.
    for (const auto& [key, draw] : drawings())
        keys << key;
    return keys;
}

QImage pupilPicture(const QString& key) {
    // The canvas follows the current render scale, so setRenderScale has to be called beforehand.
    QImage image = newCanvas(64, 64);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 100-unit grid onto 64 design pixels. At render scale 2 the canvas's pixel ratio
    // doubles this, so one grid unit covers 1.28 real pixels.
    p.scale(0.64, 0.64);
    // A key that is not in the table makes at() throw std::out_of_range, so callers should take
    // keys from pupilPictureKeys.
    drawings().at(key)(p);
    return image;
}
