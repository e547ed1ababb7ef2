// Drawing helpers shared by the pictures of the game.
#pragma once

#include <QColor>
#include <QFont>
#include <QGradientStops>
#include <QImage>
#include <QPainterPath>
#include <QString>

class QPainter;

// The pictures are drawn in their own pixels; for the sharper versions of a
// play area shown larger, the same drawing is made at 2 or 3 times the size
// (the canvas's pixel ratio), which leaves the 1x pictures exactly as before.
void setRenderScale(int scale);
int renderScale();

// A transparent canvas to paint on, premultiplied for fast blending, of the
// given size in the pictures' own pixels at the current render scale.
QImage newCanvas(int width, int height);
// The same, opaque and filled with the colour.
QImage newOpaqueCanvas(int width, int height, const QColor& fill);

// Writes the picture as an 8-bit RGBA PNG, or as an 8-bit RGB PNG when it has no alpha
// channel. Stops the program when the file cannot be written.
void savePng(const QImage& image, const QString& path);

// A font of the given family that must really be installed: the pictures would change
// silently with a substitute, so the program stops instead.
QFont requireFont(const QString& family, int pixelSize, bool bold, bool italic);

// Linear blend of two colours: t = 0 gives a, t = 1 gives b.
QColor mix(const QColor& a, const QColor& b, qreal t);

// The colour stops of a cylinder lit from the front: dark at both edges, light along the
// middle. Positions run across the tube's thickness from 0 to 1.
QGradientStops tubeStops(const QColor& base);

// The same stops squeezed into [from, to], for radial gradients whose radius starts at 0.
QGradientStops remapStops(const QGradientStops& stops, qreal from, qreal to);

// Box blur of a premultiplied image, three passes of the given radius (close to a Gaussian).
QImage blurred(const QImage& image, int radius);

// Paints a soft shadow or glow of the shape: the shape filled with the colour, moved by
// offset and blurred with the given radius.
void paintSoftShape(QPainter& painter, const QPainterPath& shape, QPointF offset, int radius,
                    const QColor& color);
