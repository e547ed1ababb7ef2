// Megaphone, small button glyphs and the icon's smiling ball.
#include "paint.h"
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace {

// These three colours are shared by twoPeople, ballWithDoor and doorway. Outlines, lights and
// shades are derived from them with mix, so changing one here recolours a whole picture
// consistently.
const QColor kTurquoise(0x1c, 0xc6, 0xc0);
const QColor kMagenta(0xe0, 0x20, 0x9e);
const QColor kYellow(0xff, 0xd6, 0x1e);

// Fill of a ball lit from the upper left: the highlight sits at focus.
QRadialGradient ballFill(QPointF centre, qreal radius, QPointF focus, const QColor& c) {
    // The first stop sits at focus and the last on the circle of the given radius, so focus has to
    // lie inside that circle. Passing a radius a little larger than the drawn ball, as iconBall
    // does with 1.05, keeps the darkest stop just outside the visible edge.
    QRadialGradient g(centre, radius, focus);
    // iconSvg writes the same four offsets and mix fractions out by hand. Change both places
    // together, or the SVG icon will no longer match the painted one.
    g.setStops({{0.0, mix(c, Qt::white, 0.75)},
                {0.30, mix(c, Qt::white, 0.15)},
                {0.75, c},
                {1.0, mix(c, Qt::black, 0.45)}});
    return g;
}

// A soft white shine, an ellipse fading out from its middle.
void paintShine(QPainter& p, QPointF centre, qreal rx, qreal ry, int alpha) {
    p.save();
    // The gradient is a true circle of radius rx; the ellipse comes only from the transform below.
    // rx is also a divisor there, so it must not be zero.
    QRadialGradient g(centre, rx);
    g.setStops({{0.0, QColor(255, 255, 255, alpha)}, {1.0, QColor(255, 255, 255, 0)}});
    // setTransform replaces the painter's matrix, so the current one is copied first; this keeps
    // the tilt of megaphone and the scale of iconBall. A point passes through these steps from
    // last to first: centre to origin, squash vertically, move back. With rx 18 and ry 3.2 the
    // vertical factor is about 0.18.
    p.setTransform(QTransform(p.transform())
                       .translate(centre.x(), centre.y())
                       .scale(1.0, ry / rx)
                       .translate(-centre.x(), -centre.y()));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // Both radii are rx because the transform already flattens the circle; passing ry here would
    // flatten it twice.
    p.drawEllipse(centre, rx, rx);
    p.restore();
}

// A closed shape with an arched top: straight sides, a half circle on top, flat bottom.
QPainterPath archShape(const QRectF& r) {
    // The half circle takes up half the width in height, so r must be at least that tall. An
    // opening 17 wide with its top at y 17 has a radius of 8.5, and its straight sides end at y
    // 25.5.
    const qreal radius = r.width() / 2;
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + radius);
    // The arc's box is a square, width by width, which makes the top a half circle whatever the
    // height of r. Qt counts angles anticlockwise from three o'clock, so 180 with a sweep of -180
    // runs from the left side over the top to the right.
    path.arcTo(QRectF(r.left(), r.top(), r.width(), r.width()), 180, -180);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

// A stylised person: round head and a body with round shoulders.
QPainterPath personBody(const QRectF& body) {
    // The height at which the sides start to curve inwards. A body 29 wide gives 12.18, so with
    // its top at y 25 the straight sides end at about y 37.2.
    const qreal shoulder = body.width() * 0.42;
    const qreal foot = 4;
    QPainterPath path;
    path.moveTo(body.left(), body.bottom() - foot);
    path.lineTo(body.left(), body.top() + shoulder);
    // The first control point lies straight above the side and the second level with the top. The
    // curve therefore leaves the side without a kink and arrives horizontally at the middle, where
    // the mirrored half continues smoothly.
    path.cubicTo(body.left(), body.top() + 2, body.left() + shoulder * 0.5, body.top(),
                 body.center().x(), body.top());
    path.cubicTo(body.right() - shoulder * 0.5, body.top(), body.right(), body.top() + 2,
                 body.right(), body.top() + shoulder);
    path.lineTo(body.right(), body.bottom() - foot);
    // The bottom corners are rounded by using the box corner as control point; foot is how far
    // from the corner the rounding begins.
    path.quadTo(body.right(), body.bottom(), body.right() - foot, body.bottom());
    path.lineTo(body.left() + foot, body.bottom());
    path.quadTo(body.left(), body.bottom(), body.left(), body.bottom() - foot);
    path.closeSubpath();
    return path;
}

void paintPerson(QPainter& p, QPointF head, qreal headRadius, const QRectF& bodyBox,
                 const QColor& c) {
    const QPainterPath body = personBody(bodyBox);
    QPainterPath headPath;
    headPath.addEllipse(head, headRadius, headRadius);
    // With the boxes used by twoPeople the head ends 2.5 above the body (13.5 + 9 = 22.5 against
    // 25). The white stroke reaches 1.2 out from each part and so nearly fills that gap. Its inner
    // half disappears under the fills that follow, which is why it is drawn first.
    const QPainterPath whole = body.united(headPath);
    // A white border keeps the figure apart from what is behind it.
    p.strokePath(whole, QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // Centre, radius and focus are all taken from bodyBox, so the light stays at the upper left
    // for a body of another size. Parts beyond the radius keep the last, darkest colour.
    QRadialGradient bodyFill(bodyBox.topLeft() + QPointF(bodyBox.width() * 0.35, 6),
                             bodyBox.height() * 1.05,
                             bodyBox.topLeft() + QPointF(bodyBox.width() * 0.32, 5));
    bodyFill.setStops({{0.0, mix(c, Qt::white, 0.55)}, {0.45, c}, {1.0, mix(c, Qt::black, 0.4)}});
    p.fillPath(body, bodyFill);
    // The focus is about 0.6 of the head's radius from its centre, well inside the gradient circle
    // of 1.1.
    p.fillPath(headPath, ballFill(head, headRadius * 1.1,
                                  head + QPointF(-headRadius * 0.4, -headRadius * 0.45), c));
    const QPen outline(mix(c, Qt::black, 0.55), 0.9);
    p.strokePath(body, outline);
    p.strokePath(headPath, outline);
}

} // namespace

// The shapes are the same in both states. Highlighting only brightens the colours, swaps the
// shadow for a glow, strengthens the shine and adds sound waves. Parts are painted from back to
// front, so the order of the blocks decides what covers what.
QImage megaphone(bool highlighted) {
    QImage image = newCanvas(100, 100);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn level, then tilted up a little for a livelier look.
    p.translate(50, 50);
    p.rotate(-12);
    // The last call acts on a point first: design point (54, 49) moves to the origin, is turned
    // there and lands on the canvas centre (50, 50). All coordinates below belong to the level,
    // untilted drawing.
    p.translate(-54, -49);

    const QColor red = highlighted ? QColor(0xff, 0x2e, 0x22) : QColor(0xdc, 0x14, 0x14);
    const QColor blue = highlighted ? QColor(0xa8, 0xe4, 0xff) : QColor(0x8a, 0xd0, 0xf6);

    const QPointF bell(70, 47); // centre of the bell's opening
    const qreal bellRy = 27, bellRx = 7.5;
    QPainterPath cone;
    cone.moveTo(20, 41.5);
    cone.lineTo(bell.x(), bell.y() - bellRy);
    // This is the right half of the bell's ellipse, from (70, 20) round by (77.5, 47) to (70, 74).
    // The line before ends exactly where the arc starts, so no extra segment appears.
    cone.arcTo(QRectF(bell.x() - bellRx, bell.y() - bellRy, 2 * bellRx, 2 * bellRy), 90, -180);
    cone.lineTo(20, 52.5);
    cone.closeSubpath();
    const QRectF mouthpiece(10, 42, 12, 10);
    QPainterPath handle;
    handle.addRoundedRect(QRectF(-6, 0, 12, 32), 6, 6);
    // The handle is built with its top centre at the origin, so it turns about that point before
    // being moved to (37, 50). A positive angle is clockwise on screen, which swings the lower end
    // left towards the mouthpiece.
    handle = QTransform().translate(37, 50).rotate(14).map(handle);
    QPainterPath trigger;
    trigger.addRoundedRect(QRectF(46, 52, 5, 11), 2.5, 2.5);

    QPainterPath silhouette = cone.united(handle);
    silhouette.addRect(mouthpiece);
    if (highlighted) {
        // The glow is stacked from passes without offset, so it shows evenly on every side. It
        // must come before the parts themselves, which then cover its middle.
        paintSoftShape(p, silhouette, QPointF(0, 0), 4, QColor(255, 220, 40, 255));
        paintSoftShape(p, silhouette, QPointF(0, 0), 3, QColor(255, 220, 40, 255));
        paintSoftShape(p, silhouette, QPointF(0, 0), 2, QColor(255, 245, 150, 200));
    } else {
        paintSoftShape(p, silhouette, QPointF(1.5, 2.5), 2, QColor(0, 0, 0, 80));
    }

    // Light-blue pistol grip and trigger.
    QLinearGradient gripFill(QPointF(30, 0), QPointF(46, 0));
    gripFill.setStops(tubeStops(blue));
    p.fillPath(trigger, gripFill);
    p.strokePath(trigger, QPen(mix(blue, Qt::black, 0.5), 0.8));
    // The handle starts at y 50, inside the cone, whose lower edge is near y 60 at this x.
    // Painting the cone afterwards hides the joint.
    p.fillPath(handle, gripFill);
    p.strokePath(handle, QPen(mix(blue, Qt::black, 0.5), 0.9));

    // Red cone, round across its width.
    QLinearGradient coneFill(QPointF(0, bell.y() - bellRy), QPointF(0, bell.y() + bellRy));
    // The gradient spans the full height of the bell, y 20 to 74. The narrow end, y 41.5 to 52.5,
    // therefore shows only the middle of the tube colours.
    coneFill.setStops(tubeStops(red));
    p.fillPath(cone, coneFill);
    // The cone narrows: shade its narrow end a little more.
    QLinearGradient depth(QPointF(20, 0), QPointF(60, 0));
    depth.setStops({{0.0, QColor(60, 0, 0, 90)}, {1.0, QColor(60, 0, 0, 0)}});
    p.save();
    // The shading is filled over the whole canvas and cut to the cone by the clip. It has faded to
    // nothing by x 60.
    p.setClipPath(cone);
    p.fillRect(QRectF(0, 0, 100, 100), depth);
    p.restore();
    p.strokePath(cone, QPen(mix(red, Qt::black, 0.55), 1.0));

    // Mouthpiece.
    QLinearGradient mouthFill(mouthpiece.topLeft(), mouthpiece.bottomLeft());
    mouthFill.setStops(tubeStops(QColor(0x50, 0x58, 0x68)));
    p.fillRect(mouthpiece, mouthFill);
    p.setPen(QPen(QColor(0x20, 0x24, 0x30), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawRect(mouthpiece);

    // A white band round the cone near the bell.
    QPainterPath band;
    // The corners are fixed numbers that follow the cone's slope about 1 outside it, so the band
    // covers the cone's outline. At x 56 the cone's half height is 5.5 + 21.5 * 0.72 = 20.98,
    // against 22.2 here. If the cone changes, these must be worked out again.
    band.moveTo(56, bell.y() - 22.2);
    band.lineTo(60, bell.y() - 23.7);
    band.lineTo(60, bell.y() + 23.7);
    band.lineTo(56, bell.y() + 22.2);
    band.closeSubpath();
    QLinearGradient bandFill(QPointF(0, bell.y() - 24), QPointF(0, bell.y() + 24));
    bandFill.setStops(tubeStops(QColor(0xf4, 0xf4, 0xf4)));
    p.fillPath(band, bandFill);

    // The bell's rim and the dark inside of the opening.
    const QRectF rim(bell.x() - bellRx, bell.y() - bellRy, 2 * bellRx, 2 * bellRy);
    QLinearGradient rimFill(rim.topLeft(), rim.bottomLeft());
    rimFill.setStops(tubeStops(mix(red, Qt::white, 0.2)));
    p.setPen(QPen(mix(red, Qt::black, 0.55), 1.0));
    p.setBrush(rimFill);
    p.drawEllipse(rim);
    QLinearGradient inside(rim.topLeft(), rim.bottomLeft());
    inside.setStops({{0.0, QColor(0x50, 0x00, 0x00)}, {1.0, mix(red, Qt::black, 0.3)}});
    p.setPen(Qt::NoPen);
    p.setBrush(inside);
    // The inset is larger on the left (2.2) than on the right (1.4), so the rim looks thicker on
    // the side towards the cone.
    p.drawEllipse(rim.adjusted(2.2, 2.6, -1.4, -2.6));

    // Shine along the cone's upper side.
    paintShine(p, QPointF(42, 37), 18, 3.2, highlighted ? 220 : 170);

    if (highlighted) {
        // Sound coming out of the bell.
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            // The radii are 8.5, 14.5 and 20.5 round a common centre at (72, 47), so the outermost
            // wave reaches x 92.5 before its stroke width.
            const qreal radius = 8.5 + i * 6;
            const QRectF arc(bell.x() + 2 - radius, bell.y() - radius, 2 * radius, 2 * radius);
            QPainterPath wave;
            // arcMoveTo puts the pen at the arc's start; without it arcTo would first draw a line
            // from the origin.
            wave.arcMoveTo(arc, 38);
            wave.arcTo(arc, 38, -76);
            // The wider dark stroke goes underneath and leaves a border of 0.8 on each side of the
            // 3.0 orange one.
            p.strokePath(wave,
                         QPen(QColor(0xa0, 0x40, 0x00, 160), 4.6, Qt::SolidLine, Qt::RoundCap));
            p.strokePath(wave, QPen(QColor(0xff, 0xb0, 0x10), 3.0, Qt::SolidLine, Qt::RoundCap));
        }
    }
    return image;
}

QImage twoPeople() {
    QImage image = newCanvas(60, 60);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The turquoise figure stands behind: its body reaches x 33.5 while the magenta one begins at
    // 25. The second call's white border separates them, so swapping the calls swaps who is in
    // front.
    paintPerson(p, QPointF(19, 13.5), 9, QRectF(4.5, 25, 29, 32), kTurquoise);
    paintPerson(p, QPointF(40.5, 19), 9.5, QRectF(25, 31, 31, 27), kMagenta);
    return image;
}

QImage ballWithDoor() {
    QImage image = newCanvas(60, 60);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QPointF centre(30, 30);
    const qreal radius = 28.3;
    p.setPen(QPen(mix(kMagenta, Qt::black, 0.55), 1.0));
    p.setBrush(ballFill(centre, radius, QPointF(21, 19), kMagenta));
    p.drawEllipse(centre, radius, radius);

    // The doorway, lit from inside.
    const QRectF opening(24, 17, 17, 31);
    const QPainterPath hole = archShape(opening);
    QLinearGradient light(opening.topLeft(), opening.bottomLeft());
    light.setStops({{0.0, QColor(0xff, 0xfb, 0xd0)}, {1.0, QColor(0xff, 0xc4, 0x30)}});
    p.fillPath(hole, light);
    p.strokePath(hole, QPen(mix(kMagenta, Qt::black, 0.6), 1.6));

    // The turquoise door, open towards us on its hinges at the left of the doorway.
    const qreal hinge = opening.left();
    const qreal edge = 12.5; // the door's free edge, nearer to us
    // Perspective comes from making the free edge taller than the hinge side: it runs from y 20 to
    // 51.5, the hinge side from 25.5 to 48. The free edge lies left of the hinge, so the door
    // covers the ball and not the lit doorway.
    QPainterPath door;
    door.moveTo(hinge, opening.bottom());
    door.lineTo(hinge, opening.top() + opening.width() / 2);
    door.cubicTo(hinge, opening.top() + 1, edge + 2, opening.top() - 3.5, edge, opening.top() + 3);
    door.lineTo(edge, opening.bottom() + 3.5);
    door.closeSubpath();
    paintSoftShape(p, door, QPointF(1.2, 1.5), 1, QColor(0, 0, 0, 110));
    // The gradient runs from the free edge to the hinge, lightest where the door is nearest.
    QLinearGradient doorFill(QPointF(edge, 0), QPointF(hinge, 0));
    doorFill.setStops({{0.0, mix(kTurquoise, Qt::white, 0.45)},
                       {0.6, kTurquoise},
                       {1.0, mix(kTurquoise, Qt::black, 0.35)}});
    p.fillPath(door, doorFill);
    p.strokePath(door, QPen(mix(kTurquoise, Qt::black, 0.6), 1.0));
    // Knob.
    p.setPen(Qt::NoPen);
    p.setBrush(ballFill(QPointF(15.5, 34), 2.2, QPointF(15, 33.3), kYellow));
    p.drawEllipse(QPointF(15.5, 34), 1.8, 1.8);

    paintShine(p, QPointF(22, 12), 11, 5, 150);
    return image;
}

QImage doorway() {
    QImage image = newCanvas(60, 60);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF outer(7.5, 2.5, 45, 55);
    // Side and top insets are equal and the bottom inset is zero, so the arches share one centre
    // and stand on one floor line. The radii are 22.5, 17 and 12.5, and each arch has its centre
    // at y 25.
    const QRectF yellowBand = outer.adjusted(5.5, 5.5, -5.5, 0);
    const QRectF opening = yellowBand.adjusted(4.5, 4.5, -4.5, 0);

    // The frame is painted from the outside in: each arch is filled whole and the next one covers
    // its middle.
    const QPainterPath outerPath = archShape(outer);
    QLinearGradient magentaFill(outer.topLeft(), outer.topRight());
    magentaFill.setStops(tubeStops(kMagenta));
    p.fillPath(outerPath, magentaFill);
    p.strokePath(outerPath, QPen(mix(kMagenta, Qt::black, 0.55), 1.0));

    const QPainterPath bandPath = archShape(yellowBand);
    QLinearGradient yellowFill(yellowBand.topLeft(), yellowBand.topRight());
    yellowFill.setStops(tubeStops(kYellow));
    p.fillPath(bandPath, yellowFill);
    p.strokePath(bandPath, QPen(mix(kYellow, Qt::black, 0.5), 0.9));

    // The dark way out, a little less dark towards the floor.
    const QPainterPath hole = archShape(opening);
    QLinearGradient dark(opening.topLeft(), opening.bottomLeft());
    dark.setStops({{0.0, QColor(0x06, 0x04, 0x10)},
                   {0.7, QColor(0x1a, 0x12, 0x30)},
                   {1.0, QColor(0x34, 0x28, 0x50)}});
    p.fillPath(hole, dark);
    // Shadow of the frame on the inside of the opening.
    p.save();
    // The clip keeps only the inner half of the 3.0 stroke, so the shadow is 1.5 wide and never
    // darkens the yellow band.
    p.setClipPath(hole);
    p.strokePath(hole, QPen(QColor(0, 0, 0, 160), 3.0));
    p.restore();

    // The threshold.
    const QRectF step(outer.left() - 2, 54.5, outer.width() + 4, 4);
    // The step covers y 54.5 to 58.5 and so hides the flat lower ends of all three arches at 57.5.
    // It has to be painted last.
    QLinearGradient stepFill(step.topLeft(), step.bottomLeft());
    stepFill.setStops({{0.0, mix(kMagenta, Qt::white, 0.3)}, {1.0, mix(kMagenta, Qt::black, 0.4)}});
    QPainterPath stepPath;
    stepPath.addRoundedRect(step, 1.5, 1.5);
    p.fillPath(stepPath, stepFill);
    p.strokePath(stepPath, QPen(mix(kMagenta, Qt::black, 0.55), 0.8));
    return image;
}

namespace {

// The icon's geometry on its 99 x 99 design grid, shared by the picture and its SVG.
namespace ball {
// Change a value here and both iconBall and iconSvg follow. The face is symmetrical about x 49.5,
// so mirrored x values add up to 99: cheeks 25 and 74, eyes 36 and 63, smile ends 29 and 70.
const QPointF centre(49.5, 49.5);
const qreal radius = 47;
const QPointF light(34, 30);
const QColor blue(0x1e, 0x6e, 0xe6);
const QColor ink(0x0c, 0x1e, 0x5a);
const qreal outline = 1.2;
const qreal cheekXs[] = {25.0, 74.0};
const qreal cheekY = 60, cheekRadius = 9;
const QColor cheek(255, 120, 170);
// Alpha is kept apart from the colour because the painter needs it as 0 to 255 and the SVG as a
// fraction.
const int cheekAlpha = 150;
const qreal eyeXs[] = {36.0, 63.0};
const qreal eyeY = 40, eyeRx = 6, eyeRy = 8.5;
// An offset from each eye's centre, not a position: the eye at (36, 40) gets its glint at (34.2,
// 36.5).
const QPointF glint(-1.8, -3.5);
const qreal glintRx = 2.2, glintRy = 2.6;
// The control points lie well below the mouth. The curve itself only sinks to 59 + 0.75 * 19 =
// 73.25.
const QPointF smileFrom(29, 59), smileC1(36, 78), smileC2(63, 78), smileTo(70, 59);
const qreal smileWidth = 5.0;
const QPointF shine(36, 21);
const qreal shineRx = 20, shineRy = 9;
const int shineAlpha = 190;
} // namespace ball

} // namespace

// Everything is drawn in design-grid units and scaled as a whole, line widths included. At size 48
// the factor is about 0.485, and the 1.2 outline becomes about 0.58 pixels wide.
QImage iconBall(int size) {
    QImage image = newCanvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (size != 99)
        p.scale(size / 99.0, size / 99.0);

    p.setPen(QPen(mix(ball::blue, Qt::black, 0.6), ball::outline));
    p.setBrush(ballFill(ball::centre, ball::radius * 1.05, ball::light, ball::blue));
    p.drawEllipse(ball::centre, ball::radius, ball::radius);

    // Rosy cheeks.
    for (const qreal x : ball::cheekXs) {
        const QPointF c(x, ball::cheekY);
        QRadialGradient cheek(c, ball::cheekRadius);
        QColor from = ball::cheek, to = ball::cheek;
        // Only the alpha changes between the two stops, so the cheek fades out while staying pink.
        from.setAlpha(ball::cheekAlpha);
        to.setAlpha(0);
        cheek.setStops({{0.0, from}, {1.0, to}});
        // This setting also serves the eyes below, which would otherwise get the ball's outline.
        p.setPen(Qt::NoPen);
        p.setBrush(cheek);
        p.drawEllipse(c, ball::cheekRadius, ball::cheekRadius);
    }

    // Eyes with a glint.
    for (const qreal x : ball::eyeXs) {
        const QPointF eye(x, ball::eyeY);
        p.setBrush(ball::ink);
        p.drawEllipse(eye, ball::eyeRx, ball::eyeRy);
        p.setBrush(Qt::white);
        p.drawEllipse(eye + ball::glint, ball::glintRx, ball::glintRy);
    }

    // A wide smile.
    QPainterPath smile;
    smile.moveTo(ball::smileFrom);
    smile.cubicTo(ball::smileC1, ball::smileC2, ball::smileTo);
    p.strokePath(smile, QPen(ball::ink, ball::smileWidth, Qt::SolidLine, Qt::RoundCap));

    // The shine ends at y 30 and the eyes begin at 31.5, so painting it last does not veil them.
    paintShine(p, ball::shine, ball::shineRx, ball::shineRy, ball::shineAlpha);
    return image;
}

// Builds the icon as SVG text, with the elements in the same order as the painting steps of
// iconBall, since later elements cover earlier ones. Shapes or gradient stops added to one
// function must be added to the other by hand.
QString iconSvg() {
    // Writes up to six significant digits, always with a decimal point whatever the user's locale,
    // as SVG requires. 150 / 255.0 becomes 0.588235.
    const auto n = [](qreal v) { return QString::number(v, 'g', 6); };
    // This form is #rrggbb without alpha, so transparency has to go through the separate opacity
    // argument of stop.
    const auto colour = [](const QColor& c) { return c.name(QColor::HexRgb); };
    const auto stop = [&](qreal offset, const QColor& c, qreal opacity = 1.0) {
        return QStringLiteral("      <stop offset=\"%1\" stop-color=\"%2\" stop-opacity=\"%3\"/>\n")
            .arg(n(offset), colour(c), n(opacity));
    };
    const QColor& blue = ball::blue;

    QString svg;
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"99\" "
                          "height=\"99\" viewBox=\"0 0 99 99\">\n  <defs>\n");
    // userSpaceOnUse makes these coordinates viewBox units, the same grid the painter uses.
    // Without it they would be read as fractions of the circle's box.
    svg += QStringLiteral("    <radialGradient id=\"fill\" gradientUnits=\"userSpaceOnUse\" "
                          "cx=\"%1\" cy=\"%2\" r=\"%3\" fx=\"%4\" fy=\"%5\">\n")
               .arg(n(ball::centre.x()), n(ball::centre.y()), n(ball::radius * 1.05),
                    n(ball::light.x()), n(ball::light.y()));
    svg += stop(0.0, mix(blue, Qt::white, 0.75)) + stop(0.30, mix(blue, Qt::white, 0.15)) +
           stop(0.75, blue) + stop(1.0, mix(blue, Qt::black, 0.45));
    // The cheek gradient has no coordinates, so it fits itself to the box of whichever shape uses
    // it. One definition serves both cheeks.
    svg += QStringLiteral("    </radialGradient>\n    <radialGradient id=\"cheek\">\n");
    svg += stop(0.0, ball::cheek, ball::cheekAlpha / 255.0) + stop(1.0, ball::cheek, 0.0);
    // Fitting to the box also stretches this gradient into an ellipse, which gives the effect that
    // paintShine reaches with its transform.
    svg += QStringLiteral("    </radialGradient>\n    <radialGradient id=\"shine\">\n");
    svg += stop(0.0, Qt::white, ball::shineAlpha / 255.0) + stop(1.0, Qt::white, 0.0);
    svg += QStringLiteral("    </radialGradient>\n  </defs>\n");

    svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"url(#fill)\" "
                          "stroke=\"%4\" stroke-width=\"%5\"/>\n")
               .arg(n(ball::centre.x()), n(ball::centre.y()), n(ball::radius),
                    colour(mix(blue, Qt::black, 0.6)), n(ball::outline));
    for (const qreal x : ball::cheekXs)
        svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"url(#cheek)\"/>\n")
                   .arg(n(x), n(ball::cheekY), n(ball::cheekRadius));
    for (const qreal x : ball::eyeXs) {
        svg += QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\"/>\n")
                   .arg(n(x), n(ball::eyeY), n(ball::eyeRx), n(ball::eyeRy), colour(ball::ink));
        svg += QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" "
                              "fill=\"#ffffff\"/>\n")
                   .arg(n(x + ball::glint.x()), n(ball::eyeY + ball::glint.y()), n(ball::glintRx),
                        n(ball::glintRy));
    }
    // This piece uses placeholders %1 to %9 in a single arg call. The stroke width follows as a
    // separate string whose numbering starts again at %1, and the element is only closed there.
    svg += QStringLiteral("  <path d=\"M %1 %2 C %3 %4 %5 %6 %7 %8\" fill=\"none\" stroke=\"%9\" ")
               .arg(n(ball::smileFrom.x()), n(ball::smileFrom.y()), n(ball::smileC1.x()),
                    n(ball::smileC1.y()), n(ball::smileC2.x()), n(ball::smileC2.y()),
                    n(ball::smileTo.x()), n(ball::smileTo.y()), colour(ball::ink));
    svg +=
        QStringLiteral("stroke-width=\"%1\" stroke-linecap=\"round\"/>\n").arg(n(ball::smileWidth));
    svg += QStringLiteral(
               "  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"url(#shine)\"/>\n")
               .arg(n(ball::shine.x()), n(ball::shine.y()), n(ball::shineRx), n(ball::shineRy));
    svg += QStringLiteral("</svg>\n");
    return svg;
}
