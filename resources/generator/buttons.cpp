// The two push buttons drawn as pictures: a word on a rounded plate inside a rim.
#include "paint.h"
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

struct PlateButton {
    QSize size;
    QRectF rim;      // outer edge of the rim, at rest
    qreal rimRadius; // corner radius of that edge
    qreal rimWidth;  // the plate lies this far inside the rim
    QColor rimLight; // rim colour where the light falls
    QColor rimDark;  // rim colour in the shade
    QColor plateLight;
    QColor plateDark;
    QFont font; // largest size of the word
    QString word;
    qreal wordMargin; // least room left and right of the word
    QColor wordTop;   // the word's fill is a vertical gradient
    QColor wordBottom;
    QColor wordShadow;
    QColor wordHighlight;
    qreal pressDepth; // how far the plate sinks when pressed
};

QPainterPath roundedRect(const QRectF& r, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QImage drawPlateButton(const PlateButton& b, bool pressed) {
    QImage image = newCanvas(b.size.width(), b.size.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const qreal dy = pressed ? b.pressDepth : 0.0;
    const QRectF rim = b.rim.translated(0, dy);
    const QPainterPath rimPath = roundedRect(rim, b.rimRadius);
    const QRectF plate = rim.adjusted(b.rimWidth, b.rimWidth, -b.rimWidth, -b.rimWidth);
    const qreal plateRadius = b.rimRadius - b.rimWidth;
    const QPainterPath platePath = roundedRect(plate, plateRadius);

    // Shadow cast on the background: long at rest, short when pushed down.
    const QColor shadow(0, 0, 0, pressed ? 70 : 95);
    paintSoftShape(p, rimPath, QPointF(1.0, pressed ? 1.0 : b.pressDepth + 1.0), pressed ? 1 : 2,
                   shadow);

    // The rim: a bevel lit from above, dark below; pushed in, the light comes from below.
    QLinearGradient rimFill(rim.topLeft(), rim.bottomLeft());
    const QColor rimTop = pressed ? mix(b.rimDark, b.rimLight, 0.35) : b.rimLight;
    const QColor rimBottom = pressed ? b.rimLight : b.rimDark;
    rimFill.setStops({{0.0, rimTop}, {0.45, mix(rimTop, rimBottom, 0.4)}, {1.0, rimBottom}});
    p.fillPath(rimPath, rimFill);
    p.strokePath(rimPath, QPen(mix(b.rimDark, Qt::black, 0.35), 1.0));

    // A thin lit line along the rim's outer top edge.
    {
        p.save();
        p.setClipPath(rimPath);
        QLinearGradient edge(rim.topLeft(), rim.bottomLeft());
        const QColor lit(255, 255, 255, pressed ? 40 : 150);
        edge.setStops({{0.0, lit}, {0.25, QColor(255, 255, 255, 0)}, {1.0, Qt::transparent}});
        p.strokePath(roundedRect(rim.adjusted(1.5, 1.5, -1.5, -1.5), b.rimRadius - 1.5),
                     QPen(QBrush(edge), 1.6));
        p.restore();
    }

    // The plate, sunk a little into the rim.
    QLinearGradient plateFill(plate.topLeft(), plate.bottomLeft());
    if (pressed) {
        const QColor top = mix(b.plateDark, Qt::black, 0.12);
        const QColor bottom = mix(b.plateLight, b.plateDark, 0.35);
        plateFill.setStops({{0.0, top}, {1.0, bottom}});
    } else {
        plateFill.setStops({{0.0, b.plateLight},
                            {0.55, mix(b.plateLight, b.plateDark, 0.55)},
                            {1.0, b.plateDark}});
    }
    p.fillPath(platePath, plateFill);

    p.save();
    p.setClipPath(platePath);
    if (pressed) {
        // Pushed in: the rim's upper edge throws a shadow onto the plate.
        QLinearGradient inner(plate.topLeft(), plate.topLeft() + QPointF(0, 14));
        inner.setStops({{0.0, QColor(0, 0, 0, 110)}, {1.0, QColor(0, 0, 0, 0)}});
        p.fillRect(plate, inner);
        QLinearGradient side(plate.topLeft(), plate.topLeft() + QPointF(8, 0));
        side.setStops({{0.0, QColor(0, 0, 0, 60)}, {1.0, QColor(0, 0, 0, 0)}});
        p.fillRect(plate, side);
    } else {
        // At rest: a glossy reflection over the upper half of the plate.
        const QRectF gloss(plate.left() + 4, plate.top() + 2, plate.width() - 8,
                           plate.height() * 0.48);
        QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
        shine.setStops({{0.0, QColor(255, 255, 255, 170)}, {1.0, QColor(255, 255, 255, 25)}});
        p.fillPath(roundedRect(gloss, plateRadius - 3), shine);
    }
    p.restore();
    p.strokePath(platePath, QPen(QColor(0, 0, 0, pressed ? 110 : 70), 1.2));

    // The word, as large as fits the plate with the margin, centred on it.
    QFont font = b.font;
    QPainterPath word;
    for (int size = b.font.pixelSize(); size > 6; --size) {
        font.setPixelSize(size);
        word = QPainterPath();
        word.addText(QPointF(0, 0), font, b.word);
        if (word.boundingRect().width() <= plate.width() - 2 * b.wordMargin) {
            break;
        }
    }
    const QRectF bounds = word.boundingRect();
    word.translate(plate.center() - bounds.center());
    const QRectF box = word.boundingRect();

    paintSoftShape(p, word, QPointF(1.2, pressed ? 1.2 : 2.0), 1, b.wordShadow);
    QLinearGradient wordFill(box.topLeft(), box.bottomLeft());
    wordFill.setStops({{0.0, b.wordTop}, {1.0, b.wordBottom}});
    p.fillPath(word, wordFill);
    // Raised letters: the light catches their upper left edges.
    p.fillPath(word.subtracted(word.translated(0.9, 1.1)), b.wordHighlight);
    return image;
}

} // namespace

QImage startButton(bool pressed) {
    PlateButton b{
        .size = QSize(269, 150),
        .rim = QRectF(5.5, 4.5, 258, 136),
        .rimRadius = 34,
        .rimWidth = 10,
        .rimLight = QColor(0xee, 0xfa, 0x86),
        .rimDark = QColor(0x86, 0xac, 0x12),
        .plateLight = QColor(0xee, 0xf9, 0xff),
        .plateDark = QColor(0x7e, 0xc2, 0xee),
        .font = requireFont("Liberation Serif", 60, true, true),
        .word = "Commencer",
        .wordMargin = 16,
        .wordTop = QColor(0xc4, 0x1e, 0x1e),
        .wordBottom = QColor(0x6a, 0x00, 0x06),
        .wordShadow = QColor(40, 0, 0, 120),
        .wordHighlight = QColor(255, 215, 200, 170),
        .pressDepth = 3,
    };
    return drawPlateButton(b, pressed);
}

QImage answerButton(bool pressed) {
    PlateButton b{
        .size = QSize(120, 100),
        .rim = QRectF(4.5, 3.5, 111, 88),
        .rimRadius = 20,
        .rimWidth = 8,
        .rimLight = QColor(0xff, 0xf3, 0x7a),
        .rimDark = QColor(0xd9, 0x9a, 0x00),
        .plateLight = QColor(0x6c, 0xb4, 0xff),
        .plateDark = QColor(0x12, 0x47, 0xb0),
        .font = requireFont("Liberation Sans", 28, true, false),
        .word = "Valider",
        .wordMargin = 7,
        .wordTop = QColor(0xff, 0xff, 0xff),
        .wordBottom = QColor(0xe4, 0xf0, 0xff),
        .wordShadow = QColor(0, 10, 60, 200),
        .wordHighlight = QColor(255, 255, 255, 0),
        .pressDepth = 3,
    };
    return drawPlateButton(b, pressed);
}
